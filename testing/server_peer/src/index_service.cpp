// The stand-in's photo-index service. All state sits behind one mutex; the
// handlers run on the peer's listener threads.
#include "tandel_testing/index_service.hpp"

#include <array>
#include <charconv>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <fstream>
#include <set>
#include <vector>

#include <fmt/format.h>
#include <openssl/sha.h>

#include "tandel_base/base64.hpp"
#include "tandel_base/json.hpp"
#include "tandel_base/uuid.hpp"

namespace tandel_testing::server_peer {

namespace json = tandel_base::json;

namespace {

// Each catalogue holds one run at a time. A new run request overwrites the old run, so the
// counters start again at zero and uploads naming the old id find no run.
struct Run {
  std::string id;
  std::string state = "started";
  bool free = false;
  // `submitted` counts each item of an upload, also those refused as paused, too large or out of
  // credits, so it can exceed the sum of described, failed and deduplicated. `seen` is the number
  // the client gave when it started the run.
  std::uint64_t seen = 0, submitted = 0, described = 0, failed = 0, deduplicated = 0, cost = 0;
  std::optional<std::string> last_upload_at;
};

struct Result {
  std::string key;
  std::string cursor;
  std::string sha256;
  std::string version = "stand-in-1";
  std::string description;  // compact JSON
};

// One photo's description from catalog-gen's file.
struct FileDescription {
  std::string uuid;
  std::string version;
  std::string result;  // compact JSON
};

// Made the first time a route names the catalogue, and kept when its run is replaced: results and
// the acknowledged cursor carry over from run to run.
struct Catalog {
  std::optional<Run> run;
  bool paid_indexing = false;
  std::vector<Result> results;  // cursor order
  // Empty until the first ack; the empty text sorts before each cursor, so until then all results
  // count as waiting.
  std::string acked;            // cursor up to which results are stored
};

struct Account {
  std::int64_t balance = 0;
  std::map<std::string, Catalog, std::less<>> catalogs;
  // The catalogue the free index went to, and the photos (item keys) it took.
  std::optional<std::string> free_catalog;
  // A set, so that a photo sent twice takes one place; its size is the number of free photos used.
  std::set<std::string, std::less<>> free_keys;
};

// The route handlers share this object and hold `mutex` while they use its changing parts. The
// member functions do not lock, so call them with the mutex held.
struct Service {
  std::mutex mutex;
  IndexOptions options;
  std::map<std::string, Account, std::less<>> accounts;
  // Shared by all accounts: a photo described for one token is "known" to the next. Only the
  // presence of a digest is tested, not the value.
  std::map<std::string, bool, std::less<>> digests;  // described before
  // One sequence for all accounts and catalogues, so a catalogue's cursors rise but may have gaps.
  // Cursors are compared as text, which works because they are padded to eight digits: c00000009
  // sorts before c00000010.
  std::uint64_t next_cursor = 1;
  std::vector<FileDescription> file_descriptions;
  // Per catalogue id: item key → index into file_descriptions, made on first use.
  std::map<std::string, std::map<std::string, std::size_t, std::less<>>, std::less<>> keyed;

  // The description (version, JSON) an item gets.
  std::pair<std::string, std::string> description_of(std::string_view catalog_id, std::string_view key,
                                                      std::string_view sha) {
    // The file names photos by uuid while an upload carries a hashed key, which cannot be turned
    // back. So the first request for a catalogue hashes each uuid of the file with the catalogue
    // id and keeps the table. Of two lines with the same uuid the first counts. A key not in the
    // table gets the generated description below.
    if (!file_descriptions.empty()) {
      auto [it, fresh] = keyed.try_emplace(std::string(catalog_id));
      if (fresh)
        for (std::size_t i = 0; i < file_descriptions.size(); ++i)
          it->second.emplace(item_key(catalog_id, file_descriptions[i].uuid), i);
      if (auto found = it->second.find(key); found != it->second.end())
        return {file_descriptions[found->second].version, file_descriptions[found->second].result};
    }
    return {"stand-in-1", described(sha)};
  }

