// The chat's step lines, notes and captions: their JSON forms and the
// constructors that build them from tool answers and History-step names.
#include "tandel_core/agent/lines.hpp"

#include <array>

#include "tagged.hpp"
#include "tandel_base/json.hpp"
#include "tandel_core/bridge/bridge.hpp"
#include "tandel_core/disk.hpp"

namespace tandel_core::agent::lines {

namespace json = tandel_base::json;
using read::Field;
using read::Presence;
using P = Presence;

namespace {

// Takes its size from the number of arguments, so a member list can grow without a count to keep
// in step. The results are kept in named constants below because the tables hold only spans over
// them, and a span over a temporary would dangle.
template <class... F>
constexpr auto fields(F... f) {
  return std::array<Field, sizeof...(F)>{f...};
}
// The member list for kinds that consist of their word alone. Several rows of the tables below
// share it.
constexpr std::array<Field, 0> none{};

// Ordered as the enumerators of DescriptionOutcome: read_outcome casts an index in this list to
// the enum and word() indexes it with the enum. Moving a word without its enumerator changes the
// meaning of stored records without any compile error.
constexpr std::array<std::string_view, 6> outcome_words = {"search_off", "needs_purchase", "needs_plan",
                                                           "described",  "not_yet",        "unknown"};

// ---- StepLine ----
constexpr std::array<std::string_view, 14> step_words = {
    "applied",  "not_applied", "not_measured", "failed",   "profile_groups", "profiles",      "searched",
    "returned", "described",   "looked_up",    "compared", "looked_closer",  "level",         "logged"};
// Runs parallel to step_words: entry i here and word i there are the same kind. A kind added to
// one list has to go in the same place in the other.
constexpr std::array<std::string_view, 14> step_names = {
    "Applied",  "NotApplied", "NotMeasured", "Failed",   "ProfileGroups", "Profiles", "Searched",
    "Returned", "Described",  "LookedUp",    "Compared", "LookedCloser",  "Level",    "Logged"};
// The place of a Field in its list is the number passed to m.req, m.opt and m.flag in the
// deserializers: here 0 is the name and 1 the changes. Swapping two fields means swapping those
// numbers as well.
constexpr auto f_applied = fields(Field{"name"}, Field{"changes", P::optional});
constexpr auto f_why = fields(Field{"why"});
constexpr auto f_query = fields(Field{"query"});
constexpr auto f_searched = fields(Field{"count", P::optional}, Field{"shown_in", P::optional});
constexpr auto f_described = fields(Field{"photo", P::optional}, Field{"outcome"});
constexpr auto f_looked_up = fields(Field{"query"}, Field{"found"});
constexpr auto f_compared = fields(Field{"compared"});
constexpr auto f_regions = fields(Field{"regions"});
constexpr auto f_lines = fields(Field{"lines"});
constexpr auto f_text = fields(Field{"text"});
// Row i lists the members of word i, so kinds 1, 2 and 3 share f_why, while kinds 4 and 7 have no
// members. The same numbering is used by the switch in StepLine::deserialize and by kind.index()
// in to_json, so words, names, rows, cases and the alternatives of the variant must all change
// together.
constexpr std::array<std::span<const Field>, 14> step_fields = {
    f_applied, f_why,       f_why,      f_why,     none,      f_query,   f_searched,
    none,      f_described, f_looked_up, f_compared, f_regions, f_lines, f_text};
constexpr read::KindTable step_table{"StepLine", "internally tagged enum StepLine", step_words, step_names,
                                     step_fields, true, false};

// ---- Note ----
constexpr std::array<std::string_view, 15> note_words = {
    "undid",          "reverted",         "switched",  "not_saving",    "undo_not_saved",
    "journal_damaged", "hand_edit",       "render_stale", "preview_blank", "original_missing",
    "low_disk",       "analysis_kept",    "ai_elsewhere", "points_dropped", "text"};
constexpr std::array<std::string_view, 15> note_names = {
    "Undid",          "Reverted",     "Switched",    "NotSaving",     "UndoNotSaved",
    "JournalDamaged", "HandEdit",     "RenderStale", "PreviewBlank",  "OriginalMissing",
    "LowDisk",        "AnalysisKept", "AiElsewhere", "PointsDropped", "Text"};
constexpr auto f_names = fields(Field{"names"});
constexpr auto f_label = fields(Field{"label"});
constexpr auto f_disk_full = fields(Field{"disk_full"});
// renders is the one defaulted member in these tables: a record without it still reads, and gives
// false.
constexpr auto f_low_disk = fields(Field{"drive"}, Field{"free_bytes"}, Field{"renders", P::defaulted});
constexpr auto f_analysis = fields(Field{"upright"}, Field{"lens_profile"});
constexpr auto f_results = fields(Field{"results"});
constexpr auto f_points = fields(Field{"count"}, Field{"why"});
// Rows 5 to 9, journal_damaged to original_missing, carry no members. The order has to agree with
// note_words, with the cases in Note::deserialize and with the alternatives of Note's variant.
constexpr std::array<std::span<const Field>, 15> note_fields = {
    f_names, f_names, f_label, f_disk_full, f_disk_full, none,    none,    none,
    none,    none,    f_low_disk, f_analysis, f_results, f_points, f_text};
constexpr read::KindTable note_table{"Note", "internally tagged enum Note", note_words, note_names, note_fields,
                                     false, true};

// ---- Caption ----
constexpr std::array<std::string_view, 12> caption_words = {
    "with_your_message", "sent_with_a_search", "after",      "after_an_apply", "original",  "now",
    "closer",            "level",              "after_undo", "after_revert",   "photo_now", "logged"};
constexpr std::array<std::string_view, 12> caption_names = {
    "WithYourMessage", "SentWithASearch", "After",     "AfterAnApply", "Original", "Now",
    "Closer",          "Level",           "AfterUndo", "AfterRevert",  "PhotoNow", "Logged"};
constexpr auto f_name = fields(Field{"name"});
constexpr auto f_closer = fields(Field{"label"}, Field{"zoom"});
// Only rows 2, 6 and 11 have members: after takes a name, closer a label and a zoom, logged a
// text. The last one reuses the list made for the step lines.
constexpr std::array<std::span<const Field>, 12> caption_fields = {none, none, f_name, none, none, none,
                                                                   f_closer, none, none, none, none, f_text};
constexpr read::KindTable caption_table{"Caption", "internally tagged enum Caption", caption_words, caption_names,
                                        caption_fields, false, true};

// Accepts an outcome as a bare word or as an object whose single key is the word and whose value
// is empty. So "not_yet", {"not_yet":null} and {"not_yet":{}} all give NotYet.
std::expected<DescriptionOutcome, json::Error> read_outcome(const json::Value& v) {
  auto by_word = [](const std::string& s) -> std::expected<DescriptionOutcome, json::Error> {
    for (std::size_t i = 0; i < outcome_words.size(); ++i)
      if (outcome_words[i] == s) return static_cast<DescriptionOutcome>(i);
    return std::unexpected(read::unknown_variant(s, outcome_words));
  };
  if (v.is_string()) return by_word(v.get_ref<const std::string&>());
  if (v.is_object()) {
    // Must come before v.begin() is dereferenced, since an empty object has no first entry. It
    // also refuses two keys, where it would be unclear which one is the outcome.
    if (v.size() != 1) return std::unexpected(json::invalid_value(v, "map with a single key"));
    const auto& inner = v.begin().value();
    // The word is checked before its value, so an unknown word is reported as such even when the
    // value is wrong too.
    auto r = by_word(v.begin().key());
    if (!r) return r;
    if (!(inner.is_null() || (inner.is_object() && inner.empty())))
      return std::unexpected(json::invalid_type(inner, "unit"));
    return r;
  }
  return std::unexpected(json::invalid_type(v, "string or map"));
}

// Readers handed to m.req and m.opt. They run only on a member that is present, and opt also skips
// null. The error they return becomes the error of the whole record unless an earlier member has
// already failed.
auto read_regions = [](const json::Value& v) { return detail::regions_from_json(v); };
auto read_lines = [](const json::Value& v) { return level::lines_from_json(v); };
auto read_strings = [](const json::Value& v) { return read::strings(v); };

}  // namespace

// The inverse of read_outcome. The index is not range-checked, so the value must be one of the
// enumerators.
std::string_view word(DescriptionOutcome outcome) { return outcome_words[static_cast<std::size_t>(outcome)]; }

// ---- StepLine ----

std::expected<StepLine, json::Error> StepLine::deserialize(const json::Value& value) {
  auto opened = read::open(value, step_table, true);
  if (!opened) return std::unexpected(std::move(opened).error());
  // The members are pointers into value, not copies, so value has to stay alive and unchanged
  // until the last one has been read.
  auto& m = opened->members;
  Kind kind;
  // The cases are places in step_words. A failed read does not leave the switch: m remembers the
  // error and hands back an empty value, so kind may hold placeholders until finish() has been
  // asked.
  switch (opened->kind) {
    case 0: {
      // Members are read in table order because the first wrong value decides the error: if both
      // name and changes are malformed, the caller hears about name.
      auto name = m.req<std::string>(0);
      kind = Applied{std::move(name), m.opt<std::vector<std::string>>(1, read_strings)};
      break;
    }
    case 1: kind = NotApplied{m.req<std::string>(0)}; break;
    case 2: kind = NotMeasured{m.req<std::string>(0)}; break;
    case 3: kind = Failed{m.req<std::string>(0)}; break;
    case 4: kind = ProfileGroups{}; break;
    case 5: kind = Profiles{m.req<std::string>(0)}; break;
    case 6: {
      // Null and absent both leave count empty, so a search without a known count stays distinct
      // from one that found 0.
      auto count = m.opt<std::uint64_t>(0);
      kind = Searched{count, m.opt<std::string>(1)};
      break;
    }
    case 7: kind = Returned{}; break;
    case 8: {
      auto photo = m.opt<std::int64_t>(0);
      kind = Described{photo, m.req<DescriptionOutcome>(1, read_outcome)};
      break;
    }
    case 9: {
      auto query = m.req<std::string>(0);
      kind = LookedUp{std::move(query), m.req<bool>(1)};
      break;
    }
    case 10: kind = Compared{m.req<bool>(0)}; break;
    case 11: kind = LookedCloser{m.req<std::vector<detail::Region>>(0, read_regions)}; break;
    case 12: kind = Level{m.req<std::vector<level::Line>>(0, read_lines)}; break;
    // Stands for kind 13, the last word. A new kind without a case of its own would end up here
    // and be read as Logged.
    default: kind = Logged{m.req<std::string>(0)}; break;
  }
  // Settles whether the reads above succeeded. A wrong value is reported ahead of a missing
  // member, wherever the two stand in the list. Without this check a damaged record would come
  // back as a step with empty fields.
  auto done = m.finish();
  if (!done) return std::unexpected(std::move(done).error());
  return StepLine{std::move(kind)};
}

std::string StepLine::to_json() const {
  std::string out;
  out.reserve(64);
  // Leaves the object open after the kind. Each member written below brings its own leading comma,
  // and the brace is closed once after the visit.
  read::open_kind(out, step_words[kind.index()]);
  // A kind matching no branch writes only its word, which is right for ProfileGroups and Returned.
  // The compiler does not complain about a missing branch, so a new kind with members needs one
  // here or they are lost on writing.
  std::visit(
      [&](const auto& k) {
        using K = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<K, Applied>) {
          read::put_string(out, "name", k.name);
          // No list leaves the member out, while an empty list is written as []. Reading keeps the
          // two apart as well.
          if (k.changes) read::put_strings(out, "changes", *k.changes);
        } else if constexpr (std::is_same_v<K, NotApplied> || std::is_same_v<K, NotMeasured> ||
                             std::is_same_v<K, Failed>) {
          read::put_string(out, "why", k.why);
        } else if constexpr (std::is_same_v<K, Profiles>) {
          read::put_string(out, "query", k.query);
        } else if constexpr (std::is_same_v<K, Searched>) {
          if (k.count) read::put_number(out, "count", *k.count);
          if (k.shown_in) read::put_string(out, "shown_in", *k.shown_in);
        } else if constexpr (std::is_same_v<K, Described>) {
          if (k.photo) read::put_number(out, "photo", *k.photo);
          // Written as the bare word, whichever of the two accepted forms it was read from.
          read::put_string(out, "outcome", word(k.outcome));
        } else if constexpr (std::is_same_v<K, LookedUp>) {
          read::put_string(out, "query", k.query);
          read::put_bool(out, "found", k.found);
        } else if constexpr (std::is_same_v<K, Compared>) {
          read::put_bool(out, "compared", k.compared);
        } else if constexpr (std::is_same_v<K, LookedCloser>) {
          read::key(out, "regions");
          // Appended as it stands, without quoting or escaping, so regions_to_json has to return
          // one complete JSON value. The same holds for lines_to_json below.
          out += detail::regions_to_json(k.regions);
        } else if constexpr (std::is_same_v<K, Level>) {
          read::key(out, "lines");
          out += level::lines_to_json(k.lines);
        } else if constexpr (std::is_same_v<K, Logged>) {
          read::put_string(out, "text", k.text);
        }
      },
      kind);
  out.push_back('}');
  return out;
}

