// The Lightroom watch: when "not running" answers make a quit, and when a
// process that still exists keeps the window.
#include <cerrno>
#include <deque>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "bridge_client/process_probe.hpp"
#include "parvel_ui/lightroom.hpp"

namespace {

using namespace std::chrono_literals;
using parvel_ui::lightroom::Answer;
using parvel_ui::lightroom::CheckResult;
using parvel_ui::lightroom::NotRunning;
using parvel_ui::lightroom::Running;
using parvel_ui::lightroom::Unknown;
using parvel_ui::lightroom::Watch;
namespace check = parvel_ui::lightroom::check;

// Answers as scripted; `kill(pid, 0)` gives `errno_answer`.
class ScriptedLightroom final : public parvel_ui::lightroom::System {
 public:
  // Mutable because lightroom() is const in the interface but uses up one answer per call.
  mutable std::deque<Answer> answers;
  int errno_answer = ESRCH;
  // Keeps each pid asked about, in order, so a test can tell how often the watch probed a process
  // and not only what it concluded.
  mutable std::vector<std::int64_t> signalled;
  Answer lightroom() const override {
    // Once the script runs out, further questions count as misses, so a test must supply an answer
    // for each check that should see something else.
    if (answers.empty()) return NotRunning{};
    Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  // Gives the error number itself, with 0 for success, not the -1 that kill returns.
  int signal_zero(std::int64_t pid) const override {
    signalled.push_back(pid);
    return errno_answer;
  }
};

struct WatchStep {
  // An offset from the start of the case, not from the step before.
  std::chrono::milliseconds at;
  Answer answer;
  CheckResult expected;
};

struct WatchCase {
  const char* name;
  bool armed;
  // One value serves the whole case, whichever pid is asked about.
  int errno_answer;
  std::vector<WatchStep> steps;
};

TEST(LightroomWatch, AnswersOverTimeGiveTheScriptedResults) {
  // The misses at 2000, 4000 and 6000 ms make three answers, and 6000 - 2000 gives the 4 s. The
  // pid comes from the Running answer at 0 ms.
  const auto gone = check::Quit{"3 \"not running\" answers over 4 s, and process 42 is gone"};
  // A quit needs a second miss at least 4 s after the first, and then a look at the last known
  // pid. ESRCH means gone and quits; 0 and EPERM both prove that the process exists and hold the
  // quit back; EINVAL proves nothing and quits with other words. Spans are cut to whole seconds:
  // 6500 - 2000 ms reads as 4 s.
  const std::vector<WatchCase> cases = {
      {"a first miss is only noted; a second within 4 s does nothing; a later one quits",
       false,
       ESRCH,
       {{0ms, Running{42}, check::Nothing{}},
        {2000ms, NotRunning{}, check::FirstMiss{}},
        {4000ms, NotRunning{}, check::Nothing{}},
        {6000ms, NotRunning{}, gone}}},
      {"a process that exists but may not be signalled is not a quit, and says so once",
       false,
       EPERM,
       {{0ms, Running{42}, check::Nothing{}},
        {2000ms, NotRunning{}, check::FirstMiss{}},
        {6000ms, NotRunning{}, check::StillRunning{42}},
        {8000ms, NotRunning{}, check::Nothing{}},
        {10000ms, NotRunning{}, check::Nothing{}}}},
      {"a process that answers the signal is not a quit either",
       false,
       0,
       {{0ms, Running{42}, check::Nothing{}},
        {2000ms, NotRunning{}, check::FirstMiss{}},
        {6000ms, NotRunning{}, check::StillRunning{42}}}},
      {"never seen running: not armed, nothing",
       false,
       ESRCH,
       {{0ms, NotRunning{}, check::Nothing{}}, {2000ms, NotRunning{}, check::Nothing{}},
        {8000ms, NotRunning{}, check::Nothing{}}}},
      {"started by Lightroom: armed without a pid",
       true,
       ESRCH,
       {{0ms, NotRunning{}, check::FirstMiss{}},
        {5000ms, NotRunning{}, check::Quit{"2 \"not running\" answers over 5 s; no pid was known"}}}},
      {"an answer that cannot be had counts for nothing",
       false,
       ESRCH,
       {{0ms, Running{42}, check::Nothing{}},
        {2000ms, Unknown{}, check::Nothing{}},
        {4000ms, Unknown{}, check::Nothing{}},
        {6000ms, NotRunning{}, check::FirstMiss{}}}},
      {"running again in between starts the count afresh",
       false,
       ESRCH,
       {{0ms, Running{42}, check::Nothing{}},
        {2000ms, NotRunning{}, check::FirstMiss{}},
        {4000ms, Running{43}, check::Nothing{}},
        {6000ms, NotRunning{}, check::FirstMiss{}},
        {8000ms, NotRunning{}, check::Nothing{}},
        {10000ms, NotRunning{}, check::Quit{"3 \"not running\" answers over 4 s, and process 43 is gone"}}}},
      {"a process that cannot be looked at for another reason quits with that said",
       false,
       EINVAL,
       {{0ms, Running{7}, check::Nothing{}},
        {2000ms, NotRunning{}, check::FirstMiss{}},
        {6500ms, NotRunning{}, check::Quit{"2 \"not running\" answers over 4 s; process 7 could not be looked at"}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedLightroom system;
    system.errno_answer = c.errno_answer;
    Watch watch = Watch::armed(c.armed);
    // Time is made up and passed in, so steps that are seconds apart run without waiting.
    const auto start = parvel_ui::lightroom::Instant{} + 1000s;
    for (const auto& step : c.steps) {
      // Replacing the queue leaves exactly one answer for this check, so nothing carries over
      // between steps.
      system.answers = {step.answer};
      EXPECT_EQ(watch.check(system, start + step.at), step.expected) << "at " << step.at.count() << " ms";
      // The next check is due 2 s after this one whatever the result was, a quit included.
      EXPECT_EQ(watch.next_check, start + step.at + 2s);
    }
  }
}

TEST(LightroomWatch, AQuitResetsTheWatchSoItWaitsForLightroomAgain) {
  ScriptedLightroom system;
  Watch watch;
  const auto t = parvel_ui::lightroom::Instant{} + 100s;
  // One answer for each of the three checks, at 0, 2 and 6 s; the second miss comes 4 s after the
  // first, just enough for a quit.
  system.answers = {Running{42}, NotRunning{}, NotRunning{}};
  watch.check(system, t);
  watch.check(system, t + 2s);
  ASSERT_TRUE(std::holds_alternative<check::Quit>(watch.check(system, t + 6s)));
  // A single entry shows that the first miss does not probe the process; that waits until the 4 s
  // have passed.
  EXPECT_EQ(system.signalled, std::vector<std::int64_t>{42});
  EXPECT_FALSE(watch.seen_running);
  EXPECT_FALSE(watch.pid);
  EXPECT_EQ(watch.misses, 0U);
  // Unarmed now: more "not running" answers say nothing until it runs again.
  system.answers = {NotRunning{}, NotRunning{}, NotRunning{}};
  // These misses span 12 s, which would be enough for another quit if the watch were still armed.
  for (auto at : {8s, 10s, 20s}) EXPECT_EQ(watch.check(system, t + at), CheckResult{check::Nothing{}});
}

TEST(LightroomSystem, ThisProcessAnswersTheSignalAndAMissingOneIsGone) {
  const auto& system = parvel_ui::lightroom::system();
  EXPECT_EQ(system.signal_zero(::getpid()), 0);
  // Never a process group or every process: those are not one process.
  EXPECT_EQ(system.signal_zero(0), ESRCH);
  // The kill call itself takes -1 as all processes it may signal, so passing it on could report
  // success for a process that does not exist.
  EXPECT_EQ(system.signal_zero(-1), ESRCH);
}

// A process found by name gives its pid, as the Lightroom lookup needs.
TEST(LightroomSystem, AProcessFoundByItsNameGivesItsPid) {
  const auto dir = std::filesystem::temp_directory_path() / ("parvel-probe-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The pid keeps the name unique to this run. The name has spaces and, with a pid of three or
  // more digits, passes the 15 bytes that Linux keeps as a process's short name, so a lookup by
  // that alone would miss it.
  const std::string name = "parvel probe " + std::to_string(::getpid());
  const auto program = dir / name;
  // Running a copy gives the process the wanted name. Overwriting copes with a leftover from an
  // earlier run that had the same pid.
  std::filesystem::copy_file("/bin/sleep", program, std::filesystem::copy_options::overwrite_existing);
  EXPECT_FALSE(bridge_client::portfile::find_process(name));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The line after execl is reached only if the exec fails. The 30 s argument bounds how long the
  // process lives should the test die before killing it.
  if (child == 0) {
    ::execl(program.c_str(), program.c_str(), "30", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  std::optional<std::int64_t> found;
  // Until the exec takes effect the child still runs under the test's own name, so the lookup is
  // repeated, up to 200 times with 10 ms between, about 2 s in all.
  for (int i = 0; i < 200 && !found; ++i) {
    found = bridge_client::portfile::find_process(name);
    if (!found) ::usleep(10'000);
  }
  EXPECT_EQ(found, std::optional<std::int64_t>(child));
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  // This has to follow waitpid: a killed child that has not been reaped stays in the process table
  // and might still be found.
  EXPECT_FALSE(bridge_client::portfile::find_process(name));
  std::filesystem::remove_all(dir);
}

}  // namespace