  // Whether the free index takes this photo of the catalogue: it is the free
  // index's catalogue, and the photo is counted already or fits the limit.
  bool free_covers(const Account& a, std::string_view catalog_id, std::string_view key) const {
    // An account without a free catalogue compares unequal here, so nothing is free. With a limit
    // of 3 and three keys counted, those three remain free when sent again, while a fourth key is
    // not.
    return a.free_catalog == catalog_id &&
           (a.free_keys.contains(key) || a.free_keys.size() < options.free_photo_limit);
  }

  // Finds the caller's account by bearer token, making it on first sight; requests without such a
  // header share the account of the empty token. The starting balance is given once, so later
  // charges last. The reference stays valid as other accounts are added, since map entries do not
  // move.
  Account& account(const Recorded& r) {
    std::string token;
    if (auto auth = r.header("authorization"); auth && auth->starts_with("Bearer ")) token = auth->substr(7);
    auto [it, fresh] = accounts.try_emplace(token);
    if (fresh) it->second.balance = options.balance_micro_credits;
    return it->second;
  }
};

// A fixed time in place of a clock, so the times in the answers do not change between test runs.
constexpr std::string_view now_text = "2026-01-01T00:00:00Z";

// Returns the first parameter of that exact name, as sent, without percent-decoding: from
// "?catalog=a&limit=5", "limit" gives "5". A missing parameter and an empty one both give an empty
// string, so callers cannot tell them apart.
std::string query_value(const Recorded& r, std::string_view name) {
  const auto q = r.target.find('?');
  if (q == std::string::npos) return {};
  std::string_view rest = std::string_view(r.target).substr(q + 1);
  while (!rest.empty()) {
    const auto amp = rest.find('&');
    const auto part = rest.substr(0, amp);
    const auto eq = part.find('=');
    if (eq != std::string_view::npos && part.substr(0, eq) == name) return std::string(part.substr(eq + 1));
    if (amp == std::string_view::npos) break;
    rest.remove_prefix(amp + 1);
  }
  return {};
}

// The answer shared by the status, run, pause and resume routes. It reads the account and
// catalogue in place, so the caller must hold the service mutex.
std::string status_json(const Service& s, const Account& a, std::string_view catalog_id, const Catalog& c) {
  std::string out;
  json::Writer w(out);
  w.begin_object().member("catalog_id", catalog_id).key("run");
  if (!c.run) w.null();
  else {
    const Run& r = *c.run;
    w.begin_object()
        .member("run_id", r.id)
        .member("state", r.state)
        .member("free", r.free)
        .member("photos_seen", r.seen)
        .member("photos_submitted", r.submitted)
        .member("photos_described", r.described)
        .member("photos_failed", r.failed)
        .member("photos_deduplicated", r.deduplicated)
        .member("list_cost_micros", r.cost)
        .member("started_at", now_text)
        .member("updated_at", now_text)
        .key("last_upload_at");
    if (r.last_upload_at) w.string(*r.last_upload_at);
    else w.null();
    // No route here finishes a run; its state only moves between "started" and "paused".
    w.key("finished_at").null().end_object();
  }
  // The free index as this catalogue sees it.
  const std::uint64_t limit = s.options.free_photo_limit;
  w.key("free_index").begin_object();
  // Once a catalogue has claimed the free index, the counted keys decide the state and the
  // configured word no longer matters. A full index is "used" for every catalogue: with a limit of
  // 3, two keys give "this_catalog" or "other_catalog", three give "used".
  if (a.free_catalog) {
    const std::uint64_t used = a.free_keys.size();
    w.member("state", used >= limit ? "used" : *a.free_catalog == catalog_id ? "this_catalog" : "other_catalog");
    w.member("photo_limit", limit).member("photos_used", used);
  } else if (s.options.free_index_state == "none") {
    w.member("state", "none").key("photo_limit").null().key("photos_used").null();
  } else {
    w.member("state", s.options.free_index_state).member("photo_limit", limit);
    w.member("photos_used", s.options.free_index_state == "used" ? limit : std::uint64_t{0});
  }
  w.end_object();
  // Counts results past the acknowledged cursor: with results 1, 2 and 3 and an ack of c00000002,
  // one is waiting.
  std::uint64_t waiting = 0;
  for (const auto& r : c.results)
    if (r.cursor > c.acked) ++waiting;
  w.member("paid_indexing", c.paid_indexing)
      .member("balance_micro_credits", a.balance)
      .member("queued", std::uint64_t{0})
      .member("waiting", waiting)
      .member("micro_credits_per_photo", s.options.micro_credits_per_photo)
      .member("estimated_micro_credits", static_cast<std::int64_t>(waiting) * s.options.micro_credits_per_photo)
      .member("entitled", s.options.entitled)
      .key("reason");
  if (s.options.entitled) w.null();
  else w.string("no_plan");
  w.member("reserve_micro_credits", s.options.reserve_micro_credits).end_object();
  return out;
}

Answer bad_request(std::string message) { return Answer::error(400, "invalid_request_error", std::move(message)); }

// A thumbnail decodes when its Base64 does and it is framed as a JPEG.
std::optional<std::string> jpeg_bytes(std::string_view base64) {
  // Checks the Base64 only. The framing is tested separately, so the upload route can report an
  // oversized image before it looks at the markers.
  auto bytes = tandel_base::base64::decode(base64);
  if (!bytes) return std::nullopt;
  return std::move(*bytes);
}
// Tests the opening and closing markers, not the image between them. The length test comes first
// because `substr` throws when its start lies past the end. The two markers may share a byte: FF
// D8 FF D9 passes.
bool looks_like_jpeg(std::string_view b) {
  return b.size() >= 4 && b.substr(0, 3) == "\xFF\xD8\xFF" && b.substr(b.size() - 2) == "\xFF\xD9";
}

// Reads one JSON object per line and skips lines that do not parse or lack "uuid" or "result". A
// file that cannot be opened gives an empty list, and every photo then gets a generated
// description.
std::vector<FileDescription> read_descriptions(const std::filesystem::path& path) {
  std::vector<FileDescription> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    auto v = json::parse(line);
    if (!v || !v->is_object() || !v->contains("uuid") || !v->contains("result")) continue;
    out.push_back(FileDescription{v->value("uuid", std::string()), v->value("describe_version", std::string("stand-in-1")),
                                  json::dump((*v)["result"])});
  }
  return out;
}

}  // namespace

