// The photo-index requests with their checks, and the readers of its answers.
#include "tandel_protocol/index.hpp"

#include <algorithm>
#include <array>
#include <set>
#include <tuple>

#include <fmt/format.h>

#include "tandel_base/json.hpp"
#include "tandel_base/try.hpp"

namespace tandel_protocol::index {

namespace json = tandel_base::json;

// ---- Validators -------------------------------------------------------------------------

namespace {
// Checks and writes the photo-index requests, and reads the service's answers into records. Each
// request's write is separate from its check, so a caller has to run check first. Each answer's
// from_text goes through read_body, which parses the text, sorts the list of repeated members and
// calls the reader of that record. The readers look at the parsed tree through Obj, which gives
// typed access and refuses repeats of known members. Failures inside a record are plain text until
// read_body adds a position.
bool id_byte(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}
}  // namespace

// The length test comes first, so the loop runs over at most 128 bytes. Bytes of non-ASCII
// characters fail id_byte.
bool is_valid_id(std::string_view text) {
  if (text.empty() || text.size() > 128) return false;
  for (char c : text)
    if (!id_byte(c)) return false;
  return true;
}

bool is_sha256_hex(std::string_view text) {
  if (text.size() != 64) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Uses the bytes of an id plus the dot, but stops at 64 bytes rather than 128.
bool is_valid_cursor(std::string_view text) {
  if (text.empty() || text.size() > 64) return false;
  for (char c : text)
    if (!id_byte(c) && c != '.') return false;
  return true;
}

// ---- Requests ------------------------------------------------------------------------------

namespace {
constexpr std::string_view bad_catalog_id = "catalog_id must be 1 to 128 of A-Z, a-z, 0-9, _ and -";

// Leaves the outer object open after the client, so each caller adds its own members and must
// close it with end_object.
void begin(json::Writer& w, std::uint32_t protocol, const ReportClient& client) {
  w.begin_object().member("protocol", protocol).key("client");
  w.begin_object().member("name", client.name).member("version", client.version).end_object();
}
}  // namespace

Check StartRunRequest::check() const {
  if (!is_valid_id(catalog_id)) return std::unexpected(std::string(bad_catalog_id));
  return {};
}

void StartRunRequest::write(std::string& out) const {
  json::Writer w(out);
  begin(w, protocol, client);
  w.member("catalog_id", catalog_id).member("photos_seen", photos_seen).member("paid_indexing", paid_indexing);
  if (first_pass_done) w.member("first_pass_done", true);
  w.end_object();
}

void RunActionRequest::write(std::string& out) const {
  json::Writer w(out);
  begin(w, protocol, client);
  w.end_object();
}

// Reports the first broken rule only. Item numbers in the texts count from 0, and within one item
// the key is tested before the digest and the JPEG.
Check UploadRequest::check() const {
  if (items.empty() || items.size() > most_upload_items)
    return std::unexpected(fmt::format("an upload holds 1 to {} items, not {}", most_upload_items, items.size()));
  // Holds views of the keys, not copies, which works because items does not change during the
  // check.
  std::set<std::string_view> seen;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto& item = items[i];
    if (!is_valid_id(item.key))
      return std::unexpected(fmt::format("item {}: the key must be 1 to 128 of A-Z, a-z, 0-9, _ and -", i));
    // insert gives false for a key already seen: with keys a, b, a the text names item 2. The
    // answers identify an item by its key alone, so two items with one key could not be told
    // apart.
    if (!seen.insert(item.key).second) return std::unexpected(fmt::format("item {}: its key is in the upload twice", i));
    if (!is_sha256_hex(item.sha256)) return std::unexpected(fmt::format("item {}: sha256 must be 64 lowercase hex digits", i));
    // Only emptiness is tested; the Base64 itself is not decoded here.
    if (item.jpeg.empty()) return std::unexpected(fmt::format("item {}: no jpeg", i));
  }
  return {};
}

void UploadRequest::write(std::string& out) const {
  // Reserves once so that large JPEG strings do not make the buffer grow again and again. The
  // names and punctuation of one item take 33 bytes including the comma, so 40 covers them. The
  // sum is an estimate: too low a value costs a reallocation, not a wrong result.
  std::size_t size = out.size() + 200;
  for (const auto& item : items) size += item.key.size() + item.sha256.size() + item.jpeg.size() + 40;
  out.reserve(size);
  json::Writer w(out);
  begin(w, protocol, client);
  w.member("run_id", run_id.to_string()).member("call_id", call_id.to_string()).key("items").begin_array();
  for (const auto& item : items)
    w.begin_object().member("key", item.key).member("sha256", item.sha256).member("jpeg", item.jpeg).end_object();
  w.end_array().end_object();
}

Check AckRequest::check() const {
  if (!is_valid_id(catalog_id)) return std::unexpected(std::string(bad_catalog_id));
  if (!is_valid_cursor(cursor)) return std::unexpected(std::string("cursor is not a cursor"));
  return {};
}

void AckRequest::write(std::string& out) const {
  json::Writer w(out);
  begin(w, protocol, client);
  w.member("catalog_id", catalog_id).member("cursor", cursor).end_object();
}

Check ResultsQuery::check() const {
  if (!is_valid_id(catalog)) return std::unexpected(std::string("catalog must be 1 to 128 of A-Z, a-z, 0-9, _ and -"));
  if (after && !is_valid_cursor(*after)) return std::unexpected(std::string("after is not a cursor"));
  // An unset limit passes and is left to the service; a set one must lie in 1 to 500, so 0 is
  // refused.
  if (limit && (*limit < 1 || *limit > most_results_limit))
    return std::unexpected(fmt::format("limit must be 1 to {}", most_results_limit));
  return {};
}

std::string pause_path(const tandel_base::Uuid& run_id) { return "/v1/index/runs/" + run_id.to_string() + "/pause"; }
std::string resume_path(const tandel_base::Uuid& run_id) { return "/v1/index/runs/" + run_id.to_string() + "/resume"; }

// ---- Words -------------------------------------------------------------------------------------

namespace {
// Casts the index of the matching word to the enum, so the table must list the words in enum
// order, with Other right after the last one. "stopped_cap" at index 3 becomes StoppedCap. Text
// that matches nothing, a different case included, is kept in other, so this step cannot fail.
template <class E, std::size_t N>
E word_from(std::string text, const std::array<std::string_view, N>& words) {
  E e;
  for (std::size_t i = 0; i < N; ++i)
    if (text == words[i]) {
      e.word = static_cast<typename E::Word>(i);
      return e;
    }
  e.word = E::Other;
  e.other = std::move(text);
  return e;
}
// The reverse of word_from, giving back the text that was read. Other has no entry in the table,
// so it must be tested before indexing. For Other the view points into e and is valid only as long
// as e lives and is unchanged.
template <class E, std::size_t N>
std::string_view word_text(const E& e, const std::array<std::string_view, N>& words) {
  return e.word == E::Other ? std::string_view(e.other) : words[static_cast<std::size_t>(e.word)];
}

// A new word needs its enum value before Other and its entry here at the same place; otherwise the
// casts shift to the wrong word.
constexpr std::array<std::string_view, 6> run_words{"started", "paused", "finished", "stopped_cap", "stopped_free_used",
                                                    "abandoned"};
constexpr std::array<std::string_view, 5> free_words{"available", "this_catalog", "other_catalog", "used", "none"};
constexpr std::array<std::string_view, 1> not_entitled_words{"no_plan"};
constexpr std::array<std::string_view, 2> result_words{"succeeded", "failed"};
}  // namespace

RunState RunState::from(std::string text) { return word_from<RunState>(std::move(text), run_words); }
std::string_view RunState::text() const { return word_text(*this, run_words); }
FreeIndexState FreeIndexState::from(std::string text) { return word_from<FreeIndexState>(std::move(text), free_words); }
std::string_view FreeIndexState::text() const { return word_text(*this, free_words); }
NotEntitled NotEntitled::from(std::string text) { return word_from<NotEntitled>(std::move(text), not_entitled_words); }
std::string_view NotEntitled::text() const { return word_text(*this, not_entitled_words); }
ResultState ResultState::from(std::string text) { return word_from<ResultState>(std::move(text), result_words); }
std::string_view ResultState::text() const { return word_text(*this, result_words); }

// ---- Reading answers ---------------------------------------------------------------------------

namespace {

using Fail = std::unexpected<std::string>;
template <class T>
using R = std::expected<T, std::string>;

// One object of an answer, with the members that were given twice in it.
class Obj {
 public:
  // Keeps references to the value and the repeats, so both must outlive the Obj. read_body owns
  // them for the whole read.
  Obj(json::Value& v, std::string pointer, const std::vector<json::Repeat>& repeats)
      : v_(v), pointer_(std::move(pointer)), repeats_(repeats) {}

