// The reporter: admission (setting and rate limit), ambient values, queueing.
#include "tandel_reports/reporter.hpp"

#include <cstdio>
#include <limits>
#include <thread>

#include "tandel_base/json.hpp"
#include "tandel_base/product.hpp"
#include "tandel_reports/queue.hpp"
#include "tandel_reports/setting.hpp"
#include "tandel_reports/system.hpp"
#include "tandel_reports/time.hpp"

namespace tandel_reports::reporter {

namespace fs = std::filesystem;
namespace json = tandel_base::json;

namespace {

// Holds a plain pointer that owns nothing: init() gives its reporter up for good, while a
// ScopedReporter keeps ownership and puts the earlier pointer back.
std::atomic<Reporter*> GLOBAL{nullptr};
// Bumped by ScopedReporter: a OnceFlag set in an earlier epoch reads as unset.
std::atomic<std::uint64_t> ONCE_EPOCH{0};

// Values that are added to each report written while they are set. The lock guards the map.
struct Ambient {
  TryLock lock;
  std::map<std::string, std::string, std::less<>> values;
};
Ambient& AMBIENT() {
  static Ambient* ambient = new Ambient;  // lives to the end, also for faults at exit
  return *ambient;
}

json::Value to_json(const ContextValue& v) {
  return std::visit([](const auto& x) { return json::Value(x); }, v.value());
}

}  // namespace

void TryLock::lock() {
  while (!try_lock()) std::this_thread::yield();
}

Reporter::Reporter(fs::path support, std::string_view source, std::string version, std::string_view env)
    : support_(std::move(support)),
      source_(source),
      version_(std::move(version)),
      env_(env),
      os_(system::os()),
      arch_(system::arch()),
      home_(system::home()) {}

// Decides whether a report goes to the queue and with what count. The first of a kind, folded
// message and location passes with count 1, repeats inside the window are only counted, and the
// next one after the window carries that number along.
std::pair<bool, std::uint32_t> Reporter::admit(std::string_view kind, std::string_view message,
                                               std::optional<std::string_view> location, std::uint64_t now) {
  if (!setting::enabled(support_)) {
    // With the setting off, reports that are already queued are deleted too, at the next attempt
    // to report.
    const auto queue = queue::Queue::in_support(support_);
    std::error_code ec;
    if (fs::exists(queue.folder(), ec)) queue.clear();
    return {false, 0};
  }
  auto key = std::make_tuple(std::string(kind), queue::fold(message), std::string(location.value_or("")));
  // If another thread holds the lock, the report is let through uncounted instead of waiting. The
  // queue still merges repeats of the same day.
  if (!rate_lock_.try_lock()) return {true, 1};
  std::pair<bool, std::uint32_t> answer{true, 1};
  if (auto it = rate_.find(key); it != rate_.end()) {
    auto& [first, suppressed] = it->second;
    // The first test keeps the unsigned subtraction from wrapping when the clock has gone back;
    // such a report starts a new window.
    if (now >= first && now - first < rate_window) {
      if (suppressed < std::numeric_limits<std::uint32_t>::max()) ++suppressed;
      answer = {false, 0};
    } else {
      // Five suppressed repeats plus this one give a count of 6. It has to be worked out before
      // the next statement, since suppressed refers to the value that is reset there.
      answer = {true, suppressed == std::numeric_limits<std::uint32_t>::max() ? suppressed : suppressed + 1};
      it->second = {now, 0};
    }
  } else {
    // Bounds the memory used by starting over when the table is full. Counts of suppressed repeats
    // still held in it are lost.
    if (rate_.size() >= rate_keys) rate_.clear();
    rate_.emplace(std::move(key), std::pair<std::uint64_t, std::uint32_t>{now, 0});
  }
  rate_lock_.unlock();
  return answer;
}

std::optional<queue::AddOutcome> Reporter::write(std::string_view kind, std::string_view message,
                                                 const Context& context, std::uint32_t count, std::uint64_t now) {
  Report report;
  // Only tries the lock, because a fault may be reported by the very thread that holds it, and
  // waiting would then never end. On failure the report goes out without ambient values.
  if (auto& ambient = AMBIENT(); ambient.lock.try_lock()) {
    for (const auto& [k, v] : ambient.values) report.context.insert_or_assign(k, json::Value(v));
    ambient.lock.unlock();
  }
  // Comes after the ambient values, so the caller's value wins when both use the same key.
  for (const auto& [k, v] : context) report.context.insert_or_assign(std::string(k), to_json(v));
  report.id = tandel_base::Uuid::v4();
  report.source = source_;
  report.source_version = version_;
  report.kind = kind;
  report.message = message;
  report.occurred_at = time::rfc3339(now);
  report.count = count;
  report.os = os_;
  report.arch = arch_;
  report.env = env_;
  auto added = queue::Queue::in_support(support_).add(std::move(report), home_, now);
  if (!added) {
    std::fprintf(stderr, "tandel-reports: a %.*s report was not queued: %s\n", static_cast<int>(kind.size()),
                 kind.data(), added.error().display().c_str());
    return std::nullopt;
  }
  return *added;
}

// Returns nothing both when the report was held back and when it could not be queued; only the
// second case prints a message.
std::optional<queue::AddOutcome> Reporter::report_at(std::string_view kind, std::string_view message,
                                                     Context context, std::uint64_t now) {
  std::optional<std::string_view> location;
  if (kind == "panic") {
    for (const auto& [k, v] : context) {
      // The location separates panics with the same message from different places. One that is not
      // a string is passed over and the search goes on.
      if (k != "location") continue;
      if (const auto* text = std::get_if<std::string>(&v.value())) {
        location = *text;
        break;
      }
    }
  }
  const auto [admitted, count] = admit(kind, message, location, now);
  if (!admitted) return std::nullopt;
  return write(kind, message, context, count, now);
}

// Only the first call succeeds while a reporter is installed. On failure the pointer was not
// released, so the rejected reporter is destroyed on return.
bool init(std::unique_ptr<Reporter> reporter) {
  Reporter* expected = nullptr;
  if (!GLOBAL.compare_exchange_strong(expected, reporter.get())) return false;
  (void)reporter.release();  // installed for the life of the process
  return true;
}

Reporter* global() { return GLOBAL.load(std::memory_order_acquire); }

std::optional<queue::AddOutcome> report(std::string_view kind, std::string_view message, Context context) {
  Reporter* r = global();
  if (r == nullptr) return std::nullopt;
  return r->report_at(kind, message, std::move(context), time::now());
}

// Sets a value, or removes it when none is given. Keys the queue would drop are ignored at once.
// Unlike write(), this waits for the lock.
void ambient(std::string_view key, std::optional<std::string_view> value) {
  if (!queue::allowed_key(key)) return;
  auto& a = AMBIENT();
  a.lock.lock();
  if (value) a.values.insert_or_assign(std::string(key), std::string(*value));
  else if (auto it = a.values.find(key); it != a.values.end()) a.values.erase(it);
  a.lock.unlock();
}

// The stored number is the epoch plus one, so a stored 0 matches no epoch and reads as unset.
bool OnceFlag::is_set() const {
  return set_in_.load(std::memory_order_acquire) == ONCE_EPOCH.load(std::memory_order_acquire) + 1;
}

void OnceFlag::set() { set_in_.store(ONCE_EPOCH.load(std::memory_order_acquire) + 1, std::memory_order_release); }

// Installs a reporter for a scope, with empty ambient values, and remembers what was there.
// previous_ is initialised from reporter_, so reporter_ must be declared first in the class.
// Nested scopes must end in reverse order, or an older pointer is put back.
ScopedReporter::ScopedReporter(std::unique_ptr<Reporter> reporter)
    : reporter_(std::move(reporter)), previous_(GLOBAL.exchange(reporter_.get(), std::memory_order_acq_rel)) {
  auto& a = AMBIENT();
  a.lock.lock();
  ambient_ = std::exchange(a.values, {});
  a.lock.unlock();
  ONCE_EPOCH.fetch_add(1, std::memory_order_acq_rel);
}

ScopedReporter::ScopedReporter(const std::filesystem::path& support)
    : ScopedReporter(std::make_unique<Reporter>(support, "window", std::string(tandel_base::product::version), "prod")) {}

// The earlier pointer is restored in the body, before the members and with them the scope's own
// reporter are destroyed.
ScopedReporter::~ScopedReporter() {
  GLOBAL.store(previous_, std::memory_order_release);
  auto& a = AMBIENT();
  a.lock.lock();
  a.values = std::move(ambient_);
  a.lock.unlock();
  // Moves on again and not back, so flags set inside the scope do not read as set after it.
  ONCE_EPOCH.fetch_add(1, std::memory_order_acq_rel);
}

}  // namespace tandel_reports::reporter
