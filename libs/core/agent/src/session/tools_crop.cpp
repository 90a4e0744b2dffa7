// The crop tool: the whole image with the current crop outlined, proposals
// drawn on a picture, applied crops and resets, and the overlay files.
#include <cmath>

#include <fmt/format.h>

#include "tandel_core/agent/session.hpp"
#include "tandel_core/crop.hpp"
#include "tandel_core/revert.hpp"
#include "tandel_core/util/time.hpp"
#include "tandel_reports/files.hpp"
#include "tool_kit.hpp"

namespace tandel_core::agent::session {

namespace {

// Tolerance for treating crop fractions and angles as equal, so that rounding noise does not count
// as a crop or a rotation.
constexpr double crop_epsilon = 1e-6;

// A fixed-point number that never reads as a negative zero.
std::string unsigned_zero(double value, int places) {
  // The sign is judged after rounding. With three places, -0.0004 prints as "-0.000" and loses its
  // sign, while -0.0006 prints as "-0.001" and keeps it.
  std::string text = fmt::format("{:.{}f}", value, places);
  if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

bool uncropped(const crop::CropRect& c) {
  return std::abs(c.left) <= crop_epsilon && std::abs(c.top) <= crop_epsilon && std::abs(c.right - 1) <= crop_epsilon &&
         std::abs(c.bottom - 1) <= crop_epsilon && std::abs(c.angle) <= crop_epsilon;
}

// Only crop keys differ between the two settings.
bool only_crop_changed(const JsonValue& before, const JsonValue& now) {
  // Crop keys are recognised by their prefix. One changed key without it is enough for false; no
  // changes at all gives true.
  for (const auto& key : revert::changed_keys(before, now))
    if (!key.starts_with("Crop")) return false;
  return true;
}

}  // namespace

// Words a crop for both the proposal and the applied step. It gives the frame as it was asked for,
// in fractions of the render or the whole image, and then the keys it comes to in Lightroom, which
// can differ because the latter are computed from the placed crop.
std::string crop_words(const editor::CropOutcome& outcome) {
  const auto& r = outcome.requested;
  const auto& size = outcome.placed.size;
  std::string text = fmt::format("{}x{} px ({}), left {} top {} right {} bottom {} of the {}", size.width, size.height,
                                 crop::aspect_label(size.width, size.height), unsigned_zero(r.left, 3),
                                 unsigned_zero(r.top, 3), unsigned_zero(r.right, 3), unsigned_zero(r.bottom, 3),
                                 outcome.full_image ? "whole image" : "render");
  // The wording follows the frame: on the whole image the angle is absolute, on a render it is a
  // further turn of what is shown. An angle within the tolerance is left out.
  if (std::abs(r.angle) > crop_epsilon)
    text += outcome.full_image ? fmt::format(", at an angle of {}\u00b0", unsigned_zero(r.angle, 1))
                               : fmt::format(", turned {}\u00b0", unsigned_zero(r.angle, 1));
  // A scale of 0.925 reads as "92.5 %"; a scale of 1 means the frame fitted as asked and adds
  // nothing.
  if (outcome.scale < 1)
    text += fmt::format(
        "; turned as asked it would have reached past the edge of the photo, so it was shrunk about its centre to "
        "{:.1f} % of the width and height asked for",
        outcome.scale * 100);
  const auto& change = outcome.change;
  // A crop can both reach beyond the old one and lose part of it, for instance when shifted
  // sideways. "Wider" is therefore said only when nothing is lost, and any loss is listed
  // separately.
  if (change.beyond) text += change.lost() ? "; it reaches outside the crop before on some sides" : "; wider than the crop before";
  if (change.lost()) text += fmt::format("; compared with the crop before, it cuts away {}", change.sides());
  const auto& keys = outcome.placed.crop;
  // The slider has the opposite sign to the key: an angle key of 2.50 shows as -2.50. Negating a
  // zero angle gives -0.0, which unsigned_zero prints as "0.00".
  text += fmt::format("; Lightroom's crop keys: left {} top {} right {} bottom {} angle {} (its Angle slider shows {})",
                      unsigned_zero(keys.left, 4), unsigned_zero(keys.top, 4), unsigned_zero(keys.right, 4),
                      unsigned_zero(keys.bottom, 4), unsigned_zero(keys.angle, 2), unsigned_zero(-keys.angle, 2));
  return text;
}

// Writes the picture to the session log and, if a crop folder is configured, there as well. The
// returned path is the folder's copy when that was written, else the log's; it is empty when
// neither write succeeded.
std::optional<std::string> Agent::write_overlay(std::string_view tool_id, std::span<const std::uint8_t> jpeg) {
  const std::string_view bytes(reinterpret_cast<const char*>(jpeg.data()), jpeg.size());
  std::optional<std::string> path;
  if (auto written = log.write_extra(crop_overlay_file(tool_id), bytes)) path = written->string();
  if (config.crop_folder) {
    std::error_code ec;
    std::filesystem::create_directories(*config.crop_folder, ec);
    const auto copy = *config.crop_folder / fmt::format("crop-{}-{}.jpg", editor.photo().photo_id, util::now_compact());
    // A failure in the crop folder is not reported; path then keeps what the log write left in it.
    if (!ec && tandel_reports::files::write_atomic(copy, bytes)) path = copy.string();
  }
  return path;
}

// FullImage and Reset return early. Apply and Propose share the rest: find a picture to draw on,
// let the editor place the frame, draw it, then either report the applied step or send a proposal.
// The only difference for the editor is the apply flag.
ToolAnswer Agent::run_crop(std::string_view tool_id, const tools::ToolCall::Crop& call, const Sink& sink,
                           Turn& turn) {
  constexpr std::string_view name = "crop";
  using tools::CropAction;
  // Cleared before the edit is tried, so a crop that then fails also forgets the regions, and
  // run_apply will not show them again after a Detail change.
  if (call.action == CropAction::Apply || call.action == CropAction::Reset) closer_regions.clear();
  const std::string_view label = call.action == CropAction::Propose ? "shown" : "applied";

  // Shared by the paths that go through the editor's crop calls. A refusal means nothing changed
  // and can be corrected; a missing undo goes to not_made, which tells the model to stop editing;
  // for any other error the photo's state is uncertain, and the answer says so.
  auto editor_failed = [&](const editor::EditorError& error) -> ToolAnswer {
    if (const auto* problems = error.as<editor::EditorError::Problems>()) {
      auto why = kit::problem_messages(*problems);
      // The answer is built before why is moved into the event below.
      auto answer = fmt::format("The crop was not {}: {}. Nothing changed. Correct it and try again.", label, why);
      sink(AgentEvent::tool_refused(name, std::move(why)));
      return kit::answer_text(std::move(answer), true);
    }
    if (const auto* undo = error.as<editor::EditorError::UndoNotSaved>())
      return not_made(name, undo->disk_full, undo->message, sink);
    sink(AgentEvent::tool_refused(name, fmt::format("failed: {}", error.display())));
    return kit::answer_text(
        fmt::format("The crop failed: {}. It was probably not applied; the photographer's next message will show the "
                    "photo's actual state. Tell the photographer it failed.",
                    error.display()),
        true);
  };

  if (call.action == CropAction::FullImage) {
    auto settings = editor.model();
    // A failure to read the settings is carried into frame, so the one check below covers both
    // calls and settings can be dereferenced after it.
    auto frame = settings ? editor.full_frame() : std::unexpected(settings.error());
    if (!frame) {
      const auto* refused = frame.error().as<editor::EditorError::Problems>();
      const auto words = refused ? kit::problem_messages(*refused) : frame.error().display();
      sink(AgentEvent::tool_refused(name, fmt::format("no view of the whole image: {}", words)));
      return kit::answer_text(fmt::format("The whole image could not be shown: {}. Nothing changed; the "
                                          "photographer's next message shows the photo's actual state.",
                                          words),
                              true);
    }
    // Kept with the settings it was made from, so that a later crop on the full frame can draw on
    // it without another render.
    whole_view = WholeView{*frame, settings->dump};
    rendered(sink, turn, frame->render);
    auto drawn = crop::outline(frame->render.jpeg, frame->crop_on_full);
    std::string current;
    if (uncropped(frame->crop)) {
      current = "The photo is not cropped, so this is the picture as the latest render shows it.";
    } else {
      const auto& c = frame->crop_size;
      const auto& p = frame->crop_on_full;
      // An upright crop is fully described by two opposite corners, p[0] and p[2]. Once it is
      // turned, its sides no longer run along the image's, so all four corners are given.
      if (std::abs(frame->crop.angle) <= crop_epsilon)
        current = fmt::format(
            "The current crop ({}x{} px, {}) is outlined in cyan: left {:.3f} top {:.3f} right {:.3f} bottom {:.3f} of "
            "the whole image.",
            c.width, c.height, crop::aspect_label(c.width, c.height), p[0].x, p[0].y, p[2].x, p[2].y);
      else
        current = fmt::format(
            "The current crop ({}x{} px, {}, at an angle of {}\u00b0) is outlined in cyan; its corners, clockwise "
            "from its top-left, are at ({:.3f}, {:.3f}), ({:.3f}, {:.3f}), ({:.3f}, {:.3f}), ({:.3f}, {:.3f}) of the "
            "whole image.",
            c.width, c.height, crop::aspect_label(c.width, c.height), unsigned_zero(frame->crop.angle, 1), p[0].x,
            p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y);
    }
    const auto& full = frame->full_size;
    std::string text = fmt::format(
        "The whole image, uncropped ({}x{} px, {}), below. Nothing changed: the crop was set aside only to make this "
        "render. {} To choose a frame on this image, crop with frame \"full\" in fractions of it; there the angle is "
        "absolute.",
        full.width, full.height, crop::aspect_label(full.width, full.height), current);
    if (frame->note) text += fmt::format(" Note: {}.", *frame->note);
    const auto& picture = drawn ? *drawn : frame->render.jpeg;
    auto block = log.add_image(picture, frame->render.width, frame->render.height,
                               "the whole image, current crop outlined");
    std::optional<std::string> overlay = drawn ? write_overlay(tool_id, *drawn) : std::nullopt;
    // Sent without a step line, so record_shown stores nothing for it; the CropProposed event that
    // follows is what the step record keeps.
    sink(AgentEvent::tool_ran(name, "showed the whole image", std::nullopt));
    sink(AgentEvent{AgentEvent::CropProposed{
        fmt::format("{}x{} px; the current crop outlined in cyan", full.width, full.height), "", overlay, true}});
    return kit::answer_blocks({kit::text_part(std::move(text)), std::move(block)}, false);
  }

  if (call.action == CropAction::Reset) {
    auto reset = editor.reset_crop();
    if (!reset) return editor_failed(reset.error());
    const auto& size = reset->placed.size;
    auto lead = fmt::format("Removed the crop: the photo shows the whole image again, {}x{} px ({}).", size.width,
                            size.height, crop::aspect_label(size.width, size.height));
    // An outcome without an applied step is treated as a failure, since report_applied needs one
    // to describe.
    if (!reset->applied) return editor_failed(editor::EditorError::Message{"the reset was not applied"});
    // NotRendered makes report_applied take the new render itself.
    return report_applied(name, std::move(lead), {}, NotRendered{}, std::move(*reset->applied), sink, turn);
  }

  const bool apply = call.action == CropAction::Apply;
  const bool on_full = call.frame == crop::Relative::Full;
  // The picture to draw on: the whole-image view, or a render with the settings it shows.
  std::optional<Render> picture;
  bool picture_is_full = false;
  if (on_full) {
    auto now = editor.model();
    if (now) {
      // The view shows the image without its crop, so changed crop keys do not make it stale; a
      // change to any other key does.
      if (whole_view && only_crop_changed(whole_view->settings, now->dump)) {
        picture_is_full = true;
      } else if (!apply) {
        if (auto frame = editor.full_frame()) {
          whole_view = WholeView{std::move(*frame), now->dump};
          picture_is_full = true;
        }
      }
    }
  } else {
    // Even a render whose settings match is passed over while the editor calls the preview
    // unreliable.
    auto same = render_of_now();
    if (same && !editor.preview_unreliable()) {
      picture = std::move(same);
    } else if (!apply) {
      auto now = editor.model();
      // Repeated proposals on unchanged settings reuse one render. Unlike the whole-image view,
      // this picture is already cropped, so a changed crop key rules it out too.
      if (now && proposal_render && revert::changed_keys(proposal_render->settings, now->dump).empty()) {
        picture = proposal_render->render;
      } else if (now) {
        if (auto made = editor.render_framed(*now)) {
          // The render is copied into the cache first and moved into picture afterwards; the other
          // order would cache an emptied one.
          proposal_render = ProposalRender{made->first, now->dump};
          picture = std::move(made->first);
        }
      }
    } else {
      picture = last_render;
    }
  }

  const crop::CropRect rect{call.left, call.top, call.right, call.bottom, call.angle};
  // The picture is chosen before this call because an apply changes the settings that the checks
  // above compare against. The frame's numbers are read as fractions of the whole image when
  // on_full is set, else of the render.
  auto outcome = editor.crop(rect, call.aspect, on_full, apply);
  if (!outcome) return editor_failed(outcome.error());
  const std::string words = crop_words(*outcome);

  std::optional<std::vector<std::uint8_t>> drawn;
  // On the whole image the placed crop is outlined, through a copy of the geometry so that the
  // saved view keeps its own crop. On a render the requested frame is drawn, because its fractions
  // refer to that very picture.
  if (picture_is_full && whole_view) {
    crop::Geometry placed_geometry = whole_view->frame.geometry;
    placed_geometry.crop = outcome->placed.crop;
    if (auto jpeg = crop::outline(whole_view->frame.render.jpeg, placed_geometry.crop_on_full())) drawn = std::move(*jpeg);
  } else if (picture) {
    if (auto jpeg = crop::overlay(picture->jpeg, outcome->requested)) drawn = std::move(*jpeg);
  }
  std::optional<std::string> overlay = drawn ? write_overlay(tool_id, *drawn) : std::nullopt;

  if (apply) {
    // For an apply the drawing is only a progress event, sent before the step is reported; a
    // missing drawing does not stop the crop.
    if (overlay) sink(AgentEvent{AgentEvent::Progress{Progress{Progress::CropDrawn{*overlay}}}});
    if (!outcome->applied) return editor_failed(editor::EditorError::Message{"the crop was not applied"});
    return report_applied(name, fmt::format("Cropped: {}.", words), {}, NotRendered{}, std::move(*outcome->applied),
                          sink, turn);
  }
  // The last field is false because this is a proposed frame, not the view of the whole image. If
  // no overlay was written, the model is told so in the answer.
  sink(AgentEvent{AgentEvent::CropProposed{words, call.reason, overlay, false}});
  return kit::answer_text(fmt::format("Shown to the photographer as a proposal, not applied: {}. They can see it drawn "
                                      "on the photo{}.",
                                      words, overlay ? "" : " (the overlay image could not be written)"),
                          false);
}

}  // namespace tandel_core::agent::session