  static R<Obj> of(json::Value& v, std::string pointer, const std::vector<json::Repeat>& repeats,
                   std::string_view what) {
    if (!v.is_object()) return Fail(fmt::format("{} is not an object", what));
    return Obj(v, std::move(pointer), repeats);
  }

  // A member this record knows may come once only.
  // `repeats` is sorted, so a page with many repeats stays linear-logarithmic.
  R<void> once(std::initializer_list<std::string_view> known) const {
    // Bodies without a repeated member, the usual case, skip the search.
    if (repeats_.empty()) return {};
    // Compares by pointer and then key, the same order read_body sorts by. The binary search finds
    // nothing reliable if the two differ.
    const auto less = [](const json::Repeat& r, std::pair<std::string_view, std::string_view> k) {
      return std::pair<std::string_view, std::string_view>(r.pointer, r.key) < k;
    };
    for (auto k : known) {
      const auto want = std::pair<std::string_view, std::string_view>(pointer_, k);
      auto it = std::lower_bound(repeats_.begin(), repeats_.end(), want, less);
      // lower_bound gives the first entry not below the one wanted, which may belong to another
      // member, so equality is tested again. In the item at "/items/1", a repeated "key" fails
      // here, while a repeat of an unknown member is let through.
      if (it != repeats_.end() && it->pointer == pointer_ && it->key == k)
        return Fail(fmt::format("duplicate field `{}`", k));
    }
    return {};
  }

