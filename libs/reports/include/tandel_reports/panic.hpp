// The panic hook: every fault of the process (an uncaught exception on any
// thread, an explicit `panic`, a fatal signal) leaves one report of kind
// "panic" with its message, location, thread name and the function names of
// its stack; then the fault goes on as before (text on standard error, the
// process ends).
#pragma once

#include <cstdint>
#include <exception>
#include <expected>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace tandel_reports::panic {

// Installs the hook once per process (std::set_terminate, the fatal signals
// SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, and a watcher thread that files
// what a signal handler hands it). Later calls do nothing.
void install();

// A broken invariant: reports, writes the fault on standard error and ends the
// process, or, inside an `expecting` scope, throws `Panicked` without reporting.
[[noreturn]] void panic(std::string_view message, std::source_location where = std::source_location::current());

// What `panic` throws inside an `expecting` scope.
class Panicked : public std::exception {
 public:
  explicit Panicked(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// One open `expecting` scope; dropping it closes the scope. Must be dropped on
// the thread that made it.
class [[nodiscard]] Done {
 public:
  Done();
  ~Done();
  Done(const Done&) = delete;
  Done& operator=(const Done&) = delete;
};

// While a scope is open on this thread, its faults are not reported.
Done expecting();

// Runs `f` in an `expecting` scope: a panic or an exception from it becomes
// an error value holding its message.
template <class F>
auto catching(F&& f) -> std::expected<std::invoke_result_t<F>, std::string> {
  const Done scope = expecting();
  try {
    if constexpr (std::is_void_v<std::invoke_result_t<F>>) {
      std::forward<F>(f)();
      return {};
    } else {
      return std::forward<F>(f)();
    }
  } catch (const std::exception& e) {
    return std::unexpected(std::string(e.what()));
  } catch (...) {
    return std::unexpected(std::string("a panic with no message"));
  }
}

// The report message of a fault message: its first line, cut after
// "on an `Err` value", folded; "a panic with no message" when nothing is left.
std::string panic_message(std::optional<std::string_view> message);

// The function names of a backtrace text ("  N: name" lines, innermost
// first), without the hook's and the runtime's frames, one per line.
std::string function_names(std::string_view backtrace);

}  // namespace tandel_reports::panic
