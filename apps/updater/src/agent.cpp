// The launch agent: its exact property list, ensure_agent, and the Linux host
// that plays launchd for one agent with a detached runner process.
#include "parvel_updater/agent.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <system_error>

#include <fmt/format.h>

#include "parvel_updater/swap.hpp"
#include "tandel_base/io_error.hpp"
#include "tandel_base/utf8.hpp"
#include "tandel_reports/files.hpp"
#include "text.hpp"

namespace parvel_updater::agent {

namespace {

// The last two lines that are not blank, trimmed, joined by " | ".
std::string tail2(std::string_view text) {
  // Blank lines are dropped before the counting, so "a\n\n b \nc\n" leaves a, b and c here and
  // comes out as "b | c".
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The test is <= so that an empty text or one ending in a newline gives one last empty piece,
  // which is dropped as blank; the break below then ends the loop.
  while (start <= text.size()) {
    const auto end = text.find('\n', start);
    auto line = trim(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (!line.empty()) lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  std::string out;
  // The size is compared first because it is unsigned: with one line, size minus 2 would wrap to a
  // huge index and the line would be lost.
  for (std::size_t i = lines.size() > 2 ? lines.size() - 2 : 0; i < lines.size(); ++i) {
    if (!out.empty()) out += " | ";
    out += lines[i];
  }
  return out;
}

// Undoes the five entities one kind after another over the whole text. "&amp;" has to come last:
// "&amp;lt;" must end as "&lt;", and undoing the ampersand first would turn it into "<".
std::string xml_unescape(std::string_view s) {
  std::string out(s);
  const std::pair<std::string_view, std::string_view> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [from, to] : entities) {
    std::string next;
    std::size_t at = 0;
    // The search goes on behind each hit in the old text while the result grows in `next`, so a
    // replacement is never searched again in the same pass.
    for (std::size_t hit; (hit = out.find(from, at)) != std::string::npos; at = hit + from.size()) {
      next.append(out, at, hit - at);
      next += to;
    }
    next.append(out, at);
    out = std::move(next);
  }
  return out;
}

// The element right after "<key>name</key>", from its opening tag on.
std::optional<std::string_view> after_key(std::string_view plist, std::string_view name) {
  // A plain text search that takes the first such key wherever it stands. The result is a view
  // into `plist`, which must outlive it.
  const auto key = fmt::format("<key>{}</key>", name);
  const auto at = plist.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  auto rest = plist.substr(at + key.size());
  while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front()))) rest.remove_prefix(1);
  return rest;
}

// Gives a value only when a string element follows the key directly; a missing key, another type
// or an unclosed element gives nothing. The 8 is the length of "<string>".
std::optional<std::string> string_after(std::string_view plist, std::string_view name) {
  auto rest = after_key(plist, name);
  if (!rest || !rest->starts_with("<string>")) return std::nullopt;
  rest->remove_prefix(8);
  const auto end = rest->find("</string>");
  if (end == std::string_view::npos) return std::nullopt;
  return xml_unescape(rest->substr(0, end));
}

// The start time makes a process id unique: the runner records its own beside its id, and
// live_state compares the two later. Gives nothing when the process is gone.
std::optional<std::uint64_t> start_time_of(pid_t pid) {
  auto stat = tandel_reports::files::read_whole(fmt::format("/proc/{}/stat", pid));
  if (!stat) return std::nullopt;
  // The second field is the command's name in parentheses, and that name may itself hold spaces or
  // a ')'. Counting therefore begins behind the last ')'.
  const auto close = stat->rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::string_view rest = std::string_view(*stat).substr(close + 1);
  // Fields from the third on; the start time is the 22nd.
  for (int field = 3; field < 22; ++field) {
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    // Each pass cuts one field off the front. The 19 passes drop fields 3 to 21, which leaves
    // field 22 in front.
    const auto space = rest.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(space);
  }
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  std::uint64_t value = 0;
  // The number ends at the first character that is no digit, so the fields behind it need no
  // cutting.
  auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  if (ec != std::errc()) return std::nullopt;
  return value;
}

