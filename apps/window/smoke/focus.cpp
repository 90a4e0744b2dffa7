// Where the keyboard focus goes in the real program, used by keyboard only
// under Xvfb beside server-peer and plugin-peer, keys through XTest:
//   - a chat opened again, a picture at its top, thirty long answers and a
//     picture at its end: Tab reaches the first picture, scrolled far out of
//     sight, brings it into view and it wears the focus ring; Tab on down to
//     the last picture takes the chat back to its end, where the row a
//     message sent next brings shows as it comes;
//   - the settings opened from the gear with Return and closed with Escape
//     from their list give the focus back to the gear, which wears its ring;
//   - in Settings, Back pressed with Enter on the General page leaves the
//     focus on the General row, which Space opens again;
//   - in Settings › General the language is chosen by Space, the arrows and
//     Enter: the focus stays on the menu, which now speaks the chosen
//     language, and the next Space opens the list again, toggling no switch;
//   - beside a plug-in that refuses to apply settings, as an older one does,
//     its banner's OK pressed with Enter takes the banner away and leaves the
//     keyboard with the message box under it: what is typed next is sent;
//   - beside a server whose answer stalls, Send pressed with Space gives the
//     keyboard back to the box: what is typed while the answer comes lands
//     there whole and its Space stops nothing; Stop is one Tab away, and
//     pressed with Space it ends the turn and gives the keyboard back to the
//     box too, where Return sends the words typed; the next answer ends by
//     itself while Stop has the focus and words wait in the box: the box
//     takes the keyboard, not Send, and the Space meant for Stop sends none.
// Pictures go to SCREENS-DIR. Exit 77 when Xvfb is missing.
//
//   window_focus SCREENS-DIR
#include <turbojpeg.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "processes.hpp"
#include "tandel_reports/files.hpp"
#include "window_run.hpp"
#include "x_display.hpp"
#include "xvfb.hpp"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using FocusClock = std::chrono::steady_clock;

namespace {

const std::string focus_token = "tndl_" + std::string(43, 'f');
const std::string focus_box = "Ask Parvel to edit this photo, or ask about it";
smoke::Findings focus("window_focus");

fs::path focus_support(const fs::path& home) { return home / "Library/Application Support/Parvel"; }

// A small JPEG: a grey ramp.
std::optional<std::string> focus_jpeg(int width, int height) {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 3; ++c)
        pixels[(static_cast<std::size_t>(y) * width + x) * 3 + c] = static_cast<unsigned char>(40 + 180 * x / width);
  tjhandle tj = tjInitCompress();
  if (!tj) return std::nullopt;
  unsigned char* out = nullptr;
  unsigned long size = 0;
  const int r = tjCompress2(tj, pixels.data(), width, 0, height, TJPF_RGB, &out, &size, TJSAMP_420, 85, 0);
  std::optional<std::string> jpeg;
  if (r == 0) jpeg.emplace(reinterpret_cast<const char*>(out), size);
  tjFree(out);
  tjDestroy(tj);
  return jpeg;
}

// A saved chat of the selected photo: a picture sent with the first
// message, thirty turns of long answers, a picture with the last message.
bool focus_write_chat(const fs::path& home) {
  const std::string answer =
      "The sky holds most of the light here, so I would keep the highlights where they are and lift the shadows "
      "on the left a little, then warm the midtones a touch. The subject stands out well already; a small crop "
      "from the right would take the bright edge away and keep the eye on the middle of the frame.";
  if (!smoke::write_saved_chat(home, {.id = "focus", .turns = 30, .answer = answer, .pictures = {1, 30}})) return false;
  const fs::path images = smoke::saved_chat_folder(home) / "images";
  const auto jpeg = focus_jpeg(320, 200);
  std::error_code ec;
  fs::create_directories(images, ec);
  if (!jpeg || ec) return false;
  for (const char* name : {"0001.jpg", "0002.jpg"})
    if (!tandel_reports::files::write_atomic(images / name, *jpeg)) return false;
  return true;
}

