// The decoded form of a render that every analysis works on: 8-bit RGB, rows
// top first, three bytes R, G, B per pixel, no padding between rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "tandel_base/text_error.hpp"

namespace tandel_core {

// What decoding, measuring and comparing pictures fails with.
struct AnalysisErrorTag;
using AnalysisError = tandel_base::TextError<AnalysisErrorTag>;

namespace image_memory {
// Large buffers (a full-size image is tens of megabytes) come in huge pages
// where the system offers them: touching every 4 KiB page of a fresh buffer
// costs more than decoding into it.
void* allocate(std::size_t bytes);
void release(void* p, std::size_t bytes) noexcept;
}  // namespace image_memory

// Leaves new elements uninitialised when no value is given: a decoder or a
// resampler writes every byte of a picture, and zeroing tens of megabytes
// first would cost a good part of the decoding.
template <class T>
struct UninitialisedAllocator {
  using value_type = T;
  UninitialisedAllocator() = default;
  template <class U>
  UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(image_memory::allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { image_memory::release(p, n * sizeof(T)); }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    if constexpr (sizeof...(Args) == 0)
      ::new (static_cast<void*>(p)) U;
    else
      ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
  template <class U>
  bool operator==(const UninitialisedAllocator<U>&) const noexcept {
    return true;
  }
};

// Pixel bytes; `Pixels(n)` is uninitialised, `Pixels(n, 0)` zeroed.
using Pixels = std::vector<std::uint8_t, UninitialisedAllocator<std::uint8_t>>;

struct RgbImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  Pixels pixels;

  std::size_t pixel_count() const { return static_cast<std::size_t>(width) * height; }
  const std::uint8_t* at(std::uint32_t x, std::uint32_t y) const {
    return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 3;
  }
  std::uint8_t* at(std::uint32_t x, std::uint32_t y) {
    return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 3;
  }
};

}  // namespace tandel_core
