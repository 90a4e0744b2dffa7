// The viewer's entry of the window's texture cache: one decode per shown
// path, made into two textures (filtered, and square pixels for magnifying),
// and the marker of a path that failed so that it is not read every frame.
#include <string>
#include <utility>

#include "parvel_ui/view.hpp"

namespace parvel_ui::view {

const Textures::FullEntry& Textures::show_full(std::string_view path, std::uint32_t longest) {
  if (full_ && full_->path == path) return *full_;
  auto decoded = decoder_(path, longest);
  if (!decoded) {
    release_full();
    full_ = FullEntry{std::string(path), std::nullopt};
    return *full_;
  }
  return show_full(path, *decoded);
}

const Textures::FullEntry& Textures::show_full(std::string_view path, const images::Picture& picture) {
  if (full_ && full_->path == path) return *full_;
  release_full();
  const std::string name(path);
  const gui::TextureId filtered = store_->upload_with("full:" + name, picture.view(), gui::Magnify::Linear);
  const gui::TextureId pixels =
      filtered ? store_->upload_with("full-pixels:" + name, picture.view(), gui::Magnify::Nearest) : gui::TextureId{};
  if (!filtered || !pixels) {
    // Half an entry is no entry: the path counts as failed.
    if (filtered) store_->free(filtered);
    full_ = FullEntry{name, std::nullopt};
    return *full_;
  }
  full_ = FullEntry{name, Full{filtered, pixels, {picture.width, picture.height}}};
  return *full_;
}

gui::TextureId Textures::full_image(std::string_view path, const images::Picture& picture) {
  const auto& entry = show_full(path, picture);
  return entry.full ? entry.full->filtered : gui::TextureId{};
}

void Textures::release_full() {
  if (full_ && full_->full) {
    store_->free(full_->full->filtered);
    store_->free(full_->full->pixels);
  }
  full_.reset();
}

}  // namespace parvel_ui::view
