// The transcript drawn headless: thumbnails decoded once per path and only
// when they come into sight, failure markers replaced by the worker's
// picture, the sizes pictures are shown at, and the rows' buttons.
#include <gtest/gtest.h>

#include <imgui.h>

#include <map>
#include <string>
#include <vector>

#include "parvel_ui/l10n.hpp"
#include "parvel_ui/view.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/kit/headless.hpp"
#include "parvel_ui/view/transcript.hpp"
#include "state_fixture.hpp"
#include "tandel_testing/recording_textures.hpp"

namespace gui = parvel_ui::gui;
namespace view = parvel_ui::view;
namespace kit = parvel_ui::view::kit;
namespace images = parvel_ui::images;

// Its own namespace, so the fixture's short names stay in this file.
namespace view_transcript_tests {
using namespace state_test;

namespace {

// A decoder that counts its calls by path and knows only the pictures given.
struct CountingDecoder {
  // Width and height of each picture that can be decoded, by path. A path not listed here fails
  // like a file that does not exist.
  std::map<std::string, std::pair<std::uint32_t, std::uint32_t>> known;
  std::map<std::string, int> calls;

  // The returned function holds a pointer to this object, so the object must stay where it is and
  // outlive the textures that use it. The tests declare it before them, so it is destroyed after
  // them.
  view::Textures::Decoder decoder() {
    return [this](std::string_view path, std::uint32_t longest) -> std::expected<images::Picture, std::string> {
      // Counted before the lookup, so failed attempts count as well; the missing-picture test
      // depends on that.
      ++calls[std::string(path)];
      const auto it = known.find(std::string(path));
      if (it == known.end()) return std::unexpected(std::string(path) + ": No such file or directory");
      // Shrunk to `longest` on its longer side, as the real decoder does.
      auto [w, h] = it->second;
      // The longer side is taken once, before either is changed, so both shrink by the same ratio:
      // 4000x1000 with a limit of 1000 becomes 1000x250. The floor of 1 keeps a very thin picture
      // from losing a side, as 4000x1 would, since 1 * 1000 / 4000 is 0 in whole numbers.
      const std::uint32_t side = std::max(w, h);
      if (side > longest) {
        w = std::max<std::uint32_t>(1, w * longest / side);
        h = std::max<std::uint32_t>(1, h * longest / side);
      }
      images::Picture p;
      p.width = w;
      p.height = h;
      // Four bytes a pixel, multiplied as `size_t` so that the product is not cut to 32 bits.
      p.rgba.assign(std::size_t{w} * h * 4, 200);
      return p;
    };
  }
};

// A decoded picture of one flat value, in the shared form the session keeps its worker pictures
// in.
state_test::Picture transcript_picture(std::uint32_t w, std::uint32_t h) {
  auto p = std::make_shared<images::Picture>();
  p->width = w;
  p->height = h;
  p->rgba.assign(std::size_t{w} * h * 4, 90);
  return p;
}

}  // namespace

TEST(ViewTranscript, ThumbSizeFollowsTheRowHeightUntilTheColumnIsFull) {
  struct Case {
    std::uint32_t w, h;
    float height, available;
    float want_w, want_h;
  };
  // The width follows from the row height until it passes the column. 4000x1000 at height 140
  // would be 560 wide, so it is cut to 300 and its height falls to 75. 600x900 at height 96 is 64
  // wide and fits.
  const std::vector<Case> cases = {
      {4000, 1000, 140, 300, 300, 75},  // wider than the column
      {1000, 1000, 140, 300, 140, 140},
      {600, 900, 96, 300, 64, 96},
      {100, 0, 140, 300, 300, 0},  // a picture of no height never divides by zero
  };
  for (const auto& c : cases) {
    const auto r = view::thumb_size(c.w, c.h, c.height, c.available);
    EXPECT_FLOAT_EQ(r.width, c.want_w) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(r.height, c.want_h) << c.w << "x" << c.h;
  }
}

TEST(ViewTranscript, ThumbInAThreeHundredPointColumn) {
  parvel_ui::l10n::set("en");
  tandel_testing::RecordingTextures store;
  CountingDecoder decoder;
  decoder.known["/photos/wide.jpg"] = {4000, 1000};
  view::Textures textures(store, decoder.decoder());
  state_test::Chat chat;
  kit::Headless h(560, 400);
  std::optional<view::ThumbRect> drawn;
  view::Actions actions;
  const auto draw = [&](gui::Ui& ui) {
    // Narrows the column to 300 points inside a window of 560, so the picture has to give up its
    // row height of 140. It is a local, so it must be declared before the thumbnail is drawn.
    kit::RightEdge edge(ImGui::GetCursorScreenPos().x + 300);
    drawn = view::thumb_sized(ui, chat.state, "/photos/wide.jpg", textures, 140, actions);
  };
  h.frame(draw);
  // The second frame is what gives the decode count below its meaning: a picture decoded afresh
  // each frame would count 2.
  h.frame(draw);
  ASSERT_TRUE(drawn);
  EXPECT_FLOAT_EQ(drawn->width, 300);
  EXPECT_FLOAT_EQ(drawn->height, 75);
  EXPECT_EQ(decoder.calls["/photos/wide.jpg"], 1) << "decoded once, kept as a texture";

  ASSERT_TRUE(h.click("/photos/wide.jpg", draw));
  // `back()` on an empty list is undefined, so the test has to stop here if the click filed
  // nothing.
  ASSERT_FALSE(actions.empty());
  EXPECT_EQ(actions.back(), view::Action{view::action::OpenImage{"/photos/wide.jpg"}});

  // From the keyboard: Tab reaches the picture, Enter opens it.
  actions.clear();
  h.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Tab}}), draw);
  // Tab by itself only moves the focus; the action may come from Enter alone.
  ASSERT_TRUE(actions.empty());
  h.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Enter}}), draw);
  EXPECT_EQ(actions, view::Actions{view::action::OpenImage{"/photos/wide.jpg"}});
}