StepLine StepLine::applied(std::string_view history_name, std::optional<std::vector<std::string>> changes) {
  std::string name;
  // The exact name has no text of its own to show, so it becomes plain "edit". The two prefixes
  // are cut by length, 8 and 12 characters including the colon and the space, so those numbers
  // must follow any change to the prefix text. A name matching none of the three is kept whole.
  if (history_name == "Parvel edit") name = "edit";
  else if (history_name.starts_with("Parvel: ")) name = history_name.substr(8);
  else if (history_name.starts_with("ZiV Tandel: ")) name = history_name.substr(12);
  else name = history_name;
  return StepLine{Applied{std::move(name), std::move(changes)}};
}

namespace {
// Returns a view into s, so the result is valid only as long as the text behind s. For "  sky " b
// is 2 and e is 4, and substr(2, 3) gives "sky".
std::string_view trim(std::string_view s) {
  constexpr std::string_view ws = " \t\n\r\f\v";
  auto b = s.find_first_not_of(ws);
  // Text made only of whitespace has no first character to keep. Going on with npos as the start
  // would make substr throw.
  if (b == std::string_view::npos) return {};
  auto e = s.find_last_not_of(ws);
  return s.substr(b, e - b + 1);
}
// A tool answer as an object; anything else has no members.
json::Value answer_object(std::string_view answer) {
  auto v = json::parse(answer, json::ParseOptions{128, true});
  if (v && v->is_object()) return std::move(*v);
  // An unreadable answer is treated like an answer with nothing in it, so the builders need no
  // error path: searched() then gives a step with no count or collection, and described() gives
  // Unknown.
  return json::Value::object();
}
// The pointer leads into o, so the object must outlive it. That is why the callers keep the parsed
// answer in a local variable.
const json::Value* member(const json::Value& o, std::string_view name) {
  auto it = o.find(name);
  return it == o.end() ? nullptr : &*it;
}
}  // namespace

