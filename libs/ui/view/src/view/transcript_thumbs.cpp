// The window's texture cache and the transcript's clickable thumbnails. A
// thumbnail is decoded the first time it comes into sight, once per path for
// the window's life; out of sight its size comes from the file's header.
#include <imgui.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "parvel_ui/gui/access.hpp"
#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/gui/ui.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/theme.hpp"
#include "parvel_ui/view.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/transcript.hpp"
#include "kit/push_paint.hpp"

namespace parvel_ui::view {

namespace {

// Passed to the decoder by Textures::decode. Pictures taken from the session's images skip that
// call, so this number puts no limit on their size here.
constexpr std::uint32_t thumbs_longest = 480;

// The texture's number itself travels in the pointer-sized id; it is not an address and must not
// be dereferenced.
ImTextureID thumbs_texture(gui::TextureId texture) {
  return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture.value));
}

// The whole file is read but no pixels are decoded. Each failure gives nullopt: no bytes or empty
// ones, no decompressor, a header TurboJPEG rejects, or a side that is not positive. Callers can
// therefore rely on both sides being at least 1.
std::optional<gui::TextureSize> thumbs_jpeg_header(std::string_view path) {
  const auto bytes = images::read(path);
  if (!bytes || !*bytes || (*bytes)->empty()) return std::nullopt;
  tjhandle handle = tjInitDecompress();
  if (!handle) return std::nullopt;
  int width = 0, height = 0, subsampling = 0, colourspace = 0;
  const int failed = tjDecompressHeader3(handle, (*bytes)->data(), static_cast<unsigned long>((*bytes)->size()), &width,
                                         &height, &subsampling, &colourspace);
  // Destroyed before the result is checked, so the failing return below does not leak the handle.
  tjDestroy(handle);
  if (failed != 0 || width <= 0 || height <= 0) return std::nullopt;
  return gui::TextureSize{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
}

}  // namespace

// An empty decoder falls back to images::decode_file; passing another one replaces how decode()
// gets its pictures.
Textures::Textures(gui::Textures& store, Decoder decoder)
    : header(store), store_(&store), decoder_(decoder ? std::move(decoder) : Decoder(&images::decode_file)) {}

// The picture matters only when the path has no entry yet. A different picture passed later under
// the same path is ignored, and the id may be empty if the upload failed.
gui::TextureId Textures::thumb(std::string_view path, const images::Picture& picture) {
  // A picture that could not be uploaded is not tried again every frame.
  if (const auto* held = cached(path)) return held->id;
  return load(path, picture).id;
}

// Null means the path has not been tried; an entry with an empty id means it was tried and failed.
// The pointer leads into the map, so it must not be kept past clear().
const Textures::Thumb* Textures::cached(std::string_view path) const {
  const auto it = thumbs_.find(path);
  return it == thumbs_.end() ? nullptr : &it->second;
}

// Stores the outcome whether or not the upload worked, with a zero size on failure. Writing over
// an existing entry is how a picture that turns up later replaces an earlier failure in
// thumb_sized.
const Textures::Thumb& Textures::load(std::string_view path, const images::Picture& picture) {
  const gui::TextureId texture = store_->upload("thumb:" + std::string(path), picture.view());
  Thumb thumb{texture, texture ? gui::TextureSize{picture.width, picture.height} : gui::TextureSize{}};
  // A picture that cannot be uploaded counts as failed, not tried every frame.
  auto it = thumbs_.find(path);
  if (it == thumbs_.end()) return thumbs_.emplace(std::string(path), thumb).first->second;
  it->second = thumb;
  return it->second;
}

// Leaves an entry with an empty id, which cached() then finds, so thumb_sized shows the missing
// label instead of decoding the path again.
void Textures::fail(std::string_view path) {
  auto it = thumbs_.find(path);
  if (it == thumbs_.end()) {
    thumbs_.emplace(std::string(path), Thumb{});
  } else {
    // The entry holds the id needed to free the texture, so this has to come before the entry is
    // overwritten.
    if (it->second.id) store_->free(it->second.id);
    it->second = Thumb{};
  }
}

std::expected<images::Picture, std::string> Textures::decode(std::string_view path) {
  return decoder_(path, thumbs_longest);
}

// Remembers failures as well: a stored nullopt is returned as it is, so an unreadable file is not
// opened again each frame while it is out of sight.
std::optional<gui::TextureSize> Textures::header_size(std::string_view path) {
  if (const auto it = headers_.find(path); it != headers_.end()) return it->second;
  auto size = thumbs_jpeg_header(path);
  headers_.emplace(std::string(path), size);
  return size;
}

// The textures go back to the store before the map that holds their ids is emptied. Every path
// then starts afresh, earlier failures included.
void Textures::clear() {
  release_full();
  for (const auto& [path, thumb] : thumbs_)
    if (thumb.id) store_->free(thumb.id);
  thumbs_.clear();
  headers_.clear();
  rows = {};
}