// The focused widget whose name ends with `tail`.
bool focus_on(const smoke::WindowRun& run, const std::string& tail) {
  const auto names = smoke::logged_focus(run.log());
  return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return n.ends_with(tail); });
}

std::optional<smoke::LoggedWidget> focus_widget(const smoke::WindowRun& run, const std::string& tail) {
  for (auto& w : smoke::logged_widgets(run.log()))
    if (w.name.ends_with(tail)) return w;
  return std::nullopt;
}

bool focus_tab_to(smoke::XDisplay& x, const smoke::WindowRun& run, const std::string& tail, const std::string& key,
                  int presses) {
  for (int i = 0; i < presses; ++i) {
    if (focus_on(run, tail)) return true;
    run.press(x, key);
  }
  return focus_on(run, tail);
}

bool focus_until(const std::function<bool()>& done, std::chrono::seconds within) {
  for (const auto deadline = FocusClock::now() + within; FocusClock::now() < deadline;) {
    if (done()) return true;
    std::this_thread::sleep_for(100ms);
  }
  return done();
}

// Tab from the box round the window's controls to the chat's first picture.
void focus_first_picture(smoke::XDisplay& x, const smoke::WindowRun& run, const smoke::XDisplay::Window& window,
                         const fs::path& screens) {
  const std::string first = "images/0001.jpg", last = "images/0002.jpg";
  if (!focus_until([&] { return focus_widget(run, last).has_value(); }, 30s))
    return focus.fault("the saved chat did not open with its last picture in view");
  run.wait_rest();
  if (const auto top = focus_widget(run, first); top && top->y + top->height > 0 && top->y < window.frame.height)
    focus.fault(fmt::format("the first picture is in view at the start ({} at y {})", top->name, top->y));
  if (!focus_tab_to(x, run, first, "Tab", 20))
    return focus.fault(fmt::format("Tab never reached the first picture (the focus: {})", run.focus_text()));
  run.wait_rest();
  focus.save(x, window, screens, "window-focus-first-picture");
  const auto picture = focus_widget(run, first);
  if (!picture) return focus.fault("the focused first picture is not among the window's widgets");
  if (picture->y < 0 || picture->y + picture->height > window.frame.height - 80)
    focus.fault(fmt::format("the focused first picture is not in view (y {}, height {}, window {})", picture->y,
                            picture->height, window.frame.height));
  if (smoke::focus_ring_pixels(x.root_shot(), window, *picture) < static_cast<std::size_t>(picture->width))
    focus.fault("the focused first picture shows no focus ring");

  // Down again to the last picture, then round to the box: a message sent
  // from there fails (the server has no answer scripted) and its row with
  // Try again shows at the chat's end.
  if (!focus_tab_to(x, run, last, "Tab", 6))
    return focus.fault(fmt::format("Tab never came back to the last picture (the focus: {})", run.focus_text()));
  if (!focus_tab_to(x, run, focus_box, "Tab", 12))
    return focus.fault(fmt::format("Tab never came round to the box (the focus: {})", run.focus_text()));
  x.type("One more");
  x.key("Return");
  if (!focus_until([&] { return focus_widget(run, "Try again").has_value(); }, 30s))
    return focus.fault("the message sent brought no row with Try again");
  run.wait_rest();
  focus.save(x, window, screens, "window-focus-chat-end");
  const auto again = focus_widget(run, "Try again");
  const auto box = focus_widget(run, focus_box);
  if (!again || !box || again->y + again->height > box->y - 12)
    focus.fault(fmt::format("the row the message brought is out of sight (Try again at y {}, the box at y {})",
                            again ? again->y : -1, box ? box->y : -1));
}

