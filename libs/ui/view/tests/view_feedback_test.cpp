// The thumbs under the latest answer and the popover a thumbs down opens:
// its width beside the thumbs, the rules that close it, Enter and the input
// method, and the 2000-character limit on the words.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "parvel_ui/gui/access.hpp"
#include "parvel_ui/view/feedback.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/kit/headless.hpp"
#include "state_fixture.hpp"
#include "tandel_base/utf8.hpp"
#include "view_clipboard.hpp"
#include "view_scroll_bar.hpp"

namespace gui = parvel_ui::gui;
namespace view = parvel_ui::view;
namespace kit = parvel_ui::view::kit;
namespace action = parvel_ui::view::action;
namespace feedback = parvel_ui::view::feedback;

namespace {

// A chat whose answer got a thumbs down, its popover open, thumbs at
// (60, 500) in a 560-point window.
struct PopoverRig {
  state_test::Chat chat;
  kit::Headless h{560, 760};
  feedback::Anchor anchor{{60, 500, 112, 524}, 0};
  view::Actions all;

  // The field holds its own copy while it has the focus: the words are set
  // before it first shows.
  explicit PopoverRig(std::string words = "", std::optional<std::string> sent = std::nullopt) {
    parvel_ui::state::FeedbackRow row;
    row.chat = "chat-1";
    row.rated = 1;
    row.reasons = std::move(words);
    row.sent = std::move(sent);
    row.focus = true;
    chat.state.ratings.row = row;
    for (int i = 0; i < 3; ++i) draw({});
    all.clear();
  }
  std::string& words() { return *chat.state.ratings.row->reasons; }
  kit::Headless::Draw drawer() {
    return [this](gui::Ui& ui) { feedback::popover(ui, chat.state, anchor, 560, all); };
  }
  void draw(std::vector<kit::InputEvent> events) { h.frame(kit::FrameInput(std::move(events)), drawer()); }
  void click_at(float x, float y) {
    draw({kit::PointerMove{x, y}});
    draw({kit::PointerButton{0, true, x, y}});
    draw({kit::PointerButton{0, false, x, y}});
  }
  const gui::AccessNode* node(gui::AccessKind kind) {
    for (const auto& n : h.kit().access().last_frame())
      if (n.kind == kind) return &n;
    return nullptr;
  }
};

// A textured triangle of the last frame: a glyph or a picture. Triangles of
// lines drawn through the line texture keep one texture row and are left out.
struct TexturedArea {
  float min_x, max_x, min_y, max_y;
  ImVec4 clip;
  std::vector<ImVec2> uvs;
};

// In the window and the areas inside it (the field's scroll area).
std::vector<TexturedArea> textured_areas(gui::Kit& kit, const char* window_name) {
  ImGui::SetCurrentContext(kit.context());
  std::vector<TexturedArea> out;
  for (const ImGuiWindow* window : GImGui->Windows) {
    if (!window->WasActive || window->DrawList == nullptr || std::string_view(window->RootWindow->Name) != window_name)
      continue;
    const ImDrawList& list = *window->DrawList;
    const ImVec2 white = list._Data->TexUvWhitePixel;
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      if (cmd.UserCallback != nullptr) continue;
      for (unsigned i = 0; i + 2 < cmd.ElemCount; i += 3) {
        std::array<const ImDrawVert*, 3> v{};
        for (unsigned k = 0; k < 3; ++k) v[k] = &list.VtxBuffer[cmd.VtxOffset + list.IdxBuffer[cmd.IdxOffset + i + k]];
        const bool plain = std::any_of(v.begin(), v.end(), [&](const ImDrawVert* p) {
          return p->uv.x == white.x && p->uv.y == white.y;
        });
        const bool one_row = v[0]->uv.y == v[1]->uv.y && v[1]->uv.y == v[2]->uv.y;
        if (plain || one_row) continue;
        TexturedArea area{v[0]->pos.x, v[0]->pos.x, v[0]->pos.y, v[0]->pos.y, cmd.ClipRect, {}};
        for (const ImDrawVert* p : v) {
          area.min_x = std::min(area.min_x, p->pos.x);
          area.max_x = std::max(area.max_x, p->pos.x);
          area.min_y = std::min(area.min_y, p->pos.y);
          area.max_y = std::max(area.max_y, p->pos.y);
          area.uvs.push_back(p->uv);
        }
        out.push_back(area);
      }
    }
  }
  return out;
}

