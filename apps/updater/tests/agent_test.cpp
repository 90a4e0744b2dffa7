// The launch agent: its list's exact text, ensure_agent through each state, and
// the Linux host's runner loaded, kicked and stopped.
#include "parvel_updater/agent.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "agent_host_double.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace parvel_updater::agent {
namespace {

using parvel_updater::testing::ScriptedAgentHost;
using tandel_testing::read_file;
using tandel_testing::TempDir;
using tandel_testing::write_file;

// Checks the launch agent at two levels. The Agent tests compare the list's text and run
// ensure_agent against a scripted host, looking at its notes, its host calls and the files it
// leaves. The LinuxAgentHost test uses a real runner process and a shell script as the job, and
// steers the script through a file in a temporary home. As the runner works on its own, that test
// polls for each state with wait_for instead of expecting it at once.
TEST(Agent, XmlEscape) {
  EXPECT_EQ(xml_escape("a&b<c>d\"e'f"), "a&amp;b&lt;c&gt;d&quot;e'f");
  // Text that already looks escaped is escaped again, so that reading it back gives the same
  // characters.
  EXPECT_EQ(xml_escape("&lt;"), "&amp;lt;");
}

TEST(Agent, PlistTextIsExactAndEscapesThePaths) {
  // The home holds all three characters that need escaping here: they stay plain in the file paths
  // and appear as entities only in the XML.
  const auto files = AgentFiles::in_home("/Users/a&b<c>");
  EXPECT_EQ(files.plist, fs::path("/Users/a&b<c>/Library/LaunchAgents/com.olvank.lrctandel.updater.plist"));
  EXPECT_EQ(plist_text(files.program, files.log),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
            "<plist version=\"1.0\">\n"
            "<dict>\n"
            "\t<key>Label</key>\n"
            "\t<string>com.olvank.lrctandel.updater</string>\n"
            "\t<key>ProgramArguments</key>\n"
            "\t<array>\n"
            "\t\t<string>/Users/a&amp;b&lt;c&gt;/Applications/Parvel.app/Contents/Helpers/parvel-updater</string>\n"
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
            "\t<string>/Users/a&amp;b&lt;c&gt;/Library/Logs/Parvel/updater-launchd.log</string>\n"
            "\t<key>StandardErrorPath</key>\n"
            "\t<string>/Users/a&amp;b&lt;c&gt;/Library/Logs/Parvel/updater-launchd.log</string>\n"
            "</dict>\n"
            "</plist>\n");
  // The runner reads back what was written.
  auto job = read_job(plist_text(files.program, files.log));
  ASSERT_TRUE(job);
  // The program path comes back with its plain "&", "<" and ">", so reading undoes the escaping.
  EXPECT_EQ(job->arguments, (std::vector<std::string>{files.program.string(), "run"}));
  EXPECT_EQ(job->interval, 3600u);
  EXPECT_TRUE(job->run_at_load);
  EXPECT_EQ(job->log, files.log);
}

// Crosses the state of the list (absent, different, current) with loaded or not. Notes are empty
// only where there was nothing to do.
TEST(Agent, EnsureBringsEachStateToLoaded) {
  const HostOutput loaded{true, "state = waiting\n", ""};
  struct Case {
    const char* name;
    const char* existing;  // nullptr: no list yet; "same": the current text
    bool is_loaded;
    std::optional<std::string> notes;
    std::vector<std::string> calls;
  };
  // Supplies a path for the table, which is built before the cases have homes of their own.
  TempDir probe;
  const auto list = AgentFiles::in_home(probe.path()).plist.string();
  const std::string print = "print gui/501/com.olvank.lrctandel.updater";
  const std::string boot = fmt::format("bootstrap gui/501 {}", list);
  // A bootstrap call is expected only where print reports the agent as not loaded. The rewritten
  // list of a loaded agent therefore causes no second load, and its note says when the new text
  // takes effect.
  const Case cases[] = {
      {"no list", nullptr, false, fmt::format("wrote {}; loaded com.olvank.lrctandel.updater in gui/501", list),
       {print, boot}},
      {"another text, loaded", "<old/>", true,
       fmt::format("rewrote {}; com.olvank.lrctandel.updater is loaded; the new plist takes effect at the next login",
                   list),
       {print}},
      {"current, not loaded", "same", false, "loaded com.olvank.lrctandel.updater in gui/501", {print, boot}},
      {"current and loaded", "same", true, std::nullopt, {print}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new home for each case, so no list from the case before is found.
    TempDir home;
    const auto files = AgentFiles::in_home(home.path());
    // Same length home paths, so the notes of the table hold.
    ASSERT_EQ(files.plist.string().size(), list.size());
    if (c.existing) {
      fs::create_directories(files.plist.parent_path());
      write_file(files.plist, std::string_view(c.existing) == "same" ? plist_text(files.program, files.log) : c.existing);
    }
    ScriptedAgentHost host;
    // Otherwise the double's default answer stands, which means not loaded.
    if (c.is_loaded) host.print_answer = loaded;
    auto r = ensure_agent(files, 501, true, host);
    ASSERT_TRUE(r) << r.error();
    auto expected_notes = c.notes;
    if (expected_notes) {
      // The table names the probe's home; swap in this case's.
      for (std::size_t at; (at = expected_notes->find(list)) != std::string::npos;)
        expected_notes->replace(at, list.size(), files.plist.string());
    }
    EXPECT_EQ(r.value(), expected_notes);
    std::vector<std::string> calls = c.calls;
    for (auto& call : calls)
      if (auto at = call.find(list); at != std::string::npos) call.replace(at, list.size(), files.plist.string());
    EXPECT_EQ(host.calls, calls);
    // Whatever the starting state, the current text is on disk afterwards.
    EXPECT_EQ(read_file(files.plist), plist_text(files.program, files.log));
    EXPECT_EQ(fs::status(files.plist).permissions() & fs::perms::all, fs::perms(0644));
    // Nothing in this test creates the log folder, so ensure_agent must have done it.
    EXPECT_TRUE(fs::is_directory(files.log.parent_path()));
  }
}

// The first three blocks share one home, so a list written by one is still there for the next.
TEST(Agent, EnsureFailures) {
  TempDir home;
  const auto files = AgentFiles::in_home(home.path());
  {
    ScriptedAgentHost host;
    // Both streams carry text, but only standard error reaches the message, with its lines trimmed
    // and joined by " | ".
    host.bootstrap_answer = HostOutput{false, "out one\n\n", "  err two \nerr three\n"};
    auto r = ensure_agent(files, 7, true, host);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), fmt::format("launchctl bootstrap gui/7 {}: err two | err three (turned off in Login Items?)",
                                     files.plist.string()));
  }
  {
    ScriptedAgentHost host;
    // No answer at all, unlike an answer with `success` false, which means not loaded: the error
    // is passed on unchanged.
    host.print_answer = std::unexpected(std::string("/bin/launchctl: still running after 120 s; stopped"));
    EXPECT_EQ(ensure_agent(files, 7, true, host).error(), "/bin/launchctl: still running after 120 s; stopped");
  }
  {
    // Not asked to load: the host is not asked at all.
    ScriptedAgentHost host;
    // Without this an up-to-date list could be left from the blocks above, and there would be no
    // "wrote" note.
    fs::remove(files.plist);
    EXPECT_EQ(ensure_agent(files, 7, false, host).value(), fmt::format("wrote {}", files.plist.string()));
    EXPECT_TRUE(host.calls.empty());
  }
  {
    TempDir blocked;
    // A plain file named Library keeps the LaunchAgents folder from being created.
    write_file(blocked / "Library", "a file where a folder should be");
    ScriptedAgentHost host;
    auto r = ensure_agent(AgentFiles::in_home(blocked.path()), 7, true, host);
    ASSERT_FALSE(r);
    // Only the start is compared, since the rest is not fixed by this test.
    EXPECT_TRUE(r.error().starts_with((blocked / "Library/LaunchAgents").string() + ": ")) << r.error();
  }
}

