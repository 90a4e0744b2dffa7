// The panic hook. Faults raised by the program itself (`panic`, an uncaught
// exception) are reported on the faulting thread. A fatal signal's handler may
// only make async-signal-safe calls, so it records the fault in a buffer set
// aside at install (signal, fault address, thread name, raw frame addresses),
// wakes the watcher thread started at install, and waits at most a few
// seconds for it to name the frames and queue the report.
#include "tandel_reports/panic.hpp"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <thread>
#include <vector>

#include <backtrace.h>
#include <fmt/format.h>

#include "tandel_reports/queue.hpp"
#include "tandel_reports/reporter.hpp"
#include "tandel_reports/time.hpp"

namespace tandel_reports::panic {

namespace {

// ---- Per-thread and process-wide state --------------------------------------

// initial-exec: plain loads and stores, safe inside a signal handler.
#define TANDEL_TLS thread_local __attribute__((tls_model("initial-exec")))
TANDEL_TLS bool IN_HOOK = false;
TANDEL_TLS std::uint32_t EXPECTED = 0;
// This thread's fault was already reported (or deliberately not); the abort
// that follows must only pass on.
TANDEL_TLS bool PASSED = false;
// The watcher cannot hand its own faults to itself.
TANDEL_TLS bool IS_WATCHER = false;

std::once_flag INSTALLED;
std::atomic<bool> ACTIVE{false};
std::terminate_handler PREVIOUS_TERMINATE = nullptr;
backtrace_state* STATE = nullptr;
char MAIN_NAME[16] = {};

constexpr std::array<int, 5> SIGNALS = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
std::array<struct sigaction, SIGNALS.size()> PREVIOUS_ACTIONS{};

// The hand-off from a signal handler to the watcher.
constexpr int MAX_FRAMES = 64;
struct SignalFault {
  int signal = 0;
  std::uintptr_t pc = 0;
  char thread[16] = {};
  void* frames[MAX_FRAMES] = {};
  int frame_count = 0;
};
SignalFault SLOT;
std::atomic_flag SLOT_TAKEN;
int WAKE[2] = {-1, -1};  // handler -> watcher
int DONE[2] = {-1, -1};  // watcher -> handler
std::atomic<bool> WATCHING{false};
constexpr int WATCHER_WAIT_MS = 5000;

alignas(16) char ALT_STACK[64 * 1024];

// ---- Frames --------------------------------------------------------------

struct Frame {
  std::string name;
  std::string file;
  int line = 0;
  bool own = false;  // in this program, not in a shared library
};

const void* OWN_BASE = nullptr;

std::string demangle(const char* name) {
  if (name == nullptr) return "<unknown>";
  int status = 0;
  char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  if (status != 0 || out == nullptr) return name;
  std::string s(out);
  std::free(out);
  return s;
}

void ignore_error(void*, const char*, int) {}

int add_frame(void* data, std::uintptr_t, const char* file, int line, const char* function) {
  auto* frames = static_cast<std::vector<Frame>*>(data);
  frames->push_back(Frame{function ? function : "", file ? file : "", line});
  return 0;
}

void add_symbol(void* data, std::uintptr_t, const char* symbol, std::uintptr_t, std::uintptr_t) {
  if (symbol != nullptr) *static_cast<std::string*>(data) = demangle(symbol);
}

// The frames of one code address (several when calls were inlined into it),
// innermost first. Debug data names inlined calls briefly; the function the
// code belongs to takes its full name from the symbol table.
void frames_of(std::uintptr_t pc, std::vector<Frame>& out) {
  const std::size_t before = out.size();
  std::string symbol;
  if (STATE != nullptr) {
    backtrace_pcinfo(STATE, pc, add_frame, ignore_error, &out);
    backtrace_syminfo(STATE, pc, add_symbol, ignore_error, &symbol);
  }
  if (out.size() == before) out.push_back(Frame{});
  if (!symbol.empty()) out.back().name = symbol;
  Dl_info info{};
  const bool own = ::dladdr(reinterpret_cast<void*>(pc), &info) != 0 && info.dli_fbase == OWN_BASE;
  for (std::size_t i = before; i < out.size(); ++i) {
    if (out[i].name.empty()) out[i].name = "<unknown>";
    out[i].own = own;
  }
}

// The current thread's stack, innermost first.
std::vector<Frame> capture() {
  void* raw[MAX_FRAMES];
  const int n = ::backtrace(raw, MAX_FRAMES);
  std::vector<Frame> frames;
  for (int i = 0; i < n; ++i) {
    // Return addresses point after the call; the call itself is one byte back.
    frames_of(reinterpret_cast<std::uintptr_t>(raw[i]) - 1, frames);
  }
  return frames;
}

// "   N: name" lines with "             at file:line" lines between.
std::string render(const std::vector<Frame>& frames) {
  std::string out;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    out += fmt::format("{:>4}: {}\n", i, frames[i].name);
    if (!frames[i].file.empty()) out += fmt::format("             at {}:{}\n", frames[i].file, frames[i].line);
  }
  return out;
}

// Where the fault was raised: the source of the first kept frame that has
// one, preferring the program's own code over libraries and system headers.
std::string location_in(const std::vector<Frame>& frames, std::string_view kept) {
  if (kept.empty()) return "unknown:0";
  const std::string first(kept.substr(0, kept.find('\n')));
  const auto from = std::find_if(frames.begin(), frames.end(), [&](const Frame& f) { return f.name == first; });
  const Frame* any = nullptr;
  for (auto it = from; it != frames.end(); ++it) {
    if (it->file.empty()) continue;
    if (it->own && !it->file.starts_with("/usr/")) return fmt::format("{}:{}", it->file, it->line);
    if (any == nullptr) any = &*it;
  }
  return any != nullptr ? fmt::format("{}:{}", any->file, any->line) : std::string("unknown:0");
}

// ---- Thread names ----------------------------------------------------------

// Async-signal-safe: the main thread is "main"; a thread that kept the name
// it inherited was never named.
void thread_name(char (&out)[16]) {
  if (::syscall(SYS_gettid) == ::getpid()) {
    std::memcpy(out, "main", 5);
    return;
  }
  char name[17] = {};
  ::prctl(PR_GET_NAME, name, 0, 0, 0);
  if (name[0] == 0 || std::strncmp(name, MAIN_NAME, sizeof MAIN_NAME) == 0) {
    std::memcpy(out, "unnamed", 8);
    return;
  }
  std::memcpy(out, name, 16);
  out[15] = 0;
}

// ---- Filing ----------------------------------------------------------------

// Steps after the message, location and stack are known: the rate limit, then
// the report.
void file(std::string_view message, const std::string& location, const char* thread, std::string backtrace) {
  reporter::Reporter* r = reporter::global();
  if (r == nullptr) return;
  const std::uint64_t now = time::now();
  const auto [admitted, count] = r->admit("panic", message, location, now);
  if (!admitted) return;
  reporter::Context context{{"location", location}, {"thread", thread}, {"backtrace", std::move(backtrace)}};
  r->write("panic", message, context, count, now);
}

// The hook for a fault raised on this thread. `location` is none when it must
// come from the stack.
void hook(std::optional<std::string_view> fault_message, std::optional<std::string> location) {
  if (!ACTIVE.load() || EXPECTED > 0 || IN_HOOK) return;
  IN_HOOK = true;
  if (reporter::global() != nullptr) {
    try {
      const std::string message = panic_message(fault_message);
      const auto frames = capture();
      std::string names = function_names(render(frames));
      if (!location) location = location_in(frames, names);
      char thread[16];
      thread_name(thread);
      file(message, *location, thread, std::move(names));
    } catch (...) {
      // A fault while reporting a fault costs only the report.
    }
  }
  IN_HOOK = false;
}

[[noreturn]] void on_terminate() {
  if (!PASSED) {
    std::optional<std::string> message;
    if (const auto current = std::current_exception()) {
      try {
        std::rethrow_exception(current);
      } catch (const std::exception& e) {
        message = e.what();
      } catch (...) {
      }
    }
    hook(message, std::nullopt);
  }
  PASSED = true;
  if (PREVIOUS_TERMINATE != nullptr) PREVIOUS_TERMINATE();
  std::abort();
}

// ---- Signals -------------------------------------------------------------

std::string_view signal_text(int sig) {
  switch (sig) {
    case SIGSEGV: return "fatal signal SIGSEGV: invalid memory access";
    case SIGBUS: return "fatal signal SIGBUS: bus error";
    case SIGFPE: return "fatal signal SIGFPE: arithmetic fault";
    case SIGILL: return "fatal signal SIGILL: illegal instruction";
    case SIGABRT: return "fatal signal SIGABRT: the process aborted";
    default: return "fatal signal";
  }
}

void pass_on(int sig, siginfo_t* info, void* context) {
  std::size_t i = 0;
  while (i < SIGNALS.size() && SIGNALS[i] != sig) ++i;
  const struct sigaction& previous = PREVIOUS_ACTIONS[i];
  if ((previous.sa_flags & SA_SIGINFO) != 0 && previous.sa_sigaction != nullptr) {
    previous.sa_sigaction(sig, info, context);
    return;
  }
  if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
    previous.sa_handler(sig);
    return;
  }
  // The default action: delivered again once this handler returns.
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void sleep_ms(long ms) {
  timespec t{0, ms * 1000000L};
  ::nanosleep(&t, nullptr);
}

void on_signal(int sig, siginfo_t* info, void* context) {
  const int saved_errno = errno;
  if (!PASSED && EXPECTED == 0 && !IN_HOOK && !IS_WATCHER && WATCHING.load() && reporter::global() != nullptr) {
    IN_HOOK = true;
    // Another thread's fault may be in the slot; wait for it within the watcher's time.
    int waited = 0;
    while (SLOT_TAKEN.test_and_set() && waited < WATCHER_WAIT_MS) {
      sleep_ms(10);
      waited += 10;
    }
    if (waited < WATCHER_WAIT_MS) {
      SLOT.signal = sig;
      SLOT.pc = 0;
#if defined(__x86_64__)
      if (context != nullptr) SLOT.pc = static_cast<std::uintptr_t>(static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
      if (context != nullptr) SLOT.pc = static_cast<std::uintptr_t>(static_cast<ucontext_t*>(context)->uc_mcontext.pc);
#endif
      thread_name(SLOT.thread);
      SLOT.frame_count = ::backtrace(SLOT.frames, MAX_FRAMES);  // warmed up at install
      char byte = 0;
      while (::read(DONE[0], &byte, 1) == 1) {
      }  // a late answer to an earlier fault
      if (::write(WAKE[1], "f", 1) == 1) {
        pollfd p{DONE[0], POLLIN, 0};
        int left = WATCHER_WAIT_MS;
        while (left > 0) {
          const int r = ::poll(&p, 1, 100);
          if (r > 0 && ::read(DONE[0], &byte, 1) == 1) break;
          left -= 100;
        }
      }
      SLOT_TAKEN.clear();
    }
    IN_HOOK = false;
  }
  PASSED = true;
  pass_on(sig, info, context);
  errno = saved_errno;
}

// Names the frames of a fault in the slot and files it.
void report_signal_fault() {
  const SignalFault& f = SLOT;
  std::vector<Frame> frames;
  // Frames from the faulting instruction on; the handler's own are dropped.
  int first = 0;
  for (int i = 0; i < f.frame_count; ++i)
    if (reinterpret_cast<std::uintptr_t>(f.frames[i]) == f.pc) first = i;
  for (int i = first; i < f.frame_count; ++i) {
    const auto pc = reinterpret_cast<std::uintptr_t>(f.frames[i]);
    frames_of(i == first && pc == f.pc ? pc : pc - 1, frames);
  }
  std::string names = function_names(render(frames));
  std::vector<Frame> at;
  if (f.pc != 0) frames_of(f.pc, at);
  std::string location;
  if (!at.empty() && at.front().own && !at.front().file.empty()) location = fmt::format("{}:{}", at.front().file, at.front().line);
  else location = location_in(frames, names);
  file(panic_message(signal_text(f.signal)), location, f.thread, std::move(names));
}

void watch() {
  ::pthread_setname_np(::pthread_self(), "tandel-panic");
  IS_WATCHER = true;
  char byte = 0;
  while (true) {
    const ssize_t n = ::read(WAKE[0], &byte, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n != 1) return;
    try {
      report_signal_fault();
    } catch (...) {
    }
    (void)!::write(DONE[1], "d", 1);
  }
}

bool start_watcher() {
  if (::pipe2(WAKE, O_CLOEXEC) != 0) return false;
  if (::pipe2(DONE, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  try {
    std::thread(watch).detach();
  } catch (...) {
    return false;
  }
  return true;
}

}  // namespace

// ---- Public ----------------------------------------------------------------

void install() {
  std::call_once(INSTALLED, [] {
    STATE = backtrace_create_state(nullptr, 1, ignore_error, nullptr);
    Dl_info self{};
    if (::dladdr(reinterpret_cast<void*>(&install), &self) != 0) OWN_BASE = self.dli_fbase;
    void* warm[4];
    (void)::backtrace(warm, 4);  // loads the unwinder now, not inside a handler
    ::prctl(PR_GET_NAME, MAIN_NAME, 0, 0, 0);
    PREVIOUS_TERMINATE = std::set_terminate(on_terminate);
    WATCHING.store(start_watcher());

    // A stack overflow on the main thread still reaches the handler.
    stack_t alt{};
    alt.ss_sp = ALT_STACK;
    alt.ss_size = sizeof ALT_STACK;
    stack_t old{};
    if (::sigaltstack(nullptr, &old) == 0 && (old.ss_flags & SS_DISABLE) != 0) ::sigaltstack(&alt, nullptr);

    struct sigaction action {};
    action.sa_sigaction = on_signal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < SIGNALS.size(); ++i) ::sigaction(SIGNALS[i], &action, &PREVIOUS_ACTIONS[i]);
    ACTIVE.store(true);
  });
}

[[noreturn]] void panic(std::string_view message, std::source_location where) {
  hook(message, fmt::format("{}:{}", where.file_name(), where.line()));
  char thread[16];
  thread_name(thread);
  std::fprintf(stderr, "thread '%s' panicked at %s:%u:\n%.*s\n", thread, where.file_name(),
               static_cast<unsigned>(where.line()), static_cast<int>(message.size()), message.data());
  if (EXPECTED > 0) throw Panicked(std::string(message));
  PASSED = true;
  std::abort();
}

Done::Done() {
  if (EXPECTED < UINT32_MAX) ++EXPECTED;
}
Done::~Done() {
  if (EXPECTED > 0) --EXPECTED;
}

Done expecting() { return Done(); }

std::string panic_message(std::optional<std::string_view> message) {
  std::string_view m = message.value_or("");
  m = m.substr(0, m.find('\n'));
  if (m.ends_with('\r')) m.remove_suffix(1);
  while (!m.empty() && (m.back() == ' ' || m.back() == '\t' || m.back() == '\r' || m.back() == '\v' ||
                        m.back() == '\f'))
    m.remove_suffix(1);
  static constexpr std::string_view err_phrase = "on an `Err` value";
  if (const auto at = m.find(err_phrase); at != std::string_view::npos) m = m.substr(0, at + err_phrase.size());
  std::string folded = queue::fold(m);
  if (std::all_of(folded.begin(), folded.end(), [](unsigned char c) { return std::isspace(c) != 0; }))
    return "a panic with no message";
  return folded;
}

namespace {

bool contains_any(std::string_view name, std::initializer_list<std::string_view> parts) {
  return std::any_of(parts.begin(), parts.end(), [&](std::string_view p) { return name.find(p) != std::string_view::npos; });
}

// The fault-raising entry points: where the code that faulted ends.
bool inner_marker(std::string_view n) {
  return contains_any(n, {"tandel_reports::panic::panic(", "std::terminate()", "__cxa_throw", "__cxa_rethrow"});
}
// The runtime's throwing, unwinding and terminating routines.
bool raising(std::string_view n) {
  return inner_marker(n) || contains_any(n, {"_Unwind_", "__cxa_"}) || n.starts_with("std::__throw_") ||
         n.starts_with("__cxxabiv1::") || n.starts_with("__gnu_cxx::__verbose_terminate_handler");
}
// Capture frames: the hook's own and the unwinder's.
bool capturing(std::string_view n) {
  return (n.starts_with("tandel_reports::panic") && !n.starts_with("tandel_reports::panic::tests")) ||
         n.starts_with("backtrace_") || n == "backtrace";
}
// Beyond these lie only the program's or thread's start-up frames.
bool outer_marker(std::string_view n) {
  return contains_any(n, {"__libc_start_call_main", "__libc_start_main", "execute_native_thread_routine"}) ||
         n == "start_thread";
}

bool hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace

std::string function_names(std::string_view text) {
  std::vector<std::string_view> names;
  while (!text.empty()) {
    const auto nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) line.remove_prefix(1);
    std::size_t d = 0;
    while (d < line.size() && line[d] >= '0' && line[d] <= '9') ++d;
    if (d == 0 || line.substr(d, 2) != ": ") continue;
    std::string_view name = line.substr(d + 2);
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front()))) name.remove_prefix(1);
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.remove_suffix(1);
    if (name.size() >= 19 && name.substr(name.size() - 19, 3) == "::h" &&
        std::all_of(name.end() - 16, name.end(), hex))
      name.remove_suffix(19);
    names.push_back(name);
  }

  std::size_t start = 0;
  const auto inner = std::find_if(names.begin(), names.end(), inner_marker);
  if (inner != names.end()) {
    start = static_cast<std::size_t>(inner - names.begin()) + 1;
    while (start < names.size() && raising(names[start])) ++start;
  } else {
    for (std::size_t i = std::min<std::size_t>(names.size(), 24); i-- > 0;) {
      if (capturing(names[i])) {
        start = i + 1;
        break;
      }
    }
  }
  std::size_t end = names.size();
  for (std::size_t i = start; i < names.size(); ++i) {
    if (outer_marker(names[i])) {
      end = std::max(i, start + 1);
      break;
    }
  }
  std::string out;
  for (std::size_t i = start; i < end; ++i) {
    if (i > start) out.push_back('\n');
    out += names[i];
  }
  return out;
}

}  // namespace tandel_reports::panic
