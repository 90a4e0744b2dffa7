// The Thumb action: renders of photos waiting in state New, turned into
// prepared thumbnails and queued for upload, while keeping Lightroom's own
// rendering load low (outstanding renders, fewer photos a call when renders
// are slow or time out, never the selected photo, paced calls).
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <unordered_set>

#include "tandel_search/indexer/indexer.hpp"

namespace tandel_search::indexer {

namespace {

using namespace std::chrono_literals;

// Each call of thumbnail() is one turn. It checks that fewer renders are outstanding than the cap
// allows, sizes a batch, takes due photos from the store, asks Lightroom through link, and turns
// each entry of the reply into a queued thumbnail or a recorded failure. The store is marked
// before a thumbnail joins pending, so the queue does not run ahead of it. renders_outstanding,
// render_wait and render_timeouts carry over, so a turn starts from what the last one learned.
constexpr Duration first_render_wait = 5s;
constexpr Duration longest_render_wait = 60s;
constexpr std::size_t render_times_kept = 8;
constexpr std::string_view photo_gone = "PHOTO_NOT_FOUND";

// Cut off at zero, because a negative count cast to unsigned would become a huge number of
// milliseconds.
std::uint64_t thumbs_ms(Duration d) {
  return static_cast<std::uint64_t>(
      std::max<std::int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count(), 0));
}

// Subtraction that stops at zero: thumbs_less(3, 5) is 0, where plain unsigned subtraction would
// wrap and lift the limits in thumbnail().
std::uint64_t thumbs_less(std::uint64_t a, std::uint64_t b) { return a > b ? a - b : 0; }

// Lowers only ASCII A to Z, so the result does not depend on the locale and the bytes of UTF-8
// text pass unchanged.
std::string thumbs_lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char ch) { return static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch); });
  return out;
}

// The least wait after k calls in a row with a timed-out render: 2, 4, 8, 16, 32 s, then a minute.
Duration thumbs_timeout_floor(std::uint32_t k) {
  if (k == 0) return Duration::zero();
  // 1 << 6 would already be 64 s, and a much larger k would shift past the width of the integer.
  if (k >= 6) return 60s;
  return std::chrono::seconds(std::int64_t{1} << k);
}

}  // namespace

// Counts the failure before touching the store, so the count rises even when nothing could be
// recorded. False means the index did not open or the write failed; thumbnail() then returns at
// once.
bool Indexer::prepare_failed(std::int64_t local_id, std::string_view text, std::int64_t unix) {
  ++stats.prepare_failures;
  store::Index* index = open_index();
  if (!index) return false;
  if (auto recorded = index->record_prepare_failure(local_id, text, unix); !recorded) {
    store_failed(recorded.error(), "prepare");
    return false;
  }
  return true;
}