// Fits the picture to the row height, then shrinks it if that is too wide. With 400 by 200, a row
// of 100 and 150 available, w starts at 200, is cut to 150, and h becomes 200 * 150 / 400 = 75.
// Small pictures are scaled up to the row. The floor of 1 keeps a zero side from dividing by zero;
// x and y stay 0 for the caller to fill in.
ThumbRect thumb_size(std::uint32_t width, std::uint32_t height, float row_height, float available) {
  float w = row_height * static_cast<float>(width) / static_cast<float>(std::max<std::uint32_t>(height, 1));
  float h = row_height;
  if (w > available) {
    w = available;
    h = static_cast<float>(height) * w / static_cast<float>(std::max<std::uint32_t>(width, 1));
  }
  return {0, 0, w, h};
}

// Returns the rectangle drawn or held open, or nullopt when the missing-image label took its
// place. Opening is queued as an action, since the state is read-only here.
std::optional<ThumbRect> thumb_sized(gui::Ui& ui, const state::ChatState& s, std::string_view path,
                                     Textures& textures, float height, Actions& actions) {
  const images::Picture* worker = nullptr;
  if (const auto it = s.session.images.find(path); it != s.session.images.end() && it->second && it->second->width > 0)
    worker = it->second.get();
  const float available = std::max(0.0F, ui.available_width());

  const Textures::Thumb* thumb = textures.cached(path);
  if (!thumb || !thumb->id) {
    // A failed entry stays failed until the session holds a picture for the path, which is then
    // loaded over it. With no entry at all, the session's picture is preferred to decoding the
    // file here.
    if (thumb && !worker) thumb = nullptr;  // failed, and nothing new to load
    else if (worker) thumb = &textures.load(path, *worker);
    else {
      // Not yet decoded: out of sight, its header's size (or a square when
      // the header cannot be read) holds its place, and its stop its place
      // in the keyboard's order.
      const auto size = textures.header_size(path).value_or(gui::TextureSize{1, 1});
      // The same arithmetic as for the drawn thumbnail, so the row keeps its size on coming into
      // sight if the header and the decoded picture agree on proportions. The 1 by 1 fallback with
      // a height of 100 holds a 100 by 100 square.
      const auto r = thumb_size(size.width, size.height, height, available);
      const ImVec2 at = ImGui::GetCursorScreenPos();
      if (!ImGui::IsRectVisible(at, ImVec2(at.x + r.width, at.y + r.height))) {
        // The id scope matches the one used for the drawn thumbnail below, so "##thumb" gives the
        // same id in and out of sight and the keyboard stop stays the same one while scrolling.
        ImGui::PushID(path.data(), path.data() + path.size());
        const kit::Stop key = kit::stop(ImGui::GetID("##thumb"), {at.x, at.y, r.width, r.height});
        ImGui::PopID();
        if (key.activated) actions.push_back(action::OpenImage{std::string(path)});
        ImGui::Dummy(ImVec2(r.width, r.height));
        return ThumbRect{at.x, at.y, r.width, r.height};
      }
      // Runs inside the frame. Success and failure both leave an entry, so later frames take the
      // cached branch.
      if (auto decoded = textures.decode(path)) {
        thumb = &textures.load(path, *decoded);
      } else {
        textures.fail(path);
        thumb = nullptr;
      }
    }
  }
  if (!thumb || !thumb->id) {
    ui.label(text(l10n::message(l10n::id::chat_image_missing), caption_font, gui::Color::grey(154)));
    return std::nullopt;
  }

  const auto r = thumb_size(thumb->size.width, thumb->size.height, height, available);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const ImVec2 end(at.x + r.width, at.y + r.height);
  ImGui::PushID(path.data(), path.data() + path.size());
  // A stop of the focus order: Space or Enter opens it as a click does.
  const kit::Stop key = kit::stop(ImGui::GetID("##thumb"), {at.x, at.y, r.width, r.height});
  // ImGui asserts on an invisible button with a zero side, which a width of 0 available would
  // give; hence the floor of 1.
  const bool clicked =
      ImGui::InvisibleButton("##thumb", ImVec2(std::max(r.width, 1.0F), std::max(r.height, 1.0F))) || key.activated;
  // Refers to the last item submitted, so it has to be read before another item follows the
  // button.
  const bool hovered = ImGui::IsItemHovered();
  // Named by its path, for assistive technology and the tests.
  ui.kit().access().record({ImGui::GetID("##thumb"), gui::AccessKind::Image, true, std::string(path), {}, false, at.x, at.y,
                            r.width, r.height});
  ImGui::PopID();
  ImDrawList* list = ImGui::GetWindowDrawList();
  list->AddImageRounded(thumbs_texture(thumb->id), at, end, ImVec2(0, 0), ImVec2(1, 1), IM_COL32_WHITE, 3.0F);
  // Shown keyboard focus wins over hover, and hover over the resting colour.
  const gui::Color border = key.focused && key.shown ? gui::Color::grey(154)
                            : hovered                 ? gui::Color::grey(128)
                                                      : gui::Color::grey(20);
  list->AddRect(ImVec2(at.x + 0.5F, at.y + 0.5F), ImVec2(end.x - 0.5F, end.y - 0.5F), push_paint::u32(border), 3.0F, 0,
                1.0F);
  if (hovered) {
    ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    ui.tooltip(theme::tip(l10n::message(l10n::id::chat_thumb_tip)));
  }
  if (clicked) actions.push_back(action::OpenImage{std::string(path)});
  return ThumbRect{at.x, at.y, r.width, r.height};
}

}  // namespace parvel_ui::view
