/*
 * Checks how panics, uncaught exceptions and fatal signals become queued reports, by letting a
 * forked child crash and inspecting what it leaves behind. Each process test passes a crashing
 * body to in_child, which installs the hook, optionally starts a reporter, runs the body, and then
 * collects the exit status, the standard error text and the pending reports in the parent. The
 * small non-inlined helpers exist to be found by name in backtraces, so their names, signatures
 * and line positions are part of the expectations. The last two tests call the text functions
 * directly, without a child.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tandel_base/json.hpp"
#include "tandel_reports/panic.hpp"
#include "tandel_reports/queue.hpp"
#include "tandel_reports/reporter.hpp"
#include "tandel_reports/time.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace fs = std::filesystem;
namespace panic = tandel_reports::panic;
namespace reporter = tandel_reports::reporter;
using tandel_reports::Report;
using tandel_reports::queue::Queue;
using tandel_testing::TempDir;

namespace {

// What the parent learns about a finished child. The status is the raw waitpid value, to be read
// with the WIF macros, and not an exit code.
struct Child {
  int status = 0;
  std::string err;  // what the child wrote on standard error
  std::vector<Report> reports;
};

// Runs `body` in a child process with the hook installed (and a reporter over
// the folder unless `with_reporter` is false), then reads what it queued.
Child in_child(const TempDir& tmp, const std::function<void()>& body, bool with_reporter = true) {
  const fs::path err_path = tmp / "stderr.txt";
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Standard error goes to a file, so the text outlives a crash and the parent need not drain a
    // pipe while it waits.
    const int fd = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, 2);
    ::setenv("HOME", tmp.path().c_str(), 1);
    ::unsetenv("ZIV_TANDEL_REPORTS");
    // The hook goes in before the reporter, so with_reporter = false leaves exactly the state
    // between the two calls.
    panic::install();
    if (with_reporter) reporter::init(std::make_unique<reporter::Reporter>(tmp.path(), "window", "1.11.3", "prod"));
    body();
    ::_exit(0);
  }
  // Waiting comes first: only after the child has ended are its error file and its queue complete.
  Child c;
  ::waitpid(pid, &c.status, 0);
  c.err = tandel_testing::read_file(err_path);
  c.reports = Queue::in_support(tmp.path()).pending(tandel_reports::time::now());
  return c;
}

std::string ctx(const Report& r, const std::string& key) {
  const auto it = r.context.find(key);
  return it != r.context.end() && it->second.is_string() ? it->second.get<std::string>() : std::string("<none>");
}

// Accepts death by a signal as well as a non-zero exit code; only a normal exit with 0 counts as
// survival.
bool died(int status) { return WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0); }

// Must name the line of the panic call inside check_items, two lines further down. Any line added
// or removed between them has to be matched in the offset.
constexpr int panic_line = __LINE__ + 2;
// Kept out of line so that it has its own frame in the backtrace. The text has two numbers and a
// second line, to show that the report folds the numbers and keeps only the first line.
__attribute__((noinline)) void check_items(int index) {
  if (index > 3) panic::panic("index " + std::to_string(index) + " out of range for 3 items\nsecond line");
}

__attribute__((noinline)) void open_sidecar() { throw std::runtime_error("could not open 'IMG_0042.xmp'\nmore"); }

// Writing through a volatile pointer keeps the store from being optimised away, so a bad address
// really faults here.
__attribute__((noinline)) void read_through(volatile int* p) { *p = 1; }

// The empty asm keeps the call from becoming a tail jump (clang makes one at
// -O1), which would drop this frame from the backtrace the test looks for.
__attribute__((noinline)) void raise_signal(int sig) {
  ::raise(sig);
  asm volatile("" ::: "memory");
}

// The lambda captures by reference, which is sound because join returns before the arguments go
// out of scope. The name is set inside the new thread before f runs, so a crash in f already sees
// it.
void named_thread(const char* name, std::function<void()> f) {
  std::thread t([&] {
    if (name != nullptr) ::pthread_setname_np(::pthread_self(), name);
    f();
  });
  t.join();
}

}  // namespace

TEST(PanicHook, ExplicitPanicIsReportedThenEndsTheProcess) {
  TempDir tmp;
  const Child c = in_child(tmp, [] { check_items(10); });
  EXPECT_TRUE(WIFSIGNALED(c.status) && WTERMSIG(c.status) == SIGABRT) << c.status;
  EXPECT_NE(c.err.find("thread 'main' panicked at"), std::string::npos) << c.err;
  ASSERT_EQ(c.reports.size(), 1u) << c.err;
  const Report& r = c.reports[0];
  EXPECT_EQ(r.kind, "panic");
  // "index 10 out of range for 3 items" with each number folded to #, and without the second line.
  EXPECT_EQ(r.message, "index # out of range for # items");
  EXPECT_TRUE(ctx(r, "location").ends_with("panic_test.cpp:" + std::to_string(panic_line))) << ctx(r, "location");
  EXPECT_EQ(ctx(r, "thread"), "main");
  const std::string bt = ctx(r, "backtrace");
  // The first frame must be the function that panicked: the panic code above it and the C
  // runtime's start frames below it are trimmed.
  EXPECT_TRUE(bt.starts_with("(anonymous namespace)::check_items(int)")) << bt;
  EXPECT_EQ(bt.find("tandel_reports::panic"), std::string::npos) << bt;
  EXPECT_EQ(bt.find("__libc_start"), std::string::npos) << bt;
}

TEST(PanicHook, UncaughtExceptionOnAnUnnamedThread) {
  TempDir tmp;
  // An exception that leaves a thread's function calls std::terminate, so this covers the path
  // where nobody called panic.
  const Child c = in_child(tmp, [] { named_thread(nullptr, open_sidecar); });
  EXPECT_TRUE(WIFSIGNALED(c.status) && WTERMSIG(c.status) == SIGABRT) << c.status;
  // The standard library's own message must still appear, so the earlier terminate handler has to
  // run as well.
  EXPECT_NE(c.err.find("terminate called after throwing"), std::string::npos) << c.err;
  ASSERT_EQ(c.reports.size(), 1u) << c.err;
  const Report& r = c.reports[0];
  // The quoted file name is folded to an empty pair of double quotes and the line after it is
  // dropped.
  EXPECT_EQ(r.message, "could not open \"\"");
  EXPECT_EQ(ctx(r, "thread"), "unnamed");
  EXPECT_TRUE(ctx(r, "backtrace").starts_with("(anonymous namespace)::open_sidecar()")) << ctx(r, "backtrace");
  EXPECT_NE(ctx(r, "location").find("panic_test.cpp:"), std::string::npos) << ctx(r, "location");
}

TEST(PanicHook, FatalSignalsAreReportedFromTheWatcher) {
  struct Case {
    int signal;
    std::string message;
  };
  const Case cases[] = {
      {SIGSEGV, "fatal signal SIGSEGV: invalid memory access"},
      {SIGBUS, "fatal signal SIGBUS: bus error"},
      {SIGFPE, "fatal signal SIGFPE: arithmetic fault"},
      {SIGILL, "fatal signal SIGILL: illegal instruction"},
      {SIGABRT, "fatal signal SIGABRT: the process aborted"},
  };
  for (const auto& k : cases) {
    // A fresh folder for each signal, so that exactly one report is expected every time.
    TempDir tmp;
    const Child c = in_child(tmp, [&] {
      named_thread("agent", [&] {
        // Address 8 lies in the unmapped first page, so this is a genuine memory fault with
        // read_through as the faulting frame. The other signals are raised, which delivers them to
        // the calling thread, and so the report must name "agent".
        if (k.signal == SIGSEGV) read_through(reinterpret_cast<volatile int*>(std::uintptr_t{8}));
        else raise_signal(k.signal);
      });
    });
    EXPECT_TRUE(died(c.status)) << k.message;
    ASSERT_EQ(c.reports.size(), 1u) << k.message << "\n" << c.err;
    const Report& r = c.reports[0];
    EXPECT_EQ(r.message, k.message);
    EXPECT_EQ(ctx(r, "thread"), "agent");
    EXPECT_NE(ctx(r, "location").find("panic_test.cpp:"), std::string::npos) << ctx(r, "location");
    const std::string fn = k.signal == SIGSEGV ? "read_through" : "raise_signal";
    EXPECT_NE(ctx(r, "backtrace").find(fn), std::string::npos) << ctx(r, "backtrace");
    // The signal handler's own frame must not show up in the reported backtrace.
    EXPECT_EQ(ctx(r, "backtrace").find("on_signal"), std::string::npos) << ctx(r, "backtrace");
  }
}

TEST(PanicHook, ExpectingTurnsAPanicIntoAnErrorAndReportsNothing) {
  TempDir tmp;
  const Child c = in_child(tmp, [] {
    // Two nested scopes: closing the inner one must not end the outer, so the scopes have to be
    // counted and not kept as a single flag.
    const auto outer = panic::expecting();
    {
      const auto inner = panic::expecting();
    }
    // One scope is still open.
    const auto r = panic::catching([] { check_items(7); return 1; });
    // The caught error carries the full text, both lines and real numbers, unlike a report's
    // folded message. Distinct exit codes tell the parent which check failed.
    if (r || r.error() != "index 7 out of range for 3 items\nsecond line") ::_exit(3);
    const auto thrown = panic::catching([] { open_sidecar(); });
    if (thrown || !thrown.error().starts_with("could not open")) ::_exit(4);
  });
  EXPECT_TRUE(WIFEXITED(c.status) && WEXITSTATUS(c.status) == 0) << c.status << c.err;
  EXPECT_TRUE(c.reports.empty());
  EXPECT_NE(c.err.find("panicked at"), std::string::npos);  // the fault text still goes out

  TempDir after;
  const Child d = in_child(after, [] {
    { const auto scope = panic::expecting(); }
    // The scope above has already closed, so this panic must be reported and end the process like
    // any other.
    check_items(9);
  });
  ASSERT_EQ(d.reports.size(), 1u);
  EXPECT_EQ(d.reports[0].message, "index # out of range for # items");
}

TEST(PanicHook, BeforeTheReporterOnlyThePreviousHookRuns) {
  TempDir tmp;
  const Child c = in_child(tmp, [] { check_items(5); }, false);
  EXPECT_TRUE(WIFSIGNALED(c.status) && WTERMSIG(c.status) == SIGABRT);
  EXPECT_NE(c.err.find("index 5 out of range"), std::string::npos);
  // Without a reporter nothing may be queued, and not even the queue folder may appear.
  EXPECT_FALSE(fs::exists(tmp / "reports"));
}

TEST(PanicMessage, FirstLineTrimmedCutAndFolded) {
  // Only the first line counts, even when it is blank: "  \n text" gives the fallback and not
  // "text". For an unwrap message the error value after the colon is cut off, which keeps the path
  // in it out of the report.
  const std::pair<std::optional<std::string_view>, std::string> cases[] = {
      {"called `Result::unwrap()` on an `Err` value: Os { code: 2, path: \"/Users/x\" }",
       "called `Result::unwrap()` on an `Err` value"},
      {"index out of bounds: the len is 3 but the index is 10\nat line two", "index out of bounds: the len is # but the index is #"},
      {"first\r\nsecond", "first"},
      {"trailing  \t", "trailing"},
      {"", "a panic with no message"},
      {"  \n text", "a panic with no message"},
      {std::nullopt, "a panic with no message"},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(panic::panic_message(in), want) << in.value_or("<none>");
}

TEST(FunctionNames, KeepsTheFaultingCodeOnly) {
  // Exactly sixteen hex digits after ::h, the only length that is stripped as a hash suffix.
  const std::string hash16 = "::h0123456789abcdef";
  struct Case {
    std::string text, want;
  };
  // Lines that do not start with a frame number, such as "at photo.cpp:3", add no name. In the
  // first case frames 0 to 3 go, 4 and 5 stay, and the list ends before 6.
  const Case cases[] = {
      // Inner marker, runtime frames after it skipped, outer marker ends the list.
      {"   0: tandel_reports::panic::capture()\n"
       "             at src/panic.cpp:10\n"
       "   1: std::terminate()\n"
       "   2: __cxa_throw\n"
       "   3: std::__throw_out_of_range_fmt(char const*, ...)\n"
       "   4: photo::load(int)\n"
       "             at photo.cpp:3\n"
       "   5: main\n"
       "   6: __libc_start_call_main\n"
       "   7: _start\n",
       "photo::load(int)\nmain"},
      // No markers and no capture frames: every name.
      {"0: a()\n1: b()\nnot a frame\n2: c()", "a()\nb()\nc()"},
      // Capture frames without an inner marker are dropped.
      {"0: backtrace_full\n1: tandel_reports::panic::(anonymous namespace)::hook()\n2: user()\n", "user()"},
      // An inner marker on the last line keeps nothing.
      {"0: x()\n1: __cxa_throw\n", ""},
      // The outer marker right at the start still keeps one name.
      {"0: __cxa_throw\n1: start_thread\n2: clone3\n", "start_thread"},
      // Hash suffixes: 16 hex digits go; 15, or a non-hex digit, stay.
      {"0: a" + hash16 + "\n1: b::h0123456789abcde\n2: c::h0123456789abcdeg\n",
       "a\nb::h0123456789abcde\nc::h0123456789abcdeg"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(panic::function_names(c.text), c.want) << c.text;
}