// Back pressed with Enter on the General page: the focus on the General row.
void focus_back(smoke::XDisplay& x, const smoke::WindowRun& run) {
  if (!focus_tab_to(x, run, "Back", "Tab", 12))
    return focus.fault(fmt::format("Tab never reached Back (the focus: {})", run.focus_text()));
  run.press(x, "Return");
  if (!focus_until([&] { return !smoke::logged_widget(run.log(), "Back").has_value(); }, 10s))
    return focus.fault("Return on Back left the General page");
  run.wait_rest();
  if (!focus_on(run, "General"))
    focus.fault(fmt::format("after Back the focus is not on the General row (the focus: {})", run.focus_text()));
  run.press(x, "space");
  if (!focus_until([&] { return smoke::logged_widget(run.log(), "Back").has_value(); }, 10s))
    focus.fault("Space on the General row after Back opened no General page");
}

// The language chosen in Settings › General by keyboard alone.
void focus_language(smoke::XDisplay& x, const smoke::WindowRun& run, const smoke::XDisplay::Window& window,
                    const fs::path& screens) {
  if (!focus_tab_to(x, run, "Settings", "Tab", 30))
    return focus.fault(fmt::format("Tab never reached the gear (the focus: {})", run.focus_text()));
  run.press(x, "Return");
  if (!focus_until([&] { return smoke::logged_widget(run.log(), "Quit Parvel").has_value(); }, 10s))
    return focus.fault("Return on the gear opened no settings");
  if (!focus_tab_to(x, run, "General", "Tab", 12))
    return focus.fault(fmt::format("Tab never reached the General row (the focus: {})", run.focus_text()));
  run.press(x, "space");
  const std::string menu_en = "Window language", menu_de = "Sprache des Fensters";
  if (!focus_until([&] { return smoke::logged_widget(run.log(), menu_en).has_value(); }, 10s))
    return focus.fault("Space on the General row opened no General page");
  focus_back(x, run);
  if (!focus_tab_to(x, run, menu_en, "Tab", 12))
    return focus.fault(fmt::format("Tab never reached the language menu (the focus: {})", run.focus_text()));
  const fs::path start_file = focus_support(run.dir() / "home") / "start.json";
  const std::string start_before = smoke::read_text(start_file);
  run.press(x, "space");
  run.wait_rest();
  if (!focus_tab_to(x, run, "Deutsch", "Down", 20))
    return focus.fault(fmt::format("the arrows never reached Deutsch in the open list (the focus: {})",
                                   run.focus_text()));
  run.press(x, "Return");
  if (!focus_until([&] { return smoke::logged_widget(run.log(), menu_de).has_value(); }, 10s))
    return focus.fault("choosing Deutsch did not turn the page German");
  run.wait_rest();
  focus.save(x, window, screens, "window-focus-language-chosen");
  if (!focus_on(run, menu_de))
    focus.fault(fmt::format("after choosing a language the focus left the menu (the focus: {})", run.focus_text()));
  if (smoke::logged_widget(run.log(), "Deutsch")) focus.fault("the language list stayed open after choosing");
  if (const auto menu = smoke::logged_widget(run.log(), menu_de);
      !menu || smoke::focus_ring_pixels(x.root_shot(), window, *menu) < static_cast<std::size_t>(menu->width))
    focus.fault("the language menu shows no focus border after choosing");
  run.press(x, "space");
  if (!focus_until([&] { return smoke::logged_widget(run.log(), "Deutsch").has_value(); }, 10s))
    focus.fault(fmt::format("the next Space did not open the language list again (the focus: {})",
                            run.focus_text()));
  run.wait_rest();
  focus.save(x, window, screens, "window-focus-language-again");
  if (smoke::read_text(start_file) != start_before) focus.fault("the next Space toggled the start-with switch");
  run.press(x, "Escape");
}

