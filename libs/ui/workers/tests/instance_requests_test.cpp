// The window's lock and request files: the readers' tables, freshness (with a
// stamp far ahead of the clock), what taking and polling leave behind, the
// lock between two processes, and "start.json".
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "parvel_ui/instance.hpp"
#include "parvel_ui/start.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
namespace instance = parvel_ui::instance;
using tandel_testing::write_file;

// Two shapes are accepted: an object, whose keys may come in either order with unknown ones beside
// them, and a two-element array read as id, then time. Whitespace around the text is ignored.
// Anything else gives an empty result as a whole, so a caller never gets an id without a time.
TEST(InstanceRequests, OpenRequestReader) {
  struct Case {
    const char* text;
    std::optional<instance::OpenRequest> want;
  };
  const Case cases[] = {
      {R"({"photoId":42,"requestedAt":1700000000.5})", instance::OpenRequest{42, 1700000000.5}},
      {" \n{\"requestedAt\":12,\"photoId\":-3,\"extra\":[1]}\n ", instance::OpenRequest{-3, 12}},
      {"[42, 7.25]", instance::OpenRequest{42, 7.25}},
      {R"({"photoId":"42","requestedAt":1})", std::nullopt},  // a string id
      {R"({"photoId":42})", std::nullopt},
      {R"({"photoId":1,"photoId":2,"requestedAt":1})", std::nullopt},  // repeated key
      {R"({"photoId":9223372036854775808,"requestedAt":1})", std::nullopt},  // past i64
      {R"({"photoId":1.5,"requestedAt":1})", std::nullopt},
      {"[42]", std::nullopt},
      {"42", std::nullopt},
      {"", std::nullopt},
      {"{\"photoId\":1,", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(instance::OpenRequest::parse(c.text), c.want) << c.text;
  // A quarter is exact in binary, so the stamp survives being written and parsed back, and the
  // equality below can be strict.
  const instance::OpenRequest written{-5, 1700000000.25};
  EXPECT_EQ(written.to_text(), "{\"photoId\":-5,\"requestedAt\":1700000000.25}\n");
  EXPECT_EQ(instance::OpenRequest::parse(written.to_text()), written);
}

// The array form must hold exactly one number here, so the two-element array of an open request is
// not mistaken for a start request.
TEST(InstanceRequests, StartRequestReader) {
  EXPECT_EQ(instance::StartRequest::parse(R"({"requestedAt":3})"), instance::StartRequest{3});
  EXPECT_EQ(instance::StartRequest::parse("[3.5]"), instance::StartRequest{3.5});
  EXPECT_EQ(instance::StartRequest::parse(R"({"requestedAt":true})"), std::nullopt);
  EXPECT_EQ(instance::StartRequest::parse("[1,2]"), std::nullopt);
  EXPECT_EQ(instance::StartRequest::parse(R"({"requestedAt":1,"requestedAt":2})"), std::nullopt);
  // A whole number of seconds is still written with a fraction: 0 becomes 0.0.
  EXPECT_EQ(instance::StartRequest{0}.to_text(), "{\"requestedAt\":0.0}\n");
}

TEST(InstanceRequests, FreshnessBounds) {
  // The clock reading is passed in, so the bounds can be tested to the tenth of a second. An age
  // of 119.9 s is fresh and 120 s is not, so the limit itself is excluded.
  const double now = 1'000'000;
  EXPECT_TRUE(instance::fresh_at(now, now));
  EXPECT_TRUE(instance::fresh_at(now - 119.9, now));
  EXPECT_FALSE(instance::fresh_at(now - 120, now));
  EXPECT_TRUE(instance::fresh_at(now + 60, now));   // a little ahead still counts
  EXPECT_FALSE(instance::fresh_at(now + 120, now));  // far ahead: a clock change, stale
  EXPECT_FALSE(instance::fresh_at(0, now));
}

// Taking reads the file and removes it in one call. An empty result therefore has several causes:
// no file, a file that was removed because it did not parse, or a file left in place because its
// bytes are not text.
TEST(InstanceRequests, TakingRemovesAndJudgesNothing) {
  tandel_testing::TempDir dir;
  EXPECT_EQ(instance::take_request(dir.path()), std::nullopt);

  write_file(dir.path() / "open-request.json", R"({"photoId":5,"requestedAt":0})");
  auto stale = instance::take_request(dir.path());
  ASSERT_TRUE(stale.has_value());
  // A stamp of 0 lies at the epoch, far outside the window. The request is handed over all the
  // same, so a caller has to ask fresh() before acting on it.
  EXPECT_FALSE(stale->fresh());
  EXPECT_FALSE(fs::exists(dir.path() / "open-request.json"));

  write_file(dir.path() / "open-request.json", R"({"photoId":"5","requestedAt":0})");
  // The string id makes parsing fail, yet the file goes, so the next take does not meet the same
  // bad request again.
  EXPECT_EQ(instance::take_request(dir.path()), std::nullopt);
  EXPECT_FALSE(fs::exists(dir.path() / "open-request.json"));

  // Bytes that are not text are not taken and stay.
  write_file(dir.path() / "open-request.json", "\xff\xfe{}");
  EXPECT_EQ(instance::take_request(dir.path()), std::nullopt);
  EXPECT_TRUE(fs::exists(dir.path() / "open-request.json"));

  // The undecodable file from the step above is still there, so this also requires put_request to
  // replace whatever holds the name.
  ASSERT_TRUE(instance::put_request(dir.path(), 77).has_value());
  auto taken = instance::take_request(dir.path());
  ASSERT_TRUE(taken.has_value());
  EXPECT_EQ(taken->photo_id, 77);
  // Only the id was passed in, so the time stamp must come from put_request itself.
  EXPECT_TRUE(taken->fresh());
}

TEST(InstanceRequests, PollingAStartRequest) {
  tandel_testing::TempDir dir;
  const fs::path file = dir.path() / "start-request.json";
  const double now = 1'000'000;
  struct Case {
    const char* name;
    std::string text;
    // In seconds, measured from the request's stamp to `now`; a younger request is left for a
    // later poll.
    double min_age;
    // The stamp from the file, not its age: the caller has to work out freshness from it.
    std::optional<double> got;
    bool stays;
  };
  // With now at 1000000, the stamp 999990 is 10 s old: it is taken at a minimum age of 0 and waits
  // at 30. The stamp 1000030 has an age of -30 s, below even a minimum of 0, so it waits. 1000500
  // is too far ahead to wait for and is handed over, so a clock set back cannot leave a file lying
  // there for long.
  const Case cases[] = {
      {"fresh", R"({"requestedAt":999990})", 0, 999990, false},
      {"stale is handed over for the caller to judge", R"({"requestedAt":5})", 0, 5, false},
      {"a little ahead waits", R"({"requestedAt":1000030})", 0, std::nullopt, true},
      {"far ahead is removed", R"({"requestedAt":1000500})", 0, 1000500, false},
      {"younger than the minimum age waits", R"({"requestedAt":999990})", 30, std::nullopt, true},
      {"unreadable is removed", R"({"requestedAt":"x"})", 0, std::nullopt, false},
  };
  for (const auto& c : cases) {
    write_file(file, c.text);
    EXPECT_EQ(instance::poll_start_request_at(dir.path(), c.min_age, now), c.got) << c.name;
    EXPECT_EQ(fs::exists(file), c.stays) << c.name;
    // Rows that leave the file would otherwise leak into the check after the loop, which needs an
    // empty folder. Removing a path that is already gone is not an error.
    fs::remove(file);
  }
  EXPECT_EQ(instance::poll_start_request_at(dir.path(), 0, now), std::nullopt);
}

// The answer is true only while a start request waits alone; with no request, or with an open
// request beside it, it is false.
TEST(InstanceRequests, SecondProcessMessage) {
  tandel_testing::TempDir dir;
  EXPECT_FALSE(instance::second_process(dir.path()));
  ASSERT_TRUE(instance::put_start_request(dir.path()).has_value());
  EXPECT_TRUE(instance::second_process(dir.path()));
  ASSERT_TRUE(instance::put_request(dir.path(), 3).has_value());
  EXPECT_FALSE(instance::second_process(dir.path()));  // an open request waits too
  EXPECT_TRUE(fs::exists(dir.path() / "open-request.json"));  // nothing is removed
  EXPECT_TRUE(fs::exists(dir.path() / "start-request.json"));
}

// Only the text is judged, and no such file has to exist. The ending is matched without regard to
// case, and something must stand before the hyphen.
TEST(InstanceRequests, RequestArgument) {
  const std::pair<const char*, bool> cases[] = {
      {"/tmp/x-request.json", true},
      {"C:\\Users\\me\\START-REQUEST.JSON", true},
      {"a-request.json", true},
      {"-request.json", false},
      {"request.json", false},
      {"/tmp/x-request.json/", false},
      {"x-request.jsonl", false},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(instance::is_request_argument(text), want) << text;
}

TEST(InstanceLock, OneProcessPerSupportFolder) {
  tandel_testing::TempDir dir;
  // Neither level exists yet, so acquire has to create the whole path before it can lock anything
  // in it.
  const fs::path support = dir.path() / "a" / "b";
  auto first = instance::acquire(support);
  ASSERT_TRUE(first.has_value());
  // There are two layers: the outer result says whether the attempt worked, the variant inside
  // says who holds the folder. A folder held elsewhere is thus an ordinary answer, not an error.
  ASSERT_TRUE(std::holds_alternative<instance::Lock>(*first));
  EXPECT_EQ(tandel_testing::read_file(support / "window.pid"), std::to_string(::getpid()) + "\n");

  // Another process sees it held; another folder is free.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // A failed expectation in the child would be recorded only in its own copy of the test state, so
  // the verdict travels in the exit status. Leaving through _exit also keeps the child's copies of
  // `first` and `dir` from being destroyed.
  if (child == 0) {
    auto same = instance::acquire(support);
    auto other = instance::acquire(dir.path() / "other");
    const bool ok = same && std::holds_alternative<instance::HeldElsewhere>(*same) && other &&
                    std::holds_alternative<instance::Lock>(*other);
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  // The child must be done before the lock is released further down, or it could find the folder
  // free and report a false failure.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  // Switching the variant to the other alternative destroys the Lock inside it. This has to
  // precede the second fork, whose child expects to get the folder.
  first->emplace<instance::HeldElsewhere>();  // closes the lock
  const pid_t again = ::fork();
  ASSERT_GE(again, 0);
  if (again == 0) {
    auto taken = instance::acquire(support);
    ::_exit(taken && std::holds_alternative<instance::Lock>(*taken) ? 0 : 1);
  }
  ASSERT_EQ(::waitpid(again, &status, 0), again);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// An empty load has two meanings, no setting yet or one that cannot be read, and exists() is what
// tells them apart.
TEST(StartSetting, ReadAndWritten) {
  tandel_testing::TempDir dir;
  EXPECT_FALSE(parvel_ui::start::exists(dir.path()));
  EXPECT_EQ(parvel_ui::start::load(dir.path()), std::nullopt);
  ASSERT_TRUE(parvel_ui::start::save(dir.path(), true).has_value());
  EXPECT_EQ(tandel_testing::read_file(dir.path() / "start.json"), "{\"withLightroom\":true}\n");
  // This compares with a value on purpose: testing the optional alone would also pass for a stored
  // false.
  EXPECT_EQ(parvel_ui::start::load(dir.path()), true);

  const std::pair<const char*, std::optional<bool>> cases[] = {
      {"\xEF\xBB\xBF{\"withLightroom\":false}", false},
      {"{\"withLightroom\":\"false\"}", std::nullopt},
      {"[]", std::nullopt},
      {"{\"other\":1,\"withLightroom\":true}", true},
      {"not json", std::nullopt},
  };
  for (const auto& [text, want] : cases) {
    write_file(dir.path() / "start.json", text);
    EXPECT_EQ(parvel_ui::start::load(dir.path()), want) << text;
    EXPECT_TRUE(parvel_ui::start::exists(dir.path()));
  }
  fs::remove(dir.path() / "start.json");
  // A folder under the file's name counts as existing, and loading it must give an empty result.
  fs::create_directory(dir.path() / "start.json");
  EXPECT_TRUE(parvel_ui::start::exists(dir.path()));
  EXPECT_EQ(parvel_ui::start::load(dir.path()), std::nullopt);
}

}  // namespace
