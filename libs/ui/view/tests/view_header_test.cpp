// The header: the column's width, when the thumbnail shows, the first line
// shortening step by step, which buttons work, the settings tooltip and
// badge, and the thumbnail texture kept for the current preview only.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "parvel_ui/gui/access.hpp"
#include "parvel_ui/images.hpp"
#include "parvel_ui/view/header.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/kit/headless.hpp"
#include "state_fixture.hpp"
#include "tandel_testing/recording_textures.hpp"

namespace gui = parvel_ui::gui;
namespace view = parvel_ui::view;
namespace kit = parvel_ui::view::kit;
namespace action = parvel_ui::view::action;
using tandel_testing::RecordingTextures;

namespace {

// Every byte is 128, so the colour and the alpha are alike half-way. Each call makes a new Picture
// object, which lets a test hand the header a different preview each time.
std::shared_ptr<const parvel_ui::images::Picture> header_picture(std::uint32_t w, std::uint32_t h) {
  auto picture = std::make_shared<parvel_ui::images::Picture>();
  picture->width = w;
  picture->height = h;
  // Widening w first makes the whole product a size_t, so a large picture cannot overflow 32 bits.
  // A 300 x 200 picture takes 240000 bytes.
  picture->rgba.assign(std::size_t{w} * h * 4, 128);
  return picture;
}

// The whole header at an available width, a few frames so fonts settle.
struct HeaderRig {
  state_test::Chat chat;
  RecordingTextures store;
  // Declared after store because it refers to it: members are destroyed in reverse order, so the
  // texture can still release into a living store.
  view::HeaderTexture texture{store};
  kit::Headless h{600, 100};
  view::Actions actions;
  view::HeaderDrawn drawn;
  float width = 500;
  bool stacked = false;

  // The callback captures this and reads width, stacked and the chat state when a frame runs, so a
  // test may change them between draws. The rig must stay in place while the callback is in use.
  // Each frame overwrites drawn, whereas actions keeps growing.
  kit::Headless::Draw drawer() {
    return [this](gui::Ui& ui) {
      drawn = view::header(ui, view::header_place(width, stacked), chat.state, actions, texture);
    };
  }
  void draw(int frames = 3) {
    for (int i = 0; i < frames; ++i) h.frame(drawer());
  }
  const gui::AccessNode* node(std::string_view name) { return h.widget(name); }
};

}  // namespace

TEST(ViewHeader, ColumnWidthAndThumbnail) {
  struct Case {
    float available;
    float column;
    bool thumbnail;
  };
  // The column is 24 less than the available width, held between 0 and 440: 20 would give -4 and
  // becomes 0, 500 would give 476 and becomes 440. 443 and 444 sit on either side of the 420-point
  // column at which the thumbnail appears.
  for (const Case c : {Case{20, 0, false}, Case{443, 419, false}, Case{444, 420, true}, Case{500, 440, true}}) {
    SCOPED_TRACE(c.available);
    EXPECT_EQ(view::header_column(c.available), c.column);
    HeaderRig rig;
    rig.width = c.available;
    rig.draw();
    EXPECT_EQ(rig.node("header thumbnail") != nullptr, c.thumbnail);
    EXPECT_EQ(rig.drawn.header.max_x - rig.drawn.header.min_x, c.column);
  }
  // Two rows always show it.
  HeaderRig stacked;
  // Well under the 444 at which a single row starts to show the thumbnail, so only stacking can
  // account for it here.
  stacked.width = 300;
  stacked.stacked = true;
  stacked.draw();
  EXPECT_NE(stacked.node("header thumbnail"), nullptr);
}