TEST(ViewTranscript, AMissingPictureIsTriedOnceAndReplacedByTheWorkersPicture) {
  parvel_ui::l10n::set("en");
  tandel_testing::RecordingTextures store;
  CountingDecoder decoder;
  // No path is made known to the decoder, so each attempt to decode fails.
  view::Textures textures(store, decoder.decoder());
  state_test::Chat chat;
  kit::Headless h(560, 400);
  std::optional<view::ThumbRect> drawn;
  view::Actions actions;
  const auto draw = [&](gui::Ui& ui) {
    drawn = view::thumb_sized(ui, chat.state, "/gone/render.jpg", textures, 140, actions);
  };
  // Three frames with one counted call show that the failure is remembered and the file is not
  // tried again on every frame.
  for (int i = 0; i < 3; ++i) h.frame(draw);
  EXPECT_FALSE(drawn);
  EXPECT_NE(h.widget(parvel_ui::l10n::message(parvel_ui::l10n::id::chat_image_missing)), nullptr);
  EXPECT_EQ(decoder.calls["/gone/render.jpg"], 1);

  // Filed under the same path the thumbnail asks for. At a row height of 140 it is 280 wide, which
  // fits the column and needs no shrinking.
  chat.state.session.images["/gone/render.jpg"] = transcript_picture(280, 140);
  h.frame(draw);
  ASSERT_TRUE(drawn) << "the worker's picture replaces the failure marker";
  EXPECT_FLOAT_EQ(drawn->width, 280);
  EXPECT_EQ(h.widget(parvel_ui::l10n::message(parvel_ui::l10n::id::chat_image_missing)), nullptr);
  // Still 1: the new picture comes from the session, with no second try at the file.
  EXPECT_EQ(decoder.calls["/gone/render.jpg"], 1);
}

