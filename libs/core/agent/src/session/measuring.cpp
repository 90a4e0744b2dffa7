// Reading pixels of a render of the pinned photo: choosing the render to read,
// colour measurements, the photographer's marked points and close-up views.
#include <fmt/format.h>

#include "tandel_core/agent/session.hpp"
#include "tandel_core/measure.hpp"
#include "tandel_core/revert.hpp"

namespace tandel_core::agent::session {

namespace {

// Turns positions on a render into colour readings and close-up images, and cuts closer views from
// a full-size render. A measurement first picks its render: the last one while the settings match
// those the model saw, otherwise a fresh one that becomes the new reference. The readings go to
// the session log and the sink, then return as a Measuring whose blocks() lays them out for the
// model. Points the photographer marked take the same path, after a check that the framing they
// were marked on still holds.
constexpr std::uint32_t closeup_side = 160;

using anthropic::types::TextBlock;

ContentBlock measure_text_block(std::string text) { return ContentBlock{TextBlock{std::move(text), std::nullopt, {}}}; }

// At most five keys, then how many more.
std::string short_list(const std::vector<std::string>& keys) {
  // Seven keys give the first five followed by "and 2 more". Five or fewer are listed whole, so
  // the subtraction below cannot wrap.
  constexpr std::size_t shown = 5;
  if (keys.size() <= shown) return fmt::format("{}", fmt::join(keys, ", "));
  return fmt::format("{} and {} more", fmt::join(keys.begin(), keys.begin() + shown, ", "), keys.size() - shown);
}

// Views the single block as a span of one, because image_files takes a sequence. The result is
// empty when the block names no file.
std::optional<std::string> last_file(const ContentBlock& block) {
  auto files = log::image_files(std::span(&block, 1));
  if (files.empty()) return std::nullopt;
  return files.back();
}

}  // namespace

// The result tells the caller which render was read: no note and no image means the model already
// has the current one, a note alone means an older render had to do, and both mean a fresh render
// that must be attached.
std::expected<ReadResult, std::string> Agent::render_to_read(std::string_view framing_text, const Sink& sink,
                                                             Turn& turn) {
  auto model = editor.model();
  // Reuse needs readable settings, the settings the model last saw and a render still in memory.
  // An empty key difference means the photo has not changed since, so no new render is asked for.
  if (model && seen && last_render && revert::changed_keys(seen->settings, model->dump).empty())
    return ReadResult{*last_render, std::nullopt, std::nullopt};

  sink(AgentEvent{AgentEvent::Progress{Progress{Progress::RenderingToMeasure{}}}});
  auto picture = editor.tool_picture();
  if (!picture) {
    // This is an error only when there is nothing to fall back on. With an older render at hand
    // the measurement goes ahead and the note says so.
    if (!last_render) return std::unexpected(fmt::format("there is no render to measure: {}", picture.error().display()));
    return ReadResult{*last_render,
                      fmt::format("The photo may have changed since the latest render you were given, and no fresh "
                                  "render could be made without adding a step to the History ({}); this measured the "
                                  "render you have.",
                                  picture.error().display()),
                      std::nullopt};
  }
  rendered(sink, turn, *picture);
  auto block = log.add_image(picture->jpeg, picture->width, picture->height, "for a measurement");
  std::string note;
  // Without both sets of settings no difference can be named, so the note says only that the
  // render is fresh.
  if (!model || !seen) {
    note = "Measured a fresh render of the photo, attached below.";
  } else {
    // Compares with the old `seen`, so it has to run before `seen` is replaced below.
    const auto keys = revert::changed_keys(seen->settings, model->dump);
    std::string framing;
    for (const auto& k : keys)
      if (measure::moves_the_frame(k)) {
        // One key that moves the frame is enough for the warning, so the search stops at the
        // first. The caller supplies the end of the sentence, which tells what the change means
        // for its positions.
        framing = fmt::format(" Its framing changed too (crop, transform or orientation){}", framing_text);
        break;
      }
    note = fmt::format(
        "The photo changed since the latest render you were given ({}), so this measured a fresh render of it, "
        "attached below.{}",
        short_list(keys), framing);
  }
  // Both records tie the image to the settings it shows, so they are written only when the
  // settings could be read.
  if (model) {
    remember_framing(block, model->dump);
    seen = Seen{"attached to a measurement", block, model->dump};
  }
  // The copy must come before the return line, which moves the picture away.
  last_render = *picture;
  return ReadResult{std::move(*picture), std::move(note), std::move(block)};
}

std::expected<Measuring, std::string> Agent::measure_now(std::span<const measure::Spot> spots, bool pointed,
                                                         const Sink& sink, Turn& turn) {
  // Bad positions are refused before a render is asked for, so they cost no time in Lightroom.
  if (auto ok = measure::validate(spots); !ok) return std::unexpected(ok.error().text());
  const auto start = clock->now();
  auto read = render_to_read(": the positions now fall on the fresh render, so check the close-ups", sink, turn);
  if (!read) return std::unexpected(std::move(read.error()));
  // A fresh render is the one measured: name its file, not the older one the model saw.
  std::optional<std::string> render_file;
  if (read->image) render_file = last_file(*read->image);
  else if (seen) render_file = last_file(seen->block);

  auto image = measure::decode(read->render.jpeg);
  if (!image) return std::unexpected(image.error().text());
  auto measured = measure::measure(*image, spots);
  if (!measured) return std::unexpected(measured.error().text());

  Measuring out;
  for (auto& m : *measured) {
    auto block = log.add_image(std::move(m.jpeg), closeup_side, closeup_side, "close-up");
    // Takes the file name from the block before the next line moves it into `closeups`. An image
    // without a file name is logged with an empty one.
    out.measurements.push_back(log::Measurement{std::move(m.reading), last_file(block).value_or("")});
    out.closeups.push_back(std::move(block));
  }
  // The log and the sink both get copies, since `out` still has to carry the measurements back to
  // the caller.
  log.append(log::Entry{log::Entry::Measured{render_file, out.measurements, pointed}});
  sink(AgentEvent{AgentEvent::Measured{out.measurements, render_file, pointed}});
  // The span covers the render, the decoding, the readings and the logging.
  turn.tool_time += clock->now() - start;
  out.note = std::move(read->note);
  out.image = std::move(read->image);
  out.width = read->render.width;
  out.height = read->render.height;
  return out;
}

// The order matters to the wording: the text promises numbered close-ups after it, so the readings
// come first, then the fresh render if there is one, then each close-up behind its own label.
std::vector<ContentBlock> Measuring::blocks() const {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < measurements.size(); ++i)
    lines.push_back(fmt::format("{}. \"{}\" {}", i + 1, measurements[i].reading.label, measurements[i].reading.describe()));
  std::string text = note ? *note + "\n" : std::string();
  text += fmt::format(
      "Colour readings on the {}x{} render, each patch averaged in linear light. Lab is D50 (as Lightroom's Lab "
      "readout), sRGB is the render's 8-bit values, Lightroom R G B % is Lightroom's default readout in its working "
      "space:\n{}\nClose-ups follow, numbered as above, the patch outlined in white and black.",
      width, height, fmt::join(lines, "\n"));
  std::vector<ContentBlock> out;
  out.push_back(measure_text_block(std::move(text)));
  if (image) {
    out.push_back(measure_text_block("The fresh render:"));
    out.push_back(*image);
  }
  // Stops at the shorter of the two lists. measure_now fills them in step, so close-up 2 belongs
  // to reading 2.
  for (std::size_t i = 0; i < closeups.size() && i < measurements.size(); ++i) {
    out.push_back(measure_text_block(fmt::format("Close-up {}, \"{}\":", i + 1, measurements[i].reading.label)));
    out.push_back(closeups[i]);
  }
  return out;
}

