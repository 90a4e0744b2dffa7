// The real program used by keyboard only, under Xvfb beside server-peer and
// plugin-peer, keys through XTest:
//   - the message box holds the keyboard at start: a message typed and the
//     keypad's Enter sends it, and the turn edits the photo;
//   - Tab walks the window's controls to the strength slider, which wears the
//     focus ring, and the arrow keys step it: the plug-in's exposure follows;
//   - Shift+Tab reaches New chat, which wears the focus look; Return starts a
//     new chat;
//   - Return on Mark points opens the picker's own window, where Tab reaches
//     its Cancel and Space presses it; opened again, the chat's picking
//     banner's Cancel is reached with Tab and pressed with Space;
//   - Return on the gear opens the settings, Space on a row a page whose
//     focused menu wears the focus border; Escape goes back, then closes
//     them, giving the focus back to the gear, and Tab from there brings the
//     message box the keyboard again.
// Pictures go to SCREENS-DIR. Exit 77 when Xvfb is missing.
//
//   window_keyboard SCREENS-DIR
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "processes.hpp"
#include "window_run.hpp"
#include "x_display.hpp"
#include "xvfb.hpp"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using KeyClock = std::chrono::steady_clock;

namespace {

const std::string keys_token = "tndl_" + std::string(43, 'k');
smoke::Findings keys("window_keyboard");

// Tab (Shift+Tab backwards) until the focus is on the control of that name;
// false when it never came there within the presses.
bool keys_tab_to(smoke::XDisplay& x, const smoke::WindowRun& run, const std::string& name, bool backwards = false,
                 int presses = 40) {
  for (int i = 0; i < presses; ++i) {
    if (run.focused(name)) return true;
    run.press(x, "Tab", backwards);
  }
  return run.focused(name);
}

bool keys_wait_widget(const smoke::WindowRun& run, const std::string& name) {
  for (const auto deadline = KeyClock::now() + 30s; KeyClock::now() < deadline;) {
    if (smoke::logged_widget(run.log(), name)) return true;
    std::this_thread::sleep_for(100ms);
  }
  return false;
}

// The program's window other than `main`, within the time.
std::optional<smoke::XDisplay::Window> keys_second_window(smoke::XDisplay& x, const smoke::WindowRun& run,
                                                          const smoke::XDisplay::Window& main) {
  for (const auto deadline = KeyClock::now() + 30s; KeyClock::now() < deadline;) {
    for (const auto& w : x.windows_of(run.window_pid()))
      if (w.id != main.id) return w;
    std::this_thread::sleep_for(100ms);
  }
  return std::nullopt;
}

bool keys_second_gone(smoke::XDisplay& x, const smoke::WindowRun& run, const smoke::XDisplay::Window& main) {
  for (const auto deadline = KeyClock::now() + 30s; KeyClock::now() < deadline;) {
    const auto windows = x.windows_of(run.window_pid());
    if (std::all_of(windows.begin(), windows.end(), [&](const auto& w) { return w.id == main.id; })) return true;
    std::this_thread::sleep_for(100ms);
  }
  return false;
}

void keys_run(smoke::XDisplay& x, const fs::path& root, const fs::path& screens) {
  smoke::WindowRun run(root / "keyboard", {.window = KEYS_WINDOW,
                                           .server_peer = KEYS_SERVER_PEER,
                                           .plugin_peer = KEYS_PLUGIN_PEER,
                                           .account = fs::path(KEYS_STAND_INS) / "account.json",
                                           .token = keys_token,
                                           .streams = fs::path(KEYS_STAND_INS) / "streams",
                                           .plugin_settings = true});
  const auto window = smoke::start_for_keys(x, run, keys);
  if (!window) return;

  // The message box has the keyboard from the start; the keypad's Enter
  // sends as Return does (the smoke run sends with Return).
  x.type("Brighten it a bit");
  x.key("KP_Enter");
  if (!run.wait_exposure(0.5, 90s))
    return keys.fault("the message typed and sent with the keypad's Enter never brought the exposure to +0.5");
  run.wait_rest();
  if (!keys_wait_widget(run, "Strength")) return keys.fault("no strength slider after the edit");

  // Tab to the slider; the arrows step it by a percent each.
  if (!keys_tab_to(x, run, "Strength"))
    return keys.fault(fmt::format("Tab never reached the strength slider (the focus: {})", run.focus_text()));
  run.wait_rest();
  keys.save(x, *window, screens, "window-keyboard-slider");
  if (const auto slider = smoke::logged_widget(run.log(), "Strength")) {
    if (smoke::focus_ring_pixels(x.root_shot(), *window, *slider, 3) < 40)
      keys.fault("the focused slider shows no focus ring");
  } else {
    keys.fault("the strength slider is not in the window's widgets");
  }
  for (int i = 0; i < 2; ++i) run.press(x, "Right");
  if (!run.wait_exposure(0.51, 20s))
    keys.fault(fmt::format("two presses of the right arrow on the slider left the exposure at {}",
                           run.exposure().value_or(-99)));
  for (int i = 0; i < 4; ++i) run.press(x, "Left");
  if (!run.wait_exposure(0.49, 20s))
    keys.fault(fmt::format("four presses of the left arrow on the slider left the exposure at {}",
                           run.exposure().value_or(-99)));
  run.wait_rest();

  // Backwards to New chat: its focus look, then Return starts a new chat.
  const auto new_chat = smoke::logged_widget(run.log(), "New chat");
  if (!new_chat) return keys.fault("no enabled New chat button");
  const std::size_t ring_before = smoke::focus_ring_pixels(x.root_shot(), *window, *new_chat);
  if (!keys_tab_to(x, run, "New chat", true))
    return keys.fault(fmt::format("Shift+Tab never reached New chat (the focus: {})", run.focus_text()));
  run.wait_rest();
  keys.save(x, *window, screens, "window-keyboard-new-chat");
  const std::size_t ring_after = smoke::focus_ring_pixels(x.root_shot(), *window, *new_chat);
  keys.note(fmt::format("New chat's edge: {} pixels of the focus grey unfocused, {} focused", ring_before, ring_after));
  if (ring_after < ring_before + static_cast<std::size_t>(new_chat->width))
    keys.fault("the focused New chat shows no focus border");
  run.press(x, "Return");
  bool cleared = false;
  for (const auto deadline = KeyClock::now() + 30s; !cleared && KeyClock::now() < deadline;) {
    std::this_thread::sleep_for(100ms);
    cleared = !smoke::logged_widget(run.log(), "Strength");
  }
  run.wait_rest();
  if (!cleared || smoke::logged_widget(run.log(), "Strength"))
    return keys.fault("Return on New chat did not start a new chat (the slider stayed)");
  keys.save(x, *window, screens, "window-keyboard-new-chat-started");

  // Mark points from the keyboard: the picker's own window, its Cancel by Space.
  if (!keys_tab_to(x, run, "Mark points"))
    return keys.fault(fmt::format("Tab never reached Mark points (the focus: {})", run.focus_text()));
  run.press(x, "Return");
  auto picker = keys_second_window(x, run, *window);
  if (!picker) return keys.fault("Return on Mark points opened no picker window");
  run.wait_rest();
  x.focus(picker->id);
  if (!keys_tab_to(x, run, "Cancel"))
    return keys.fault(fmt::format("Tab in the picker's window never reached Cancel (the focus: {})",
                                  run.focus_text()));
  run.wait_rest();
  keys.save(x, *picker, screens, "window-keyboard-picker");
  run.press(x, "space");
  if (!keys_second_gone(x, run, *window)) return keys.fault("Space on the picker's Cancel left its window open");
  run.wait_rest();

  // Again; this time the chat's picking banner's Cancel.
  x.focus(window->id);
  if (!keys_tab_to(x, run, "Mark points"))
    return keys.fault(fmt::format("Tab never reached Mark points again (the focus: {})", run.focus_text()));
  run.press(x, "Return");
  picker = keys_second_window(x, run, *window);
  if (!picker) return keys.fault("Return on Mark points opened no picker window the second time");
  run.wait_rest();
  x.raise(window->id);
  x.focus(window->id);
  if (!keys_tab_to(x, run, "Cancel"))
    return keys.fault(fmt::format("Tab never reached the picking banner's Cancel (the focus: {})",
                                  run.focus_text()));
  run.wait_rest();
  keys.save(x, *window, screens, "window-keyboard-banner");
  run.press(x, "space");
  if (!keys_second_gone(x, run, *window)) return keys.fault("Space on the picking banner's Cancel left the picker open");
  run.wait_rest();

  // The settings: Return on the gear opens them, Space on a row a page, the
  // first Escape goes back, the next closes them, back to the gear; Tab
  // brings the box, which types again.
  if (!keys_tab_to(x, run, "Settings"))
    return keys.fault(fmt::format("Tab never reached the gear (the focus: {})", run.focus_text()));
  run.press(x, "Return");
  if (!keys_wait_widget(run, "Quit Parvel")) return keys.fault("Return on the gear opened no settings");
  if (!keys_tab_to(x, run, "General", false, 12))
    return keys.fault(fmt::format("Tab never reached the General row (the focus: {})", run.focus_text()));
  run.press(x, "space");
  const std::string language = "Window language";
  if (!keys_wait_widget(run, language)) return keys.fault("Space on the General row opened no General page");
  if (!keys_tab_to(x, run, language, false, 12))
    return keys.fault(fmt::format("Tab never reached the language menu (the focus: {})", run.focus_text()));
  run.wait_rest();
  keys.save(x, *window, screens, "window-keyboard-settings");
  if (const auto menu = smoke::logged_widget(run.log(), language);
      !menu || smoke::focus_ring_pixels(x.root_shot(), *window, *menu) < static_cast<std::size_t>(menu->width))
    keys.fault("the focused language menu shows no focus border");
  const auto until_gone = [&](const std::string& name) {
    for (const auto deadline = KeyClock::now() + 10s; KeyClock::now() < deadline;) {
      if (!smoke::logged_widget(run.log(), name)) return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  };
  run.press(x, "Escape");
  if (!until_gone(language)) return keys.fault("Escape on the General page did not go back to the list");
  if (!smoke::logged_widget(run.log(), "Quit Parvel")) return keys.fault("the first Escape closed the settings");
  run.press(x, "Escape");
  if (!until_gone("Quit Parvel")) return keys.fault("Escape on the settings list did not close them");
  run.wait_rest();
  if (!run.focused("Settings"))
    keys.fault(fmt::format("the settings closed did not give the focus back to the gear (the focus: {})",
                           run.focus_text()));
  const std::string box = "Ask Parvel to edit this photo, or ask about it";
  if (!keys_tab_to(x, run, box))
    return keys.fault(fmt::format("Tab never reached the box (the focus: {})", run.focus_text()));
  x.type("warmer");
  run.wait_rest();
  keys.save(x, *window, screens, "window-keyboard-settings-closed");
  if (!run.focused(box))
    keys.fault(fmt::format("after the settings closed the message box did not have the keyboard (the focus: {})",
                           run.focus_text()));
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path screens = argc > 1 ? fs::path(argv[1]) : fs::path("build/screens");
  auto stage = smoke::set_stage("window_keyboard", screens);
  if (!stage) return stage.error();
  keys_run(*stage->x, stage->root, screens);
  stage->x.reset();
  stage->xvfb.process.stop();
  return keys.finish(stage->root, "the run's logs", "all checks passed");
}