// Every character of the words is drawn in the popover with its own glyph
// from the atlas, none with the fallback: the atlas learnt the characters
// it lacked, and the field draws what it holds.
void expect_drawn(PopoverRig& rig, std::string_view words) {
  for (int i = 0; i < 3; ++i) rig.draw({});
  const ImFont* font = rig.h.kit().font({gui::Family::Proportional, 12.0F});
  ASSERT_NE(font, nullptr);
  const auto areas = textured_areas(rig.h.kit(), "feedback popover");
  const auto drawn = [&](const ImFontGlyph* g) {
    return std::any_of(areas.begin(), areas.end(), [&](const TexturedArea& a) {
      return std::any_of(a.uvs.begin(), a.uvs.end(), [&](ImVec2 uv) { return uv.x == g->U0 && uv.y == g->V0; });
    });
  };
  for (const char32_t c : tandel_base::utf8::decode(words)) {
    if (c == U' ' || c == U'\n') continue;
    SCOPED_TRACE(static_cast<unsigned>(c));
    EXPECT_TRUE(rig.h.kit().atlas_has(c)) << "the atlas holds it";
    const ImFontGlyph* glyph = font->FindGlyphNoFallback(static_cast<ImWchar>(c));
    ASSERT_NE(glyph, nullptr) << "the 12-point font has it";
    EXPECT_TRUE(drawn(glyph)) << "drawn with its own glyph";
  }
  ASSERT_NE(font->FallbackGlyph, nullptr);
  EXPECT_FALSE(drawn(font->FallbackGlyph)) << "no character drawn as the fallback";
}

using view_clipboard::ClipboardDouble;

}  // namespace

TEST(ViewFeedback, PopoverWidthBesideTheThumbs) {
  EXPECT_EQ(feedback::popover_width(560, 60), 320.0F);
  EXPECT_EQ(feedback::popover_width(560, 300), 248.0F);
  EXPECT_EQ(feedback::popover_width(560.0F, 300.5F), 247.0F) << "whole points, rounded down";

  PopoverRig rig;
  const gui::AccessNode* popover = rig.node(gui::AccessKind::Label);
  ASSERT_NE(popover, nullptr);
  EXPECT_EQ(popover->width, 320.0F);
  EXPECT_EQ(popover->x, 60.0F) << "left edges aligned with the thumbs";
  EXPECT_LE(popover->y + popover->height, 500.0F - 4) << "above the thumbs";
  const gui::AccessNode* field = rig.node(gui::AccessKind::TextField);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->width + 16, 294.0F) << "the field's box";
}

TEST(ViewFeedback, ClickOutsideClosesOnlyWithoutUnsentWords) {
  struct Case {
    const char* words;
    const char* sent;  // null: none sent
    bool closes;
  };
  for (const Case c : {Case{"", nullptr, true}, Case{"  \n ", nullptr, true}, Case{"too dark", nullptr, false},
                       Case{" too dark ", "too dark", true}, Case{"too dark!", "too dark", false}}) {
    SCOPED_TRACE(c.words);
    PopoverRig rig(c.words, c.sent ? std::optional<std::string>(c.sent) : std::nullopt);
    rig.click_at(500, 740);
    EXPECT_EQ(rig.all == view::Actions{action::CancelFeedback{}}, c.closes);
    if (!c.closes) EXPECT_TRUE(rig.all.empty());
  }
}

