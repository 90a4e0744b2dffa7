// The indexer's typed plug-in calls and the one set of reading rules they
// share: what a key must hold, what it defaults to, and which fixed text
// refuses a reply.
#include "tandel_search/indexer/link.hpp"

#include <limits>

#include "bridge_client/preview.hpp"
#include "tandel_core/bridge/error.hpp"
#include "tandel_core/bridge/shared.hpp"

namespace tandel_search::indexer::link {

namespace codes = tandel_core::bridge::codes;
using namespace std::chrono_literals;

namespace {

// ---- the reading rules ----

const Value* link_key(const Value& object, std::string_view key) {
  // Returning null for a non-object lets lookups be chained on unchecked input: link_key(*error,
  // "code") is fine even when error holds a number. A key that is present with a JSON null gives a
  // non-null pointer, so callers can tell absent from null. The pointer leads into object and
  // lasts as long as that value stays alive and unmodified.
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  if (it == object.end()) return nullptr;
  return &*it;
}

// A JSON number held as a non-negative integer.
std::optional<std::uint64_t> link_unsigned(const Value* v) {
  if (v == nullptr) return std::nullopt;
  if (v->is_number_unsigned()) return v->get<std::uint64_t>();
  // The unsigned case returned above, so this meets integers stored as signed: 5 passes, -1 gives
  // none. A float such as 3.0 is not an integer to the JSON library and is refused too.
  if (v->is_number_integer() && v->get<std::int64_t>() >= 0) return static_cast<std::uint64_t>(v->get<std::int64_t>());
  return std::nullopt;
}

// A JSON integer that fits a signed 64-bit value.
std::optional<std::int64_t> link_integer(const Value* v) {
  if (v == nullptr) return std::nullopt;
  if (v->is_number_unsigned()) {
    auto u = v->get<std::uint64_t>();
    // The cast below would turn 2^63 into a negative id, so anything above the signed maximum is
    // refused first.
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(u);
  }
  if (v->is_number_integer()) return v->get<std::int64_t>();
  return std::nullopt;
}

std::optional<bool> link_bool(const Value* v) {
  if (v == nullptr || !v->is_boolean()) return std::nullopt;
  return v->get<bool>();
}

const std::string* link_string(const Value* v) {
  if (v == nullptr || !v->is_string()) return nullptr;
  // Points at the string inside the JSON value without copying it, so the reply must outlive the
  // result.
  return v->get_ptr<const std::string*>();
}

// The integer elements of an array, others skipped; not an array gives none.
std::vector<std::int64_t> link_integers(const Value* v) {
  std::vector<std::int64_t> out;
  if (v == nullptr || !v->is_array()) return out;
  for (const auto& e : *v)
    if (auto i = link_integer(&e)) out.push_back(*i);
  return out;
}

Value link_ids(const std::vector<std::int64_t>& ids, std::size_t n) {
  Value out = Value::array();
  // Stops at the shorter of n and the list, so an n beyond the end is harmless.
  for (std::size_t i = 0; i < n && i < ids.size(); ++i) out.push_back(ids[i]);
  return out;
}

// T appears in no parameter, so callers must name it: link_failed<CatalogInfo>(...).
template <class T>
LinkResult<T> link_failed(LinkError e) {
  return std::unexpected(std::move(e));
}

}  // namespace

// ---- errors ----

std::string LinkError::display() const {
  switch (kind) {
    case Kind::Busy:
      return "busy";
    case Kind::Unreachable:
      return "unreachable";
    case Kind::Timeout:
      return "timeout";
    case Kind::UnknownMethod:
      return "unknown_method";
    case Kind::Plugin:
    case Kind::BadReply:
      // These two kinds carry their own wording in text, a plug-in code or the fixed refusal text;
      // the other kinds have a fixed word.
      break;
  }
  return text;
}

LinkError LinkError::from_bridge(const tandel_core::bridge::BridgeError& error) {
  if (!error.code) {
    // Without a code the message wording is all there is to tell a timeout from a lost bridge.
    // This depends on the phrase "no response to": if the bridge worded it differently, timeouts
    // would be reported as unreachable.
    if (error.message.find("no response to") != std::string::npos) return timeout();
    return unreachable();
  }
  const std::string& code = *error.code;
  if (code == codes::BUSY) return busy();
  if (code == codes::NO_BRIDGE || code == codes::NO_ANSWER) return unreachable();
  // Older plug-ins name a method they lack either way.
  if (code == codes::UNKNOWN_METHOD || code == codes::METHOD_NOT_FOUND) return unknown_method();
  // A code not matched above is kept verbatim, so display() shows what the plug-in sent.
  return plugin(code);
}

std::optional<std::filesystem::path> CatalogInfo::folder() const {
  std::filesystem::path p(path);
  // A bare "photos.lrcat" has no parent and gives none, while "/a/photos.lrcat" gives "/a".
  if (!p.has_parent_path()) return std::nullopt;
  return p.parent_path();
}

// ---- the shared bridge as wire ----

tandel_core::bridge::Result<Value> SharedWire::call(std::string_view method, Value params, Duration timeout) {
  return shared_->call(method, std::move(params), timeout, answered_);
}

std::optional<std::uint64_t> SharedWire::try_handshakes() { return shared_->try_handshakes(); }
std::uint64_t SharedWire::handshakes_now() { return shared_->handshakes(); }

// ---- params ----

Value thumbnails_params(const std::vector<std::int64_t>& ids) {
  // The whole list goes in because thumbnails() has already cut it to most_in_batch. The sizes and
  // source match thumbnail_params(), so a photo is asked for in the same way by either route.
  return Value{{"photoIds", link_ids(ids, ids.size())},
               {"minWidth", 512},
               {"minHeight", 512},
               {"timeout", 10},
               {"source", "preview"}};
}

Value thumbnail_params(std::int64_t id) {
  return Value{{"photoId", id}, {"minWidth", 512}, {"minHeight", 512}, {"timeout", 10}, {"source", "preview"}};
}

// ---- thumbnail files ----

LinkResult<std::vector<std::uint8_t>> take_file(const Value& object, std::chrono::system_clock::time_point requested_at) {
  const std::string* path = link_string(link_key(object, "path"));
  if (path == nullptr) return link_failed<std::vector<std::uint8_t>>(LinkError::bad_reply("thumbnail_path"));
  // The byte count is optional: a missing or negative one is passed on as none and does not refuse
  // the reply here.
  auto expected = link_unsigned(link_key(object, "bytes"));
  // The plug-in is an unchecked local peer: the hardened hand-over refuses
  // (without reading or deleting) any path that is not a fresh JPEG file of ours.
  auto bytes = bridge_client::preview::take_expecting(std::filesystem::path(*path), expected, requested_at);
  if (!bytes) return link_failed<std::vector<std::uint8_t>>(LinkError::bad_reply("thumbnail_file"));
  return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

// A reply without a "thumbnails" array fails as a whole, while a fault inside one element touches
// that element alone. Elements lacking an integer photoId are dropped, since their outcome could
// not be matched to a photo, so the result may hold fewer entries than were asked for.
LinkResult<std::vector<Rendered>> rendered_of(const Value& result, std::chrono::system_clock::time_point requested_at) {
  const Value* list = link_key(result, "thumbnails");
  if (list == nullptr || !list->is_array()) return link_failed<std::vector<Rendered>>(LinkError::bad_reply("thumbnails_reply"));
  std::vector<Rendered> out;
  for (const auto& element : *list) {
    if (!element.is_object()) continue;
    auto id = link_integer(link_key(element, "photoId"));
    if (!id) continue;
    // The outcome starts as a failure, so an error object with a missing or empty code still ends
    // up as "thumbnail_error".
    Rendered r{std::unexpected(LinkError::bad_reply("thumbnail_error")), std::nullopt, *id, false};
    // The cap is 9,223,372,036,854 ms, the most that still fits a signed 64-bit count once
    // multiplied by 1,000,000 into nanoseconds. A larger number from the plug-in is clamped to it
    // instead of overflowing in the conversion.
    if (auto ms = link_unsigned(link_key(element, "elapsedMs")))
      r.elapsed = std::chrono::duration_cast<Duration>(std::chrono::milliseconds(
          std::min<std::uint64_t>(*ms, static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max() / 1'000'000))));
    // The presence of the key decides, not its content: even "error": null takes this branch, and
    // no file is taken for that element.
    if (const Value* error = link_key(element, "error")) {
      const std::string* code = link_string(link_key(*error, "code"));
      if (code != nullptr && !code->empty()) r.outcome = std::unexpected(LinkError::plugin(*code));
      r.timed_out = link_bool(link_key(*error, "timedOut")).value_or(false);
    } else {
      r.outcome = take_file(element, requested_at);
    }
    out.push_back(std::move(r));
  }
  return out;
}

// ---- operations ----

namespace {
// Makes the call and maps a bridge error to a LinkError in one place. current() goes to the wire
// directly because it must see the bridge's own code before that mapping.
struct LinkCall {
  LinkWire& wire;
  LinkResult<Value> operator()(std::string_view method, Value params, Duration timeout) const {
    auto r = wire.call(method, std::move(params), timeout);
    if (!r) return std::unexpected(LinkError::from_bridge(r.error()));
    return std::move(*r);
  }
};
}  // namespace

LinkResult<HelloInfo> BridgeLink::hello() {
  auto r = LinkCall{*wire_}("system.hello", Value{{"appVersion", app_version}, {"protocolVersion", 1}}, 5s);
  if (!r) return std::unexpected(r.error());
  HelloInfo out;
  const std::string* module = link_string(link_key(*r, "module"));
  // A missing or non-string module counts as not being in develop.
  out.in_develop = module != nullptr && *module == "develop";
  out.renders_outstanding = link_unsigned(link_key(*r, "rendersOutstanding"));
  return out;
}

LinkResult<CatalogInfo> BridgeLink::info() {
  auto r = LinkCall{*wire_}("catalog.info", Value::object(), 15s);
  if (!r) return std::unexpected(r.error());
  const std::string* path = link_string(link_key(*r, "path"));
  if (path == nullptr || path->empty()) return link_failed<CatalogInfo>(LinkError::bad_reply("catalog_info_path"));
  // A missing photoCount becomes 0 here, so it looks the same as an empty catalogue. check()
  // refuses such a reply instead, because the count is its main result.
  return CatalogInfo{*path, link_unsigned(link_key(*r, "photoCount")).value_or(0)};
}

LinkResult<CatalogCheck> BridgeLink::check() {
  auto r = LinkCall{*wire_}("catalog.check", Value::object(), 15s);
  if (!r) return std::unexpected(r.error());
  auto count = link_unsigned(link_key(*r, "photoCount"));
  if (!count) return link_failed<CatalogCheck>(LinkError::bad_reply("catalog_check"));
  return CatalogCheck{*count, link_integer(link_key(*r, "maxPhotoId")).value_or(0)};
}

LinkResult<PhotosPage> BridgeLink::page(std::optional<std::string_view> scan, std::uint64_t offset, std::uint32_t limit,
                                        bool ids_only) {
  Value params{{"offset", offset}, {"limit", limit}, {"timeout", 10}};
  // Without a scan the key is left out altogether. The reply must name a scan either way, which
  // gives the caller the id to pass for later pages and to end_scan().
  if (scan) params["scan"] = std::string(*scan);
  if (ids_only) params["idsOnly"] = true;
  auto r = LinkCall{*wire_}("catalog.photos", std::move(params), 20s);
  if (!r) return std::unexpected(r.error());
  PhotosPage out;
  const std::string* scan_id = link_string(link_key(*r, "scan"));
  if (scan_id == nullptr) return link_failed<PhotosPage>(LinkError::bad_reply("catalog_photos_scan"));
  out.scan = *scan_id;
  if (const Value* rows = link_key(*r, "rows")) out.rows = rows_of(*rows);
  out.photo_ids = link_integers(link_key(*r, "photoIds"));
  auto next = link_unsigned(link_key(*r, "nextOffset"));
  // A page without nextOffset is refused, since a default could make the caller repeat or skip
  // rows.
  if (!next) return link_failed<PhotosPage>(LinkError::bad_reply("catalog_photos_next"));
  out.next_offset = *next;
  out.total = link_unsigned(link_key(*r, "total")).value_or(0);
  // The offset falls back to the one asked for, and a missing done below reads as false, so an
  // incomplete reply does not pass for the end of the scan.
  out.offset = link_unsigned(link_key(*r, "offset")).value_or(offset);
  out.done = link_bool(link_key(*r, "done")).value_or(false);
  out.partial = link_bool(link_key(*r, "partial")).value_or(false);
  return out;
}

LinkResult<RowsById> BridgeLink::rows_by_id(const std::vector<std::int64_t>& ids) {
  auto r = LinkCall{*wire_}("catalog.photos", Value{{"photoIds", link_ids(ids, ids.size())}, {"timeout", 10}}, 20s);
  if (!r) return std::unexpected(r.error());
  RowsById out;
  if (const Value* rows = link_key(*r, "rows")) out.rows = rows_of(*rows);
  out.not_found = link_integers(link_key(*r, "notFound"));
  out.partial = link_bool(link_key(*r, "partial")).value_or(false);
  // The fallback counts the rows parsed above, so out.rows has to be filled first.
  out.count = link_unsigned(link_key(*r, "count")).value_or(out.rows.size());
  return out;
}

LinkResult<std::set<std::int64_t>> BridgeLink::find(const Value& search) {
  auto r = LinkCall{*wire_}("catalog.find", Value{{"searchDesc", search}}, 15s);
  if (!r) return std::unexpected(r.error());
  const Value* ids = link_key(*r, "photoIds");
  std::set<std::int64_t> out;
  // A plug-in's JSON writer may give an empty list as an empty object.
  if (ids != nullptr && ids->is_object() && ids->empty()) return out;
  if (ids == nullptr || !ids->is_array()) return link_failed<std::set<std::int64_t>>(LinkError::bad_reply("catalog_find_ids"));
  for (const auto& e : *ids) {
    auto id = link_integer(&e);
    // One unreadable id refuses the whole answer, unlike link_integers(), which skips it.
    // Indexer::positions_step() treats indexed ids absent from this set as stale, so a silently
    // dropped id would cost that photo its stored position.
    if (!id) return link_failed<std::set<std::int64_t>>(LinkError::bad_reply("catalog_find_id"));
    out.insert(*id);
  }
  return out;
}

LinkResult<std::optional<std::int64_t>> BridgeLink::current() {
  auto r = wire_->call("photo.current", Value::object(), 5s);
  if (!r) {
    // Having no target photo is a normal state, so it is a success holding an empty optional. A
    // reply whose photoId is missing or not an integer gives the same result.
    if (r.error().has_code(codes::NO_TARGET_PHOTO)) return std::optional<std::int64_t>{};
    return std::unexpected(LinkError::from_bridge(r.error()));
  }
  return link_integer(link_key(*r, "photoId"));
}

LinkResult<void> BridgeLink::end_scan(std::string_view scan) {
  auto r = LinkCall{*wire_}("catalog.endScan", Value{{"scan", std::string(scan)}}, 5s);
  if (!r) return std::unexpected(r.error());
  return {};
}

// Asks for one photo and wraps it in the same shape as a batch, so callers of thumbnails() need
// not know which route was taken. renders_outstanding is not filled in on this route.
LinkResult<Thumbnails> BridgeLink::single(std::int64_t id) {
  // Taken before the call, because take_file() judges the freshness of the file against it; a
  // later time could make a file written during the call look old.
  auto requested_at = std::chrono::system_clock::now();
  auto r = wire_->call("photo.thumbnail", thumbnail_params(id), 20s);
  Thumbnails out;
  if (!r) {
    LinkError e = LinkError::from_bridge(r.error());
    // A plug-in code is treated as this photo's own failure and travels inside a successful
    // result. Busy, unreachable, timeout and unknown method concern the bridge or plug-in as a
    // whole, so they fail the call.
    if (e.kind != LinkError::Kind::Plugin && e.kind != LinkError::Kind::BadReply) return std::unexpected(e);
    out.rendered.push_back(Rendered{std::unexpected(std::move(e)), std::nullopt, id, false});
    return out;
  }
  Rendered one{take_file(*r, requested_at), std::nullopt, id, false};
  if (auto ms = link_unsigned(link_key(*r, "elapsedMs")))
    one.elapsed = std::chrono::duration_cast<Duration>(std::chrono::milliseconds(
        std::min<std::uint64_t>(*ms, static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max() / 1'000'000))));
  out.rendered.push_back(std::move(one));
  return out;
}