StepLine StepLine::profiles(std::string_view query) {
  auto q = trim(query);
  // A blank query counts as no query: "" and "  " both give the group listing, while " film "
  // gives Profiles with "film".
  if (q.empty()) return StepLine{ProfileGroups{}};
  return StepLine{Profiles{std::string(q)}};
}

StepLine StepLine::searched(std::string_view answer) {
  auto o = answer_object(answer);
  Searched s;
  // A negative, fractional or quoted count is passed over and count stays empty, rather than
  // failing the step.
  if (auto* c = member(o, "count"); c && c->is_number_unsigned()) s.count = c->get<std::uint64_t>();
  bool shown = false;
  if (auto* sh = member(o, "shown"); sh && sh->is_number_unsigned()) shown = sh->get<std::uint64_t>() > 0;
  // The collection is named only when at least one photo was shown. An answer with count 12, shown
  // 0 and a collection gives count 12 and no shown_in.
  if (auto* col = member(o, "collection"); shown && col && col->is_string()) s.shown_in = col->get<std::string>();
  return StepLine{std::move(s)};
}

StepLine StepLine::described(std::string_view answer) {
  auto o = answer_object(answer);
  Described d;
  auto* pinned = member(o, "pinned");
  auto* id = member(o, "photo_id");
  // The photo is recorded only when the answer says outright that pinned is false. If pinned is
  // true, absent or not a boolean, photo stays empty even though an id is there.
  if (pinned && pinned->is_boolean() && !pinned->get<bool>() && id) {
    // Signed and unsigned ids are told apart because photo is an int64. Negative ids take this
    // branch, and positive ones must first be checked against INT64_MAX. An id of
    // 9223372036854775808 is dropped instead of wrapping round to a negative number.
    if (id->is_number_integer() && !id->is_number_unsigned()) d.photo = id->get<std::int64_t>();
    else if (id->is_number_unsigned() && id->get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX))
      d.photo = static_cast<std::int64_t>(id->get<std::uint64_t>());
  }
  auto text = [&](std::string_view name) -> std::optional<std::string> {
    auto* v = member(o, name);
    if (v && v->is_string()) return v->get<std::string>();
    return std::nullopt;
  };
  // May be empty, and an empty optional compares unequal to every word below, so an answer without
  // a status goes straight on to the described member.
  auto status = text("search_status");
  // The status outranks the described flag: an answer with status "off" and described true gives
  // SearchOff. Any status other than the two tested here falls through to the flag, and without a
  // boolean flag the outcome is Unknown.
  if (status == "off") {
    d.outcome = DescriptionOutcome::SearchOff;
  } else if (status == "needs_plan") {
    // A purchase has to be named in needs. If needs is absent or says anything else, the outcome
    // is NeedsPlan.
    d.outcome = text("needs") == "purchase" ? DescriptionOutcome::NeedsPurchase : DescriptionOutcome::NeedsPlan;
  } else if (auto* described = member(o, "described"); described && described->is_boolean()) {
    d.outcome = described->get<bool>() ? DescriptionOutcome::Described : DescriptionOutcome::NotYet;
  } else {
    d.outcome = DescriptionOutcome::Unknown;
  }
  return StepLine{d};
}