TEST(ViewTranscript, PicturesOutOfSightAreNotDecoded) {
  parvel_ui::l10n::set("en");
  tandel_testing::RecordingTextures store;
  CountingDecoder decoder;
  view::Textures textures(store, decoder.decoder());
  state_test::Chat chat;
  std::vector<state_test::Item> items;
  // Long answers, so that thirty of them take up far more than the window's 400 points on either
  // side of the middle picture. The number added to each keeps their texts distinct.
  const std::string long_answer(400, 'w');
  for (int i = 0; i < 30; ++i) items.push_back(state_test::reply(long_answer + " " + std::to_string(i)));
  items.push_back(state_test::image("/chat/middle.jpg"));
  for (int i = 0; i < 30; ++i) items.push_back(state_test::reply(long_answer + " " + std::to_string(i)));
  items.push_back(state_test::image("/chat/last.jpg"));
  chat.state.session.transcript = state_test::Transcript(items);
  decoder.known["/chat/middle.jpg"] = {800, 600};
  decoder.known["/chat/last.jpg"] = {800, 600};
  kit::Headless h(560, 400);
  view::Actions actions;
  const auto draw = [&](gui::Ui& ui) { view::transcript(ui, chat.state, textures, actions); };
  // Several frames, because the view needs time to settle at the end before what is in sight can
  // be judged.
  for (int i = 0; i < 6; ++i) h.frame(draw);
  // Looking up a path that was never asked for inserts a 0, so no call at all reads as 0 here.
  EXPECT_EQ(decoder.calls["/chat/middle.jpg"], 0) << "never in sight";
  EXPECT_EQ(decoder.calls["/chat/last.jpg"], 1) << "the end is in sight: the scroll sticks to it";
  EXPECT_NE(h.widget("/chat/last.jpg"), nullptr);
  // Rows out of sight are passed over: few labels are recorded.
  std::size_t answers = 0;
  // The recorded labels stand in for the rows really laid out. There are 60 answers, and fewer
  // than 10 may appear in the last frame.
  for (const auto& node : h.kit().access().last_frame())
    if (node.text.starts_with("www")) ++answers;
  EXPECT_LT(answers, 10U);
}

TEST(ViewTranscript, TabReachesPicturesOutOfSightAndKeepsTheFocusOnOneScrolledAway) {
  parvel_ui::l10n::set("en");
  tandel_testing::RecordingTextures store;
  CountingDecoder decoder;
  view::Textures textures(store, decoder.decoder());
  state_test::Chat chat;
  const std::string first = "/chat/first.jpg", middle = "/chat/middle.jpg", last = "/chat/last.jpg";
  std::vector<state_test::Item> items;
  const std::string long_answer(400, 'w');
  items.push_back(state_test::image(first));
  for (int i = 0; i < 30; ++i) items.push_back(state_test::reply(long_answer + " " + std::to_string(i)));
  items.push_back(state_test::image(middle));
  for (int i = 0; i < 30; ++i) items.push_back(state_test::reply(long_answer + " " + std::to_string(i)));
  items.push_back(state_test::image(last));
  chat.state.session.transcript = state_test::Transcript(items);
  for (const auto& path : {first, middle, last}) decoder.known[path] = {800, 600};
  constexpr float height = 400;
  kit::Headless h(560, height);
  view::Actions actions;
  bool look = false;
  const auto draw = [&](gui::Ui& ui) {
    // Emptied at the start of each frame, so a check after a frame sees only what that frame
    // filed.
    actions.clear();
    view::transcript(ui, chat.state, textures, actions);
    look = kit::focus_shown();
  };
  // The text of the focused widget, which for a picture is its path, or an empty string when
  // nothing has the focus.
  const auto focus = [&] {
    const auto nodes = h.kit().access().focused();
    return nodes.empty() ? std::string() : nodes.front()->text;
  };
  // The whole height has to lie inside the window; a picture cut off at an edge does not count. A
  // null widget means it was not recorded in the last frame, and that is out of sight too.
  const auto in_sight = [&](const std::string& path) {
    const auto* w = h.widget(path);
    return w && w->y >= 0 && w->y + w->height <= height;
  };
  for (int i = 0; i < 6; ++i) h.frame(draw);
  // These three checks fix the starting point: the view is at the end, so the first Tab must reach
  // a picture that is far out of sight and one that was never decoded.
  ASSERT_TRUE(in_sight(last));
  ASSERT_FALSE(in_sight(first));
  ASSERT_EQ(decoder.calls[middle], 0) << "never in sight yet";

  // Tab goes through every picture in order, bringing each into sight.
  for (const auto& path : {first, middle, last, first}) {
    SCOPED_TRACE(path);
    h.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Tab}}), draw);
    // A second frame without input, so that the scroll started by the Tab has taken effect before
    // the position is read.
    h.frame(draw);
    EXPECT_EQ(focus(), path);
    EXPECT_TRUE(in_sight(path));
    EXPECT_TRUE(look);
  }
  EXPECT_EQ(decoder.calls[middle], 1) << "decoded once it came into sight";
  // The focus stands on the first picture here, so one step backwards has to wrap to the last.
  h.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Tab, true, false, kit::Mods{.shift = true}}}), draw);
  h.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Tab, false}}), draw);  // Shift let go too
  EXPECT_EQ(focus(), last) << "Shift+Tab goes round backwards";

  // Read to the end, where new answers push the focused picture out of
  // sight: it keeps the focus, Enter still opens it, and scrolled back it
  // wears its focus look again.
  h.frame(kit::FrameInput({kit::PointerMove{280, 200}}), draw);
  for (int i = 0; i < 3; ++i) h.frame(kit::FrameInput({kit::Wheel{kit::WheelUnit::Points, 0, -2000}}), draw);
  // The view is at the end and follows the new answers down, which carries the focused picture off
  // the top without any key being pressed.
  for (int i = 0; i < 8; ++i) chat.state.session.transcript.push(state_test::reply(long_answer));
  for (int i = 0; i < 4; ++i) h.frame(draw);
  ASSERT_FALSE(in_sight(last));
  h.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Enter}}), draw);
  EXPECT_EQ(actions, view::Actions{view::action::OpenImage{last}});
  // Small steps of 60 points, so that the picture is not jumped over in a window of 400. The limit
  // of 40 steps ends the loop if it never appears, and the assertion after it then fails.
  for (int i = 0; i < 40 && !in_sight(last); ++i)
    h.frame(kit::FrameInput({kit::Wheel{kit::WheelUnit::Points, 0, 60}}), draw);
  ASSERT_TRUE(in_sight(last));
  h.frame(draw);
  EXPECT_EQ(focus(), last);
  EXPECT_TRUE(look);
}

