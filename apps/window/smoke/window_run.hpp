// One run of the real window beside server-peer and plugin-peer, each in the
// run's own folder and HOME, with the window logging its frames and widgets;
// and the screen's pictures written as PNG files.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <expected>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "processes.hpp"
#include "x_display.hpp"

namespace smoke {

struct WindowSetup {
  std::string window, server_peer, plugin_peer;  // the programs
  std::filesystem::path account;                 // the stand-in server's account file
  std::string token;                             // the device token; empty: signed out
  bool search_on = false;                        // photo search on before the window starts
  std::map<std::string, std::string> env;        // over the window's own
  std::filesystem::path streams;                 // the server's scripted turn; empty: every message fails
  bool plugin_settings = false;                  // the plug-in writes its photos' settings to settings.json
  std::vector<std::string> plugin_options;       // more arguments of plugin-peer
  // The stand-in plug-in runs under this name, which the window takes for
  // Lightroom Classic's process (it follows it out); empty: no Lightroom.
  std::string lightroom;
};

// A chat of the stand-in plug-in's selected photo, saved as the window saves
// one, for a run to open: `turns` turns, the photographer's message N asking
// "What would you change? (N)" and the answer "`answer` (N)". The turns in
// `pictures` send a picture, images/0001.jpg for the first of them and so on
// (320 x 200), which the caller writes into the folder.
struct SavedChat {
  std::string id;
  int turns = 0;
  std::string answer;
  std::vector<int> pictures;
};
// The folder of the saved chat in HOME.
std::filesystem::path saved_chat_folder(const std::filesystem::path& home);
bool write_saved_chat(const std::filesystem::path& home, const SavedChat& chat);

class WindowRun {
 public:
  WindowRun(std::filesystem::path dir, const WindowSetup& setup);
  ~WindowRun();
  WindowRun(const WindowRun&) = delete;
  WindowRun& operator=(const WindowRun&) = delete;

  // Whether both stand-ins answered and the window was started.
  bool ready() const { return ready_; }
  const std::filesystem::path& dir() const { return dir_; }
  pid_t window_pid() const { return window_.pid(); }
  std::string log() const;
  std::size_t frames() const { return logged_frames(log()); }
  // The selected photo's exposure as the stand-in plug-in holds it (with
  // `plugin_settings`).
  std::optional<double> exposure() const;
  // Whether the exposure comes within 0.006 of `value` in the time: the
  // plug-in keeps hundredths, and a value half-way between may go either way.
  bool wait_exposure(double value, std::chrono::seconds within) const;
  // What the photographer sent in the run's chats, message by message, from
  // the session logs the window writes.
  std::vector<std::string> sent() const;

  // The window once it is mapped and has drawn twice, within 60 s; none when
  // it ended or never showed.
  std::optional<XDisplay::Window> wait_window(XDisplay& x);
  // Until no frame was drawn for 800 ms; false when that did not come within 30 s.
  bool wait_rest() const;
  // Ends the stand-in plug-in, and with it the run's Lightroom.
  void end_lightroom() { plugin_.stop(); }
  // The window's exit status once it ended within the time; none while it runs.
  std::optional<int> wait_window_exit(std::chrono::milliseconds within) { return window_.wait_exit(within); }

  // One key (with Shift when asked), then until the window has logged its
  // widgets anew (the focus moved) or 3 s passed.
  void press(XDisplay& x, const std::string& key, bool shift = false) const;
  // Whether the widget of that name has the keyboard focus.
  bool focused(const std::string& name) const;
  // The names of the focused widgets for a message: "none" when there are none.
  std::string focus_text() const;

 private:
  std::filesystem::path dir_;
  bool ready_ = false;
  Child server_, plugin_, window_;
};

// Pixels of the focus ring's grey in a band 3 pixels wide around a logged
// widget's edge (grown by GROW on every side): rgb(154, 154, 154), or shared
// with the fill or the panel by a line between two pixels (the resting
// border, rgb(20, 20, 20), never comes near).
std::size_t focus_ring_pixels(const Shot& shot, const XDisplay::Window& window, const LoggedWidget& w, int grow = 0);

// The shot as SCREENS/NAME.png: the path written, or why it was not.
std::expected<std::filesystem::path, std::string> write_shot(const Shot& shot, const std::filesystem::path& screens,
                                                             const std::string& name);

// What a program of runs finds, written to standard error under its name as
// it is found; the faults are counted for its end.
class Findings {
 public:
  explicit Findings(std::string program) : program_(std::move(program)) {}

  void fault(const std::string& what);
  void note(const std::string& what) const;
  std::size_t faults() const { return faults_; }
  // The root window as SCREENS/NAME.png once the window's area shows; a
  // fault when it cannot be read or written, or stays blank.
  void save(XDisplay& x, const XDisplay::Window& window, const std::filesystem::path& screens,
            const std::string& name);
  // The program's exit status once its runs are over: with faults 1, their
  // count said and `root` kept for `logs` (e.g. "the runs' logs"); else 0,
  // `root` removed and `passed` noted.
  int finish(const std::filesystem::path& root, std::string_view logs, const std::string& passed);

 private:
  std::string program_;
  std::size_t faults_ = 0;
};

// The run's window once it shows, with the keyboard focus and the pointer
// off it, come to rest; none, the fault noted, when the stand-ins or the
// window did not start.
std::optional<XDisplay::Window> start_for_keys(XDisplay& x, WindowRun& run, Findings& findings);

}  // namespace smoke