TEST(ViewHeader, FirstLineDropsTheDateThenTheDetailThenShortensTheName) {
  HeaderRig rig;
  rig.chat.state.session.photo->file_name = "harbour_sunrise.NEF";
  rig.stacked = true;  // the text's room narrows with the width alone
  rig.chat.state.session.photo->file_format = "RAW";
  rig.chat.state.session.captured = 20240611;
  const auto details = view::header_details(rig.chat.state);
  // A capture date gives two candidates, the longest first: the format with the date, then the
  // format alone.
  ASSERT_EQ(details.size(), 2u);
  EXPECT_EQ(details[1], "RAW");
  EXPECT_TRUE(details[0].starts_with("RAW \u00B7 ")) << details[0];

  // 0: with the date, 1: the format, 2: the name alone, 3: the name shortened.
  int previous = 0;
  // The order check alone would pass if the line never shortened, so each step must also turn up
  // at some width.
  std::vector<bool> seen(4, false);
  for (float width = 600; width >= 100; width -= 4) {
    rig.width = width;
    rig.draw(1);
    // Reached by elimination: when none of the three full texts is found as a widget, the name
    // itself has been cut.
    int step = 3;
    if (rig.node(details[0])) {
      step = 0;
    } else if (rig.node(details[1])) {
      step = 1;
    } else if (rig.node(rig.chat.state.session.photo->file_name)) {
      step = 2;
    }
    SCOPED_TRACE(width);
    // Equal steps are fine, since many widths share one; going back to a longer line as the room
    // shrinks is not.
    EXPECT_GE(step, previous);
    previous = step;
    seen[static_cast<std::size_t>(step)] = true;
  }
  for (std::size_t step = 0; step < seen.size(); ++step) EXPECT_TRUE(seen[step]) << step;
}

TEST(ViewHeader, TipNamesThePhoto) {
  state_test::Chat chat;
  chat.state.session.photo->file_format = "JPEG";
  chat.state.session.photo->is_virtual_copy = true;
  EXPECT_EQ(view::header_tip(chat.state), "IMG_0001.CR3 \u00B7 JPEG \u00B7 virtual copy \u00B7 photo 7");
  const auto details = view::header_details(chat.state);
  // The file name and the photo's number belong to the tip alone; the details leave them out.
  EXPECT_EQ(details, (std::vector<std::string>{"JPEG \u00B7 virtual copy"})) << "no date: only the format";
  chat.state.session.photo.reset();
  EXPECT_FALSE(view::header_tip(chat.state));
}