TEST(ViewFeedback, ClickOnTheThumbsOrInsideKeepsItOpen) {
  PopoverRig rig;
  rig.click_at(80, 510);  // the thumbs
  const auto* field = rig.node(gui::AccessKind::TextField);
  ASSERT_NE(field, nullptr);
  rig.click_at(field->x + 4, field->y + 4);
  EXPECT_TRUE(rig.all.empty());
}

TEST(ViewFeedback, EscapeClosesEvenWithWords) {
  PopoverRig rig("the sky went green");
  rig.draw({kit::KeyEvent{kit::Key::Escape, true, false, {.shift = true}}});
  EXPECT_EQ(rig.all, (view::Actions{action::CancelFeedback{}}));
  rig.all.clear();
  rig.draw({kit::KeyEvent{kit::Key::Escape, true, false, {.command = true}}});
  EXPECT_TRUE(rig.all.empty()) << "Command+Escape is not for the popover";
}

TEST(ViewFeedback, EnterSendsButNotWhileComposing) {
  PopoverRig rig;
  rig.draw({kit::Preedit{"\u306b\u307b\u3093"}, kit::KeyEvent{kit::Key::Enter}});
  rig.draw({kit::Commit{"\u65e5\u672c"}, kit::KeyEvent{kit::Key::Enter}});
  EXPECT_TRUE(rig.all.empty()) << "Enter chose the input method's candidate";
  EXPECT_EQ(rig.words(), "\u65e5\u672c");
  rig.draw({kit::KeyEvent{kit::Key::Enter, true, false, {.shift = true}}});
  EXPECT_TRUE(rig.all.empty());
  EXPECT_EQ(rig.words(), "\u65e5\u672c\n") << "Shift+Enter breaks the line";
  rig.draw({kit::KeyEvent{kit::Key::Enter}});
  EXPECT_EQ(rig.all, (view::Actions{action::SendFeedback{}}));
  EXPECT_EQ(rig.words(), "\u65e5\u672c\n") << "a plain Enter adds nothing";
}

// In the window ImGui's own key state comes from its SDL backend, which
// tells the keypad's Enter from the main one; the frame's events call both
// Enter. The keypad's sends as the other does and breaks no line either.
TEST(ViewFeedback, TheKeypadsEnterSendsAndBreaksNoLine) {
  PopoverRig rig("too dark");
  constexpr int keypad_enter = 88;  // SDL_SCANCODE_KP_ENTER
  const auto backend_keypad = [&](bool down) {
    ImGui::SetCurrentContext(rig.h.kit().context());
    ImGuiIO& io = ImGui::GetIO();
    io.KeyMap[ImGuiKey_KeyPadEnter] = keypad_enter;
    io.KeysDown[keypad_enter] = down;
  };
  backend_keypad(true);
  rig.draw({kit::KeyEvent{kit::Key::Enter}});
  EXPECT_EQ(rig.all, (view::Actions{action::SendFeedback{}}));
  backend_keypad(false);
  rig.draw({kit::KeyEvent{kit::Key::Enter, false}});
  EXPECT_EQ(rig.words(), "too dark") << "no line break from the keypad";
}

TEST(ViewFeedback, ButtonsSendAndClose) {
  for (const bool send : {true, false}) {
    PopoverRig rig("flat");
    ASSERT_TRUE(rig.h.click(send ? "Send" : "Close", rig.drawer()));
    EXPECT_EQ(rig.all, (view::Actions{send ? view::Action{action::SendFeedback{}} : view::Action{action::CancelFeedback{}}}));
  }
}

TEST(ViewFeedback, LongPasteKeepsTheFirst2000Characters) {
  std::string paste;
  for (int i = 0; i < 3000; ++i) paste += i < 2000 ? "\u3042" : "\u3044";
  PopoverRig rig;
  rig.draw({kit::TextInput{paste}});
  EXPECT_EQ(rig.words().size(), 2000u * 3) << "2000 characters of three bytes each";
  EXPECT_EQ(rig.words().find("\u3044"), std::string::npos);

  // Typed after what is there: the words before stay whole.
  PopoverRig typed;
  typed.draw({kit::TextInput{"ok "}});
  typed.draw({kit::TextInput{paste}});
  EXPECT_EQ(typed.words().substr(0, 3), "ok ");
  EXPECT_EQ(typed.words().size(), 3 + 1997u * 3);
}

