// What the viewer's bar calls the shown image: found from the transcript item
// that shows it, with the photo's name, format and description as the second
// line's wordings. Pure: reads the chat state, keeps nothing.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/view/text.hpp"
#include "parvel_ui/view/transcript.hpp"
#include "parvel_ui/view/viewer.hpp"
#include "parvel_ui/words.hpp"
#include "tandel_base/utf8.hpp"

namespace parvel_ui::view {

namespace {

namespace id = l10n::id;
using Item = tandel_core::agent::transcript::Item;
using Caption = tandel_core::agent::lines::Caption;

// Chooses the viewer's title and a list of alternative second lines, and holds small layout and
// state rules for the viewer. The transcript is searched first for a sent image or a measurement's
// render; an open picker then overrides the title but still uses the description found. Only
// without a picker or such a match does a second search look at crops and close-ups, and a general
// title is the last resort.
constexpr std::string_view words_separator = " \u00B7 ";

std::string words_join(std::string_view first, std::string_view second) {
  if (first.empty()) return std::string(second);
  if (second.empty()) return std::string(first);
  return fmt::format("{}{}{}", first, words_separator, second);
}

// Wordings run from fullest to shortest. The list is never empty, even without a photo, because
// viewer_words takes its front.
std::vector<std::string> words_photo_line(const state::ChatState& s) {
  if (!s.session.photo) return {std::string()};
  const auto& photo = *s.session.photo;
  std::vector<std::string> out;
  if (photo.is_virtual_copy)
    out.push_back(fmt::format("{}{}{}{}{}", photo.file_name, words_separator, photo.file_format, words_separator,
                              l10n::message(id::header_virtual_copy)));
  out.push_back(fmt::format("{}{}{}", photo.file_name, words_separator, photo.file_format));
  out.push_back(photo.file_name);
  return out;
}

struct WordsMatch {
  std::string title;
  std::string description;
};

// The first item in transcript order wins. The description is kept apart from the title, since an
// image sent with a message or a search has a general title while the picker's line needs its
// caption.
std::optional<WordsMatch> words_first_pass(const state::ChatState& s, std::string_view path) {
  for (const auto& item : s.session.transcript.items()) {
    if (const auto* image = item.as<Item::Image>(); image && image->file == path) {
      const std::string described = words::caption(image->caption);
      if (std::holds_alternative<Caption::WithYourMessage>(image->caption.kind))
        return WordsMatch{l10n::message(id::viewer_title_with_message), described};
      if (std::holds_alternative<Caption::SentWithASearch>(image->caption.kind))
        return WordsMatch{l10n::message(id::viewer_title_with_search), described};
      return WordsMatch{typeset(described), described};
    }
    if (const auto* measured = item.as<Item::Measured>(); measured && measured->render && *measured->render == path) {
      const std::string named =
          l10n::message(measured->pointed ? id::viewer_title_your_points : id::viewer_title_measured);
      return WordsMatch{typeset(named), named};
    }
  }
  return std::nullopt;
}

}  // namespace

ViewerWords viewer_words(const state::ChatState& s, std::string_view path) {
  auto photo_line = words_photo_line(s);
  const auto match = words_first_pass(s, path);
  if (s.points.picker) {
    ViewerWords out{l10n::message(id::viewer_title_mark_points), {}};
    // Must come before the loop below, which moves the strings out of photo_line.
    out.alternatives.push_back(words_join(photo_line.front(), typeset(match ? match->description : std::string())));
    for (auto& line : photo_line) out.alternatives.push_back(std::move(line));
    return out;
  }
  if (match) return ViewerWords{match->title, std::move(photo_line)};

  for (const auto& item : s.session.transcript.items()) {
    // The overlay is compared in its sanitized form, so path has to be in that form too.
    if (const auto* crop = item.as<Item::Crop>(); crop && crop->overlay && tandel_base::utf8::sanitize(*crop->overlay) == path)
      return ViewerWords{crop_title(crop->full_image), std::move(photo_line)};
    if (const auto* measured = item.as<Item::Measured>()) {
      const auto& spots = measured->spots;
      const auto found = std::find_if(spots.begin(), spots.end(), [&](const auto& spot) { return spot.closeup == path; });
      if (found == spots.end()) continue;
      // Counted from one: the first spot is close-up 1.
      const auto n = static_cast<std::int64_t>(found - spots.begin()) + 1;
      const std::string line = typeset(words::reading(found->reading, found->reading.label));
      ViewerWords out{l10n::message(id::viewer_title_close_up, {{"n", n}}), {}};
      for (const auto& photo : photo_line) out.alternatives.push_back(words_join(line, photo));
      out.alternatives.push_back(line);
      return out;
    }
  }
  return ViewerWords{l10n::message(id::viewer_title_image), std::move(photo_line)};
}

int picker_rows(float height) {
  // A NaN would pass through the clamp, and converting it to int is undefined.
  if (!std::isfinite(height)) return 2;
  // At a height of 500, 225 and the fixed 152 leave 123, which holds 5 rows of 24; at 600 there is
  // room for 7, cut to 6.
  const float rows = std::floor((height - (0.45F * height + 48 + 32 + 24 + 24 + 24)) / 24);
  return static_cast<int>(std::clamp(rows, 2.0F, 6.0F));
}

// An empty picker can still be finished when points are kept for the same image, so clearing them
// all counts as a result.
bool done_allowed(const state::ChatState& s) {
  if (!s.points.picker) return false;
  if (!s.points.picker->points.empty()) return true;
  return !s.points.kept.empty() && s.points.kept_image && *s.points.kept_image == s.points.picker->path;
}

Band column_band(float available) {
  // The same 24 and 440 bound the column in fit_rect, so they have to change together for the
  // image to line up. An available 800 gives a width of 440 starting at 180; 400 gives 376
  // starting at 12.
  const float width = std::min(std::max(available - 24, 0.0F), 440.0F);
  return {std::floor((available - width) / 2), width};
}

}  // namespace parvel_ui::view