// Tests the condition before the clock, so it is tried at least once and a state reached just
// before the limit still counts. The steady clock keeps changes of the system time out of the
// limit.
bool wait_for(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// Counts newlines, so a line still being written is not counted.
std::size_t lines_in(const fs::path& p) {
  const auto text = read_file(p);
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(LinuxAgentHost, RunsAtLoadOnKickOneAtATimeAndStops) {
  TempDir home;
  const auto files = AgentFiles::in_home(home.path());
  // The job: note each start, then hold while a "hold" file exists.
  fs::create_directories(files.program.parent_path());
  // "$1" is the "run" argument from the list, which makes the line "start run". The last echo goes
  // to standard output and so shows whether the runner sends that to the log.
  write_file(files.program,
             fmt::format("#!/bin/sh\necho \"start $1\" >> {0}/runs\nwhile [ -e {0}/hold ]; do sleep 0.05; done\n"
                         "echo out-of-job\n",
                         home.path().string()));
  ::chmod(files.program.c_str(), 0755);
  // Must exist before the agent is loaded: the job starts at load and could otherwise end before
  // the checks of the running state.
  write_file(home / "hold", "");

  LinuxAgentHost host(files.plist.parent_path());
  const auto target = agent::target(::getuid());
  // Nothing is loaded yet, so both calls are answered with a failure.
  EXPECT_FALSE(host.print(target)->success);
  EXPECT_FALSE(host.kickstart(target)->success);

  auto r = ensure_agent(files, ::getuid(), true, host);
  ASSERT_TRUE(r) << r.error();
  auto state = LinuxAgentHost::live_state(files.plist);
  ASSERT_TRUE(state);
  // A failed ASSERT returns from the test at once; this still stops the runner then. Declared
  // after `home`, it is destroyed first, so the signal goes out before the folder is removed.
  struct Stop {
    pid_t pid;
    ~Stop() { ::kill(pid, SIGTERM); }
  } stop{state->pid};

  ASSERT_TRUE(wait_for([&] { return lines_in(home / "runs") == 1; }));
  ASSERT_TRUE(wait_for([&] { return host.print(target)->out.find("state = running") != std::string::npos; }));
  EXPECT_EQ(read_file(home / "runs"), "start run\n");
  // Loaded: a second ensure does nothing; a second bootstrap is refused.
  EXPECT_EQ(ensure_agent(files, ::getuid(), true, host).value(), std::nullopt);
  EXPECT_FALSE(host.bootstrap(domain(::getuid()), files.plist)->success);
  // A kick during a run is refused, and no run is queued behind it.
  EXPECT_FALSE(host.kickstart(target)->success);

  // Lets the script leave its loop, so the first run ends.
  fs::remove(home / "hold");
  ASSERT_TRUE(wait_for([&] { return host.print(target)->out.find("state = not running") != std::string::npos; }));
  EXPECT_EQ(read_file(files.log), "out-of-job\n");
  // Gives a wrongly queued run time to show itself as a second line in `runs`. The 3600 s interval
  // is far too long to add one here.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(lines_in(home / "runs"), 1u);

  // The same call that was refused during the run is accepted now that the job is idle. With the
  // hold file gone, this run ends by itself.
  ASSERT_TRUE(host.kickstart(target)->success);
  ASSERT_TRUE(wait_for([&] { return lines_in(home / "runs") == 2; }));

  ::kill(state->pid, SIGTERM);
  // Once the runner has stopped there is no live state, and print fails again as it did before the
  // load.
  ASSERT_TRUE(wait_for([&] { return !LinuxAgentHost::live_state(files.plist); }));
  EXPECT_FALSE(host.print(target)->success);
}

}  // namespace
}  // namespace parvel_updater::agent
