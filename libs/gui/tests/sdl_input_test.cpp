// The SDL events the native runner hands to the views, in order, and the
// cursors drawn here.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "parvel_ui/gui/cursor.hpp"
#include "parvel_ui/gui/sdl_input.hpp"

namespace gui = parvel_ui::gui;

namespace {

// Builds SDL events by hand and checks what SdlInputReader makes of them, then checks the cursor
// images. Each builder zeroes an event and fills in only the fields its test needs. A test passes
// its events one at a time to a single reader, which appends to a list and may append nothing. The
// reader remembers what came before, such as an open composition or a Control shortcut, so the
// order of the events is part of each case.
SDL_Event sdl_input_key(Uint32 type, SDL_Scancode code, Uint16 mod, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event sdl_input_text(Uint32 type, const char* text) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_TEXTEDITING) {
    // Copying at most one byte less than the buffer leaves the zeroed last byte in place, so the
    // text is always terminated.
    std::strncpy(e.edit.text, text, sizeof e.edit.text - 1);
  } else {
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
  }
  return e;
}

SDL_Event sdl_input_button(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event sdl_input_wheel(float x, float y, bool flipped) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  // Only the precise fields are filled and the whole-number x and y stay 0, so a reader using
  // those would lose the 1.5 line step.
  e.wheel.preciseX = x;
  e.wheel.preciseY = y;
  e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  return e;
}

SDL_Event sdl_input_window(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  return e;
}

SDL_Event sdl_input_motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

}  // namespace

TEST(SdlInput, EventsInOrderWithModifiersAndTheInputMethod) {
  const std::vector<SDL_Event> sdl = {
      sdl_input_motion(10, 20),
      sdl_input_key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LCTRL),
      sdl_input_key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LSHIFT | KMOD_RALT, true),
      sdl_input_key(SDL_KEYUP, SDL_SCANCODE_KP_ENTER, KMOD_NONE),
      sdl_input_key(SDL_KEYDOWN, SDL_SCANCODE_F5, KMOD_NONE),  // no key of the views': dropped
      sdl_input_text(SDL_TEXTINPUT, "a"),
      sdl_input_text(SDL_TEXTEDITING, "ka"),
      sdl_input_text(SDL_TEXTINPUT, "\xE3\x81\x8B"),  // the candidate chosen: a commit
      sdl_input_text(SDL_TEXTINPUT, "b"),              // typed again
      sdl_input_text(SDL_TEXTEDITING, "ki"),
      sdl_input_text(SDL_TEXTEDITING, ""),  // composition dropped
      sdl_input_text(SDL_TEXTINPUT, "c"),
      sdl_input_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 6),
      sdl_input_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 7, 8),
      sdl_input_wheel(0, 1.5F, false),
      sdl_input_wheel(-1, 2, true),
      sdl_input_window(SDL_WINDOWEVENT_MOVED),  // nothing for the views
      sdl_input_window(SDL_WINDOWEVENT_FOCUS_LOST),
  };
  // Eighteen events go in and sixteen come out, as F5 and the window move give nothing. The three
  // modifier flags are shift, control, alt. Return and keypad Enter both become Enter, the right
  // button is 1 and the left 0, and a flipped wheel has both signs turned, so (-1, 2) arrives as
  // (1, -2).
  const std::vector<gui::InputEvent> want = {
      gui::PointerMove{10, 20},
      gui::KeyEvent{gui::Key::Enter, true, false, {false, true, false}},
      gui::KeyEvent{gui::Key::Enter, true, true, {true, false, true}},
      gui::KeyEvent{gui::Key::Enter, false, false, {}},
      gui::TextInput{"a"},
      gui::Preedit{"ka"},
      gui::Commit{"\xE3\x81\x8B"},
      gui::TextInput{"b"},
      gui::Preedit{"ki"},
      gui::Preedit{""},
      gui::TextInput{"c"},
      gui::PointerButton{1, true, 5, 6},
      gui::PointerButton{0, false, 7, 8},
      gui::Wheel{gui::WheelUnit::Lines, 0, 1.5F},
      gui::Wheel{gui::WheelUnit::Lines, 1, -2},
      gui::FocusLost{},
  };
  gui::SdlInputReader reader;
  std::vector<gui::InputEvent> got;
  for (const auto& e : sdl) reader.read(e, got);
  // Has to stop the test on a mismatch, since the loop indexes got by the length of want.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "event " << i;
}