// The gear pressed with Return, Tab into the settings' list, Escape: the
// settings close and the focus is back on the gear, wearing its ring.
void focus_settings_closed(smoke::XDisplay& x, const smoke::WindowRun& run, const smoke::XDisplay::Window& window,
                           const fs::path& screens) {
  const std::string quit = "Quit Parvel";
  if (!focus_tab_to(x, run, "Settings", "Tab", 30))
    return focus.fault(fmt::format("Tab never reached the gear (the focus: {})", run.focus_text()));
  run.press(x, "Return");
  if (!focus_until([&] { return smoke::logged_widget(run.log(), quit).has_value(); }, 10s))
    return focus.fault("Return on the gear opened no settings");
  if (!focus_tab_to(x, run, "General", "Tab", 12))
    return focus.fault(fmt::format("Tab never reached the General row (the focus: {})", run.focus_text()));
  run.press(x, "Escape");
  if (!focus_until([&] { return !smoke::logged_widget(run.log(), quit).has_value(); }, 10s))
    return focus.fault("Escape on the settings' list did not close them");
  run.wait_rest();
  focus.save(x, window, screens, "window-focus-settings-closed");
  if (!focus_on(run, "Settings"))
    return focus.fault(fmt::format("the settings closed, the focus went to {}, not to the gear", run.focus_text()));
  if (const auto gear = smoke::logged_widget(run.log(), "Settings");
      !gear || smoke::focus_ring_pixels(x.root_shot(), window, *gear) < static_cast<std::size_t>(gear->width))
    focus.fault("the gear shows no focus ring after the settings closed");
}

void focus_saved_chat(smoke::XDisplay& x, const fs::path& root, const fs::path& screens) {
  const fs::path dir = root / "chat";
  if (!focus_write_chat(dir / "home")) return focus.fault("the saved chat could not be written");
  smoke::WindowRun run(dir, {.window = FOCUS_WINDOW,
                             .server_peer = FOCUS_SERVER_PEER,
                             .plugin_peer = FOCUS_PLUGIN_PEER,
                             .account = fs::path(FOCUS_STAND_INS) / "account.json",
                             .token = focus_token});
  const auto window = smoke::start_for_keys(x, run, focus);
  if (!window) return;
  focus_first_picture(x, run, *window, screens);
  focus_settings_closed(x, run, *window, screens);
  focus_language(x, run, *window, screens);
}

void focus_banner(smoke::XDisplay& x, const fs::path& root, const fs::path& screens) {
  smoke::WindowRun run(root / "banner", {.window = FOCUS_WINDOW,
                                         .server_peer = FOCUS_SERVER_PEER,
                                         .plugin_peer = FOCUS_PLUGIN_PEER,
                                         .account = fs::path(FOCUS_STAND_INS) / "account.json",
                                         .token = focus_token,
                                         .streams = fs::path(FOCUS_STAND_INS) / "streams",
                                         .plugin_options = {"--refuse", "develop.apply=UNKNOWN_METHOD"}});
  const auto window = smoke::start_for_keys(x, run, focus);
  if (!window) return;
  // The turn's edit is refused as by an older plug-in: its banner shows.
  x.type("Brighten it a bit");
  x.key("Return");
  if (!focus_until([&] { return smoke::logged_widget(run.log(), "OK").has_value(); }, 90s))
    return focus.fault("no plug-in banner with its OK after the refused edit");
  run.wait_rest();
  if (!focus_tab_to(x, run, "OK", "Tab", 30))
    return focus.fault(fmt::format("Tab never reached the banner's OK (the focus: {})", run.focus_text()));
  run.press(x, "Return");
  if (!focus_until([&] { return !smoke::logged_widget(run.log(), "OK").has_value(); }, 10s))
    return focus.fault("Return on the banner's OK left the banner");
  run.wait_rest();
  focus.save(x, *window, screens, "window-focus-banner-gone");
  if (!focus_on(run, focus_box))
    return focus.fault(fmt::format("the banner's OK gone, the focus went to {}, not to the box under it",
                                   run.focus_text()));
  x.type("Thanks for that");
  x.key("Return");
  if (!focus_until([&] { return run.log().find(" Thanks for that\n") != std::string::npos; }, 30s))
    focus.fault("what was typed after the banner went was not sent from the box");
}