  // Gives a mutable pointer although the method is const, because v_ is a reference. The readers
  // use this to move raw values out of the tree.
  json::Value* find(std::string_view key) const {
    auto it = v_.find(key);
    return it == v_.end() ? nullptr : &*it;
  }
  R<json::Value*> need(std::string_view key) const {
    auto* v = find(key);
    if (v == nullptr) return Fail(fmt::format("missing field `{}`", key));
    return v;
  }
  // Absent or null gives none.
  json::Value* maybe(std::string_view key) const {
    auto* v = find(key);
    return v == nullptr || v->is_null() ? nullptr : v;
  }

  R<std::string> text(std::string_view key) const { return as_text(*TANDEL_TRY(need(key)), key); }
  R<bool> flag(std::string_view key) const {
    const auto* v = TANDEL_TRY(need(key));
    if (!v->is_boolean()) return Fail(fmt::format("invalid type for `{}`", key));
    return v->get<bool>();
  }
  R<std::uint64_t> u64(std::string_view key) const { return as_u64(*TANDEL_TRY(need(key)), key); }
  R<std::int64_t> i64(std::string_view key) const {
    const auto* v = TANDEL_TRY(need(key));
    // The parser stores numbers without a minus sign as unsigned, so a signed 64-bit member
    // arrives in two forms. -5 is taken here and 5 by the next test, which also stops at
    // INT64_MAX: 9223372036854775808 is refused rather than turned negative. Fractions match
    // neither test.
    if (v->is_number_integer() && !v->is_number_unsigned()) return v->get<std::int64_t>();
    if (v->is_number_unsigned() && v->get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX))
      return static_cast<std::int64_t>(v->get<std::uint64_t>());
    return Fail(fmt::format("invalid type for `{}`", key));
  }
  R<std::optional<std::string>> opt_text(std::string_view key) const {
    // Only absent and null give none; a value of the wrong type still fails the read.
    const auto* v = maybe(key);
    if (v == nullptr) return std::optional<std::string>{};
    return std::optional<std::string>(TANDEL_TRY(as_text(*v, key)));
  }
  R<std::optional<std::uint64_t>> opt_u64(std::string_view key) const {
    const auto* v = maybe(key);
    if (v == nullptr) return std::optional<std::uint64_t>{};
    return std::optional<std::uint64_t>(TANDEL_TRY(as_u64(*v, key)));
  }

  // Expects the same list that once() was given. A known name missing from the list would be both
  // read and kept as extra. Unknown members that are null are kept too.
  Extra extra(std::initializer_list<std::string_view> known) const {
    Extra out;
    for (auto it = v_.begin(); it != v_.end(); ++it) {
      bool k = false;
      for (auto name : known) k = k || name == it.key();
      if (!k) out.emplace(it.key(), it.value());
    }
    return out;
  }

  const json::Value& value() const { return v_; }
  const std::string& pointer() const { return pointer_; }
  const std::vector<json::Repeat>& repeats() const { return repeats_; }