TEST(ViewFeedback, NotShownOverSettingsOrWhileDisabled) {
  PopoverRig rig;
  rig.chat.state.settings_page = parvel_ui::state::SettingsPage::List;
  rig.draw({});
  EXPECT_EQ(rig.node(gui::AccessKind::TextField), nullptr);
  rig.chat.state.settings_page.reset();
  rig.chat.state.busy = parvel_ui::state::Busy{parvel_ui::state::Busy::Opening{}};
  rig.draw({});
  EXPECT_EQ(rig.node(gui::AccessKind::TextField), nullptr);
}

TEST(ViewFeedback, ThumbsRateAndNameTheirState) {
  state_test::Chat chat;
  parvel_ui::state::FeedbackRow row;
  row.rated = 0;
  chat.state.ratings.row = row;
  kit::Headless h(560, 300);
  view::Actions actions;
  feedback::Anchor anchor;
  const auto draw = [&](gui::Ui& ui) {
    const auto offered = chat.state.offered_feedback();
    ASSERT_TRUE(offered);
    anchor = feedback::row(ui, *offered, actions);
  };
  for (int i = 0; i < 3; ++i) h.frame(draw);
  const gui::AccessNode* up = h.widget("Thanks for telling us");
  ASSERT_NE(up, nullptr);
  EXPECT_TRUE(up->selected);
  EXPECT_NE(h.widget("Bad answer"), nullptr);
  EXPECT_EQ(anchor.rect.max_x - anchor.rect.min_x, 24.0F + 4 + 24) << "both thumbs with 4 between";

  ASSERT_TRUE(h.click("Bad answer", draw));
  ASSERT_TRUE(h.click("Thanks for telling us", draw));
  EXPECT_EQ(actions, (view::Actions{action::RateDown{}, action::RateUp{}}));

  actions.clear();
  chat.state.busy = parvel_ui::state::Busy{parvel_ui::state::Busy::Restoring{}};
  h.frame(draw);
  EXPECT_FALSE(h.widget("Bad answer")->enabled);
  ASSERT_TRUE(h.click("Bad answer", draw));
  EXPECT_TRUE(actions.empty()) << "disabled thumbs take no clicks";
}

// The field's name is for the accessibility record only: no letters beside
// the box, and none cut by the popover's edge.
TEST(ViewFeedback, NothingIsDrawnBesideTheFieldOrClipped) {
  for (const std::string words : {"", "too dark"}) {
    SCOPED_TRACE(words);
    PopoverRig rig(words);
    const gui::AccessNode* field = rig.node(gui::AccessKind::TextField);
    ASSERT_NE(field, nullptr);
    const auto areas = textured_areas(rig.h.kit(), "feedback popover");
    ASSERT_FALSE(areas.empty()) << "the words or the hint, and the buttons' labels";
    for (const TexturedArea& a : areas) {
      EXPECT_TRUE(a.min_x >= a.clip.x && a.max_x <= a.clip.z)
          << "a glyph at x " << a.min_x << ".." << a.max_x << " crosses the clip " << a.clip.x << ".." << a.clip.z;
      const bool beside = a.min_x >= field->x + field->width && a.max_y > field->y &&
                          a.min_y < field->y + field->height;
      EXPECT_FALSE(beside) << "a glyph at x " << a.min_x << ", y " << a.min_y << " right of the field";
    }
  }
}

