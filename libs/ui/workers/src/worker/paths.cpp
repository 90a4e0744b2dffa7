// Image paths of a chat made absolute, and the chat's pictures decoded for the window.
#include "parvel_ui/worker.hpp"
#include "tandel_base/utf8.hpp"

namespace parvel_ui::worker {

namespace {

// Handed to every decode in this group of functions. Run's own decodes use run_longest, a separate
// constant of the same value, so changing one does not change the other.
constexpr std::uint32_t paths_longest = 480;

// Rewrites the paths in place, for stored items and live events alike, so both end up with the
// same absolute strings and can be matched by path.
void paths_absolute_spots(std::optional<std::string>& render, std::vector<tandel_core::agent::log::Measurement>& spots,
                          const std::optional<std::filesystem::path>& folder) {
  if (render) *render = absolute(folder, *render);
  for (auto& spot : spots) spot.closeup = absolute(folder, spot.closeup);
}

}  // namespace

// With folder "/data/c1", the path "r1.jpg" becomes "/data/c1/r1.jpg". A path that is already
// absolute replaces the folder when joined, so applying this twice does no harm. With no folder
// the path comes back unchanged. The result is sanitized to valid UTF-8.
std::string absolute(const std::optional<std::filesystem::path>& folder, std::string_view path) {
  if (!folder) return std::string(path);
  return tandel_base::utf8::sanitize((*folder / std::filesystem::path(path)).native());
}

void absolute_items(std::vector<Item>& items, const std::optional<std::filesystem::path>& folder) {
  for (auto& item : items) {
    if (auto* image = item.as<Item::Image>()) image->file = absolute(folder, image->file);
    if (auto* measured = item.as<Item::Measured>()) paths_absolute_spots(measured->render, measured->spots, folder);
  }
}

void absolute_event(AgentEvent& event, const std::optional<std::filesystem::path>& folder) {
  if (auto* measured = std::get_if<AgentEvent::Measured>(&event.kind))
    paths_absolute_spots(measured->render, measured->spots, folder);
  if (auto* shown = std::get_if<AgentEvent::ImageShown>(&event.kind)) shown->file = absolute(folder, shown->file);
}

// Expects paths that absolute_items has already completed, since files are opened by them as they
// stand. A picture that cannot be decoded is skipped without an update. One seen set spans all the
// items, so a render measured several times is decoded once.
void send_thumbs(const std::vector<Item>& items, Out& out) {
  std::set<std::string, std::less<>> seen;
  for (const auto& item : items) {
    if (const auto* image = item.as<Item::Image>()) {
      if (auto picture = images::decode_file(image->file, paths_longest))
        out.send(Update{Update::ShownImage{image->file, std::move(*picture)}});
    } else if (const auto* measured = item.as<Item::Measured>()) {
      send_measure_thumbs(measured->render, measured->spots, seen, out);
    }
  }
}

void send_measure_thumbs(const std::optional<std::string>& render,
                         const std::vector<tandel_core::agent::log::Measurement>& spots,
                         std::set<std::string, std::less<>>& seen, Out& out) {
  // The insert both tests and marks the path: its second is false when the path was already there.
  // The mark is set before decoding, so a render that fails to decode is not tried again with the
  // same set.
  if (render && seen.insert(*render).second) {
    if (auto picture = images::decode_file(*render, paths_longest))
      out.send(Update{Update::Thumbnail{*render, std::move(*picture)}});
  }
  for (const auto& spot : spots) {
    if (auto picture = images::decode_file(spot.closeup, paths_longest))
      out.send(Update{Update::Thumbnail{spot.closeup, std::move(*picture)}});
  }
}

}  // namespace parvel_ui::worker
