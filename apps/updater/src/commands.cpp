// One command of parvel-updater, from the parsed line to the exit status.
#include "parvel_updater/commands.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "parvel_updater/agent.hpp"
#include "parvel_updater/cli.hpp"
#include "parvel_updater/linux_tools.hpp"
#include "parvel_updater/log.hpp"
#include "parvel_updater/names.hpp"
#include "parvel_updater/run.hpp"
#include "parvel_updater/swap.hpp"
#include "tandel_reports/files.hpp"
#include "tandel_reports/time.hpp"

namespace parvel_updater::macos::commands {

namespace {

namespace fs = std::filesystem;
using cli::Command;
using tandel_update::status::Outcome;

// Turns a parsed command line into an exit status. main() refuses bad calls, then finds the home
// and hands it to one function for the command. Those that deal with the agent or with updates
// build a Machine and work through its host and tools. kick() and runs() meet through one file in
// the updater folder: kick() writes it, and a run already going can find it and check again. The
// status is 0 for success, 1 for a command that failed and 2 for a call that was refused.
void err_line(std::string_view text) { std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data()); }
void out_text(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

std::optional<Home> home() {
  auto found = Home::from_env();
  if (!found) {
    err_line(found.error());
    return std::nullopt;
  }
  return *found;
}

// Answers launchctl's three verbs from the agent host.
Output host_output(const std::expected<agent::HostOutput, std::string>& answer) {
  if (!answer) return Output::failed(answer.error(), 1);
  return Output{answer->out, answer->err, answer->success, answer->success ? 0 : 1};
}

// Joins the agent host to the tool table, so that launchctl and folder copies asked of tools reach
// the two handlers below. The launchctl handler holds this, so a Machine has to stay where it was
// built: a copy would go on calling the host of the first one. host is declared before tools, so
// it is built first and destroyed last.
struct Machine {
  agent::LinuxAgentHost host;
  LinuxTools tools;
  explicit Machine(const Home& home)
      : host(home.home / "Library/LaunchAgents"),
        tools(LinuxTools::Handlers{
            .launchctl = [this](std::span<const std::string> args, std::uint64_t) -> std::expected<Output, std::string> {
              // The count is tested before args[0] and args[1] are read, so a short call falls
              // through to the refusal with 64 instead of reading out of range.
              if (args.size() == 2 && args[0] == "print") return host_output(host.print(args[1]));
              if (args.size() == 2 && args[0] == "kickstart") return host_output(host.kickstart(args[1]));
              if (args.size() == 3 && args[0] == "bootstrap") return host_output(host.bootstrap(args[1], args[2]));
              return Output::failed("launchctl: not a verb of the agent host", 64);
            },
            .folder_copy = [](std::span<const std::string> args, std::uint64_t) -> std::expected<Output, std::string> {
              if (args.size() != 2) return Output::failed("ditto: a source and a destination", 64);
              if (auto copied = swap::ditto(args[0], args[1]); !copied) return Output::failed(copied.error(), 1);
              return Output::ok();
            },
        }) {}
};

int agent_install(const Home& home) {
  make_folders(home);
  const log::Log log{home.paths().log, true};
  Machine machine(home);
  auto r = agent::ensure_agent(agent::AgentFiles::in_home(home.home), ::getuid(), true, machine.host);
  const auto now = tandel_reports::time::now();
  if (!r) {
    log.line(now, fmt::format("agent install: {}", r.error()));
    return 1;
  }
  log.line(now, fmt::format("agent install: {}", r->value_or("in place and loaded already")));
  return 0;
}

// The file is written before launchctl is called, so a run already going can find it: runs() hands
// its path to KickCheck and compares its write time after the run. In the other order, a run could
// end between the two steps without seeing the kick.
int kick(const Home& home) {
  make_folders(home);
  const auto now = tandel_reports::time::now();
  if (auto w = swap::write_file_atomic(home.updater_dir() / "kick", fmt::format("{}\n", now), 0600); !w) {
    err_line(w.error());
    return 1;
  }
  Machine machine(home);
  const auto target = agent::target(::getuid());
  auto started = machine.tools.run(tool::launchctl, std::vector<std::string>{"kickstart", target}, tool_limit_s);
  if (!started) {
    err_line(started.error());
    return 1;
  }
  if (started->success) {
    out_text(fmt::format("kicked {}: it checks now (status.json and the log tell what it did)\n", target));
    return 0;
  }
  // A failed kickstart may just mean that the agent is running, so its state is asked for before
  // this counts as an error.
  auto printed = machine.tools.run(tool::launchctl, std::vector<std::string>{"print", target}, tool_limit_s);
  if (printed && printed->success) {
    std::string_view text = printed->std_out;
    while (!text.empty()) {
      const auto end = text.find('\n');
      // Without a further newline, end is npos and substr takes the whole rest, so an unfinished
      // last line is tested too. Trimming lets an indented "state = running" match; "state = not
      // running" does not, since the whole line has to be equal.
      std::string_view line = text.substr(0, end);
      while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) line.remove_prefix(1);
      while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.remove_suffix(1);
      if (line == "state = running") {
        out_text(fmt::format("{} is running already: it takes the kick (in its wait, or when its run ends)\n", target));
        return 0;
      }
      if (end == std::string_view::npos) break;
      text.remove_prefix(end + 1);
    }
  }
  std::fprintf(stderr, "%s",
               fmt::format("launchctl kickstart {}: {} (not loaded? agent install)\n", target,
                           tail(started->std_out + started->std_err, 2))
                   .c_str());
  return 1;
}

int show_status(const Home& home) {
  const auto path = home.paths().status;
  auto text = tandel_reports::files::read_whole(path);
  if (!text) {
    std::fprintf(stderr, "%s", fmt::format("no status at {}: {}\n", path.string(), text.error().text).c_str());
    return 1;
  }
  out_text(*text);
  return 0;
}

// Goes through run::run like a real run, but with the status, work and log paths moved into a new
// temporary folder. The folder is left in place, so the status.json named at the end can still be
// read.
int dry_run(const Home& home, const Command& command) {
  std::error_code ec;
  auto folder = new_dir(fs::temp_directory_path(ec), "parvel-updater-dry-run-");
  if (!folder) {
    err_line(folder.error());
    return 1;
  }
  Machine machine(home);
  MacOs mac(home, machine.tools);
  mac.dry_run = true;
  mac.set_paths({*folder / "status.json", *folder / "work", *folder / "updater.log"});
  // Gives the dry run the state a real run would start from. Where there is no status.json to
  // copy, the note is left out and the run goes on.
  if (fs::copy_file(home.paths().status, *folder / "status.json", ec))
    out_text(fmt::format("(status.json seeded from {})\n", home.paths().status.string()));
  const log::Log log{*folder / "updater.log", true};
  platform::Bucket bucket;
  auto report = run::run(mac, bucket,
                         {.now = tandel_reports::time::now(), .repair = command.repair, .dry_run = true}, log);
  if (report.decision) out_text(fmt::format("decision: {}\n", report.decision->debug()));
  out_text(fmt::format("status.json of this dry run: {}\n", (*folder / "status.json").string()));
  return report.outcome == Outcome::failed ? 1 : 0;
}

int runs(const Home& home, const Command& command) {
  make_folders(home);
  log::truncate_if_large(home.launchd_log(), 1048576);
  const auto paths = home.paths();
  const log::Log log{paths.log, command.kind == Command::Run && command.now};
  Machine machine(home);
  if (command.kind == Command::Run || command.kind == Command::Check) {
    auto r = agent::ensure_agent(agent::AgentFiles::in_home(home.home), ::getuid(), true, machine.host);
    if (!r) log.line(tandel_reports::time::now(), fmt::format("agent: {}", r.error()));
    else if (*r) log.line(tandel_reports::time::now(), fmt::format("agent: {}", **r));
  }
  platform::Bucket bucket;
  MacOs mac(home, machine.tools);
  cli::SystemClock clock;
  const auto kick_file = home.updater_dir() / "kick";
  cli::KickCheck kicked(kick_file, clock);
  const auto started = fs::file_time_type::clock::now();
  auto dispatched = cli::dispatch_kicked(mac, command, cli::Prepared{&bucket, std::nullopt}, log, clock, random(),
                                         [&] { return kicked(); });
  if (!dispatched) {
    err_line(dispatched.error());
    return 1;
  }
  if (!*dispatched) return 0;
  auto outcome = (*dispatched)->outcome;
  if (command.kind == Command::Run || command.kind == Command::Check) {
    std::error_code ec;
    const auto when = fs::last_write_time(kick_file, ec);
    // A missing file sets ec and brings no repeat. With started at 10:00:00, a kick written at
    // 10:00:05 brings one more run, while a file left from 09:59:00 brings none.
    if (!ec && when > started) {
      // Removed before the repeat, so that a kick arriving during it makes a new file and is not
      // deleted along with the old one. The repeat's outcome replaces that of the first run.
      fs::remove(kick_file, ec);
      log.line(clock.now(), "kicked during the run: checking again");
      outcome = run::run(mac, bucket, {.now = clock.now()}, log).outcome;
    }
  }
  return outcome == Outcome::failed ? 1 : 0;
}

}  // namespace

