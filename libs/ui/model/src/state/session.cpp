// The chat state's session: the chat the worker opened and the items and
// pictures that reach it afterwards.
#include <utility>

#include "parvel_ui/state/session.hpp"

namespace parvel_ui::state {

namespace {

// The image path an item shows: an image, or a measurement's render.
const std::string* session_image_of(const Item& item) {
  if (const auto* image = item.as<Item::Image>()) return &image->file;
  if (const auto* measured = item.as<Item::Measured>(); measured && measured->render) return &*measured->render;
  return nullptr;
}

}  // namespace

void Session::open(worker::Update::Opened opened) {
  // Must compare before photo is replaced below. Opening the same uuid again keeps the preview
  // already on show.
  if (!photo || photo->uuid != opened.photo.uuid) preview.reset();
  photo = std::move(opened.photo);
  lost = false;
  reopen = false;
  captured = opened.captured;
  folder = std::move(opened.folder);
  steps = opened.steps;
  transcript = Transcript(std::move(opened.items));
  // This was an index into the transcript just replaced.
  turn_start.reset();
}

void Session::start_turn(const std::string& text) {
  // Taken before the push, so it is the message's own index: with 4 items already there it is 4.
  // edit_end() later starts its search from it.
  turn_start = transcript.items().size();
  transcript.push(Item{Item::Photographer{text}});
}

void Session::push(std::vector<Item> items) {
  for (auto& item : items) transcript.push(std::move(item));
}

void Session::lose() {
  lost = true;
  // Makes follow_selection() open the selected photo again even when its id hasn't changed.
  reopen = true;
}

void Session::show(std::string path, Picture picture) {
  preview = std::move(picture);
  // Picture is a shared pointer, so the preview and the map entry share one set of pixels.
  images.insert_or_assign(std::move(path), preview);
}

// Same photo_id under another uuid means a different photo now answers to that id. A session
// already lost isn't reported again.
bool Session::replaced_by(const PhotoInfo& seen) const {
  return !lost && photo && photo->photo_id == seen.photo_id && photo->uuid != seen.uuid;
}

bool Session::shows(std::string_view path) const {
  for (const auto& item : transcript.items()) {
    const auto* image = session_image_of(item);
    if (image && *image == path) return true;
  }
  return false;
}

std::optional<std::string> Session::latest_image() const {
  const auto& items = transcript.items();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (const auto* image = session_image_of(*it)) return *image;
  }
  return std::nullopt;
}

}  // namespace parvel_ui::state
