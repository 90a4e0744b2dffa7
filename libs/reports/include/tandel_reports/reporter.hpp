// The one way either program files an error report:
//
//   reporter::report("write_failed", "could not save the journal", {{"errno", 28}});
//
// The call scrubs, rate-limits and queues the report before it returns; nothing
// is sent from here. Before `init` it does nothing.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace tandel_reports::queue {
enum class AddOutcome;  // queue.hpp
}

namespace tandel_reports::reporter {

// A context value: a text or an integer (the only kinds a queued report keeps).
class ContextValue {
 public:
  ContextValue(std::string_view text) : v_(std::string(text)) {}
  ContextValue(const char* text) : v_(std::string(text)) {}
  ContextValue(std::string text) : v_(std::move(text)) {}
  template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
  ContextValue(T n) {
    if constexpr (std::is_signed_v<T>) v_ = static_cast<std::int64_t>(n);
    else v_ = static_cast<std::uint64_t>(n);
  }
  const std::variant<std::string, std::int64_t, std::uint64_t>& value() const { return v_; }

 private:
  std::variant<std::string, std::int64_t, std::uint64_t> v_;
};

using Context = std::vector<std::pair<std::string_view, ContextValue>>;

// A lock that can be tried without waiting from any thread, the holder included.
class TryLock {
 public:
  bool try_lock() { return !flag_.test_and_set(std::memory_order_acquire); }
  void lock();
  void unlock() { flag_.clear(std::memory_order_release); }

 private:
  std::atomic_flag flag_;
};

class Reporter {
 public:
  // Reads the operating system and the home folder once.
  Reporter(std::filesystem::path support, std::string_view source, std::string version, std::string_view env);
  Reporter(const Reporter&) = delete;
  Reporter& operator=(const Reporter&) = delete;

  std::optional<queue::AddOutcome> report_at(std::string_view kind, std::string_view message, Context context,
                                             std::uint64_t now);
  // The setting and the rate limit: whether to file, and how many occurrences
  // the filed report stands for.
  std::pair<bool, std::uint32_t> admit(std::string_view kind, std::string_view message,
                                       std::optional<std::string_view> location, std::uint64_t now);
  // Builds the report (ambient values, then the caller's) and queues it.
  std::optional<queue::AddOutcome> write(std::string_view kind, std::string_view message, const Context& context,
                                         std::uint32_t count, std::uint64_t now);

  const std::filesystem::path& support() const { return support_; }

 private:
  std::filesystem::path support_;
  std::string_view source_;
  std::string version_;
  std::string_view env_;
  std::string os_;
  std::string arch_;
  std::optional<std::string> home_;
  TryLock rate_lock_;
  // (kind, folded message, location) -> (first seen, suppressed repeats)
  std::map<std::tuple<std::string, std::string, std::string>, std::pair<std::uint64_t, std::uint32_t>> rate_;
};

inline constexpr std::uint64_t rate_window = 60;
inline constexpr std::size_t rate_keys = 256;

// Installs the process's reporter; false (and the given one dropped) when one is installed.
bool init(std::unique_ptr<Reporter> reporter);
Reporter* global();

// Files one report at the current time through the installed reporter.
std::optional<queue::AddOutcome> report(std::string_view kind, std::string_view message, Context context = {});

// Sets (or, without a value, removes) a value every later report carries.
// Keys outside the allowed context keys are ignored.
void ambient(std::string_view key, std::optional<std::string_view> value);

// A report filed at most once per process: set only when its report reached
// the queue, so a report held back is tried again at the next occasion.
class OnceFlag {
 public:
  bool is_set() const;
  void set();

 private:
  std::atomic<std::uint64_t> set_in_{0};  // the epoch it was set in, plus one; 0: never
};

// Files the report unless `flag` is set; sets it when the report was queued.
template <class File>
void report_once(OnceFlag& flag, File&& file) {
  if (flag.is_set()) return;
  if (file()) flag.set();
}

// The seam for tests: for the guard's life the process reports through a
// fresh reporter (fresh rate limits, no ambient values) and every OnceFlag
// reads as unset, as in a process of its own; the guard then puts back the
// reporter and ambient values it found, and the flags read unset again.
// Threads that report must end before the guard does.
class ScopedReporter {
 public:
  explicit ScopedReporter(std::unique_ptr<Reporter> reporter);
  // A reporter of the window, of this build's version, "prod", queueing under `support`.
  explicit ScopedReporter(const std::filesystem::path& support);
  ~ScopedReporter();
  ScopedReporter(const ScopedReporter&) = delete;
  ScopedReporter& operator=(const ScopedReporter&) = delete;

  Reporter& reporter() { return *reporter_; }

 private:
  std::unique_ptr<Reporter> reporter_;
  Reporter* previous_;
  std::map<std::string, std::string, std::less<>> ambient_;
};

}  // namespace tandel_reports::reporter