// The lower-case hex SHA-256 of "catalog:uuid", 64 characters long. An upload meets its
// description from the file only if its key was built in this same way, and one uuid has different
// keys in different catalogues.
std::string item_key(std::string_view catalog_id, std::string_view uuid) {
  const std::string text = fmt::format("{}:{}", catalog_id, uuid);
  std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
  std::string out;
  for (unsigned char b : digest) out += fmt::format("{:02x}", b);
  return out;
}

// Each field that is missing or of another type leaves its option as it was, as does text that is
// not a JSON object. The program applies this before its own flags, so a flag wins over the
// account record.
IndexOptions with_account(IndexOptions options, std::string_view account_json) {
  auto v = json::parse(account_json);
  if (!v || !v->is_object()) return options;
  if (auto it = v->find("balance_micro_credits"); it != v->end() && it->is_number_integer())
    options.balance_micro_credits = it->get<std::int64_t>();
  // A price of zero or less is ignored, whereas the balance above may be zero or negative.
  if (auto it = v->find("index_micro_credits_per_photo"); it != v->end() && it->is_number_integer() &&
                                                           it->get<std::int64_t>() > 0)
    options.micro_credits_per_photo = it->get<std::int64_t>();
  if (auto it = v->find("photo_search"); it != v->end() && it->is_boolean()) options.entitled = it->get<bool>();
  return options;
}