// A suggested reply pressed from the keyboard goes with the turn it starts.
// A picture far up the chat, out of sight, is no neighbour to hand the focus
// to: it would hold it unseen, and Enter would open it.
TEST(ViewTranscript, AReplyPressedFromTheKeyboardHandsNoFocusOutOfSight) {
  parvel_ui::l10n::set("en");
  tandel_testing::RecordingTextures store;
  CountingDecoder decoder;
  view::Textures textures(store, decoder.decoder());
  state_test::Chat chat;
  const std::string far = "/chat/far.jpg";
  decoder.known[far] = {800, 600};
  std::vector<state_test::Item> items{state_test::image(far)};
  for (int i = 0; i < 20; ++i) items.push_back(state_test::reply(std::string(400, 'w') + " " + std::to_string(i)));
  // The replies must be the last item, or they would not be shown at all.
  items.push_back(Item{Item::Suggestions{{"More", "Less"}}});
  chat.state.session.transcript = state_test::Transcript(items);
  kit::Headless h(560, 400);
  view::Actions actions;
  const auto draw = [&](gui::Ui& ui) {
    actions.clear();
    view::transcript(ui, chat.state, textures, actions);
  };
  const auto focus = [&] {
    const auto nodes = h.kit().access().focused();
    return nodes.empty() ? std::string() : nodes.front()->text;
  };
  for (int i = 0; i < 6; ++i) h.frame(draw);
  // With nothing focused yet, Shift+Tab enters from the end and lands on the chat's last control,
  // the second reply.
  h.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Tab, true, false, kit::Mods{.shift = true}}}), draw);
  h.frame(draw);
  ASSERT_EQ(focus(), "Less");
  h.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Space}}), draw);
  ASSERT_EQ(actions, view::Actions{view::action::SendReply{"Less"}});
  // The window sends it: the replies go while the turn runs.
  chat.state.session.transcript.push(state_test::message("Less"));
  // Both changes hide the replies: they are no longer the last item, and a turn is running. The
  // focused button is gone from the next frame on.
  chat.state.busy = Busy{Busy::Turn{"Thinking", false}};
  for (int i = 0; i < 4; ++i) h.frame(draw);
  // The picture is the only control left, so an empty focus shows that it was not handed on to it.
  EXPECT_EQ(focus(), "");
  h.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Enter}}), draw);
  EXPECT_TRUE(actions.empty()) << "Enter opened no picture";
}

