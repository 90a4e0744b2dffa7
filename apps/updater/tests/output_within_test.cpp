// output_within: outputs and exit status, a program that cannot start, an
// overrun that is killed, a grandchild that keeps the pipes open, a lot of output.
#include <chrono>

#include <gtest/gtest.h>

#include "parvel_updater/output_within.hpp"

namespace parvel_updater::macos {
namespace {

using Clock = std::chrono::steady_clock;

// Runs short shell scripts through output_within and checks what comes back. A value means that
// the program ran to its end, even if it failed or died by a signal; an error means that it could
// not start or overran its limit. Tests about limits also measure real time, with a margin for a
// slow machine.
std::expected<Output, std::string> sh(const std::string& script, std::uint64_t limit = 10) {
  const std::vector<std::string> args = {"-c", script};
  return output_within("/bin/sh", args, limit);
}

TEST(OutputWithin, CollectsBothOutputsAndTheExitStatus) {
  auto ok = sh("echo out; echo err >&2");
  ASSERT_TRUE(ok.has_value()) << ok.error();
  EXPECT_EQ(ok->std_out, "out\n");
  EXPECT_EQ(ok->std_err, "err\n");
  EXPECT_TRUE(ok->success);

  auto failed = sh("echo no >&2; exit 3");
  ASSERT_TRUE(failed.has_value());
  EXPECT_FALSE(failed->success);
  EXPECT_EQ(failed->code, 3);

  // $$ is the shell itself, so it dies by a signal and there is no exit code to report.
  auto killed = sh("kill -9 $$");
  ASSERT_TRUE(killed.has_value());
  EXPECT_FALSE(killed->success);
  EXPECT_FALSE(killed->code.has_value());

  // The script prints the byte FF, which is not valid UTF-8 and comes back as the replacement
  // character. The expected literal is split because "b" would otherwise be read as part of the
  // hex escape.
  auto bad_utf8 = sh("printf 'a\\377b'");
  ASSERT_TRUE(bad_utf8.has_value());
  EXPECT_EQ(bad_utf8->std_out, "a\xEF\xBF\xBD" "b");

  // cat ends at once because its input is empty; with an open input it would run into the limit.
  auto stdin_null = sh("cat");
  ASSERT_TRUE(stdin_null.has_value());
  EXPECT_TRUE(stdin_null->success);
  EXPECT_EQ(stdin_null->std_out, "");
}

TEST(OutputWithin, AProgramThatCannotStartIsARunError) {
  const std::vector<std::string> none;
  auto r = output_within("/nonexistent/tool", none, 10);
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error(), "/nonexistent/tool: No such file or directory");
}

TEST(OutputWithin, AnOverrunIsKilledWithWhatItStarted) {
  const auto start = Clock::now();
  // Both sleeps hold the pipes. Killing the shell alone would leave them running for 30 s, so
  // returning within 3 s shows that the group was killed.
  auto r = sh("sleep 30 & sleep 30", 1);
  const auto took = Clock::now() - start;
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error(), "/bin/sh: still running after 1 s; stopped");
  EXPECT_LT(took, std::chrono::seconds(3));
}

TEST(OutputWithin, AGrandchildHoldingThePipesCostsAtMostFiveSeconds) {
  const auto start = Clock::now();
  // setsid puts the sleeper out of the child's group, so only the wait bounds it.
  auto r = sh("setsid sleep 8 & echo done", 60);
  const auto took = Clock::now() - start;
  ASSERT_TRUE(r.has_value()) << r.error();
  EXPECT_TRUE(r->success);
  EXPECT_EQ(r->std_out, "done\n");
  // The shell is done at once while the sleeper keeps the pipes for 8 s. A bound of 6.5 s leaves
  // room above the 5 s wait and still proves that the sleeper was not waited for.
  EXPECT_LT(took, std::chrono::milliseconds(6500));
}

TEST(OutputWithin, ReadsMoreThanAPipeHolds) {
  // A program blocks when a pipe is full, so both must be emptied while it runs. Reading after the
  // exit would hang until the limit.
  auto r = sh("head -c 3000000 /dev/zero | tr '\\0' x; head -c 200000 /dev/zero | tr '\\0' y >&2");
  ASSERT_TRUE(r.has_value()) << r.error();
  EXPECT_EQ(r->std_out.size(), 3'000'000u);
  EXPECT_EQ(r->std_err.size(), 200'000u);
}

}  // namespace
}  // namespace parvel_updater::macos
