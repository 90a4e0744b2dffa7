// Colour readings: the chat line, the picker's cells and the line of measured spots.
#include <fmt/format.h>

#include "common.hpp"
#include "parvel_ui/words.hpp"
#include "tandel_core/agent/log.hpp"

namespace parvel_ui::words {

namespace id = l10n::id;
using l10n::message;
using tandel_core::measure::ReadingFlag;

namespace {

// The pattern must not be empty: an empty one matches at every position and the loop would not
// end. The callers here pass a minus sign and a space.
std::string replace_all(std::string text, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text, so a replacement that contains the pattern is not
  // replaced again.
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

// Both the chat line and the picker's cells start from these strings, so they agree on the
// numbers. The Lab values come from whole_lab() and not from the reading's raw values.
Figures reading_figures(const tandel_core::measure::Reading& reading) {
  // Plain digits and an ASCII minus: the same figures in every language.
  Figures out;
  const auto lab = reading.whole_lab();
  for (std::size_t i = 0; i < 3; ++i) {
    out.lab[i] = fmt::format("{}", lab[i]);
    out.srgb[i] = fmt::format("{}", reading.srgb[i]);
  }
  return out;
}

// Keeps the ASCII minus of the figures; only reading_cells() swaps it.
std::string reading(const tandel_core::measure::Reading& reading, std::string_view label) {
  const auto f = reading_figures(reading);
  auto line = message(id::reading_line, {{"label", label},
                                         {"l", f.lab[0]},
                                         {"a", f.lab[1]},
                                         {"b", f.lab[2]},
                                         {"red", f.srgb[0]},
                                         {"green", f.srgb[1]},
                                         {"blue", f.srgb[2]}});
  // The finished line becomes an argument of a second message, so each language decides where the
  // flags stand around it.
  if (auto flags = reading_flags(reading))
    return message(id::reading_line_flagged, {{"reading", std::move(line)}, {"flags", std::move(*flags)}});
  return line;
}

// Gives nullopt instead of "" when there are no flags, so callers can leave out the surrounding
// wording altogether. The words keep the order in which flags() lists them.
std::optional<std::string> reading_flags(const tandel_core::measure::Reading& reading) {
  const auto flags = reading.flags();
  if (flags.empty()) return std::nullopt;
  std::vector<std::string> words;
  for (const auto flag : flags) switch (flag) {
      case ReadingFlag::Uneven:
        words.push_back(message(id::reading_flag_uneven));
        break;
      case ReadingFlag::Clipped:
        words.push_back(message(id::reading_flag_clipped));
        break;
      case ReadingFlag::BeyondSrgb:
        words.push_back(message(id::reading_flag_beyond_srgb));
        break;
    }
  return detail::join(words, id::reading_flag_separator);
}

ReadingCells reading_cells(const tandel_core::measure::Reading& reading) {
  // The picker's columns use the true minus sign.
  constexpr std::string_view minus = "\u2212";
  const auto f = reading_figures(reading);
  ReadingCells out;
  out.columns[0] = {message(id::reading_column_l), {replace_all(f.lab[0], "-", minus)}};
  out.columns[1] = {message(id::reading_column_a), {replace_all(f.lab[1], "-", minus)}};
  out.columns[2] = {message(id::reading_column_b), {replace_all(f.lab[2], "-", minus)}};
  // One column holds three figures, red, green and blue, which are passed on without the minus
  // replacement.
  out.columns[3] = {message(id::reading_column_srgb), {f.srgb[0], f.srgb[1], f.srgb[2]}};
  // Without flags the field stays as it was default constructed.
  if (auto flags = reading_flags(reading)) out.flags = message(id::reading_flags, {{"flags", std::move(*flags)}});
  return out;
}

// Positions count from zero but are shown from one, so position 0 is point 1. With points set, the
// label is ignored.
std::string spot_label(std::string_view label, std::size_t position, bool points) {
  if (points) return message(id::reading_point, {{"n", position + 1}});
  return std::string(label);
}

// The caller supplies how a single spot is worded; this function adds the label, the joining and
// the sentence around it. No spots gives the sentence with an empty list.
std::string measure_line_with(std::span<const tandel_core::agent::log::Measurement> spots, bool points,
                              const SpotWording& word_spot) {
  std::vector<std::string> texts;
  texts.reserve(spots.size());
  for (std::size_t i = 0; i < spots.size(); ++i) {
    // The spaces are replaced after wording, so those inside a label become unbreakable too, while
    // the separator is added later by join() and keeps its own.
    const auto& r = spots[i].reading;
    // One spot never breaks across lines; the separator between spots may.
    texts.push_back(replace_all(word_spot(r, spot_label(r.label, i, points)), " ", "\u00A0"));
  }
  return message(points ? id::reading_your_points : id::reading_measured,
                 {{"spots", detail::join(texts, id::reading_spot_separator)}});
}

}  // namespace parvel_ui::words