bool is_lookup(std::string_view tool) {
  constexpr std::array<std::string_view, 8> looks = {"look_closer",      "find_profiles",     "search_photos",
                                                     "measure_level",    "lightroom_manual",  "photo_description",
                                                     "return_from_search", "compare_with_original"};
  // Compares whole names with case, so a tool that is renamed or added counts as no lookup until
  // this list has its exact name.
  for (auto t : looks)
    if (t == tool) return true;
  return false;
}

// ---- PointsDropped ----

std::expected<PointsDropped, json::Error> PointsDropped::deserialize(const json::Value& v) {
  // The order matters below: index 0 is the one form that carries data, and every index above 0 is
  // a bare word.
  constexpr std::array<std::string_view, 3> words = {"unmeasured", "image_too_old", "framing_changed"};
  std::string form;
  // Stays null for a bare word and is set for the object form, even when the value there is a JSON
  // null. The checks below rely on that difference.
  const json::Value* inner = nullptr;
  if (v.is_string()) {
    form = v.get<std::string>();
  } else if (v.is_object()) {
    if (v.size() != 1) return std::unexpected(json::invalid_value(v, "map with a single key"));
    form = v.begin().key();
    inner = &v.begin().value();
  } else {
    return std::unexpected(json::invalid_type(v, "string or map"));
  }
  // One past the last index means no match, which the test after the loop turns into an
  // unknown-variant error.
  std::size_t idx = words.size();
  for (std::size_t i = 0; i < words.size(); ++i)
    if (words[i] == form) idx = i;
  if (idx == words.size()) return std::unexpected(read::unknown_variant(form, words));
  if (idx > 0) {
    // The forms without data may still come as an object with an empty value, so
    // {"image_too_old":null} reads like "image_too_old". Anything inside is refused.
    if (inner && !(inner->is_null() || (inner->is_object() && inner->empty())))
      return std::unexpected(json::invalid_type(*inner, "unit"));
    if (idx == 1) return PointsDropped{ImageTooOld{}};
    return PointsDropped{FramingChanged{}};
  }
  // The bare word "unmeasured" is not enough, because this form must bring its error text.
  if (inner == nullptr) return std::unexpected(json::Error{"invalid type: unit variant, expected struct variant"});
  if (inner->is_object()) {
    // Only error is looked up, so other members of the object are ignored. The array form below is
    // stricter and must have exactly one element.
    auto it = inner->find("error");
    if (it == inner->end()) return std::unexpected(json::missing_field("error"));
    auto e = json::as<std::string>(*it);
    if (!e) return std::unexpected(std::move(e).error());
    return PointsDropped{Unmeasured{std::move(*e)}};
  }
  if (inner->is_array()) {
    if (inner->empty())
      return std::unexpected(read::invalid_length(0, "struct variant PointsDropped::Unmeasured with 1 element"));
    if (inner->size() > 1) return std::unexpected(read::invalid_length(inner->size(), "1 element in sequence"));
    // The error text by position: {"unmeasured":["x"]} gives the same result as
    // {"unmeasured":{"error":"x"}}.
    auto e = json::as<std::string>((*inner)[0]);
    if (!e) return std::unexpected(std::move(e).error());
    return PointsDropped{Unmeasured{std::move(*e)}};
  }
  return std::unexpected(json::invalid_type(*inner, "struct variant"));
}