void focus_send_from_keys(smoke::XDisplay& x, const fs::path& root, const fs::path& screens) {
  smoke::WindowRun run(root / "send", {.window = FOCUS_WINDOW,
                                       .server_peer = FOCUS_SERVER_PEER,
                                       .plugin_peer = FOCUS_PLUGIN_PEER,
                                       .account = fs::path(FOCUS_STAND_INS) / "account.json",
                                       .token = focus_token,
                                       .streams = fs::path(FOCUS_STAND_INS) / "stalled"});
  const auto window = smoke::start_for_keys(x, run, focus);
  if (!window) return;
  x.type("Make it warmer");
  if (!focus_tab_to(x, run, "Send", "Tab", 30))
    return focus.fault(fmt::format("Tab never reached Send (the focus: {})", run.focus_text()));
  run.press(x, "space");
  if (!focus_until([&] { return focus_widget(run, "Stop").has_value(); }, 30s))
    return focus.fault("Space on Send started no answer");
  x.type("and blue");
  // The answer stalls: the window keeps drawing its spinner, never at rest.
  std::this_thread::sleep_for(1500ms);
  focus.save(x, *window, screens, "window-focus-typed-while-answering");
  if (!focus_on(run, focus_box))
    focus.fault(fmt::format("after Send pressed with Space the focus is on {}, not on the box", run.focus_text()));
  if (!focus_widget(run, "Stop")) return focus.fault("the words typed after Send pressed with Space ended the turn");
  run.press(x, "Tab");
  if (!focus_on(run, "Stop")) return focus.fault(fmt::format("Tab from the box went to {}, not to Stop", run.focus_text()));
  run.press(x, "space");
  // Ended, Send comes back for the words typed, the box has the keyboard.
  if (!focus_until([&] { return focus_widget(run, "Send").has_value() && focus_on(run, focus_box); }, 30s))
    return focus.fault(fmt::format("Space on Stop did not end the turn with the focus on the box (the focus: {})",
                                   run.focus_text()));
  x.key("Return");
  if (!focus_until([&] { return run.log().find(" and blue\n") != std::string::npos; }, 30s))
    return focus.fault("\"and blue\", typed while the answer came, was not sent whole from the box");

  // This answer pauses and then ends by itself while Stop has the focus and
  // words wait in the box: Send comes back for them, but the box has the
  // keyboard, and the Space meant for Stop sends nothing.
  if (!focus_until([&] { return focus_widget(run, "Stop").has_value(); }, 30s))
    return focus.fault("Return started no second answer");
  x.type("Then crop");
  run.press(x, "Tab");
  if (!focus_on(run, "Stop")) return focus.fault(fmt::format("Tab from the box went to {}, not to Stop", run.focus_text()));
  if (!focus_until([&] { return focus_widget(run, "Send").has_value(); }, 30s))
    return focus.fault("the answer that paused never ended");
  run.press(x, "space");
  x.type("it");
  std::this_thread::sleep_for(1500ms);
  run.wait_rest();
  focus.save(x, *window, screens, "window-focus-after-the-answer-ended");
  if (!focus_on(run, focus_box))
    focus.fault(fmt::format("the answer ended with Stop focused, then Space: the focus is on {}, not on the box",
                            run.focus_text()));
  const auto sent_before = run.sent();
  if (std::any_of(sent_before.begin(), sent_before.end(), [](const std::string& m) { return m.starts_with("Then"); }))
    return focus.fault("the Space meant for Stop sent the words typed while the answer came");
  x.key("Return");
  if (!focus_until(
          [&] {
            const auto sent = run.sent();
            return std::find(sent.begin(), sent.end(), "Then crop it") != sent.end();
          },
          30s))
    focus.fault("\"Then crop it\", typed across the answer's end, was not sent whole from the box");
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path screens = argc > 1 ? fs::path(argv[1]) : fs::path("build/screens");
  auto stage = smoke::set_stage("window_focus", screens);
  if (!stage) return stage.error();
  focus_saved_chat(*stage->x, stage->root, screens);
  focus_banner(*stage->x, stage->root, screens);
  focus_send_from_keys(*stage->x, stage->root, screens);
  stage->x.reset();
  stage->xvfb.process.stop();
  return focus.finish(stage->root, "the runs' logs", "all checks passed");
}
