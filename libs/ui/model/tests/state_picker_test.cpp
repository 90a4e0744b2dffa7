// The point picker: marking, moving, removing and keeping points, and where
// Mark points opens.
#include <cmath>
#include <memory>

#include "parvel_ui/images.hpp"
#include "state_fixture.hpp"
#include "tandel_core/jpeg.hpp"

namespace state_test {
namespace {

// A grey render kept in memory under a path of its own: readings work on it.
std::string picker_render(std::string_view name) {
  // A flat picture of 64 by 48 pixels with three bytes each, 9,216 in all. The buffer has to match
  // width and height for the encoder.
  tandel_core::RgbImage grey;
  grey.width = 64;
  grey.height = 48;
  grey.pixels.assign(std::size_t{64} * 48 * 3, 128);
  auto jpeg = tandel_core::jpeg::encode(grey, 90).value();
  std::string path = "/no-such-folder/state-picker/" + std::string(name);
  // Nothing exists on disk at this path, so a reading works only because the bytes are remembered
  // first. The call names no chat, hence a separate file name for each render.
  parvel_ui::images::remember(path, std::make_shared<const std::vector<std::uint8_t>>(std::move(jpeg)));
  return path;
}

// A measured item keeps its picture in render, not in file as an image item does. Tests use it to
// show that the picker accepts both kinds.
Item picker_measured(std::string render) {
  Item::Measured m;
  m.render = std::move(render);
  return Item{std::move(m)};
}

// The list follows the readings, not the points, so it is empty when the image could not be
// decoded.
std::vector<std::string> picker_labels(const Picker& p) {
  std::vector<std::string> out;
  for (const auto& r : p.readings) out.push_back(r.label);
  return out;
}

// The seven marks run from x = 0.1 to 0.7, all inside the image, so the last is refused for its
// number and not for its place.
TEST(StatePicker, SixPointsAtMostEachWithItsReading) {
  Chat chat;
  const auto path = picker_render("six.jpg");
  chat.state.session.transcript.push(image(path));
  for (int i = 0; i < 7; ++i) chat.state.mark(path, 0.1 * (i + 1), 0.5);
  ASSERT_TRUE(chat.state.points.picker);
  EXPECT_EQ(chat.state.points.picker->points.size(), 6u);  // the seventh adds nothing
  EXPECT_EQ(picker_labels(*chat.state.points.picker), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(chat.state.viewer, path);
}

// unmark takes an index from 0 while labels count from 1: removing index 0 drops "1", and the
// point at 0.5, formerly "2", becomes "1". Its reading must move along with it, which the check on
// x shows.
TEST(StatePicker, UnmarkRelabelsTheReadingsThatRemain) {
  Chat chat;
  const auto path = picker_render("unmark.jpg");
  chat.state.session.transcript.push(image(path));
  chat.state.mark(path, 0.2, 0.2);
  chat.state.mark(path, 0.5, 0.5);
  chat.state.mark(path, 0.8, 0.8);
  chat.state.unmark(0);
  auto& p = *chat.state.points.picker;
  ASSERT_EQ(p.points.size(), 2u);
  EXPECT_EQ(p.points[0], (std::pair{0.5, 0.5}));
  EXPECT_EQ(picker_labels(p), (std::vector<std::string>{"1", "2"}));
  EXPECT_DOUBLE_EQ(p.readings[0].x, 0.5);
  chat.state.unmark(5);  // no such point: nothing
  EXPECT_EQ(p.points.size(), 2u);
  // A point added after the relabelling gets the next label.
  chat.state.mark(path, 0.3, 0.3);
  EXPECT_EQ(picker_labels(p), (std::vector<std::string>{"1", "2", "3"}));
}

// The path must belong to an image in the transcript and both coordinates must lie from 0 to 1,
// edges included, so (1.0, 0.0) is accepted. A refused mark must not open an empty picker either.
TEST(StatePicker, MarkIgnoresPointsOutsideTheImageAndPathsTheChatDoesNotShow) {
  Chat chat;
  const auto path = picker_render("outside.jpg");
  chat.state.session.transcript.push(image(path));
  chat.state.mark("/elsewhere.jpg", 0.5, 0.5);
  EXPECT_FALSE(chat.state.points.picker);
  EXPECT_FALSE(chat.state.viewer);
  chat.state.mark(path, 1.5, 0.5);
  // NaN compares false with everything, so a test of the form "below 0 or above 1" would let it
  // through.
  chat.state.mark(path, 0.5, std::nan(""));
  chat.state.mark(path, -0.01, 0.5);
  EXPECT_FALSE(chat.state.points.picker);
  chat.state.mark(path, 1.0, 0.0);
  ASSERT_TRUE(chat.state.points.picker);
  EXPECT_EQ(chat.state.points.picker->points.size(), 1u);
}

// A picker holds the points of one image. The two on the first are dropped, not moved to the kept
// ones, which are filled by done().
TEST(StatePicker, MarkingAnotherImageReplacesThePicker) {
  Chat chat;
  const auto first = picker_render("first.jpg");
  const auto second = picker_render("second.jpg");
  chat.state.session.transcript.push(image(first));
  chat.state.session.transcript.push(picker_measured(second));
  chat.state.mark(first, 0.5, 0.5);
  chat.state.mark(first, 0.6, 0.5);
  chat.state.mark(second, 0.1, 0.1);
  ASSERT_TRUE(chat.state.points.picker);
  EXPECT_EQ(chat.state.points.picker->path, second);
  EXPECT_EQ(chat.state.points.picker->points.size(), 1u);
  EXPECT_TRUE(chat.state.points.kept.empty());
}

// Points and readings are separate lists: without an image, points can still be marked and moved
// while readings stay empty. Code must not use a point's index on the readings unchecked.
TEST(StatePicker, WithoutADecodableImagePointsHaveNoReadings) {
  Chat chat;
  const std::string path = "/no-such-folder/state-picker/missing.jpg";
  chat.state.session.transcript.push(image(path));
  chat.state.mark(path, 0.5, 0.5);
  chat.state.mark(path, 0.6, 0.5);
  ASSERT_TRUE(chat.state.points.picker);
  EXPECT_FALSE(chat.state.points.picker->image);
  EXPECT_EQ(chat.state.points.picker->points.size(), 2u);
  chat.state.move_point(1, 2.0, -1.0);
  EXPECT_EQ(chat.state.points.picker->points[1], (std::pair{1.0, 0.0}));  // clamped
  EXPECT_TRUE(chat.state.points.picker->readings.empty());
}

// Where mark refuses a place outside the image, move_point clamps each coordinate by itself: x
// goes from 1.7 to 1.0 and y stays 0.25. The label keeps to the point's position in the list.
TEST(StatePicker, MovingAPointTakesANewReadingAtTheClampedPlace) {
  Chat chat;
  const auto path = picker_render("move.jpg");
  chat.state.session.transcript.push(image(path));
  chat.state.mark(path, 0.2, 0.2);
  chat.state.mark(path, 0.4, 0.4);
  chat.state.move_point(1, 1.7, 0.25);
  auto& p = *chat.state.points.picker;
  EXPECT_EQ(p.points[1], (std::pair{1.0, 0.25}));
  ASSERT_EQ(p.readings.size(), 2u);
  EXPECT_EQ(p.readings[1].label, "2");
  EXPECT_DOUBLE_EQ(p.readings[1].x, 1.0);
  chat.state.move_point(2, 0.5, 0.5);  // no such point
  EXPECT_EQ(p.points.size(), 2u);
}

// The steps build on each other: done() closes picker and viewer but keeps the points,
// mark_points() brings them back, and a second done() with none left wipes the kept ones. The
// readings come back too, as the labels show.
TEST(StatePicker, DoneKeepsPointsForTheNextMessageAndReopeningRestoresThem) {
  Chat chat;
  auto& s = chat.state;
  const auto path = picker_render("kept.jpg");
  s.session.transcript.push(image(path));
  s.mark(path, 0.2, 0.3);
  s.mark(path, 0.4, 0.5);
  s.done();
  EXPECT_FALSE(s.points.picker);
  EXPECT_FALSE(s.viewer);
  EXPECT_EQ(s.points.kept_image, path);
  EXPECT_EQ(s.points.kept.size(), 2u);

  // This chat is idle on a photo, where mark_points() would otherwise ask for a render; kept
  // points come first.
  EXPECT_FALSE(s.mark_points());  // reopens on the kept points, no render
  ASSERT_TRUE(s.points.picker);
  EXPECT_EQ(s.points.picker->points.size(), 2u);
  EXPECT_EQ(picker_labels(*s.points.picker), (std::vector<std::string>{"1", "2"}));
  s.clear_points();
  s.done();  // no points now: the kept ones are forgotten
  EXPECT_TRUE(s.points.kept.empty());
  EXPECT_FALSE(s.points.kept_image);

  s.mark(path, 0.9, 0.9);
  s.close_viewer();  // closing the viewer drops the points
  EXPECT_FALSE(s.points.picker);
  EXPECT_FALSE(s.points.kept_image);
}

// Three chats cover the three outcomes: idle asks for a render, a running turn opens the picker at
// once on what is already there, and no photo does nothing.
TEST(StatePicker, MarkPointsRendersWhenIdleAndUsesTheLatestImageWhileBusy) {
  Chat chat;
  auto& s = chat.state;
  const auto older = picker_render("older.jpg");
  const auto newer = picker_render("newer.jpg");
  s.session.transcript.push(image(older));
  s.session.transcript.push(picker_measured(newer));
  s.session.transcript.push(reply("there"));
  // The error stays in the list when the render starts; only its retry is withdrawn.
  s.error(ErrorText::Text{"x"}, Retry{Retry::Open{7}});

  const auto command = s.mark_points();
  ASSERT_TRUE(command_as<Command::RenderNow>(command));
  EXPECT_TRUE(s.busy->is<Busy::Rendering>());
  EXPECT_TRUE(s.points.on_render);
  EXPECT_FALSE(s.errors[0].retry);

  Chat turn;
  turn.state.session.transcript.push(image(older));
  // The newest picture here is a measured one, so a search through image items alone would wrongly
  // settle on the older.
  turn.state.session.transcript.push(picker_measured(newer));
  turn.state.busy = Busy{Busy::Turn{"Thinking…", false}};
  EXPECT_FALSE(turn.state.mark_points());
  ASSERT_TRUE(turn.state.points.picker);
  EXPECT_EQ(turn.state.points.picker->path, newer);

  Chat none;
  none.state.session.photo.reset();
  EXPECT_FALSE(none.state.mark_points());
  // With no command sent, a busy state set here would have nothing to end it.
  EXPECT_FALSE(none.state.busy);
}

// Opening an image closes the settings page. While a picker is open the call is ignored, or the
// viewer would show one image and the points belong to another.
TEST(StatePicker, TheViewerOpensOnlyWithoutAPicker) {
  Chat chat;
  auto& s = chat.state;
  s.settings_page = SettingsPage::General;
  s.open_image("/a.jpg");
  EXPECT_EQ(s.viewer, "/a.jpg");
  EXPECT_FALSE(s.settings_page);
  s.points.picker = Picker{"/a.jpg", {}, {}, nullptr};
  s.open_image("/b.jpg");
  EXPECT_EQ(s.viewer, "/a.jpg");
}

}  // namespace
}  // namespace state_test