std::string PointsDropped::to_json() const {
  std::string out;
  // The error is written by name, one of the two forms deserialize accepts. The result is a
  // complete JSON value, which Note::to_json places after its why key unchanged.
  if (auto* u = std::get_if<Unmeasured>(&kind)) {
    out = "{\"unmeasured\":{\"error\":";
    json::write_string(out, u->error);
    out += "}}";
  } else if (std::holds_alternative<ImageTooOld>(kind)) {
    out = "\"image_too_old\"";
  } else {
    // Catches whatever is left, which is FramingChanged. A further alternative would be written
    // under this word until it has its own branch.
    out = "\"framing_changed\"";
  }
  return out;
}

// ---- Note ----

Note Note::low_disk(const tandel_core::disk::LowDisk& finding, bool renders) {
  // The finding supplies the drive and the free space, while renders comes from the caller.
  return Note{LowDisk{finding.drive, finding.free_bytes, renders}};
}

std::expected<Note, json::Error> Note::deserialize(const json::Value& value) {
  auto opened = read::open(value, note_table, false);
  if (!opened) return std::unexpected(std::move(opened).error());
  auto& m = opened->members;
  Kind kind;
  // Numbered by note_words, with the same rule as for step lines: failed reads yield empty values,
  // and the result counts only once finish() has agreed.
  switch (opened->kind) {
    // The list is read as a whole, so one element that is not a string fails the note rather than
    // being skipped.
    case 0: kind = Undid{m.req<std::vector<std::string>>(0, read_strings)}; break;
    case 1: kind = Reverted{m.req<std::vector<std::string>>(0, read_strings)}; break;
    case 2: kind = Switched{m.req<std::string>(0)}; break;
    case 3: kind = NotSaving{m.req<bool>(0)}; break;
    case 4: kind = UndoNotSaved{m.req<bool>(0)}; break;
    case 5: kind = JournalDamaged{}; break;
    case 6: kind = HandEdit{}; break;
    case 7: kind = RenderStale{}; break;
    case 8: kind = PreviewBlank{}; break;
    case 9: kind = OriginalMissing{}; break;
    case 10: {
      auto drive = m.req<std::string>(0);
      auto free = m.req<std::uint64_t>(1);
      // flag() rather than req() goes with the defaulted presence in f_low_disk; with req() a note
      // lacking renders would be refused.
      kind = LowDisk{std::move(drive), free, m.flag(2)};
      break;
    }
    case 11: {
      auto upright = m.req<bool>(0);
      kind = AnalysisKept{upright, m.req<bool>(1)};
      break;
    }
    case 12: kind = AiElsewhere{m.req<std::vector<std::string>>(0, read_strings)}; break;
    case 13: {
      auto count = m.req<std::uint64_t>(0);
      // The lines:: prefix is needed: within Note the plain name means the note's own kind, which
      // pairs a count with a reason, while lines::PointsDropped is the reason itself.
      kind = PointsDropped{count, m.req<lines::PointsDropped>(1, lines::PointsDropped::deserialize)};
      break;
    }
    default: kind = Text{m.req<std::string>(0)}; break;
  }
  auto done = m.finish();
  if (!done) return std::unexpected(std::move(done).error());
  return Note{std::move(kind)};
}