// Tab from a picture far up down to the chat's last control takes the view
// to the chat's end, where it holds: what comes next shows as it comes.
TEST(ViewTranscript, TabBackToTheLastControlHoldsTheViewAtTheEnd) {
  parvel_ui::l10n::set("en");
  tandel_testing::RecordingTextures store;
  CountingDecoder decoder;
  view::Textures textures(store, decoder.decoder());
  state_test::Chat chat;
  const std::string first = "/chat/first.jpg", last = "/chat/last.jpg", next = "/chat/next.jpg";
  std::vector<state_test::Item> items{state_test::image(first)};
  for (int i = 0; i < 30; ++i) items.push_back(state_test::reply(std::string(400, 'w') + " " + std::to_string(i)));
  items.push_back(state_test::image(last));
  chat.state.session.transcript = state_test::Transcript(items);
  for (const auto& path : {first, last, next}) decoder.known[path] = {800, 600};
  constexpr float height = 400;
  kit::Headless h(560, height);
  view::Actions actions;
  const auto draw = [&](gui::Ui& ui) { view::transcript(ui, chat.state, textures, actions); };
  const auto in_sight = [&](const std::string& path) {
    const auto* w = h.widget(path);
    return w && w->y >= 0 && w->y + w->height <= height;
  };
  for (int i = 0; i < 6; ++i) h.frame(draw);
  // The first Tab takes the view far up to the first picture, and the second brings it back to the
  // last one. Only that second jump has to leave the view holding to the end.
  for (const auto& path : {first, last}) {
    h.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Tab}}), draw);
    h.frame(draw);
    ASSERT_TRUE(in_sight(path)) << path;
  }
  // Added below what is in sight, so it can only be seen if the view moves down by itself; no key
  // or wheel event follows.
  chat.state.session.transcript.push(state_test::image(next));
  for (int i = 0; i < 4; ++i) h.frame(draw);
  EXPECT_TRUE(in_sight(next)) << "the view held to the end";
}