// Adds close-ups to `content` and returns text for the caller to append, so the images stand above
// the words that mention them. Points that cannot be used do not fail the turn: they are dropped,
// and both the photographer and the model are told why.
std::string Agent::pointed(const Points& points, const JsonValue& settings, std::vector<ContentBlock>& content,
                           const Sink& sink, Turn& turn) {
  const std::size_t count = points.points.size();
  const std::string_view noun = count == 1 ? "point" : "points";
  std::optional<lines::PointsDropped> why;
  if (auto it = framings.find(points.file); it == framings.end()) {
    // No framing is on record for this image, so there is no way to tell whether the positions
    // still fall on the same spots.
    why = lines::PointsDropped{lines::PointsDropped::ImageTooOld{}};
  } else if (!revert::changed_keys(it->second, measure::framing(settings)).empty()) {
    // The comparison covers just the keys that measure::framing picks, so other edits made since
    // the marking leave the points usable.
    why = lines::PointsDropped{lines::PointsDropped::FramingChanged{}};
  } else {
    std::vector<measure::Spot> spots;
    for (std::size_t i = 0; i < count; ++i)
      spots.push_back(measure::Spot{fmt::format("point {}", i + 1), points.points[i].first, points.points[i].second, 0});
    auto measured = measure_now(spots, true, sink, turn);
    if (!measured) {
      // A failed measurement becomes a reason for dropping the points, with its error text kept
      // for the message.
      why = lines::PointsDropped{lines::PointsDropped::Unmeasured{std::move(measured.error())}};
    } else {
      std::vector<std::string> lines;
      for (std::size_t i = 0; i < measured->closeups.size(); ++i) {
        content.push_back(measure_text_block(fmt::format("Close-up of point {}:", i + 1)));
        content.push_back(measured->closeups[i]);
      }
      for (std::size_t i = 0; i < measured->measurements.size(); ++i)
        lines.push_back(fmt::format("Point {} {}", i + 1, measured->measurements[i].reading.describe()));
      return fmt::format(
          "\n\nThe photographer marked {} {} on the render, numbered as they see them. When they say \"here\" or "
          "\"this\" they mean these. Positions are fractions of the render, as your tools take them; readings as from "
          "the measure tool (Lab D50; sRGB; Lightroom's RGB %), the close-ups are above:\n{}",
          count, noun, fmt::join(lines, "\n"));
    }
  }
  // The successful path has already returned, and each path that gets here has set `why`, so
  // reading it is valid.
  const lines::Note note{lines::Note::PointsDropped{count, *why}};
  log.append(log::Entry::note_shown(note));
  sink(AgentEvent{AgentEvent::Noted{note}});
  return fmt::format(
      "\n\nThe photographer had marked {} {} on an earlier render, but they were dropped because {}; they were told. "
      "Their words may still refer to them: if it is unclear where they mean, ask.",
      count, noun, why->english());
}

// Makes one full-size render of the given settings and cuts all the regions from it. A failure in
// either step returns before an image is added to the log.
std::expected<CloserViews, std::string> Agent::closer_views(const editor::PhotoModel& settings,
                                                            std::span<const detail::Region> regions) {
  auto full = editor.full_size(settings);
  if (!full) return std::unexpected(full.error().display());
  auto views = detail::views(*full, regions);
  if (!views) return std::unexpected(views.error().text());
  CloserViews out;
  for (std::size_t i = 0; i < views->size(); ++i) {
    auto& view = (*views)[i];
    out.lines.push_back(view.line(i + 1));
    // The caption and sizes are read while the view is still whole; the next line moves it into
    // the result.
    auto block = log.add_image(view.jpeg, view.out_width, view.out_height, "closer look: " + view.caption());
    out.views.emplace_back(std::move(block), std::move(view));
  }
  return out;
}

}  // namespace tandel_core::agent::session