std::string Note::to_json() const {
  std::string out;
  out.reserve(64);
  read::open_kind(out, note_words[kind.index()]);
  // Kinds 5 to 9 match no branch and leave just the word. As with step lines, a forgotten branch
  // for a kind with members would drop them without a compile error.
  std::visit(
      [&](const auto& k) {
        using K = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<K, Undid> || std::is_same_v<K, Reverted>) {
          read::put_strings(out, "names", k.names);
        } else if constexpr (std::is_same_v<K, Switched>) {
          read::put_string(out, "label", k.label);
        } else if constexpr (std::is_same_v<K, NotSaving> || std::is_same_v<K, UndoNotSaved>) {
          read::put_bool(out, "disk_full", k.disk_full);
        } else if constexpr (std::is_same_v<K, LowDisk>) {
          read::put_string(out, "drive", k.drive);
          read::put_number(out, "free_bytes", k.free_bytes);
          // Written even when false, although a reader accepts its absence.
          read::put_bool(out, "renders", k.renders);
        } else if constexpr (std::is_same_v<K, AnalysisKept>) {
          read::put_bool(out, "upright", k.upright);
          read::put_bool(out, "lens_profile", k.lens_profile);
        } else if constexpr (std::is_same_v<K, AiElsewhere>) {
          read::put_strings(out, "results", k.results);
        } else if constexpr (std::is_same_v<K, PointsDropped>) {
          read::put_number(out, "count", k.count);
          read::key(out, "why");
          out += k.why.to_json();
        } else if constexpr (std::is_same_v<K, Text>) {
          read::put_string(out, "text", k.text);
        }
      },
      kind);
  out.push_back('}');
  return out;
}