TEST(ViewTranscript, MarkedLinesLoseOneFinalFullStopOfASingleSentence) {
  struct Case {
    const char* text;
    const char* shown;
  };
  // The stop goes only when it is the text's single sentence mark. "v1.2 applied." loses its last
  // one because the dot inside the number ends no sentence, while two or three stops in a row stay
  // whole. A lone stop leaves an empty text.
  const std::vector<Case> cases = {
      {"Stopped.", "Stopped"},
      {"The render is stale. Try again.", "The render is stale. Try again."},
      {"Working…", "Working…"},
      {"Wait..", "Wait.."},
      {"Wait...", "Wait..."},
      {".", ""},
      {"v1.2 applied.", "v1.2 applied"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(view::line_text(c.text), c.shown) << c.text;
}

TEST(ViewTranscript, RepliesSendWhenTheChatAcceptsAMessage) {
  parvel_ui::l10n::set("en");
  tandel_testing::RecordingTextures store;
  // No decoder is passed, since this chat holds no picture to decode.
  view::Textures textures(store);
  state_test::Chat chat;
  chat.state.session.transcript = state_test::Transcript(
      {state_test::message("m"), state_test::reply("a"), Item{Item::Suggestions{{"Yes, please", "No"}}}});
  kit::Headless h(560, 400);
  view::Actions actions;
  const auto draw = [&](gui::Ui& ui) { view::transcript(ui, chat.state, textures, actions); };
  h.frame(draw);
  h.frame(draw);
  const auto* yes = h.widget("Yes, please");
  const auto* no = h.widget("No");
  // Either pointer is null if its button was not recorded, so both are checked before their
  // positions are read.
  ASSERT_TRUE(yes && no);
  EXPECT_EQ(yes->y, no->y) << "replies that fit share one row";
  ASSERT_TRUE(h.click("No", draw));
  ASSERT_EQ(actions.size(), 1U);
  EXPECT_EQ(actions[0], view::Action{view::action::SendReply{"No"}});

  actions.clear();
  chat.state.account.status = Account{Account::SignedOut{}};
  // The click still has to find the button: that the empty list below means disabled, and not
  // missing, rests on this assertion.
  ASSERT_TRUE(h.click("No", draw));
  EXPECT_TRUE(actions.empty()) << "disabled while the chat accepts no message";
}

TEST(ViewTranscript, AReplyWiderThanTheColumnTakesARowOfItsOwn) {
  parvel_ui::l10n::set("en");
  tandel_testing::RecordingTextures store;
  view::Textures textures(store);
  state_test::Chat chat;
  const std::string wide =
      "Keep the warmth but bring the highlights down a little more, and lift the shadows on the left side too";
  // The wide reply stands between two short ones, so the test covers both breaks: it may not join
  // the row before it, nor may the reply after it join its own.
  chat.state.session.transcript =
      state_test::Transcript({state_test::reply("a"), Item{Item::Suggestions{{"Yes", wide, "No"}}}});
  kit::Headless h(360, 500);
  view::Actions actions;
  const auto draw = [&](gui::Ui& ui) { view::transcript(ui, chat.state, textures, actions); };
  h.frame(draw);
  h.frame(draw);
  const auto* yes = h.widget("Yes");
  const auto* long_one = h.widget(wide);
  const auto* no = h.widget("No");
  ASSERT_TRUE(yes && long_one && no);
  EXPECT_LT(yes->y, long_one->y);
  EXPECT_LT(long_one->y, no->y);
  EXPECT_GT(long_one->height, 24) << "it wraps inside its button";
  // The window's 360 less 24 leaves 336 for the button; the half point allows for rounding.
  EXPECT_LE(long_one->width, 360 - 24 + 0.5F);
}

TEST(ViewTranscript, TryAgainIsDisabledWhileWorkIsUnderWay) {
  parvel_ui::l10n::set("en");
  tandel_testing::RecordingTextures store;
  view::Textures textures(store);
  state_test::Chat chat;
  chat.state.errors.push_back(ErrorRow{ErrorText{ErrorText::Text{"The server did not answer."}}, {},
                                       Retry{Retry::Open{7}}, 3});
  kit::Headless h(560, 400);
  view::Actions actions;
  const auto draw = [&](gui::Ui& ui) { view::transcript(ui, chat.state, textures, actions); };
  const std::string again = parvel_ui::l10n::message(parvel_ui::l10n::id::chat_error_try_again);
  h.frame(draw);
  chat.state.busy = Busy{Busy::Turn{"Thinking", false}};
  // The button stays on screen during the turn and can be found, but pressing it files nothing.
  ASSERT_TRUE(h.click(again, draw));
  EXPECT_TRUE(actions.empty());
  // An open-chat retry is enabled again whatever the account state.
  chat.state.busy.reset();
  chat.state.account.status = Account{Account::SignedOut{}};
  ASSERT_TRUE(h.click(again, draw));
  ASSERT_EQ(actions.size(), 1U);
  // The action names the row by its place in the error list, 0 for the only one, and not by the 7
  // its retry holds.
  EXPECT_EQ(actions[0], view::Action{view::action::Retry{0}});
}

TEST(ViewTranscript, WelcomeSuggestionsInOrder) {
  // The language is set before the suggestions are read, because they are compared with English
  // texts below.
  parvel_ui::l10n::set("en");
  const auto all = view::suggestions();
  EXPECT_EQ(all.front(), "Make it brighter and a bit warmer");
  EXPECT_EQ(all.back(), "What would you change about this photo?");
  tandel_testing::RecordingTextures store;
  view::Textures textures(store);
  state_test::Chat chat;
  // The welcome needs a transcript that is set but empty, so this line is what brings the
  // suggestions on screen.
  chat.state.session.transcript = state_test::Transcript(std::vector<state_test::Item>{});
  kit::Headless h(560, 700);
  view::Actions actions;
  const auto draw = [&](gui::Ui& ui) { view::transcript(ui, chat.state, textures, actions); };
  h.frame(draw);
  ASSERT_TRUE(h.click("Deepen the blue of the sky", draw));
  ASSERT_EQ(actions.size(), 1U);
  // A welcome suggestion files an action of its own kind, not the `SendReply` that the replies
  // under an answer file.
  EXPECT_EQ(actions[0], view::Action{view::action::SendSuggestion{"Deepen the blue of the sky"}});
}

}  // namespace view_transcript_tests