// Letters the window had not drawn before: the field holds them as typed and
// draws each with its glyph (the atlas learns them), not as U+FFFD.
TEST(ViewFeedback, TheFieldDrawsEveryCharacterTyped) {
  for (const std::string& words : {std::string("\u0441\u043b\u0448 \u0448\u043a\u043c \u0442"),
                                  std::string("\u6697\u3059\u304e\u308b \u7a7a\u304c\u7070\u8272"),
                                  std::string("\uc0c9\uc774 \ud0c1\ud574\uc694\nok")}) {
    SCOPED_TRACE(words);
    PopoverRig rig;
    const auto line = words.find('\n');
    rig.draw({kit::TextInput{words.substr(0, line)}});
    if (line != std::string::npos) {
      rig.draw({kit::KeyEvent{kit::Key::Enter, true, false, {.shift = true}}, kit::TextInput{words.substr(line + 1)}});
    }
    EXPECT_EQ(rig.words(), words);
    expect_drawn(rig, words);
  }
}

// Command (on this system Control) with V pastes the window's clipboard at
// the caret, within the 2000 characters, and draws what came.
TEST(ViewFeedback, PasteTakesTheClipboardAtTheCaret) {
  struct Case {
    const char* name;
    std::string words, clipboard, after;
  };
  const std::string much(1990, 'a');
  std::string cyrillic;
  for (int i = 0; i < 20; ++i) cyrillic += "\u0436";
  const std::vector<Case> cases = {
      {"into the empty field", "", "\u0441\u043b\u0438\u0448\u043a\u043e\u043c \u0442\u0435\u043c\u043d\u043e",
       "\u0441\u043b\u0438\u0448\u043a\u043e\u043c \u0442\u0435\u043c\u043d\u043e"},
      {"after the words, with its line break", "too ", "dark\r\nand flat", "too dark\nand flat"},
      {"past the limit: what fits", much, cyrillic, much + cyrillic.substr(0, 10 * 2)},
      {"an empty clipboard", "flat", "", "flat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PopoverRig rig(c.words);
    ClipboardDouble clipboard(rig.h.kit(), c.clipboard);
    rig.draw({kit::KeyEvent{kit::Key::V, true, false, {.command = true}}});
    rig.draw({kit::KeyEvent{kit::Key::V, false, false, {.command = true}}});
    EXPECT_EQ(rig.words(), c.after);
    EXPECT_TRUE(rig.all.empty());
    if (c.after.size() < 100) expect_drawn(rig, c.after);
  }
}

// The box is at least 3 rows of its text high and grows with them up to 8,
// then scrolls.
TEST(ViewFeedback, TheBoxGrowsFromThreeRowsToEight) {
  struct Case {
    int lines;
    int rows;
  };
  for (const Case c : {Case{1, 3}, Case{3, 3}, Case{5, 5}, Case{8, 8}, Case{12, 8}}) {
    SCOPED_TRACE(c.lines);
    std::string words = "line";
    for (int i = 1; i < c.lines; ++i) words += "\nline";
    PopoverRig rig(words);
    for (int i = 0; i < 3; ++i) rig.draw({});
    const float row = rig.h.kit().layouter().fonts().row_height({gui::Family::Proportional, 12.0F});
    const gui::AccessNode* field = rig.node(gui::AccessKind::TextField);
    ASSERT_NE(field, nullptr);
    EXPECT_NEAR(field->height, c.rows * row, 0.5) << "what shows of the field";
  }
}

// The box's scroll bar is the theme's, and dragging it leaves the keyboard
// with the field: typing goes on into the words.
TEST(ViewFeedback, TheBoxsScrollBarIsTheThemesAndKeepsTheKeyboardInTheField) {
  std::string words = "line";
  for (int i = 1; i < 30; ++i) words += "\nline";
  PopoverRig rig(words);
  view_bar::expect_theme_handle(rig.h, rig.drawer(), "feedback text scroll");
  rig.draw({kit::TextInput{" and more"}});
  EXPECT_EQ(rig.words(), words + " and more");
  EXPECT_TRUE(rig.all.empty());
}