// ---- Caption ----

std::expected<Caption, json::Error> Caption::deserialize(const json::Value& value, bool by_position) {
  // The caller chooses by_position here, where step lines and notes pass a fixed value to the same
  // parameter.
  auto opened = read::open(value, caption_table, by_position);
  if (!opened) return std::unexpected(std::move(opened).error());
  auto& m = opened->members;
  Kind kind;
  switch (opened->kind) {
    case 0: kind = WithYourMessage{}; break;
    case 1: kind = SentWithASearch{}; break;
    case 2: kind = After{m.req<std::string>(0)}; break;
    case 3: kind = AfterAnApply{}; break;
    case 4: kind = Original{}; break;
    case 5: kind = Now{}; break;
    case 6: {
      auto label = m.req<std::string>(0);
      kind = Closer{std::move(label), m.req<std::uint32_t>(1)};
      break;
    }
    case 7: kind = Level{}; break;
    case 8: kind = AfterUndo{}; break;
    case 9: kind = AfterRevert{}; break;
    case 10: kind = PhotoNow{}; break;
    // Kind 11, the last caption word. New captions need a case of their own above, or they are
    // read as Logged.
    default: kind = Logged{m.req<std::string>(0)}; break;
  }
  auto done = m.finish();
  if (!done) return std::unexpected(std::move(done).error());
  return Caption{std::move(kind)};
}

std::string Caption::to_json() const {
  std::string out;
  read::open_kind(out, caption_words[kind.index()]);
  // The variant holds one alternative, so at most one of these three tests succeeds. Captions
  // without members pass all three and consist of the kind alone.
  if (auto* a = std::get_if<After>(&kind)) read::put_string(out, "name", a->name);
  if (auto* c = std::get_if<Closer>(&kind)) {
    read::put_string(out, "label", c->label);
    read::put_number(out, "zoom", c->zoom);
  }
  if (auto* l = std::get_if<Logged>(&kind)) read::put_string(out, "text", l->text);
  out.push_back('}');
  return out;
}

// ---- RenderedFrom ----

RenderedFrom RenderedFrom::of(const std::variant<bridge::PreviewSource, bridge::ExportSource>& source) {
  // Only a preview carries its width and height into the result.
  if (auto* p = std::get_if<bridge::PreviewSource>(&source)) return RenderedFrom{Preview{p->preview_width, p->preview_height}};
  const auto& e = std::get<bridge::ExportSource>(source);
  // An export splits on its note: with one, the text is kept as the reason in ExportBecause, and
  // without one the result is a plain Export. The test has to come before *e.note is read.
  if (e.note) return RenderedFrom{ExportBecause{*e.note}};
  return RenderedFrom{Export{}};
}

}  // namespace tandel_core::agent::lines