  static R<std::string> as_text(const json::Value& v, std::string_view key) {
    if (!v.is_string()) return Fail(fmt::format("invalid type for `{}`", key));
    return v.get_ref<const std::string&>();
  }
  static R<std::uint64_t> as_u64(const json::Value& v, std::string_view key) {
    // Refuses -1, which is stored as signed, and 1.0, which is stored as a float, so get does not
    // convert anything.
    if (!v.is_number_unsigned()) return Fail(fmt::format("invalid type for `{}`", key));
    return v.get<std::uint64_t>();
  }

 private:
  json::Value& v_;  // owned by the reader; answers' raw values are moved out of it
  std::string pointer_;
  const std::vector<json::Repeat>& repeats_;
};

// Builds the pointer of an array element: child("/items", 2) is "/items/2". It must be spelled as
// the parser spells it in its repeats, or once() would miss them.
std::string child(const std::string& pointer, std::size_t index) { return pointer + "/" + std::to_string(index); }

// Parses the body keeping repeats, reads the record, and places a failure of
// the record at the end of the value, where a reader stops.
template <class T, class F>
std::expected<T, ReadError> read_body(std::string_view text, F&& read) {
  // Declared here so that it outlives each Obj made during the read, as they hold references to
  // it.
  std::vector<json::Repeat> repeats;
  json::ParseOptions options;
  options.repeats = &repeats;
  auto value = json::parse(text, options);
  if (!value) {
    const auto& e = value.error();
    // ReadError counts the bytes read before the stop, one less than the parser's column. The test
    // keeps 0 at 0, where the unsigned subtraction would wrap round.
    return std::unexpected(ReadError{e.message, e.line, e.column > 0 ? e.column - 1 : 0});
  }
  // once() searches this list by bisection, so the sort has to come before the reader runs.
  std::sort(repeats.begin(), repeats.end(), [](const json::Repeat& a, const json::Repeat& b) {
    return std::tie(a.pointer, a.key) < std::tie(b.pointer, b.key);
  });
  // The reader may move parts out of the tree, so value must not be used as the answer afterwards.
  // The record owns what it took and stays valid when the tree goes.
  auto record = read(*value, repeats);
  if (record) return std::move(*record);
  std::size_t end = text.size();
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\n' || text[end - 1] == '\t' || text[end - 1] == '\r'))
    --end;
  std::size_t line = 1, column = 0;
  for (std::size_t i = 0; i < end; ++i) {
    // A newline starts the next line at column 0, and other bytes add one each, so a character of
    // several bytes counts several times.
    if (text[i] == '\n') ++line, column = 0;
    else ++column;
  }
  return std::unexpected(ReadError{std::move(record).error(), line, column});
}

R<RunProgress> read_run(const Obj& o) {
  const std::initializer_list<std::string_view> known{
      "run_id",           "state",           "free",           "photos_seen",        "photos_submitted",
      "photos_described", "photos_failed",   "photos_deduplicated", "list_cost_micros", "started_at",
      "updated_at",       "last_upload_at",  "finished_at"};
  // Runs before the members are read, because the tree holds just one value for a repeated member
  // and the repeat could not be seen there.
  TANDEL_TRY_VOID(o.once(known));
  RunProgress r;
  const auto id = TANDEL_TRY(o.text("run_id"));
  const auto uuid = tandel_base::Uuid::parse(id);
  // A malformed id fails the whole run, unlike an unknown state word, which is kept as Other.
  if (!uuid) return Fail("run_id is not a UUID");
  r.run_id = *uuid;
  r.state = RunState::from(TANDEL_TRY(o.text("state")));
  r.free = TANDEL_TRY(o.flag("free"));
  r.photos_seen = TANDEL_TRY(o.u64("photos_seen"));
  r.photos_submitted = TANDEL_TRY(o.u64("photos_submitted"));
  r.photos_described = TANDEL_TRY(o.u64("photos_described"));
  r.photos_failed = TANDEL_TRY(o.u64("photos_failed"));
  r.photos_deduplicated = TANDEL_TRY(o.u64("photos_deduplicated"));
  r.list_cost_micros = TANDEL_TRY(o.u64("list_cost_micros"));
  r.started_at = TANDEL_TRY(o.text("started_at"));
  r.updated_at = TANDEL_TRY(o.text("updated_at"));
  r.last_upload_at = TANDEL_TRY(o.opt_text("last_upload_at"));
  r.finished_at = TANDEL_TRY(o.opt_text("finished_at"));
  r.extra = o.extra(known);
  return r;
}

R<FreeIndex> read_free(const Obj& o) {
  const std::initializer_list<std::string_view> known{"state", "photo_limit", "photos_used"};
  // Only the state is required here; the two counts stay unset when absent or null.
  TANDEL_TRY_VOID(o.once(known));
  FreeIndex f;
  f.state = FreeIndexState::from(TANDEL_TRY(o.text("state")));
  f.photo_limit = TANDEL_TRY(o.opt_u64("photo_limit"));
  f.photos_used = TANDEL_TRY(o.opt_u64("photos_used"));
  f.extra = o.extra(known);
  return f;
}

R<IndexStatus> read_status(json::Value& v, const std::vector<json::Repeat>& repeats) {
  const std::initializer_list<std::string_view> known{
      "catalog_id", "run",     "free_index",              "paid_indexing",           "balance_micro_credits",
      "queued",     "waiting", "micro_credits_per_photo", "estimated_micro_credits", "entitled",
      "reason",     "reserve_micro_credits"};
  const auto o = TANDEL_TRY(Obj::of(v, "", repeats, "the status"));
  TANDEL_TRY_VOID(o.once(known));
  IndexStatus s;
  s.catalog_id = TANDEL_TRY(o.text("catalog_id"));
  // No run, or a null one, leaves s.run unset. A run that is present must read in full, or the
  // whole status fails.
  if (auto* run = o.maybe("run"))
    s.run = TANDEL_TRY(read_run(TANDEL_TRY(Obj::of(*run, "/run", repeats, "run"))));
  // Works from the inside out: the member must exist, then be an object, then read as a FreeIndex.
  // The pointer "/free_index" lets once() find the repeats of this nested object.
  s.free_index = TANDEL_TRY(read_free(TANDEL_TRY(Obj::of(*TANDEL_TRY(o.need("free_index")), "/free_index", repeats, "free_index"))));
  s.paid_indexing = TANDEL_TRY(o.flag("paid_indexing"));
  s.balance_micro_credits = TANDEL_TRY(o.i64("balance_micro_credits"));
  s.queued = TANDEL_TRY(o.u64("queued"));
  s.waiting = TANDEL_TRY(o.u64("waiting"));
  s.micro_credits_per_photo = TANDEL_TRY(o.i64("micro_credits_per_photo"));
  s.estimated_micro_credits = TANDEL_TRY(o.i64("estimated_micro_credits"));
  // Uses find and not maybe, so only an absent member keeps the default of true. A null reaches
  // flag() and fails as a wrong type.
  if (o.find("entitled") != nullptr) s.entitled = TANDEL_TRY(o.flag("entitled"));
  // Here null does count as absent. An unknown reason is kept as Other.
  if (const auto* reason = o.maybe("reason")) s.reason = NotEntitled::from(TANDEL_TRY(Obj::as_text(*reason, "reason")));
  // The same rule as for entitled: absent keeps 0, null fails.
  if (o.find("reserve_micro_credits") != nullptr) s.reserve_micro_credits = TANDEL_TRY(o.i64("reserve_micro_credits"));
  s.extra = o.extra(known);
  return s;
}

R<ItemAnswer> read_item_answer(const Obj& o) {
  ItemAnswer a;
  // Only the two members common to each verdict are checked at this point. The others are checked
  // in the branch that reads them, so a repeated "error" in a queued answer does no harm.
  TANDEL_TRY_VOID(o.once({"key", "status"}));
  a.key = TANDEL_TRY(o.text("key"));
  const auto status = TANDEL_TRY(o.text("status"));
  // The status picks the variant's type. A status not listed becomes Unknown instead of a failure,
  // so one new word does not lose the rest of the batch; its text is not kept.
  if (status == "queued") a.answer = answer::Queued{};
  else if (status == "known") {
    TANDEL_TRY_VOID(o.once({"describe_version", "result"}));
    answer::Known k;
    k.describe_version = TANDEL_TRY(o.text("describe_version"));
    // need and not maybe, so a missing result fails while a null one is kept as it came. The move
    // avoids copying the description and leaves the tree's value spent, which is fine as it is not
    // read again.
    k.result = std::move(*TANDEL_TRY(o.need("result")));
    a.answer = std::move(k);
  } else if (status == "free_index_used") a.answer = answer::FreeIndexUsed{};
  else if (status == "insufficient_credits") a.answer = answer::InsufficientCredits{};
  else if (status == "run_paused") a.answer = answer::RunPaused{};
  else if (status == "too_large") a.answer = answer::TooLarge{};
  else if (status == "failed") {
    TANDEL_TRY_VOID(o.once({"error"}));
    a.answer = answer::Failed{TANDEL_TRY(o.text("error"))};
  } else a.answer = answer::Unknown{};
  return a;
}

R<UploadResponse> read_upload(json::Value& v, const std::vector<json::Repeat>& repeats) {
  const std::initializer_list<std::string_view> known{"items", "run_state"};
  const auto o = TANDEL_TRY(Obj::of(v, "", repeats, "the upload answer"));
  TANDEL_TRY_VOID(o.once(known));
  UploadResponse u;
  auto* items = TANDEL_TRY(o.need("items"));
  // Has to come before the loop, which indexes by number and would throw on an object or a string.
  if (!items->is_array()) return Fail("invalid type for `items`");
  u.items.reserve(items->size());
  // One item that does not read fails the whole answer, so the caller gets either a full list or
  // an error.
  for (std::size_t i = 0; i < items->size(); ++i)
    u.items.push_back(TANDEL_TRY(read_item_answer(TANDEL_TRY(Obj::of((*items)[i], child("/items", i), repeats, "an item")))));
  u.run_state = RunState::from(TANDEL_TRY(o.text("run_state")));
  u.extra = o.extra(known);
  return u;
}

R<ResultItem> read_result(const Obj& o) {
  const std::initializer_list<std::string_view> known{"key",    "cursor", "state", "describe_version",
                                                                 "result", "error"};
  // Unlike an upload verdict, a result has one set of known members whatever its state, so a
  // repeat of any of them fails.
  TANDEL_TRY_VOID(o.once(known));
  ResultItem r;
  r.key = TANDEL_TRY(o.text("key"));
  r.cursor = TANDEL_TRY(o.text("cursor"));
  // The state does not decide which members are needed: describe_version, result and error may
  // each be missing, even for a succeeded result.
  r.state = ResultState::from(TANDEL_TRY(o.text("state")));
  r.describe_version = TANDEL_TRY(o.opt_text("describe_version"));
  // The moved value is gone from the tree before extra() runs. That is harmless only because
  // "result" is in the known list and is skipped there.
  if (auto* result = o.maybe("result")) r.result = std::move(*result);
  r.error = TANDEL_TRY(o.opt_text("error"));
  r.extra = o.extra(known);
  return r;
}

R<ResultsPage> read_page(json::Value& v, const std::vector<json::Repeat>& repeats) {
  const std::initializer_list<std::string_view> known{"items", "has_more", "cursor"};
  const auto o = TANDEL_TRY(Obj::of(v, "", repeats, "the results"));
  TANDEL_TRY_VOID(o.once(known));
  ResultsPage p;
  auto* items = TANDEL_TRY(o.need("items"));
  if (!items->is_array()) return Fail("invalid type for `items`");
  p.items.reserve(items->size());
  // The path given to each Obj carries its index, so repeats in one result are not blamed on
  // another.
  for (std::size_t i = 0; i < items->size(); ++i)
    p.items.push_back(TANDEL_TRY(read_result(TANDEL_TRY(Obj::of((*items)[i], child("/items", i), repeats, "a result")))));
  p.has_more = TANDEL_TRY(o.flag("has_more"));
  // Required on an empty page too, as the page's cursor stands apart from those of its items.
  p.cursor = TANDEL_TRY(o.text("cursor"));
  p.extra = o.extra(known);
  return p;
}

R<AckResponse> read_ack(json::Value& v, const std::vector<json::Repeat>& repeats) {
  const auto o = TANDEL_TRY(Obj::of(v, "", repeats, "the ack answer"));
  // The name is given here and again to extra() below; a member added to the record has to go into
  // both lists.
  TANDEL_TRY_VOID(o.once({"cursor"}));
  AckResponse a;
  a.cursor = TANDEL_TRY(o.text("cursor"));
  a.extra = o.extra({"cursor"});
  return a;
}

}  // namespace

std::expected<IndexStatus, ReadError> IndexStatus::from_text(std::string_view text) {
  // A parse error and a record error both come back as ReadError, so callers handle one kind of
  // failure.
  return read_body<IndexStatus>(text, read_status);
}
std::expected<UploadResponse, ReadError> UploadResponse::from_text(std::string_view text) {
  return read_body<UploadResponse>(text, read_upload);
}
std::expected<ResultsPage, ReadError> ResultsPage::from_text(std::string_view text) {
  return read_body<ResultsPage>(text, read_page);
}
std::expected<AckResponse, ReadError> AckResponse::from_text(std::string_view text) {
  return read_body<AckResponse>(text, read_ack);
}

}  // namespace tandel_protocol::index
