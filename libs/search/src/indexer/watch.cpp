// The actions that watch rather than index: the machine (battery, disk,
// Lightroom's memory), Lightroom's module and renders, the timed poll, and the
// look at a Lightroom that is busy on its own.
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <limits>

#include "tandel_search/indexer/indexer.hpp"

namespace tandel_search::indexer {

namespace {

using namespace std::chrono_literals;

// Below this much free space on the catalogue's volume indexing pauses.
constexpr std::uint64_t low_disk_bytes = 5'000'000'000;
constexpr Duration busy_first_wait = 120s;
constexpr Duration busy_longest_wait = 600s;

std::uint64_t whole_ms(Duration d) {
  return static_cast<std::uint64_t>(std::max<std::int64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(d).count(), 0));
}

}  // namespace

void Indexer::probe(Instant now) {
  probe_due = now + 60s;
  // An unknown power state counts as not on battery.
  on_battery = machine->on_battery().value_or(false);

  // Cleared first, so without a catalogue, a folder or a reading of the free space the disk does
  // not count as low. With 4.9 GB free it does; with exactly 5 GB it does not.
  disk_low = false;
  if (catalog) {
    if (const auto folder = catalog->info.folder()) {
      if (const auto free = machine->free_bytes(*folder)) disk_low = *free < low_disk_bytes;
    }
  }

  const machine::MemoryEvent event = memory_watch.observe(machine->lightroom_rss(), now);
  if (const auto* paused = std::get_if<machine::MemoryPaused>(&event)) {
    note(fmt::format("Lightroom's memory is {} MB, {} MB above its base: paused until it falls back",
                     paused->rss / 1'000'000, paused->growth / 1'000'000));
  } else if (std::holds_alternative<machine::MemoryResumed>(event)) {
    note("Lightroom's memory fell back (or Lightroom quit): going on");
  }
}

void Indexer::module(Instant now) {
  // Set before the call, so the due time moves on even when hello() fails.
  module_due = now + 60s;
  ++stats.bridge_calls;
  auto hello = link->hello();
  if (!hello) return bridge_failed(Action::Module, hello.error(), now);
  renders_outstanding = hello->renders_outstanding.value_or(0);
  // Compared before in_develop is replaced, so only a change is noted.
  if (hello->in_develop != in_develop) note(hello->in_develop ? "Lightroom is in Develop: Gentle" : "Lightroom left Develop");
  in_develop = hello->in_develop;
}

void Indexer::poll(Instant now) {
  poll_due = now + 2s;
  ++stats.bridge_calls;
  const Instant before = clock->now();
  auto current = link->current();
  // Only a poll that succeeds passes its time on to observe_poll(); a failed one goes to
  // bridge_failed() instead.
  const Duration took = clock->now() - before;
  if (!current) return bridge_failed(Action::Poll, current.error(), now);
  observe_poll(took, *current);
}

// Does nothing unless a busy wait is running. Slow looks stretch the wait from 120 s to 240, 480
// and then 600 s. It takes two quick looks in a row to end it, and a slow one in between starts
// that count over.
void Indexer::busy_look(Instant now) {
  if (!busy_wait) return;
  const auto p90 = backoff.p90();
  const std::uint64_t ms = p90 ? whole_ms(*p90) : 0;
  if (backoff.slow()) {
    quick_looks = 0;
    busy_wait = std::min<Duration>(*busy_wait * 2, busy_longest_wait);
  } else {
    // Read before the count goes up: the first quick look finds 0 and sets the wait back to 120 s,
    // the second finds 1 and ends it.
    const bool second = quick_looks >= 1;
    if (quick_looks < std::numeric_limits<std::uint32_t>::max()) ++quick_looks;
    busy_wait = busy_first_wait;
    if (second) {
      busy_wait.reset();
      note(fmt::format("Lightroom is quick again (p90 {} ms): indexing goes on", ms));
      return;
    }
  }
  busy_look_due = now + *busy_wait;
  note(fmt::format("Lightroom busy: the polls' p90 {} ms, looking again in {} s", ms,
                   std::chrono::duration_cast<std::chrono::seconds>(*busy_wait).count()));
}

}  // namespace tandel_search::indexer