// The same digest gives the same description, so tests can predict it. The first eight characters
// go into the caption, the subject name and the search terms.
std::string described(std::string_view sha256) {
  static constexpr std::array<std::string_view, 6> times{"dawn", "day", "golden hour", "dusk", "night", "unknown"};
  static constexpr std::array<std::string_view, 8> weathers{"clear", "partly cloudy", "overcast", "rain",
                                                            "snow",  "fog",           "storm",    "unknown"};
  const std::string_view tag = sha256.substr(0, std::min<std::size_t>(8, sha256.size()));
  // This is the character's code, not the hex value it spells. A digest starting with "a" gives
  // 97: 97 % 5 + 1 = 3 subjects, 97 % 3 = 1 person, 97 % 6 = 1 for "day" and 97 % 8 = 1 for
  // "partly cloudy".
  const unsigned byte = sha256.empty() ? 0u : static_cast<unsigned char>(sha256[0]);
  std::string out;
  json::Writer w(out);
  w.begin_object().member("caption", fmt::format("A photo {}", tag));
  w.key("subjects").begin_array().begin_object().member("name", fmt::format("subject {}", tag));
  w.key("attributes").begin_array().string("stand-in").end_array().member("count", byte % 5 + 1).end_object().end_array();
  w.key("scene").begin_array().string("outdoors").end_array();
  w.key("people").begin_object().member("count", byte % 3).key("described").begin_array().end_array().end_object();
  w.key("activities").begin_array().end_array();
  w.key("text").begin_array().end_array();
  w.key("style").begin_array().string("documentary").end_array();
  w.member("time_of_day", times[byte % times.size()]).member("weather", weathers[byte % weathers.size()]);
  w.key("terms").begin_array().string(tag).end_array().end_object();
  return out;
}

// Splits at the last "=", so the path itself may contain one. "/v1/me=503::5" gives path "/v1/me",
// status 503, the type "api_error" because that field is empty, and a Retry-After of 5. A line
// without "=" gives nothing.
std::optional<std::pair<std::string, Answer>> script_line(std::string_view line) {
  const auto eq = line.rfind('=');
  if (eq == std::string_view::npos) return std::nullopt;
  const std::string rest(line.substr(eq + 1));
  const auto c1 = rest.find(':');
  const auto c2 = c1 == std::string::npos ? std::string::npos : rest.find(':', c1 + 1);
  std::string type = c1 == std::string::npos ? "" : rest.substr(c1 + 1, c2 == std::string::npos ? std::string::npos : c2 - c1 - 1);
  if (type.empty()) type = "api_error";
  auto answer = Answer::error(std::atoi(rest.c_str()), type, "scripted");
  if (c2 != std::string::npos) answer.with("retry-after", rest.substr(c2 + 1));
  return std::pair{std::string(line.substr(0, eq)), std::move(answer)};
}