TEST(ViewHeader, WhichButtonsWork) {
  using parvel_ui::state::Busy;
  struct Case {
    const char* what;
    void (*change)(parvel_ui::state::ChatState&);
    bool new_chat;
    bool undo;
  };
  // The undo column stands for Revert too. The two columns are independent: an open picker stops
  // only New chat, while a lost session, no steps or a moving strength stops only Undo and Revert.
  const std::vector<Case> cases = {
      {"idle", [](auto&) {}, true, true},
      {"no photo", [](auto& s) { s.session.photo.reset(); }, false, false},
      {"turn", [](auto& s) { s.busy = Busy{Busy::Turn{}}; }, false, false},
      {"picker", [](auto& s) { s.points.picker = parvel_ui::state::Picker{}; }, false, true},
      {"lost", [](auto& s) { s.session.lost = true; }, true, false},
      {"no steps", [](auto& s) { s.session.steps = 0; }, true, false},
      {"dragging", [](auto& s) { s.slider.dragging = true; }, true, false},
      {"strength sent", [](auto& s) { s.slider.sending = 0.5; }, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HeaderRig rig;
    c.change(rig.chat.state);
    rig.draw();
    ASSERT_NE(rig.node("New chat"), nullptr);
    EXPECT_EQ(rig.node("New chat")->enabled, c.new_chat);
    EXPECT_EQ(rig.node("Undo")->enabled, c.undo);
    EXPECT_EQ(rig.node("Revert")->enabled, c.undo);
    EXPECT_TRUE(rig.node("Settings")->enabled) << "settings stay open to the photographer";
    // All three are clicked whether enabled or not. The rig only collects actions and applies
    // none, so the first click cannot change what the later ones meet.
    rig.h.click("New chat", rig.drawer());
    rig.h.click("Undo", rig.drawer());
    rig.h.click("Revert", rig.drawer());
    view::Actions expected;
    if (c.new_chat) expected.push_back(action::NewChat{});
    if (c.undo) {
      expected.push_back(action::Undo{});
      expected.push_back(action::Revert{});
    }
    // Comparing the whole list also catches an action sent by a disabled button, or one sent
    // twice.
    EXPECT_EQ(rig.actions, expected);
  }
}

TEST(ViewHeader, UndoAndRevertAreJoined) {
  HeaderRig rig;
  rig.draw();
  const auto* undo = rig.node("Undo");
  const auto* revert = rig.node("Revert");
  ASSERT_TRUE(undo && revert);
  // They overlap by one point: an Undo at 100 that is 40 wide puts Revert at 139.
  EXPECT_EQ(revert->x, undo->x + undo->width - 1);
  EXPECT_LT(revert->x + revert->width, rig.node("Settings")->x) << "left of the settings button";
}

TEST(ViewHeader, SettingsOpensAndCloses) {
  HeaderRig rig;
  rig.draw();
  ASSERT_TRUE(rig.h.click("Settings", rig.drawer()));
  // The click only reports an action, so the test opens the page itself; the same button then asks
  // to close.
  rig.chat.state.settings_page = parvel_ui::state::SettingsPage::General;
  ASSERT_TRUE(rig.h.click("Settings", rig.drawer()));
  EXPECT_EQ(rig.actions,
            (view::Actions{action::OpenSettings{parvel_ui::state::SettingsPage::List}, action::CloseSettings{}}));
  const auto* button = rig.node("Settings");
  EXPECT_EQ(rig.drawn.settings.min_x, button->x);
  EXPECT_EQ(rig.drawn.settings.max_x - rig.drawn.settings.min_x, 24.0F);
}

TEST(ViewHeader, SettingsTipNamesThePagesThatNeedALook) {
  // The shortcut's keys as this system writes them.
#if defined(__APPLE__)
  const std::string settings = "Settings (\u2318,)";
#else
  const std::string settings = "Settings (Ctrl+,)";
#endif
  state_test::Chat chat;
  EXPECT_EQ(view::settings_tip(chat.state), settings);
  chat.state.dock.status.kind = parvel_ui::dock::DockStatus::NeedsPermission{};
  EXPECT_EQ(view::settings_tip(chat.state), settings + ": Window needs a look");
  chat.state.search.available = true;
  chat.state.search.settings.enabled = true;
  // With two pages to name, they are joined by "and" and the verb turns plural.
  if (chat.state.search_needs_plan()) {
    EXPECT_EQ(view::settings_tip(chat.state), settings + ": Window and Photo search need a look");
  }
}

TEST(ViewHeader, ThumbnailKeepsOnlyTheCurrentPreviewsTexture) {
  HeaderRig rig;
  rig.chat.state.session.preview = header_picture(300, 200);
  rig.draw(5);
  EXPECT_EQ(rig.store.live.size(), 1u);
  const auto first = rig.texture.held();
  EXPECT_TRUE(first);

  for (int i = 0; i < 4; ++i) {
    // A new object with a new width each round, 200 to 203, so no two previews are alike.
    rig.chat.state.session.preview = header_picture(200 + i, 300);
    rig.draw(2);
    EXPECT_EQ(rig.store.live.size(), 1u) << "the previous preview's texture is released";
  }
  EXPECT_NE(rig.texture.held(), first);
  std::size_t uploads = 0;
  for (const auto& call : rig.store.calls) uploads += call.op == RecordingTextures::Op::Upload ? 1 : 0;
  // One for the first preview and four from the loop, over 5 + 4 * 2 = 13 frames.
  EXPECT_EQ(uploads, 5u) << "one upload per preview, not per frame";

  rig.chat.state.session.preview.reset();
  rig.draw(1);
  EXPECT_NE(rig.node("header thumbnail"), nullptr) << "the empty box stays";
}

TEST(ViewHeader, TextureFreedWithTheWindow) {
  RecordingTextures store;
  {
    // The inner scope ends the texture's life before the store's, so the store can still be asked
    // what is live.
    view::HeaderTexture texture(store);
    EXPECT_TRUE(texture.get(header_picture(4, 4)));
    EXPECT_EQ(store.live.size(), 1u);
  }
  EXPECT_TRUE(store.live.empty());
}