// Writes the single line that live_state scans back, such as "4242 987654 waiting". A failed write
// is ignored here; bootstrap notices it, because no live state ever appears.
void write_state(const fs::path& file, pid_t pid, std::uint64_t start, bool running) {
  (void)tandel_reports::files::write_atomic(file, fmt::format("{} {} {}\n", pid, start, running ? "running" : "waiting"),
                                            0644);
}

// The runner: a process of its own session that plays launchd for one job.
[[noreturn]] void runner(const Job& job, const fs::path& state) {
  // Close-on-exec holds for this descriptor but not for the copies dup2 makes, so the job's
  // program still inherits streams 0 to 2.
  const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (null >= 0) ::dup2(null, STDIN_FILENO);
  // Appending keeps the output of earlier runs. When the log cannot be opened, both output streams
  // stay those of the process that loaded the agent.
  const int log = ::open(job.log.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (log >= 0) {
    ::dup2(log, STDOUT_FILENO);
    ::dup2(log, STDERR_FILENO);
  }
  // Nothing of the process that loaded the agent stays open here.
  ::close_range(3, ~0u, 0);
  const pid_t self = ::getpid();
  const std::uint64_t start = start_time_of(self).value_or(0);
  // The signals are blocked before the state file appears, because others may send them from then
  // on. Unblocked, a SIGUSR1 would end the runner; blocked, it stays pending until one of the
  // waits below takes it.
  sigset_t wanted;
  sigemptyset(&wanted);
  sigaddset(&wanted, SIGUSR1);
  sigaddset(&wanted, SIGTERM);
  sigaddset(&wanted, SIGCHLD);
  ::sigprocmask(SIG_BLOCK, &wanted, nullptr);
  // This is the sign bootstrap polls for: from here on the agent counts as loaded.
  write_state(state, self, start, false);

  // The pointers lead into job.arguments, which lives as long as the runner. The list is built
  // before any fork and must end with a null pointer for execv.
  std::vector<char*> argv;
  for (const auto& a : job.arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  // One run; false when the runner was told to stop meanwhile.
  auto run_once = [&]() -> bool {
    // Written before the fork, so that kickstart finds the job running and refuses for the whole
    // length of the run.
    write_state(state, self, start, true);
    const pid_t child = ::fork();
    // A signal mask survives execv, so the child lifts the block or its program would never notice
    // a SIGTERM. Its own process group lets the runner signal the program together with the
    // children that stay in the group. 127 is the exit status when execv fails.
    if (child == 0) {
      ::sigprocmask(SIG_UNBLOCK, &wanted, nullptr);
      ::setpgid(0, 0);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    bool stop = false;
    // A failed fork skips the loop and counts as a finished run, so the next try comes with the
    // next interval or kick.
    while (child > 0) {
      int status = 0;
      // The child is asked about before each wait. If it ends between this call and sigwaitinfo,
      // the blocked SIGCHLD is pending and the wait returns at once, so no exit is missed.
      const pid_t done = ::waitpid(child, &status, WNOHANG);
      if (done == child || (done < 0 && errno != EINTR)) break;
      siginfo_t info{};
      const int sig = ::sigwaitinfo(&wanted, &info);
      // A kickstart during a run is refused by the host; a stray one is dropped.
      if (sig == SIGTERM && !stop) {
        // The stop is passed on once and remembered, but the loop goes on until the child has
        // really ended; run_once then returns false and the runner leaves.
        stop = true;
        ::kill(-child, SIGTERM);
      }
    }
    write_state(state, self, start, false);
    return !stop;
  };

  bool go = job.run_at_load;
  for (;;) {
    if (go && !run_once()) break;
    go = false;
    // An interval that is not positive becomes 3600 s. A zero would time out at once and start the
    // job over and over.
    timespec wait{static_cast<time_t>(job.interval > 0 ? job.interval : 3600), 0};
    siginfo_t info{};
    // A timeout shows as -1 with EAGAIN and means a run is due; SIGUSR1 from kickstart asks for
    // one at once. A SIGCHLD left over from the last run starts nothing and only begins the wait
    // anew. The interval thus counts from the end of a run, not from its start.
    const int sig = ::sigtimedwait(&wanted, &info, &wait);
    if (sig == SIGTERM) break;
    if (sig == SIGUSR1 || (sig < 0 && errno == EAGAIN)) go = true;
  }
  // With the file gone, print and kickstart report the service as not found, and a new bootstrap
  // can load it.
  std::error_code ec;
  fs::remove(state, ec);
  ::_exit(0);
}

}  // namespace

// Works character by character in one pass, so the ampersand of an entity it has just written is
// not escaped again: "a<b&c" becomes "a&lt;b&amp;c". xml_unescape is the way back.
std::string xml_escape(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Only puts paths together and touches nothing on disk. The plist carries the label as its name,
// the same rule by which LinuxAgentHost::plist_for gets from a target to its file.
AgentFiles AgentFiles::in_home(const fs::path& home) {
  return {
      .plist = home / "Library/LaunchAgents" / fmt::format("{}.plist", label),
      .program = home / "Applications/Parvel.app/Contents/Helpers/parvel-updater",
      .log = home / "Library/Logs/Parvel/updater-launchd.log",
  };
}

// ensure_agent compares the file on disk with this text byte for byte, so a change of even one tab
// here makes it rewrite the plist of each home it is run for. The paths are made valid UTF-8 first
// and then escaped, since either step alone could leave text that is not XML.
std::string plist_text(const fs::path& program, const fs::path& log) {
  const auto program_text = xml_escape(tandel_base::utf8::sanitize(program.native()));
  const auto log_text = xml_escape(tandel_base::utf8::sanitize(log.native()));
  return fmt::format(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n"
      "<dict>\n"
      "\t<key>Label</key>\n"
      "\t<string>{0}</string>\n"
      "\t<key>ProgramArguments</key>\n"
      "\t<array>\n"
      "\t\t<string>{1}</string>\n"
      "\t\t<string>run</string>\n"
      "\t</array>\n"
      "\t<key>RunAtLoad</key>\n"
      "\t<true/>\n"
      "\t<key>StartInterval</key>\n"
      "\t<integer>3600</integer>\n"
      "\t<key>AssociatedBundleIdentifiers</key>\n"
      "\t<array>\n"
      "\t\t<string>com.olvank.lrctandel.app</string>\n"
      "\t</array>\n"
      "\t<key>ProcessType</key>\n"
      "\t<string>Background</string>\n"
      "\t<key>StandardOutPath</key>\n"
      "\t<string>{2}</string>\n"
      "\t<key>StandardErrorPath</key>\n"
      "\t<string>{2}</string>\n"
      "</dict>\n"
      "</plist>\n",
      label, program_text, log_text);
}

// For user 501 this is "gui/501", the form launchctl gives to a login session. target() adds the
// label, which names the one service in it.
std::string domain(uid_t uid) { return fmt::format("gui/{}", uid); }
std::string target(uid_t uid) { return fmt::format("{}/{}", domain(uid), label); }

// Searches for tags instead of parsing XML, which fits the lists plist_text writes. Without a
// ProgramArguments array holding at least one string there is nothing to start, so the result is
// empty.
std::optional<Job> read_job(std::string_view plist) {
  Job job;
  auto args = after_key(plist, "ProgramArguments");
  if (!args || !args->starts_with("<array>")) return std::nullopt;
  const auto end = args->find("</array>");
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view items = args->substr(7, end - 7);
  // Each pass takes one string and cuts the view behind it; 8 and 9 are the lengths of the opening
  // and closing tags. "<string>p</string><string>run</string>" gives p and run. A string left open
  // refuses the whole job.
  for (std::size_t at; (at = items.find("<string>")) != std::string_view::npos;) {
    items.remove_prefix(at + 8);
    const auto close = items.find("</string>");
    if (close == std::string_view::npos) return std::nullopt;
    job.arguments.push_back(xml_unescape(items.substr(0, close)));
    items.remove_prefix(close + 9);
  }
  if (job.arguments.empty()) return std::nullopt;
  // The interval is optional. When the key is missing or no number follows, job.interval keeps the
  // value it was created with, because from_chars writes only on success.
  if (auto interval = after_key(plist, "StartInterval"); interval && interval->starts_with("<integer>")) {
    auto digits = interval->substr(9);
    (void)std::from_chars(digits.data(), digits.data() + digits.size(), job.interval);
  }
  if (auto load = after_key(plist, "RunAtLoad")) job.run_at_load = load->starts_with("<true/>");
  // Only this one path is read, and the runner sends both output streams to it. A list without it
  // discards the output.
  job.log = string_after(plist, "StandardOutPath").value_or("/dev/null");
  return job;
}

// The state lies beside the plist, with ".plist" (6 characters) exchanged for ".state".
fs::path LinuxAgentHost::state_file(const fs::path& plist) {
  auto name = plist.filename().string();
  if (name.ends_with(".plist")) name.resize(name.size() - 6);
  return plist.parent_path() / (name + ".state");
}

// The one test of whether an agent is loaded; print, kickstart and bootstrap all go by it. A file
// left by a runner that was killed does not count, since no process with that id and start time
// exists.
std::optional<LinuxAgentHost::State> LinuxAgentHost::live_state(const fs::path& plist) {
  auto text = tandel_reports::files::read_whole(state_file(plist));
  if (!text) return std::nullopt;
  State state;
  long long pid = 0;
  unsigned long long start = 0;
  char word[16] = {};
  // The width of 15 leaves room for the closing NUL in `word`. All three fields must be there, so
  // an empty or cut file counts as not loaded.
  if (std::sscanf(text->c_str(), "%lld %llu %15s", &pid, &start, word) != 3 || pid <= 0) return std::nullopt;
  state.pid = static_cast<pid_t>(pid);
  state.start_time = start;
  state.running = std::string_view(word) == "running";
  // A reused process id is another process: the runner is gone.
  if (start_time_of(state.pid) != start) return std::nullopt;
  return state;
}

// Keeps what follows the last slash: "gui/501/name" leads to name.plist in the folder. A target
// without a slash is taken whole.
fs::path LinuxAgentHost::plist_for(std::string_view target) const {
  const auto slash = target.rfind('/');
  const auto name = slash == std::string_view::npos ? target : target.substr(slash + 1);
  return folder_ / fmt::format("{}.plist", name);
}

// An agent that is not loaded is an ordinary answer with success false, not an error. ensure_agent
// depends on the difference: it loads the agent after the first and gives up after the second.
std::expected<HostOutput, std::string> LinuxAgentHost::print(std::string_view target) {
  const auto state = live_state(plist_for(target));
  if (!state)
    return HostOutput{false, "", fmt::format("Bad request.\nCould not find service \"{}\".\n", label)};
  return HostOutput{true,
                    fmt::format("{} = {{\n\tstate = {}\n\tpid = {}\n}}\n", target,
                                state->running ? "running" : "not running", state->pid),
                    ""};
}

std::expected<HostOutput, std::string> LinuxAgentHost::kickstart(std::string_view target) {
  const auto state = live_state(plist_for(target));
  if (!state) return HostOutput{false, "", fmt::format("Could not find service \"{}\".\n", label)};
  // The runner would drop a SIGUSR1 that reaches it during a run, so the refusal is given here,
  // where the caller can still see it.
  if (state->running) return HostOutput{false, "", "Operation already in progress\n"};
  if (::kill(state->pid, SIGUSR1) != 0)
    return HostOutput{false, "", fmt::format("kill {}: {}\n", state->pid, tandel_base::IoError::last().text)};
  return HostOutput{true, "", ""};
}

// Starts a runner for the job in `plist` and returns once it has reported itself. Refusals come
// back as output with success false; only a failed fork is an error. The domain is not used.
std::expected<HostOutput, std::string> LinuxAgentHost::bootstrap(std::string_view, const fs::path& plist) {
  auto text = tandel_reports::files::read_whole(plist);
  if (!text) return HostOutput{false, "", fmt::format("Bootstrap failed: {}\n", text.error().text)};
  auto job = read_job(*text);
  if (!job) return HostOutput{false, "", "Bootstrap failed: 5: Input/output error (not a job's list)\n"};
  // A second runner would overwrite the state file of the first, which could then no longer be
  // found or kicked.
  if (live_state(plist)) return HostOutput{false, "", "Bootstrap failed: 5: Input/output error (loaded already)\n"};
  const auto state = state_file(plist);
  std::error_code ec;
  fs::remove(state, ec);
  // The runner creates the log file but not its folder, so the folder has to exist before the
  // fork.
  std::error_code dir_ec;
  fs::create_directories(job->log.parent_path(), dir_ec);

  // Two forks detach the runner: the first child opens a new session, forks the runner and exits.
  // The runner is then no child of the caller, which never has to reap it, and is not the
  // session's leader, so opening a terminal cannot give it a controlling one.
  const pid_t first = ::fork();
  if (first < 0) return std::unexpected(fmt::format("fork: {}", tandel_base::IoError::last().text));
  if (first == 0) {
    ::setsid();
    if (::fork() != 0) ::_exit(0);
    runner(*job, state);
  }
  // Reaps the first child, which exits right after its own fork, so this wait is short.
  int status = 0;
  while (::waitpid(first, &status, 0) < 0 && errno == EINTR) {
  }
  // Loaded once the runner has said so.
  for (int i = 0; i < 200 && !live_state(plist); ++i) ::usleep(10000);
  // The polling above lasts at most 200 times 10 ms, about 2 s, and ends as soon as the state is
  // live.
  if (!live_state(plist)) return HostOutput{false, "", "Bootstrap failed: the runner did not start\n"};
  return HostOutput{true, "", ""};
}

// Brings the plist and the loaded agent to the wanted state and can be called again at will. The
// text lists what was changed; an empty optional means nothing needed doing.
std::expected<std::optional<std::string>, std::string> ensure_agent(const AgentFiles& files, uid_t uid, bool load,
                                                                    AgentHost& host) {
  const std::string text = plist_text(files.program, files.log);
  std::vector<std::string> notes;
  bool wrote = false;
  auto current = tandel_reports::files::read_whole(files.plist);
  // A plist that cannot be read is treated like one with other content and is written anew.
  if (!current || *current != text) {
    if (auto written = swap::write_file_atomic(files.plist, text, 0644); !written)
      return std::unexpected(written.error());
    wrote = true;
    notes.push_back(fmt::format("{} {}", current ? "rewrote" : "wrote", files.plist.string()));
  }
  std::error_code ec;
  fs::create_directories(files.log.parent_path(), ec);

  auto joined = [&]() -> std::optional<std::string> {
    if (notes.empty()) return std::nullopt;
    std::string out;
    for (const auto& n : notes) out += (out.empty() ? "" : "; ") + n;
    return out;
  };
  // Without `load` the work ends with the files, and the host is not asked at all.
  if (!load) return joined();

  auto printed = host.print(target(uid));
  if (!printed) return std::unexpected(printed.error());
  if (printed->success) {
    // An agent already loaded is left alone even when its plist has just changed, so the note says
    // when the new one will count.
    if (wrote) notes.push_back(fmt::format("{} is loaded; the new plist takes effect at the next login", label));
    return joined();
  }
  if (!tandel_base::utf8::valid(files.plist.native()))
    return std::unexpected(fmt::format("not a UTF-8 path: {}", files.plist.string()));
  auto booted = host.bootstrap(domain(uid), files.plist);
  if (!booted) return std::unexpected(booted.error());
  // The host answered but refused. The last two lines of its output and error text go into the
  // message.
  if (!booted->success)
    return std::unexpected(fmt::format("launchctl bootstrap {} {}: {} (turned off in Login Items?)", domain(uid),
                                       files.plist.string(), tail2(booted->out + booted->err)));
  notes.push_back(fmt::format("loaded {} in {}", label, domain(uid)));
  return joined();
}

}  // namespace parvel_updater::agent
