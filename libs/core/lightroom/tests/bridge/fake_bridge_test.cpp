// The fake Bridge behaves as the interface promises, so editor tests can trust it.
#include <gtest/gtest.h>

#include "bridge_client/jpeg.hpp"
#include "tandel_testing/fake_bridge.hpp"

namespace {

using namespace std::chrono_literals;
namespace bridge = tandel_core::bridge;
using bridge::Value;

// The uuid follows from the id, so info(4) has "uuid-4", and the 1200x800 size fixes the shape of
// renders.
tandel_core::photo::PhotoInfo info(std::int64_t id) {
  tandel_core::photo::PhotoInfo p;
  p.photo_id = id;
  p.uuid = "uuid-" + std::to_string(id);
  p.dimensions = tandel_core::photo::Size{1200, 800};
  return p;
}

TEST(FakeBridge, KeepsSettingsFailsOnRequestAndDrawsRenders) {
  tandel_testing::FakeBridge fake;
  fake.add_photo(info(4), Value{{"Exposure2012", 0.0}});
  bridge::Bridge& b = fake;
  auto current = b.current_photo();
  ASSERT_TRUE(current);
  const auto ref = current->photo_ref();
  ASSERT_TRUE(b.develop_apply(ref, Value{{"Exposure2012", 1.0}}, "Parvel: up"));
  EXPECT_EQ((*b.develop_get(ref))["Exposure2012"], 1.0);

  // The failure is used up by one call: the first develop_get fails and the second succeeds again.
  fake.fail("develop.get", bridge::BridgeError::make("NO_ANSWER", "gone"));
  EXPECT_FALSE(b.develop_get(ref));
  EXPECT_TRUE(b.develop_get(ref));
  // Photo 4 exists, but its uuid is "uuid-4", so a reference with "other" is a mismatch.
  EXPECT_TRUE(b.photo(bridge::PhotoRef{"other", 4}).error().has_code("PHOTO_MISMATCH"));

  auto r = b.render(ref, 600);
  ASSERT_TRUE(r);
  // The long side goes from 1200 to 600, and 800 is halved with it to 400.
  const auto dims = bridge_client::jpeg::dimensions({reinterpret_cast<const char*>(r->jpeg.data()), r->jpeg.size()});
  EXPECT_EQ(dims, (std::pair<std::uint16_t, std::uint16_t>{600, 400}));
  EXPECT_EQ(fake.calls.front(), "photo.current");
}

TEST(FakeClock, SleepingMovesTimeAtOnce) {
  tandel_testing::FakeClock clock;
  const auto t0 = clock.now();
  // The sleep is recorded and moves now() by 5 s, with no real waiting.
  clock.sleep(5s);
  EXPECT_EQ(clock.now() - t0, 5s);
  EXPECT_EQ(clock.sleeps.size(), 1u);
}

}  // namespace