void Indexer::thumbnail(Instant now) {
  const std::uint64_t most = pace().renders_at_once;
  // A link that cannot render several at once has a cap of 1, whatever the pace allows. The cap is
  // worked out again after hello(), since that call can change what the link reports.
  const auto render_cap = [&] { return link->renders_at_once() ? renders.at_once(most) : std::uint64_t{1}; };
  std::uint64_t cap = render_cap();

  // Lightroom still renders: wait for it, looking again at growing intervals.
  if (renders_outstanding >= cap) {
    bool answered = false;
    // The first turn at the cap only notes the time and waits. Later turns ask hello() for a fresh
    // count.
    if (renders_waiting_since) {
      ++stats.bridge_calls;
      auto hello = link->hello();
      if (!hello) return bridge_failed(Action::Thumb, hello.error(), now);
      // A reply without a count is read as none outstanding, so a missing number does not keep the
      // indexer waiting.
      renders_outstanding = hello->renders_outstanding.value_or(0);
      cap = render_cap();
      answered = renders_outstanding < cap;
    } else {
      renders_waiting_since = now;
      note(fmt::format("waiting for {} renders Lightroom is still making", renders_outstanding));
    }
    if (!answered) {
      // The wait is used before it is doubled: after a reset to 5 s the looks come after 5, 10,
      // 20, 40 and then 60 s.
      bridge_due = now + render_wait;
      render_wait = std::min<Duration>(render_wait * 2, longest_render_wait);
      return;
    }
  }
  if (renders_waiting_since) {
    renders_waiting_since.reset();
    note("renders answered: going on");
  }

  render_wait = first_render_wait;
  const std::int64_t unix = clock->unix();
  // The batch is the smallest of three rooms: what prepare_limit leaves, what pending lacks to a
  // full upload, and what the cap leaves. With no limit, a batch_size of 25, 20 pending, a cap of
  // 4 and 1 outstanding, n is min(5, 3) = 3.
  std::uint64_t n = std::numeric_limits<std::uint64_t>::max();
  if (prepare_limit) n = thumbs_less(*prepare_limit, stats.prepared_count);
  n = std::min(n, thumbs_less(batch_size, pending.size()));
  n = std::min(n, thumbs_less(cap, renders_outstanding));
  // At least one photo is asked for, so this method does not itself stop on a full queue or a
  // spent limit.
  n = std::max<std::uint64_t>(n, 1);

  store::Index* index = open_index();
  if (!index) return;
  // One more than n, because the selected photo may be among those returned and is skipped below.
  const auto ask = static_cast<std::uint32_t>(std::min<std::uint64_t>(n + 1, std::numeric_limits<std::uint32_t>::max()));
  auto due = index->next_to_prepare(unix, ask);
  if (!due) return store_failed(due.error(), "prepare");
  std::vector<store::ToPrepare> taken;
  for (store::ToPrepare& photo : *due) {
    // Skipping changes nothing in the store, so the photo can be taken on a later turn, once the
    // selection has moved.
    if (selected_photo && photo.local_id == *selected_photo) continue;
    if (taken.size() < n) taken.push_back(std::move(photo));
  }
  if (taken.empty()) {
    // Also reached when the selected photo is the only one due, hence another look in a minute.
    nothing_to_prepare = true;
    thumb_due = now + 60s;
    return;
  }

  nothing_to_prepare = false;
  ++stats.bridge_calls;
  // Read before the call, because thumbnails() can change what the link reports; fell_back
  // compares the two.
  const bool multi = link->renders_at_once() && taken.size() >= 2;
  std::vector<std::int64_t> ids;
  for (const store::ToPrepare& photo : taken) ids.push_back(photo.local_id);
  const Instant before = clock->now();
  auto answer = link->thumbnails(ids);
  // now was taken before the call, so elapsed is added to it wherever the next turn is scheduled
  // from here on.
  const Duration elapsed = clock->now() - before;
  stats.slowest_render_ms = std::max(stats.slowest_render_ms, thumbs_ms(elapsed));
  // Lightroom may have reconnected inside the call with another catalogue
  // open: its renders, and its word on these ids, are not this catalogue's.
  // The photos stay New and are rendered again once Connect has looked.
  const bool elsewhere = !answered_where_connected();
  const auto keep_nothing = [&] {
    bridge_due = now + elapsed + thumb_pace();
    answered_elsewhere(Action::Thumb);
  };

  if (!answer) {
    const link::LinkError& error = answer.error();
    const auto one_at_a_time = [&](std::string_view why) {
      if (renders.one_at_a_time(most).first) note(fmt::format("renders at once: 1 ({})", why));
    };
    switch (error.kind) {
      case link::LinkError::Kind::Busy:
      case link::LinkError::Kind::Unreachable:
      case link::LinkError::Kind::UnknownMethod:
        return bridge_failed(Action::Thumb, error, now);
      case link::LinkError::Kind::Timeout:
        // Silence on another connection says nothing of these photos.
        if (elsewhere) return bridge_failed(Action::Thumb, error, now);
        // Only a photo that was alone in the call can be blamed for the silence. After a call with
        // several, renders drop to one at a time, so that later calls can single out the photo.
        if (taken.size() == 1) {
          if (!prepare_failed(taken.front().local_id, "reply_timeout", unix)) return;
        } else {
          one_at_a_time("no reply in time");
        }
        return bridge_failed(Action::Thumb, error, now);
      case link::LinkError::Kind::Plugin:
      case link::LinkError::Kind::BadReply:
        if (elsewhere) return keep_nothing();
        if (taken.size() == 1) {
          if (!prepare_failed(taken.front().local_id, thumbs_lower(error.display()), unix)) return;
        } else {
          one_at_a_time(fmt::format("the call failed: {}", error.display()));
        }
        // The bridge did answer here, unlike after a timeout, so it is not reported as failed and
        // only the usual pace applies.
        bridge_due = now + elapsed + thumb_pace();
        return;
    }
    return;
  }
  if (elsewhere) return keep_nothing();

  renders_outstanding = answer->renders_outstanding.value_or(0);
  // When the link drops to single renders during the call, photos without an entry are not charged
  // with not_answered below.
  const bool fell_back = multi && !link->renders_at_once();
  std::optional<Duration> slowest;
  bool timed_out = false;
  std::unordered_set<std::int64_t> answered;
  for (link::Rendered& entry : answer->rendered) {
    const auto photo = std::find_if(taken.begin(), taken.end(),
                                    [&entry](const store::ToPrepare& p) { return p.local_id == entry.photo_id; });
    // Entries for photos not asked for, and repeats, are not ours to count.
    if (photo == taken.end() || !answered.insert(entry.photo_id).second) continue;
    // An entry without its own time is given that of the whole call.
    const Duration took = entry.elapsed.value_or(elapsed);
    slowest = slowest ? std::max(*slowest, took) : took;
    if (render_times.size() >= render_times_kept) render_times.pop_front();
    render_times.push_back(took);
    timed_out = timed_out || entry.timed_out;

    std::string failure;
    if (entry.outcome) {
      auto prepared = thumb::prepare(*entry.outcome);
      if (prepared) {
        index = open_index();
        if (!index) return;
        auto marked = index->mark_prepared(photo->local_id, prepared->sha256);
        if (!marked) return store_failed(marked.error(), "prepare");
        // Only a photo the store says it marked is counted and queued; otherwise the thumbnail is
        // dropped.
        if (*marked) {
          ++stats.prepared_count;
          pending.push_back(Pending{photo->item_key, std::move(*prepared), now});
        }
        continue;
      }
      failure = std::string(prepared.error().code);
    } else {
      const link::LinkError& error = entry.outcome.error();
      if (error.kind == link::LinkError::Kind::Plugin && error.text == photo_gone) {
        // Brings the check forward to 30 s from now at the latest; min keeps one that is due
        // sooner.
        check_due = std::min(check_due, now + 30s);
      }
      // Plugin codes are recorded in lower case, so PHOTO_NOT_FOUND becomes photo_not_found.
      failure = error.kind == link::LinkError::Kind::Plugin ? thumbs_lower(error.text) : error.display();
    }
    if (!prepare_failed(photo->local_id, failure, unix)) return;
  }
  if (!fell_back) {
    for (const store::ToPrepare& photo : taken) {
      if (!answered.contains(photo.local_id) && !prepare_failed(photo.local_id, "not_answered", unix)) return;
    }
  }

  // The slowest entry decides, so one slow render among quick ones counts.
  if (slowest && link->renders_at_once()) {
    const auto [changed, value] = renders.observe(*slowest, most);
    if (changed) {
      note(fmt::format("renders at once: {} of {} (the slowest took {} ms)", value, most, thumbs_ms(*slowest)));
    }
  }
  // One timed-out entry makes the whole call count as timed out; a reply without any starts the
  // row over.
  if (!timed_out) {
    render_timeouts = 0;
  } else if (render_timeouts < std::numeric_limits<std::uint32_t>::max()) {
    ++render_timeouts;
  }
  // The longer wait holds: with a thumb_pace() of 3 s and a third timed-out call in a row, the
  // rest is 8 s.
  const Duration rest = std::max(thumb_pace(), thumbs_timeout_floor(render_timeouts));
  bridge_due = now + elapsed + rest;
}

}  // namespace tandel_search::indexer