LinkResult<Thumbnails> BridgeLink::thumbnails(const std::vector<std::int64_t>& ids) {
  if (ids.empty()) return Thumbnails{};
  // At most most_in_batch ids are handled per call, and just the first on the single route. The
  // caller must go by the ids in the result and ask again for the rest.
  std::size_t n = std::min(ids.size(), most_in_batch);
  bool batch = true;
  if (batch_refused_at_) {
    auto count = wire_->try_handshakes();
    // Once refused, the batch method is tried again only after a new handshake, when a different
    // plug-in may be answering. With a refusal at count 3, a count of 3 stays with single photos
    // and 4 tries the batch; an unknown count stays with single photos.
    batch = count && *count != *batch_refused_at_;
  }
  if (!batch) return single(ids.front());

  auto requested_at = std::chrono::system_clock::now();
  std::vector<std::int64_t> sent(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(n));
  // The wait grows by one second per photo: 4 photos get 24 s.
  auto r = wire_->call("photo.thumbnails", thumbnails_params(sent), std::chrono::seconds(20 + n));
  if (!r) {
    LinkError e = LinkError::from_bridge(r.error());
    if (e.kind != LinkError::Kind::UnknownMethod) return std::unexpected(e);
    // If the count cannot be read here the mark stays empty, and the next call tries the batch
    // again. This call still yields a result for the first photo through single().
    batch_refused_at_ = wire_->try_handshakes();
    return single(ids.front());
  }
  auto rendered = rendered_of(*r, requested_at);
  if (!rendered) return std::unexpected(rendered.error());
  Thumbnails out;
  out.rendered = std::move(*rendered);
  out.renders_outstanding = link_unsigned(link_key(*r, "rendersOutstanding"));
  return out;
}

// Answers, without sending a thumbnail request, whether thumbnails() would try a batch now. The
// rule repeats the one there, so the two must change together.
bool BridgeLink::renders_at_once() {
  if (!batch_refused_at_) return true;
  auto count = wire_->try_handshakes();
  return count && *count != *batch_refused_at_;
}

}  // namespace tandel_search::indexer::link
