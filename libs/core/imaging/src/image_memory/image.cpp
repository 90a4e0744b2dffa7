// Memory of pixel buffers: huge pages for large ones.
#include "tandel_core/image.hpp"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace tandel_core::image_memory {
namespace {
constexpr std::size_t huge_page = std::size_t{2} << 20;
// Below this the C library keeps freed buffers for reuse; above it every
// buffer is a fresh mapping, whose small pages are slow to touch.
constexpr std::size_t large = std::size_t{32} << 20;
std::size_t rounded(std::size_t bytes) { return (bytes + huge_page - 1) / huge_page * huge_page; }
}  // namespace

void* allocate(std::size_t bytes) {
  if (bytes < large) return ::operator new(bytes);
  void* p = std::aligned_alloc(huge_page, rounded(bytes));
  if (p == nullptr) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  ::madvise(p, rounded(bytes), MADV_HUGEPAGE);  // a hint only: without it the pages are small
#endif
  return p;
}

void release(void* p, std::size_t bytes) noexcept {
  if (bytes < large)
    ::operator delete(p);
  else
    std::free(p);
}

}  // namespace tandel_core::image_memory
