// Pinning a photo, reading it, and the checks that follow every bridge call.
#include "tandel_base/try.hpp"
#include "tandel_core/editor/editor.hpp"

#include <fmt/format.h>

#include "bridge_client/portfile.hpp"
#include "tandel_core/bridge/live.hpp"
#include "tandel_core/bridge/once.hpp"
#include "tandel_core/bridge/shared.hpp"
#include "tandel_core/failure/disk_words.hpp"
#include "tandel_core/state.hpp"
#include "tandel_reports/files.hpp"

namespace tandel_core::editor {

using tandel_base::map_error;

namespace {

constexpr std::string_view PHOTO_MISMATCH = bridge::codes::PHOTO_MISMATCH;

// Ranks how complete a settings dump is, so that model_of() can keep the best of several reads.
int grade(photo::SettingsShape shape) {
  switch (shape) {
    case photo::SettingsShape::Full: return 2;
    case photo::SettingsShape::Partial: return 1;
    case photo::SettingsShape::NoColour: return 0;
  }
  return 0;
}

std::size_t key_count(const Value& dump) { return dump.is_object() ? dump.size() : 0; }

}  // namespace

// Two codes become kinds of their own. Every other error is kept whole inside Bridge, which lets
// callers still test its code, as tool_picture() does for NO_PREVIEW.
EditorError from_bridge(BridgeError error) {
  if (error.has_code(PHOTO_MISMATCH)) return EditorError::OtherCatalog{std::move(error)};
  if (error.has_code(bridge::codes::SOURCE_MISSING)) return EditorError::OriginalMissing{};
  return EditorError::Bridge{std::move(error)};
}

// Whether the disk was full is worked out here, while the IoError is at hand, because only its
// text is carried further.
EditorError from_io(const tandel_base::IoError& error) {
  return EditorError::Io{error.text, tandel_reports::files::is_disk_full(error)};
}

EditorError refused_request(const std::vector<edit::Problem>& problems) { return EditorError::Problems{problems}; }

// Puts a single crop message into the same list form that refused edit requests use, under the
// field name "crop".
EditorError crop_problem(std::string_view text) {
  return EditorError::Problems{{edit::Problem{"crop", std::string(text)}}};
}

// A failed metadata call gives an empty result rather than an error, so a photo can be pinned
// without its capture data.
std::optional<capture::Capture> read_capture(Bridge& bridge, const bridge::PhotoRef& photo) {
  auto metadata = bridge.metadata(photo);
  if (!metadata) return std::nullopt;
  return capture::Capture::from_metadata(metadata->raw, metadata->formatted);
}

// An error that carries a kind is never taken as a sign of disk trouble. The rest count if the
// handover failed or their message speaks of a full disk.
bool disk_evidence(const BridgeError& error) {
  if (error.kind) return false;
  return bridge::handover_failed(error) || failure::disk_full_words(error.message);
}

// The data folder sits beside the port file. If that path is a bare file name it has no parent,
// and the result is the relative folder "agent".
std::expected<std::filesystem::path, std::string> default_data_dir() {
  auto port = bridge_client::portfile::default_path();
  if (!port) return std::unexpected(port.error().display());
  auto parent = port->parent_path();
  if (parent.empty()) return std::filesystem::path("agent");
  return parent / "agent";
}

// ---- Pinning ----

Editor::Editor(Bridge& bridge, PhotoInfo photo, std::filesystem::path data_dir, journal::Journal journal_,
               std::unique_ptr<Clock> clock, std::optional<capture::Capture> capture)
    : journal(std::move(journal_)),
      bridge_(&bridge),
      photo_(std::move(photo)),
      data_dir_(std::move(data_dir)),
      clock_(clock ? std::move(clock) : std::make_unique<bridge::RealClock>()),
      capture_(std::move(capture)) {}

// The current photo is asked for first and then read again by its reference. The second answer is
// only an improvement: if it fails in a way that does not end attempts, the first one is pinned.
Result<Editor> Editor::pin_current(Bridge& bridge, const std::filesystem::path& data_dir,
                                   std::unique_ptr<Clock> clock) {
  auto first = TANDEL_TRY(map_error(bridge.current_photo(), from_bridge));
  PhotoInfo pinned = first;
  auto again = bridge.photo(first.photo_ref());
  if (!again) {
    // An answer about another photo, or Lightroom gone since the first answer:
    // the opening ends here.
    if (again.error().ends_attempts()) return std::unexpected(from_bridge(std::move(again).error()));
  } else if (again->uuid == first.uuid) {
    // The second record replaces the first only when both carry the same uuid, so the pin cannot
    // slip to another photo between the two calls.
    pinned = std::move(*again);
  }
  return pinned_to(bridge, std::move(pinned), data_dir, std::move(clock));
}

// Here the caller named the photo, so there is no earlier answer to fall back on and any failed
// read ends the pinning.
Result<Editor> Editor::pin(Bridge& bridge, const bridge::PhotoRef& photo, const std::filesystem::path& data_dir,
                           std::unique_ptr<Clock> clock) {
  auto info = TANDEL_TRY(map_error(bridge.photo(photo), from_bridge));
  return pinned_to(bridge, std::move(info), data_dir, std::move(clock));
}

Result<Editor> Editor::pinned_to(Bridge& bridge, PhotoInfo photo, const std::filesystem::path& data_dir,
                                 std::unique_ptr<Clock> clock) {
  // The journal is opened by uuid, and a failure here stops the pinning before an Editor exists.
  auto journal = TANDEL_TRY(map_error(journal::Journal::open(data_dir, photo.uuid), from_io));
  // This must come before the return below, which moves the photo into the Editor.
  auto capture = read_capture(bridge, photo.photo_ref());
  return Editor(bridge, std::move(photo), data_dir, std::move(journal), std::move(clock), std::move(capture));
}

// ---- Checks around bridge calls ----

void Editor::after_call(const BridgeError* error) {
  // Once this is set, refused() answers later calls itself, without asking the bridge.
  if (error && error->has_code(PHOTO_MISMATCH)) other_catalog_ = true;
  if (auto blank = bridge_->take_blank_preview()) preview_was_blank(*blank);
  // The flag is taken before the condition and not inside it, so it is collected whether or not
  // the call also failed.
  bool trouble = bridge_->take_preview_trouble();
  if (trouble || (error && disk_evidence(*error))) (void)disk_trouble("render");
}

// The error is built locally from the pinned id, so a refusal costs no bridge call.
std::optional<BridgeError> Editor::refused() const {
  if (!other_catalog_) return std::nullopt;
  return bridge::photo_not_in_chat(photo_.photo_id);
}

// An original that is unavailable is still acceptable when the photo has a smart preview.
bool Editor::original_missing() const {
  return photo_.original_available == false && photo_.smart_preview != true;
}

// A missing original is reported ahead of a wrong catalog. Methods here that ask for a picture run
// this first, and again before a later request, since the calls in between can change the answer.
std::optional<EditorError> Editor::render_checks() const {
  if (original_missing()) return EditorError(EditorError::OriginalMissing{});
  if (auto r = refused()) return from_bridge(std::move(*r));
  return std::nullopt;
}

// A failed features query counts as not having the feature.
bool Editor::has_feature(std::string_view name) {
  auto features = bridge_->features();
  return features && features->has(name);
}

Result<Value> Editor::develop_get() {
  if (auto r = refused()) return std::unexpected(from_bridge(std::move(*r)));
  auto dump = TANDEL_TRY(map_error(checked(bridge_->develop_get(photo_.photo_ref())), from_bridge));
  return dump;
}

void Editor::set_accept_white(bool accept) { bridge_->set_accept_blank(accept); }

// Each finding is reported and returned, but low_disk keeps only the first one. A second finding
// with less space left is therefore reported without replacing the stored value.
std::optional<disk::LowDisk> Editor::disk_trouble(std::string_view context) {
  disk_checked = true;
  auto low = bridge_->low_disk();
  if (low) {
    disk::report_low_disk(*low, context);
    if (!low_disk_kept_) {
      low_disk_kept_ = true;
      low_disk = *low;
    }
  }
  return low;
}

// A journal that could not be saved becomes a note instead of an error, so the caller's step
// stands. Without an error nothing is added.
void Editor::journal_failed(std::string_view what, const std::optional<tandel_base::IoError>& error) {
  if (!error) return;
  journal_notes.push_back(fmt::format("the undo journal could not save {}: {}", what, error->text));
}

lang::Language Editor::lightroom_language() {
  auto tag = bridge_->lightroom_language();
  // Two cases fall together here: the query failed, or it succeeded without a language tag. Both
  // use the choice from_hello() makes for no tag.
  if (!tag || !*tag) return lang::Language::from_hello(std::nullopt);
  return lang::Language::from_hello(std::string_view(**tag));
}

// ---- Reading ----

// The photo's record and capture data only enrich the read, so their errors
// are passed over, except that no plug-in answered: each further call of the
// read would wait out a handshake of its own before failing the same way.
Result<std::pair<PhotoModel, std::string>> Editor::read() {
  // When the catalog is already known to be wrong, both enriching calls are skipped and
  // model_for_state() below produces the refusal.
  if (!other_catalog_) {
    auto info = checked(bridge_->photo(photo_.photo_ref()));
    if (info) {
      // The same reference can name a different photo in another catalog. The uuid is compared
      // before photo_ is replaced, so the pinned record is not overwritten by a stranger's.
      if (info->uuid != photo_.uuid) return std::unexpected(from_bridge(bridge::photo_not_in_chat(photo_.photo_id)));
      photo_ = std::move(*info);
      // original_missing() looks at photo_, so it can only judge the fresh record after the
      // assignment above.
      if (original_missing()) return std::unexpected(EditorError::OriginalMissing{});
    } else if (info.error().no_plugin()) {
      return std::unexpected(from_bridge(std::move(info).error()));
    }
    // The flag is tested again because the photo call above may just have set it.
    if (!other_catalog_) {
      auto metadata = checked(bridge_->metadata(photo_.photo_ref()));
      if (metadata)
        capture_ = capture::Capture::from_metadata(metadata->raw, metadata->formatted);
      else if (metadata.error().no_plugin())
        return std::unexpected(from_bridge(std::move(metadata).error()));
    }
  }
  auto model = TANDEL_TRY(model_for_state());
  // Geometry may be empty here, and the description is still made. crop_geometry() is the stricter
  // path that needs it.
  const auto geometry = geometry_of(model);
  std::string text = state::describe_with_masks(model, &photo_, capture_ ? &*capture_ : nullptr,
                                                journal.file.made_masks, geometry);
  return std::pair{std::move(model), std::move(text)};
}

Result<PhotoModel> Editor::model() {
  auto dump = TANDEL_TRY(develop_get());
  return model_of(std::move(dump));
}

// Reads the settings together with the AI status when that is wanted and offered, and otherwise
// falls back to the plain model().
Result<PhotoModel> Editor::model_for_state() {
  if (!ai_status) return model();
  // A features query that found no plug-in is not followed by a plain read,
  // which would only wait for it again.
  auto features = bridge_->features();
  if (!features && features.error().no_plugin()) return std::unexpected(from_bridge(std::move(features).error()));
  if (!features || !features->has(bridge::features::GET_AI_STATUS)) return model();
  if (auto r = refused()) return std::unexpected(from_bridge(std::move(*r)));
  auto answer = checked(bridge_->develop_get_ai_status(photo_.photo_ref()));
  if (!answer) {
    // A plug-in can list the feature and still reject the call. These two codes lead to a plain
    // read, while other errors are returned.
    if (answer.error().has_code(bridge::codes::BAD_PARAMS) || answer.error().has_code(bridge::codes::METHOD_NOT_FOUND))
      return model();
    return std::unexpected(from_bridge(std::move(answer).error()));
  }
  auto model = model_of(std::move(answer->first));
  if (model) model->ai = std::move(answer->second);
  return model;
}

// Turns a settings dump into a model, reading again when colour keys are missing. The most
// complete dump seen is used, so missing keys alone do not make the read fail.
Result<PhotoModel> Editor::model_of(Value dump) {
  using photo::SettingsShape;
  auto shape = photo::settings_shape(dump);
  bool retry = true;
  if (shape == SettingsShape::Full) {
    colour_keys_seen_ = true;
    white_balance_given_up_ = false;
    retry = false;
  } else {
    if (shape == SettingsShape::Partial) colour_keys_seen_ = true;
    // After one round of retries has failed, later reads take an incomplete dump at once instead
    // of waiting again. A full dump lifts this.
    if (white_balance_given_up_) retry = false;
  }
  if (retry) {
    const std::size_t first_keys = key_count(dump);
    const std::string first_code = photo::colour_keys_code(dump);
    Value best = std::move(dump);
    int best_grade = grade(shape);
    // If no colour keys have been seen so far, one retry after 1 s is enough, since the photo may
    // simply not have them. Otherwise there are two, after 1 s and 3 s, so the worst case sleeps 4
    // s.
    const int retries = (shape == SettingsShape::NoColour && !colour_keys_seen_) ? 1 : 2;
    constexpr std::chrono::milliseconds waits[] = {std::chrono::milliseconds(1000), std::chrono::milliseconds(3000)};
    std::uint32_t reads = 1;
    bool recovered = false;
    for (int i = 0; i < retries; ++i) {
      clock_->sleep(waits[i]);
      if (auto r = refused()) return std::unexpected(from_bridge(std::move(*r)));
      auto again = checked(bridge_->develop_get(photo_.photo_ref()));
      if (!again) {
        // Only an error that ends attempts is returned. After any other failure the loop stops and
        // the best dump so far is used.
        if (again.error().ends_attempts()) return std::unexpected(from_bridge(std::move(again).error()));
        break;
      }
      ++reads;
      auto next_shape = photo::settings_shape(*again);
      if (next_shape != SettingsShape::NoColour) colour_keys_seen_ = true;
      int g = grade(next_shape);
      // The grade decides first and the number of keys breaks ties. A partial dump with 120 keys
      // replaces a partial one with 110, but a dump without colour keys does not, however many
      // keys it has.
      if (g > best_grade || (g == best_grade && key_count(*again) > key_count(best))) {
        best = std::move(*again);
        best_grade = g;
      }
      // A full dump outranks whatever came before, because only incomplete dumps enter this loop.
      // It is therefore already stored in best.
      if (next_shape == SettingsShape::Full) {
        white_balance_given_up_ = false;
        report_partial_settings(first_keys, first_code, reads, "recovered");
        recovered = true;
        break;
      }
    }
    if (!recovered) {
      white_balance_given_up_ = true;
      // Nothing is reported for a photo that has shown no colour keys so far, as their absence may
      // be normal for it.
      if (colour_keys_seen_) report_partial_settings(first_keys, first_code, reads, "partial");
    }
    dump = std::move(best);
  }
  auto model = PhotoModel::from_dump_as(std::move(dump), photo_.file_format);
  if (!model) return std::unexpected(EditorError::Message{std::move(model).error()});
  // The model records whether colour keys were ever seen for this photo, not whether this dump has
  // them.
  model->colour_seen = colour_keys_seen_;
  if (has_feature(bridge::features::PARAMS_ZIV16)) model->ziv16 = true;
  return std::move(*model);
}

// An unknown size and a failed calculation both give an empty result. Callers must treat that as
// "not known", not as "not cropped".
std::optional<crop::Geometry> Editor::geometry_of(const PhotoModel& model) const {
  if (!photo_.dimensions) return std::nullopt;
  auto geometry = model.geometry(photo_.dimensions->width, photo_.dimensions->height);
  if (!geometry) return std::nullopt;
  return std::move(*geometry);
}

Result<std::pair<PhotoModel, crop::Geometry>> Editor::crop_geometry() {
  auto read_now = TANDEL_TRY(read());
  // This check has to follow read(), which may have replaced photo_ and its dimensions.
  if (!photo_.dimensions) return std::unexpected(EditorError::Message{"Lightroom did not report the photo's size"});
  // The geometry is computed before the model is moved into the result.
  auto geometry =
      TANDEL_TRY(map_error(read_now.first.geometry(photo_.dimensions->width, photo_.dimensions->height), crop_problem));
  return std::pair{std::move(read_now.first), std::move(geometry)};
}

}  // namespace tandel_core::editor
