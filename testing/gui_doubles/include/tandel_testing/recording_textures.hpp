// A Textures double that keeps every texture's pixels in memory and records
// each call, so tests can check what a view uploaded, replaced and freed.
// Header-only: a test that includes it links tandel_gui_doubles.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "parvel_ui/gui/texture.hpp"

namespace tandel_testing {

// Holds textures by handle, with a second map from name to handle, and logs calls in order. A new
// name gets a fresh handle, while a name still held keeps its handle and gets new pixels, so a
// view's handle stays good across uploads. The two maps are filled and emptied together. Tests
// read calls and live directly.
class RecordingTextures : public parvel_ui::gui::Textures {
 public:
  using TextureId = parvel_ui::gui::TextureId;
  using ImageView = parvel_ui::gui::ImageView;
  using TextureSize = parvel_ui::gui::TextureSize;
  using Magnify = parvel_ui::gui::Magnify;

  enum class Op { Upload, Replace, Free };
  struct Call {
    Op op;
    std::string name;  // empty for calls by handle
    TextureId id;      // the handle given or affected (none for a refused call)
    std::uint32_t width = 0;
    std::uint32_t height = 0;
  };
  struct Texture {
    std::string name;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> rgba;
    Magnify magnify = Magnify::Linear;
  };

  TextureId upload_with(std::string_view name, const ImageView& image, Magnify magnify) override {
    const TextureId id = upload(name, image);
    // Set afterwards because upload stores a new Texture with Linear magnification, even over an
    // existing name.
    if (auto it = live.find(id.value); it != live.end()) it->second.magnify = magnify;
    return id;
  }

  TextureId upload(std::string_view name, const ImageView& image) override {
    // A refused upload is logged with the size offered and no handle; a texture already under that
    // name keeps its pixels.
    if (!image.valid()) {
      calls.push_back({Op::Upload, std::string(name), {}, image.width, image.height});
      return {};
    }
    TextureId id;
    if (auto held = find(name)) {
      id = *held;
    } else {
      id = TextureId{next_++};
      names_[std::string(name)] = id.value;
    }
    live[id.value] = Texture{std::string(name), image.width, image.height, {image.rgba.begin(), image.rgba.end()}};
    calls.push_back({Op::Upload, std::string(name), id, image.width, image.height});
    return id;
  }

  bool replace(TextureId id, const ImageView& image) override {
    auto it = live.find(id.value);
    const bool ok = it != live.end() && image.valid();
    // Logged before the check, so refused replacements count too. A successful one leaves the name
    // and magnification alone.
    calls.push_back({Op::Replace, {}, ok ? id : TextureId{}, image.width, image.height});
    if (!ok) return false;
    it->second.width = image.width;
    it->second.height = image.height;
    it->second.rgba.assign(image.rgba.begin(), image.rgba.end());
    return true;
  }

  std::optional<TextureId> find(std::string_view name) const override {
    auto it = names_.find(std::string(name));
    if (it == names_.end()) return std::nullopt;
    return TextureId{it->second};
  }

  std::optional<TextureSize> size(TextureId id) const override {
    auto it = live.find(id.value);
    if (it == live.end()) return std::nullopt;
    return TextureSize{it->second.width, it->second.height};
  }

  void free(TextureId id) override {
    auto it = live.find(id.value);
    // Freeing an unknown or already freed handle is not logged, so count(Op::Free) gives the
    // textures really freed.
    if (it == live.end()) return;
    calls.push_back({Op::Free, {}, id, 0, 0});
    // The name is read from the live entry, so this must come before that entry is erased.
    names_.erase(it->second.name);
    live.erase(it);
  }

  void free(std::string_view name) override {
    if (auto id = find(name)) free(*id);
  }

  std::size_t count(Op op) const {
    std::size_t n = 0;
    for (const auto& call : calls) n += call.op == op ? 1 : 0;
    return n;
  }

  std::vector<Call> calls;
  std::map<std::uint64_t, Texture> live;  // by handle

 private:
  std::map<std::string, std::uint64_t, std::less<>> names_;
  // Only goes up, so a freed handle is not given out again, even when its name is uploaded anew.
  std::uint64_t next_ = 1;
};

}  // namespace tandel_testing