// Folders that exist already are no error, so this can be called at the start of every command
// that needs them. The work folder is also set back to 0700 when its mode differs, say 0755, which
// keeps other users out of it.
void make_folders(const Home& home) {
  std::error_code ec;
  fs::create_directories(home.support_dir(), ec);
  fs::create_directories(home.updater_dir(), ec);
  fs::create_directories(home.log_dir(), ec);
  const auto work = home.paths().work;
  fs::create_directories(work, ec);
  const auto perms = fs::status(work, ec).permissions() & fs::perms::all;
  if (!ec && perms != fs::perms::owner_all) fs::permissions(work, fs::perms::owner_all, ec);
}

int main(std::span<const std::string> args) {
  const auto command = cli::parse_args(args);
  if (!command) {
    err_line(cli::usage);
    return 2;
  }
  // Files made as root would belong to root, and the agent is set up for the uid of this process.
  // Printing the version touches neither, so it is let through.
  if (::geteuid() == 0 && command->kind != Command::PrintVersion) {
    err_line("parvel-updater runs as the user whose Parvel it updates, never as root (sudo -u <user> -H, or as that "
             "user)");
    return 2;
  }
  // These commands need no home, so they are settled before home() can fail.
  switch (command->kind) {
    case Command::PrintVersion: out_text(fmt::format("parvel-updater {}\n", run::updater_version)); return 0;
    case Command::TaskInstall:
    case Command::TaskRemove: err_line("task install|remove is Windows'; the Mac has agent install"); return 2;
    case Command::TestSign: err_line("test-sign is only in a test build (the test-source feature)"); return 2;
    default: break;
  }
  auto found = home();
  if (!found) return 1;
  switch (command->kind) {
    case Command::ShowStatus: return show_status(*found);
    case Command::AgentInstall: return agent_install(*found);
    case Command::Kick: return kick(*found);
    case Command::Run:
      if (command->dry_run) return dry_run(*found, *command);
      return runs(*found, *command);
    default: return runs(*found, *command);
  }
}

}  // namespace parvel_updater::macos::commands
