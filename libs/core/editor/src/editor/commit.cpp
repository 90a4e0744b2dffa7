// The one road of every change to the photo: journal the step, apply it, read
// it back, wait while Lightroom settles, and journal the result.
#include <algorithm>
#include <cmath>
#include <string>

#include "tandel_base/try.hpp"
#include "tandel_core/editor/editor.hpp"
#include "tandel_core/history.hpp"
#include "tandel_core/revert.hpp"
#include "tandel_core/util/text.hpp"
#include "tandel_reports/files.hpp"

namespace tandel_core::editor {

namespace {

using namespace std::chrono_literals;

bool same_settings(const Value& a, const Value& b) { return tandel_base::json::equal(a, b); }

// Whole seconds since `start`, as the waits count them.
long long whole_seconds(const Clock& clock, std::chrono::steady_clock::time_point start) {
  // The cast drops the fraction, so 5.9 seconds count as 5 and a wait that runs while this is at
  // most 5 ends only at 6 seconds.
  return std::chrono::duration_cast<std::chrono::seconds>(clock.now() - start).count();
}

// The Upright mode sent, when it asks Lightroom to compute a transform.
std::optional<std::int64_t> upright_target(const Value& sent) {
  // Zero, negative, fractional and non-numeric modes give none, so no wait follows for them. The
  // upper bound keeps the cast to an integer in range.
  auto it = sent.find("PerspectiveUpright");
  if (it == sent.end() || !it->is_number()) return std::nullopt;
  double mode = it->get<double>();
  if (mode < 1 || mode != std::floor(mode) || mode > 1e6) return std::nullopt;
  return static_cast<std::int64_t>(mode);
}

}  // namespace

// Tells whether Lightroom may go on changing settings by itself after the step, so that commit_as
// must wait for them to come to rest. The first group of keys always asks for the wait; crop,
// perspective and manual distortion keys do so only if the photo had "CropConstrainToWarp" at 1
// before the step.
bool needs_settle(const Value& sent, const PhotoModel& before) {
  if (!sent.is_object()) return false;
  const Value* warp = before.get("CropConstrainToWarp");
  const bool follows = warp && warp->is_number() && warp->get<double>() == 1.0;
  for (const auto& [key, value] : sent.items()) {
    if (key == "Look" || key == "LensProfileEnable" || key == "PerspectiveUpright" || key == "CropConstrainToWarp" ||
        key == "MaskGroupBasedCorrections")
      return true;
    if (follows && (key.starts_with("Crop") || key.starts_with("Perspective") || key == "LensManualDistortionAmount"))
      return true;
  }
  return false;
}

// Entries that exist only after the step are dropped before comparing, so a newly added AI
// component is not reported as recomputed. The caller has to take `before` with the same mask id,
// or the two lists cover different masks.
std::vector<std::string> recomputed(const masks::Fingerprint& before, const PhotoModel& after,
                                    std::optional<std::string_view> mask_id) {
  masks::Fingerprint kept;
  for (auto& entry : masks::ai_fingerprints(after, mask_id)) {
    bool known = std::any_of(before.begin(), before.end(), [&](const auto& b) { return b.first == entry.first; });
    if (known) kept.push_back(std::move(entry));
  }
  return masks::fingerprint_changes(before, kept);
}

// A failure to discard is handed to journal_failed and not returned, so callers can go on to
// report their own error.
void Editor::forget_step() {
  if (auto r = journal.discard_last(); !r) journal_failed("the step it forgot", r.error());
}

Result<ApplyOutcome> Editor::commit(const PhotoModel& before, const edit::ValidEdit& edit, std::string_view text,
                                    std::optional<std::string_view> mask_id) {
  StepTag tag{std::nullopt, turn};
  const auto language = lightroom_language();
  std::string body;
  if (auto t = util::trim(text); !t.empty()) {
    // The ellipsis comes on top of the 80 characters, so a cut text gives 81. Blank text falls
    // back to the general word for an edit in Lightroom's language.
    auto [kept, cut] = util::first_chars(t, 80);
    body = std::move(kept);
    if (cut) body += "\u2026";
  } else {
    body = std::string(history::words(language).edit);
  }
  return commit_as(before, edit, history::name("", body, ""), mask_id, std::move(tag));
}

// The step goes only when Lightroom is seen to have left the photo as it was.
// A call that got no answer (a time-out, the plug-in gone) may have reached
// Lightroom and been applied, so when the settings cannot be read the step
// stays; should Lightroom not have taken it, its undo finds the photo as
// before and sends nothing.
EditorError Editor::apply_failed(const PhotoModel& before, BridgeError error) {
  // On a photo mismatch the settings are not read back: the error itself decides, and the step
  // stays if the call had been retried.
  if (error.has_code(bridge::codes::PHOTO_MISMATCH)) {
    if (!error.retried) forget_step();
  } else if (!other_catalog_) {
    auto now = checked(bridge_->develop_get(photo_.photo_ref()));
    if (now && same_settings(*now, before.dump)) forget_step();
  }
  return from_bridge(std::move(error));
}

Result<ApplyOutcome> Editor::commit_as(const PhotoModel& before, const edit::ValidEdit& edit, std::string_view name,
                                       std::optional<std::string_view> mask_id, StepTag tag) {
  // Asked before journaling, so a refusal here leaves no step to take back.
  if (auto r = refused()) return std::unexpected(from_bridge(std::move(*r)));
  const bool strength_step = tag.strength.has_value();

  // Journal first: nothing reaches Lightroom without its undo on disk.
  auto recorded = journal.record_tagged(name, photo_.photo_id, before.dump, edit.settings,
                                        journal::Tag{std::move(tag.strength), std::move(tag.turn)});
  if (!recorded) {
    return std::unexpected(EditorError::UndoNotSaved{recorded.error().text,
                                                     tandel_reports::files::is_disk_full(recorded.error())});
  }

  // The render shows the photo before the step, so it must be taken before the apply call. It is
  // made for the first step and for settings that revert::analyses picks out; a failed preview or
  // a failed save of it does not stop the edit.
  if (journal.file.steps.size() == 1 || revert::analyses(edit.settings)) {
    if (!original_missing() && !other_catalog_) {
      auto shot = checked(bridge_->preview(photo_.photo_ref(), render_side));
      if (shot) {
        std::string_view bytes(reinterpret_cast<const char*>(shot->jpeg.data()), shot->jpeg.size());
        if (auto r = journal.record_render(bytes); !r) journal_failed("the render before the step", r.error());
      }
      // The flag was clear when the preview was requested, so that call set it. Nothing has been
      // sent yet, and the step can be forgotten without reading the photo.
      if (other_catalog_) {
        forget_step();
        return std::unexpected(from_bridge(bridge::photo_not_in_chat(photo_.photo_id)));
      }
    }
  }

  // Apply, with the AI selection computed in the same step when the plug-in can.
  std::optional<bridge::Applied> applied;
  std::optional<PhotoModel> after;
  if (mask_id && has_feature(bridge::features::APPLY_UPDATE_AI)) {
    if (auto r = refused()) return std::unexpected(from_bridge(std::move(*r)));
    auto ai = checked(bridge_->develop_apply_ai(photo_.photo_ref(), edit.settings, name));
    if (!ai) {
      BridgeError first = std::move(ai).error();
      // These two codes mean the plug-in did not accept the combined call, so the plain apply
      // below may take over. Other errors end the step through apply_failed.
      if (!first.has_code(bridge::codes::METHOD_NOT_FOUND) && !first.has_code(bridge::codes::BAD_PARAMS))
        return std::unexpected(apply_failed(before, std::move(first)));
      if (auto r = refused()) return std::unexpected(apply_failed(before, std::move(*r)));
      // The plain apply follows only if the photo is seen to be unchanged; otherwise the same edit
      // could be applied twice.
      auto now = checked(bridge_->develop_get(photo_.photo_ref()));
      if (!now || !same_settings(*now, before.dump)) return std::unexpected(apply_failed(before, std::move(first)));
    } else {
      auto back = TANDEL_TRY(model());
      // The call reported success but the settings equal those before it, so the step would undo
      // nothing and is dropped.
      if (same_settings(back.dump, before.dump)) {
        forget_step();
        return std::unexpected(EditorError::Bridge{
            BridgeError::make(bridge::codes::NOT_APPLIED, std::string(bridge::messages::NOT_APPLIED))});
      }
      applied = std::move(*ai);
      after = std::move(back);
    }
  }
  // Reached without a mask id, without the plug-in feature, or after the combined call was turned
  // down with the photo unchanged.
  if (!applied) {
    if (auto r = refused()) return std::unexpected(apply_failed(before, std::move(*r)));
    auto plain = checked(bridge_->develop_apply(photo_.photo_ref(), edit.settings, name));
    if (!plain) return std::unexpected(apply_failed(before, std::move(plain).error()));
    // If this read fails the function returns with the step still journaled, as the change was
    // already accepted and needs its undo.
    auto back = TANDEL_TRY(model());
    applied = std::move(*plain);
    after = std::move(back);
  }

  std::optional<AiUpdate> ai_update;
  if (mask_id) {
    if (applied->ai_updated) {
      ai_update = AiUpdate{recomputed(masks::ai_fingerprints(before, mask_id), *after, mask_id), applied->elapsed,
                           true};
    } else {
      // Fingerprints are taken after the plain apply, so the comparison further down shows only
      // what update_ai changed and not what the edit itself did.
      auto prints = masks::ai_fingerprints(*after, mask_id);
      bridge::Result<Duration> update = std::unexpected(BridgeError{});
      if (auto r = refused()) {
        update = std::unexpected(std::move(*r));
      } else {
        update = checked(bridge_->update_ai(photo_.photo_ref(), name));
      }
      // The photo can no longer be read here, so the settings read just after the apply are
      // journaled as the step's result.
      if (other_catalog_) {
        if (auto r = journal.record_after(after->dump); !r) journal_failed("the photo after the step", r.error());
        return std::unexpected(from_bridge(bridge::photo_not_in_chat(photo_.photo_id)));
      }
      // Read again even if the update failed, so the journal holds the photo's real state before
      // the error is returned.
      auto again = TANDEL_TRY(model());
      if (!update) {
        if (auto r = journal.record_after(again.dump); !r) journal_failed("the photo after the step", r.error());
        // The result of this undo is ignored: the caller gets the update's own error either way.
        if (update.error().has_code("ORIGINAL_MISSING")) (void)undo(1, true);
        return std::unexpected(from_bridge(std::move(update).error()));
      }
      ai_update = AiUpdate{recomputed(prints, again, mask_id), *update, false};
      after = std::move(again);
    }
  }

  // Upright: Lightroom computes the transform after the step.
  if (auto upright = upright_target(edit.settings)) {
    // Mode 3, for example, waits for the key "UprightTransform_3". The photo is read every 200 ms,
    // and running out of time is no error: the step goes on with the last settings read.
    const std::string key = "UprightTransform_" + std::to_string(*upright);
    const auto start = clock_->now();
    while (!after->get(key) && whole_seconds(*clock_, start) <= 5) {
      clock_->sleep(200ms);
      auto again = TANDEL_TRY(model());
      after = std::move(again);
    }
  }

  if (needs_settle(edit.settings, before)) {
    const auto start = clock_->now();
    int unchanged = 0;
    while (true) {
      // At rest means two reads in a row without a changed key and at least 1.5 seconds gone; one
      // changed key sets the count back to 0. Since whole seconds are counted, the limit below
      // gives up at 4 seconds, and the last read is used.
      if (unchanged >= 2 && clock_->now() - start >= 1500ms) break;
      if (whole_seconds(*clock_, start) > 3) break;
      clock_->sleep(200ms);
      auto again = TANDEL_TRY(model());
      unchanged = revert::changed_keys(after->dump, again.dump).empty() ? unchanged + 1 : 0;
      after = std::move(again);
    }
  }

  // Journaled only after the waits, so the after dump includes what Lightroom changed by itself.
  // The photo is already edited, so a failed write is reported and does not fail the step.
  if (auto r = journal.record_after(after->dump); !r) journal_failed("the photo after the step", r.error());

  // Strength steps skip this extra call. If it fails, the model keeps the AI state it was read
  // with.
  if (!strength_step && ai_status && has_feature(bridge::features::GET_AI_STATUS) && !refused()) {
    auto status = checked(bridge_->develop_get_ai_status(photo_.photo_ref()));
    if (status) after->ai = std::move(status->second);
  }

  // The time given is that of the apply call alone, without the waits above.
  return ApplyOutcome{std::move(*after), std::string(name), edit.changes, edit.notes, edit.settings,
                      applied->missing,  std::move(ai_update), applied->elapsed};
}

}  // namespace tandel_core::editor