// The handlers each hold a share of the service, which keeps it alive after this function returns.
// The descriptions file is read once, here; later changes to it have no effect.
void add_index_service(ServerPeer& peer, IndexOptions options) {
  auto s = std::make_shared<Service>();
  s->options = std::move(options);
  if (s->options.descriptions) s->file_descriptions = read_descriptions(*s->options.descriptions);
  // Pause and resume paths name the run, so they are routed once the run exists.
  auto route_run = [&peer, s](const std::string& run_id, std::string catalog_id) {
    for (std::string_view action : {"pause", "resume"}) {
      const std::string next = action == "pause" ? "paused" : "started";
      peer.route("POST", fmt::format("/v1/index/runs/{}/{}", run_id, action), [s, catalog_id, next](const Recorded& r) {
        std::lock_guard lock(s->mutex);
        Account& a = s->account(r);
        Catalog& c = a.catalogs[catalog_id];
        // The catalogue is looked up under the caller's own token, so there may be no run in it;
        // the answer is then a status with a null run.
        if (c.run) c.run->state = next;
        return Answer::json(200, status_json(*s, a, catalog_id, c));
      });
    }
  };

  peer.route("GET", "/v1/index/status", [s](const Recorded& r) {
    std::lock_guard lock(s->mutex);
    const std::string catalog_id = query_value(r, "catalog");
    Account& a = s->account(r);
    return Answer::json(200, status_json(*s, a, catalog_id, a.catalogs[catalog_id]));
  });

  peer.route("POST", "/v1/index/runs", [s, route_run](const Recorded& r) {
    auto body = json::parse(r.body);
    if (!body || !body->is_object() || !body->contains("catalog_id")) return bad_request("not a run request");
    const std::string catalog_id = body->value("catalog_id", std::string());
    std::string id;
    std::string text;
    {
      // The lock covers the state only. The id and the answer text are copied out, so nothing
      // after this block needs a reference into the service.
      std::lock_guard lock(s->mutex);
      Account& a = s->account(r);
      Catalog& c = a.catalogs[catalog_id];
      c.paid_indexing = body->value("paid_indexing", false);
      // The account's first run claims the free index for its catalogue, and the claim never
      // moves. When the configured state is not "available" nothing is claimed, and each newly
      // described photo is charged.
      if (!a.free_catalog && s->options.free_index_state == "available") a.free_catalog = catalog_id;
      Run run;
      run.id = tandel_base::Uuid::v4().to_string();
      run.seen = body->value("photos_seen", std::uint64_t{0});
      // Tells how the run began and is not updated as the free places fill up. Whether a photo is
      // charged is decided for each item on upload.
      run.free = a.free_catalog == catalog_id && a.free_keys.size() < s->options.free_photo_limit;
      c.run = run;
      id = run.id;
      text = status_json(*s, a, catalog_id, c);
    }
    // Done before the answer goes out, so the pause and resume paths exist by the time the client
    // learns the run's id.
    route_run(id, catalog_id);
    return Answer::json(200, std::move(text));
  });

  peer.route("POST", "/v1/index/items", [s](const Recorded& r) {
    auto body = json::parse(r.body);
    if (!body || !body->is_object() || !(*body)["items"].is_array()) return bad_request("not an upload");
    const std::string run_id = body->value("run_id", std::string());
    std::lock_guard lock(s->mutex);
    Account& a = s->account(r);
    Catalog* catalog = nullptr;
    std::string catalog_id;
    // Searches the caller's catalogues only, so a run of another token is answered 404, like an id
    // that has been replaced.
    for (auto& [name, c] : a.catalogs)
      if (c.run && c.run->id == run_id) {
        catalog = &c;
        catalog_id = name;
      }
    if (catalog == nullptr) return Answer::error(404, "not_found_error", "no such run");
    Run& run = *catalog->run;
    run.last_upload_at = std::string(now_text);
    std::string out;
    json::Writer w(out);
    w.begin_object().key("items").begin_array();
    for (const auto& item : (*body)["items"]) {
      const std::string key = item.value("key", std::string());
      const std::string sha = item.value("sha256", std::string());
      const auto jpeg = jpeg_bytes(item.value("jpeg", std::string()));
      w.begin_object().member("key", key);
      ++run.submitted;
      // The order of these tests decides the status when several apply: paused, too large, known,
      // undecodable, short of credits, queued. A paused run therefore changes nothing for the item
      // beyond the submitted count.
      if (run.state == "paused") w.member("status", "run_paused");
      else if (jpeg && jpeg->size() > s->options.most_jpeg_bytes) w.member("status", "too_large");
      else if (s->digests.contains(sha)) {
        // A known photo costs no credits but still takes a free place if one is open. Its
        // description is returned in this answer and is not added to the results list.
        ++run.deduplicated;
        if (s->free_covers(a, catalog_id, key)) a.free_keys.insert(key);
        auto [version, description] = s->description_of(catalog_id, key, sha);
        w.member("status", "known").member("describe_version", version).key("result");
        w.value(*json::parse(description));
      } else if (!jpeg || !looks_like_jpeg(*jpeg)) {
        // The digest is not recorded, so a later upload under it is examined afresh.
        ++run.failed;
        w.member("status", "failed").member("error", "the JPEG does not decode");
      } else if (const bool free = s->free_covers(a, catalog_id, key);
                 !free && a.balance < s->options.micro_credits_per_photo + s->options.reserve_micro_credits) {
        // The balance must cover the price and still leave the reserve. With a price of 50 and a
        // reserve of 100, a balance of 149 is refused, while 150 is accepted and becomes 100.
        w.member("status", "insufficient_credits");
      } else {
        if (free) {
          a.free_keys.insert(key);
        } else {
          a.balance -= s->options.micro_credits_per_photo;
          run.cost += static_cast<std::uint64_t>(s->options.micro_credits_per_photo);
        }
        ++run.described;
        // Recorded at once, so the same photo twice in one upload is "queued" the first time and
        // "known" the second.
        s->digests[sha] = true;
        auto [version, description] = s->description_of(catalog_id, key, sha);
        // The result can be fetched as soon as the lock is released, although the item is answered
        // as "queued". Appending with a rising cursor keeps the list in the order the results
        // route relies on.
        catalog->results.push_back(
            Result{key, fmt::format("c{:08}", s->next_cursor++), sha, std::move(version), std::move(description)});
        w.member("status", "queued");
      }
      w.end_object();
    }
    w.end_array().member("run_state", run.state).end_object();
    return Answer::json(200, std::move(out));
  });

  peer.route("GET", "/v1/index/results", [s](const Recorded& r) {
    std::lock_guard lock(s->mutex);
    Account& a = s->account(r);
    Catalog& c = a.catalogs[query_value(r, "catalog")];
    std::string after = query_value(r, "after");
    // Without "after", reading goes on from the last ack. An explicit earlier cursor reads
    // acknowledged results again, since they are never removed.
    if (after.empty()) after = c.acked;
    std::uint32_t limit = s->options.default_limit;
    if (auto l = query_value(r, "limit"); !l.empty()) {
      if (std::from_chars(l.data(), l.data() + l.size(), limit).ec != std::errc{}) return bad_request("bad limit");
    }
    std::string out;
    json::Writer w(out);
    w.begin_object().key("items").begin_array();
    // An empty page hands back the position it was asked for, or c00000000, which sorts before the
    // first cursor, c00000001. The client can pass either back as "after".
    std::string cursor = after.empty() ? "c00000000" : after;
    std::uint32_t n = 0;
    bool more = false;
    for (const auto& res : c.results) {
      if (res.cursor <= after) continue;
      // Tested before a result is written, so `more` means that a further one exists: with a limit
      // of 2, two results give false and three give true.
      if (n == limit) {
        more = true;
        break;
      }
      w.begin_object().member("key", res.key).member("cursor", res.cursor).member("state", "succeeded");
      w.member("describe_version", res.version).key("result").value(*json::parse(res.description));
      w.key("error").null().end_object();
      cursor = res.cursor;
      ++n;
    }
    w.end_array().member("has_more", more).member("cursor", cursor).end_object();
    return Answer::json(200, std::move(out));
  });

  // Takes the same line as the program's `--script` flag, so a test can queue an answer while the
  // peer is running. It touches no service state and needs no lock.
  peer.route("POST", "/testing/script", [&peer](const Recorded& r) {
    auto line = script_line(r.body);
    if (!line) return bad_request("not a script line");
    peer.script(std::move(line->first), std::move(line->second));
    return Answer::json(200, "{}");
  });

  peer.route("POST", "/v1/index/ack", [s](const Recorded& r) {
    auto body = json::parse(r.body);
    if (!body || !body->is_object()) return bad_request("not an ack");
    const std::string catalog_id = body->value("catalog_id", std::string());
    const std::string cursor = body->value("cursor", std::string());
    std::lock_guard lock(s->mutex);
    Catalog& c = s->account(r).catalogs[catalog_id];
    // The cursor only moves forward: an ack of c00000002 after c00000005 changes nothing, and the
    // answer reports c00000005.
    if (cursor > c.acked) c.acked = cursor;
    std::string out;
    json::Writer(out).begin_object().member("cursor", c.acked).end_object();
    return Answer::json(200, std::move(out));
  });
}

}  // namespace tandel_testing::server_peer
