// The per-user launch agent that runs the updater at login and every hour:
// its property list, and the host that loads and kicks it.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parvel_updater::agent {

namespace fs = std::filesystem;

inline constexpr std::string_view label = "com.olvank.lrctandel.updater";

// "&" first, then "<", ">" and the double quote; apostrophes stay.
std::string xml_escape(std::string_view text);

struct AgentFiles {
  fs::path plist;    // Library/LaunchAgents/<label>.plist
  fs::path program;  // the updater inside the installed app
  fs::path log;      // Library/Logs/Parvel/updater-launchd.log
  static AgentFiles in_home(const fs::path& home);
};

// The property list's text, exactly as every version writes it.
std::string plist_text(const fs::path& program, const fs::path& log);

std::string domain(uid_t uid);  // "gui/<uid>"
std::string target(uid_t uid);  // "gui/<uid>/<label>"

// What a host command left: its exit status and its texts.
struct HostOutput {
  bool success = false;
  std::string out;
  std::string err;
};

// The system's agent manager (launchctl on the Mac): print, bootstrap, kickstart.
class AgentHost {
 public:
  virtual ~AgentHost() = default;
  virtual std::expected<HostOutput, std::string> print(std::string_view target) = 0;
  virtual std::expected<HostOutput, std::string> bootstrap(std::string_view domain, const fs::path& plist) = 0;
  virtual std::expected<HostOutput, std::string> kickstart(std::string_view target) = 0;
};

// Stands in for launchd on Linux: bootstrap starts a detached runner that runs
// the list's program at load, every StartInterval seconds and on SIGUSR1 (a
// kickstart), one run at a time, output appended to the list's log. Its state
// file "<label>.state" beside the list answers print.
class LinuxAgentHost : public AgentHost {
 public:
  std::expected<HostOutput, std::string> print(std::string_view target) override;
  std::expected<HostOutput, std::string> bootstrap(std::string_view domain, const fs::path& plist) override;
  std::expected<HostOutput, std::string> kickstart(std::string_view target) override;

  // Where the state of `plist`'s runner is kept, and what it says.
  static fs::path state_file(const fs::path& plist);
  struct State {
    pid_t pid = 0;
    std::uint64_t start_time = 0;  // field 22 of /proc/<pid>/stat
    bool running = false;          // a run is under way (else waiting)
  };
  // The state of a live runner; none when the file is missing or its runner gone.
  static std::optional<State> live_state(const fs::path& plist);

  // The agents' folder the targets are looked up in (Library/LaunchAgents).
  explicit LinuxAgentHost(fs::path agents_folder) : folder_(std::move(agents_folder)) {}

 private:
  fs::path plist_for(std::string_view target) const;
  fs::path folder_;
};

// What the runner reads from a property list.
struct Job {
  std::vector<std::string> arguments;
  std::uint64_t interval = 0;
  bool run_at_load = false;
  fs::path log;
};
std::optional<Job> read_job(std::string_view plist);

// Writes the list when its text differs and loads the agent when asked and
// not loaded. The notes of what was done ("; "-joined), none when nothing was.
std::expected<std::optional<std::string>, std::string> ensure_agent(const AgentFiles& files, uid_t uid, bool load,
                                                                    AgentHost& host);

}  // namespace parvel_updater::agent
