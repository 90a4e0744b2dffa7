// The Upload action: one request of prepared thumbnails from the front of the
// queue, and what each item's answer does to the photo, the refusal and the
// results schedule.
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <unordered_map>

#include "tandel_base/base64.hpp"
#include "tandel_protocol/client_info.hpp"
#include "tandel_search/indexer/indexer.hpp"
#include "tandel_search/store/descriptions.hpp"

namespace tandel_search::indexer {

namespace {

using namespace std::chrono_literals;
namespace idx = tandel_protocol::index;

// upload() takes thumbnails off pending, sends them as one request and hands the reply to
// apply_answers(), which turns each answer into a change in the store. While the request is out,
// the thumbnails live only in the local batch, so each failure path must either put them back or
// fail their photos in the store. batch_size also steers thumbnail(), which sizes its calls by the
// room left in pending; it shrinks when a request is too large and returns to 25 after a success.
constexpr std::size_t upload_full_batch = 25;

// Joins several lambdas into one callable, so that std::visit picks the overload by the type of
// the answer.
template <class... Fs>
struct upload_visitor : Fs... {
  using Fs::operator()...;
};
// Lets the template arguments be deduced from the lambdas, whose types cannot be written out.
template <class... Fs>
upload_visitor(Fs...) -> upload_visitor<Fs...>;

}  // namespace

void Indexer::upload(Instant now) {
  if (!run || !catalog) return;
  // A reconnection since the check after the last action may have put another
  // catalogue's renders in the queue, which Connect must see first.
  handshake_check();
  if (reconnect) return;

  // The front item goes whatever its size, so a large thumbnail is never stuck.
  std::vector<Pending> batch;
  std::uint64_t batch_bytes = 0;
  while (!pending.empty() && batch.size() < batch_size) {
    const std::uint64_t size = pending.front().thumb.jpeg.size();
    // Tested before the item is added: with a limit of 10 MB and thumbnails of 6, 3 and 2 MB, the
    // first two go and the third waits. These are raw JPEG bytes, not the longer base64 text.
    if (!batch.empty() && batch_bytes + size > queue_bytes_limit) break;
    batch_bytes += size;
    batch.push_back(std::move(pending.front()));
    pending.pop_front();
  }
  if (batch.empty()) return;

  idx::UploadRequest request;
  request.client = server->client();
  request.run_id = run->id;
  // Made anew for each request, so thumbnails that were put back go out under another id.
  request.call_id = tandel_protocol::new_call_id();
  std::uint64_t sent = 0;
  request.items.reserve(batch.size());
  for (const Pending& p : batch) {
    idx::UploadItem item;
    item.key = p.item_key;
    item.sha256 = p.thumb.sha256;
    item.jpeg = tandel_base::base64::encode(
        std::string_view(reinterpret_cast<const char*>(p.thumb.jpeg.data()), p.thumb.jpeg.size()));
    // Counts the base64 text, 4 characters for every 3 bytes, because that is what upload_time()
    // must pace.
    sent += item.jpeg.size();
    request.items.push_back(std::move(item));
  }

  // Walks the batch backwards while pushing to the front, so A, B, C stand again as A, B, C ahead
  // of the rest. The items are moved out and must not be read afterwards.
  const auto put_back = [&] {
    for (auto it = batch.rbegin(); it != batch.rend(); ++it) pending.push_front(std::move(*it));
  };

  auto answer = server->upload(std::move(request));
  if (!answer) {
    const server::ServerError& error = answer.error();
    using Kind = server::ServerError::Kind;
    // A request of one item cannot be split, so the photo itself is failed and its thumbnail is
    // not put back.
    if (error.kind == Kind::TooLarge && batch.size() == 1) {
      if (store::Index* index = open_index()) {
        (void)index->fail_photo(batch.front().item_key, "too_large", clock->unix());
      }
      counts_at.reset();
      note("a thumbnail was too large to upload: it waits a week");
    } else if (error.kind == Kind::TooLarge) {
      const std::size_t count = batch.size();
      put_back();
      // Halves what was really sent, which may be less than batch_size: 25 goes to 12, 6, 3 and 1.
      batch_size = std::max<std::size_t>(count / 2, 1);
      upload_due = now + 5s;
      note(fmt::format("an upload was too large: {} a request now", batch_size));
    } else if (error.kind == Kind::Refused) {
      // Every photo of a refused request is failed and none is put back, so the same batch is not
      // sent over and over.
      if (store::Index* index = open_index()) {
        const std::int64_t unix = clock->unix();
        for (const Pending& p : batch) (void)index->fail_photo(p.item_key, "upload_refused", unix);
      }
      server_failed(Action::Upload, error, now);
    } else {
      // The thumbnails are kept, so they can go again without another render.
      put_back();
      server_failed(Action::Upload, error, now);
    }
    return;
  }

  server_retry = 30s;
  ++stats.upload_calls;
  ++stats.server_calls;
  stats.bytes_sent += sent;
  // One success restores the full size even after several halvings; if that is too large again,
  // the halving starts over.
  batch_size = upload_full_batch;
  upload_due = now + pace().upload_time(sent);
  apply_answers(batch, *answer, now);
}

// The visit sorts keys into lists and fails single photos; the lists then go to the store in a few
// calls. The loop runs over the batch, not the reply, so an answer for a key that was not sent is
// ignored, and an item without an answer is unprepared to be tried again.
void Indexer::apply_answers(std::span<const Pending> batch, const idx::UploadResponse& answer, Instant now) {
  namespace ans = idx::answer;
  // Kept so that the end of the method can tell a new refusal from one that already stood.
  const std::optional<Refusal> refusal_before = refusal;

  // Keys and pointers refer into answer, which outlives the map.
  std::unordered_map<std::string_view, const idx::Answer*> by_key;
  for (const idx::ItemAnswer& item : answer.items) by_key[item.key] = &item.answer;  // a repeat: the later wins

  const std::int64_t unix = clock->unix();
  std::optional<Refusal> seen;
  std::string_view refusal_text;
  std::uint64_t refused = 0;
  std::vector<std::string> queued;
  std::vector<std::string> back_to_new;
  std::vector<idx::ResultItem> known;
  store::Index* index = open_index();

  for (const Pending& p : batch) {
    const auto found = by_key.find(p.item_key);
    if (found == by_key.end()) {
      back_to_new.push_back(p.item_key);
      continue;
    }
    std::visit(upload_visitor{
                   [&](const ans::Queued&) { queued.push_back(p.item_key); },
                   [&](const ans::Known& k) {
                     // Known without a description: nothing to store, so the photo is tried again.
                     if (k.result.is_null()) {
                       back_to_new.push_back(p.item_key);
                       return;
                     }
                     // Takes the form of a succeeded result, which is what store_known() is given.
                     idx::ResultItem item;
                     item.key = p.item_key;
                     item.cursor = "0";
                     item.state = idx::ResultState::from("succeeded");
                     item.describe_version = k.describe_version;
                     item.result = k.result;
                     known.push_back(std::move(item));
                   },
                   [&](const ans::FreeIndexUsed&) {
                     // Does not replace a reason already seen, while insufficient credits does, so
                     // with both in one reply the credits win in either order.
                     if (!seen) {
                       seen = no_free_refusal();
                       refusal_text = "free_index_used";
                     }
                     ++refused;
                     back_to_new.push_back(p.item_key);
                   },
                   [&](const ans::InsufficientCredits&) {
                     seen = Refusal::NoCredits;
                     refusal_text = "insufficient_credits";
                     ++refused;
                     back_to_new.push_back(p.item_key);
                   },
                   [&](const ans::RunPaused&) {
                     // A pause marks the run but leaves seen empty, so on its own it counts as
                     // refused without raising a refusal.
                     if (run) run->state = idx::RunState::from("paused");
                     ++refused;
                     back_to_new.push_back(p.item_key);
                   },
                   [&](const ans::TooLarge&) {
                     ++stats.failed_answers;
                     if (index) (void)index->fail_photo(p.item_key, "too_large", unix);
                   },
                   [&](const ans::Failed& f) {
                     ++stats.failed_answers;
                     if (index) (void)index->fail_photo(p.item_key, f.error, unix);
                   },
                   [&](const ans::Unknown&) { back_to_new.push_back(p.item_key); },
               },
               *found->second);
  }

  counts_at.reset();
  stats.queued_answers += queued.size();
  stats.known_answers += known.size();
  stats.refused_answers += refused;
  // Entered before the store is written, so the keys are held as in flight even if
  // mark_submitted() fails.
  in_flight.insert(queued.begin(), queued.end());

  if (index) {
    // Errors are gathered so that a failure with one list does not keep the others from being
    // stored.
    std::vector<StoreError> errors;
    if (auto r = index->mark_submitted(queued); !r) errors.push_back(r.error());
    if (auto r = index->unprepare(back_to_new); !r) errors.push_back(r.error());
    if (!known.empty()) {
      if (auto r = index->store_known(known, unix); !r) {
        errors.push_back(r.error());
      } else {
        stats.stored_descriptions += r->indexed;
      }
    }
    for (const StoreError& e : errors) store_failed(e, "upload");
  }

  // min can only bring the look for results forward, so a stream of uploads does not keep pushing
  // it back.
  if (!queued.empty()) results_due = std::min(results_due, now + timings.results_after_upload);

  if (seen) {
    // The count covers all refused items, paused ones included, under the one reason that was
    // kept.
    storm_count(refused, refusal_text, now);
    refuse(*seen);
  } else if (refused > 0) {
    storm_count(refused, "run_paused", now);
  }

  // Any state but Started replaces what the items set above; one that is not Paused either also
  // raises a refusal.
  if (answer.run_state.word != idx::RunState::Started) {
    if (run) run->state = answer.run_state;
    // The server stopped the run.
    if (answer.run_state.word != idx::RunState::Paused) refuse(no_free_refusal());
  }

  const bool free_refusal = refusal == Refusal::FreeIndexUsed || refusal == Refusal::OtherCatalog;
  if (free_refusal && refusal != refusal_before) {
    const Instant at = clock->now();
    // Only a changed refusal gets here, and the status is asked for at once unless status_asked_at
    // is less than 300 s old.
    if (!status_asked_at || at - *status_asked_at >= 300s) {
      status_asked_at = at;
      status_due = at;
    }
  }
}

}  // namespace tandel_search::indexer