TEST(SdlInput, FocusLostEndsAComposition) {
  gui::SdlInputReader reader;
  std::vector<gui::InputEvent> got;
  for (const auto& e : {sdl_input_text(SDL_TEXTEDITING, "ka"), sdl_input_window(SDL_WINDOWEVENT_FOCUS_LOST),
                        sdl_input_text(SDL_TEXTINPUT, "x")}) {
    reader.read(e, got);
  }
  // Preedit, focus lost, text: the reader adds no empty preedit of its own. With the composition
  // still open, "x" would arrive as a commit instead of typed text.
  ASSERT_EQ(got.size(), 3U);
  EXPECT_EQ(got[2], gui::InputEvent(gui::TextInput{"x"}));
}

// A shortcut types nothing: the text X11 makes of Control with a key (the
// comma of Control+comma, which opens the settings) is not typing, as the
// command key's never is. Control with Alt stays: some layouts type with it.
TEST(SdlInput, TheTextOfAControlShortcutIsDropped) {
  // Period gives the views no key, yet its text must still be dropped, so the reader has to note
  // Control before it discards unknown keys. The Q and B presses that follow must let text through
  // again.
  const std::vector<SDL_Event> sdl = {
      sdl_input_key(SDL_KEYDOWN, SDL_SCANCODE_COMMA, KMOD_LCTRL),
      sdl_input_text(SDL_TEXTINPUT, ","),
      sdl_input_key(SDL_KEYUP, SDL_SCANCODE_COMMA, KMOD_LCTRL),
      sdl_input_key(SDL_KEYDOWN, SDL_SCANCODE_PERIOD, KMOD_RCTRL),  // no key of the views'
      sdl_input_text(SDL_TEXTINPUT, "."),
      sdl_input_key(SDL_KEYDOWN, SDL_SCANCODE_Q, KMOD_LCTRL | KMOD_RALT),
      sdl_input_text(SDL_TEXTINPUT, "@"),
      sdl_input_key(SDL_KEYDOWN, SDL_SCANCODE_B, KMOD_LSHIFT),
      sdl_input_text(SDL_TEXTINPUT, "B"),
  };
  gui::SdlInputReader reader;
  std::vector<gui::InputEvent> got;
  for (const auto& e : sdl) reader.read(e, got);
  // Keeps typed text only, so the case does not depend on which key events Q and B give.
  std::vector<gui::InputEvent> typed;
  for (const auto& e : got)
    if (std::holds_alternative<gui::TextInput>(e)) typed.push_back(e);
  EXPECT_EQ(typed, (std::vector<gui::InputEvent>{gui::TextInput{"@"}, gui::TextInput{"B"}}));
  EXPECT_EQ(got.front(), gui::InputEvent(gui::KeyEvent{gui::Key::Comma, true, false, {false, true, false}}))
      << "the shortcut's key itself stays";
}

TEST(Cursors, TheDrawnOnesHaveAnOutlinedShapeAndTheSystemOnesNoPixels) {
  for (const auto cursor : {gui::Cursor::OpenHand, gui::Cursor::ClosedHand, gui::Cursor::ZoomIn}) {
    const auto image = gui::cursor_image(cursor);
    // Four bytes a pixel; the exact size is what keeps the indexing below within the buffer.
    ASSERT_EQ(image.rgba.size(), static_cast<std::size_t>(image.width * image.height * 4));
    ASSERT_GT(image.width, 0);
    EXPECT_GE(image.hot_x, 0);
    EXPECT_LT(image.hot_x, image.width);
    EXPECT_GE(image.hot_y, 0);
    EXPECT_LT(image.hot_y, image.height);
    int white = 0, black = 0;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
      // Counts fully opaque pixels only, so soft edges add to neither total. Red alone stands for
      // the colour: 255 counts as white and 0 as black.
      if (image.rgba[i + 3] != 255) continue;
      if (image.rgba[i] == 255) ++white;
      if (image.rgba[i] == 0) ++black;
    }
    EXPECT_GT(white, 20) << static_cast<int>(cursor);
    EXPECT_GT(black, 20) << static_cast<int>(cursor);
    // Index 3 is the first pixel's alpha.
    EXPECT_EQ(image.rgba[3], 0) << "the top-left corner is clear";
  }
  // Catches both hands being given the same drawing, which the checks in the loop would let pass.
  EXPECT_NE(gui::cursor_image(gui::Cursor::OpenHand).rgba, gui::cursor_image(gui::Cursor::ClosedHand).rgba);
  for (const auto cursor : {gui::Cursor::Arrow, gui::Cursor::Hand, gui::Cursor::Crosshair, gui::Cursor::Text}) {
    EXPECT_TRUE(gui::cursor_image(cursor).rgba.empty());
  }
}
