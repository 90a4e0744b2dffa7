// Xvfb, openbox and fake-lightroom for the dock's X11 runs.
#include "dock_stage.hpp"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>

// Sets up a private X display with a window manager, runs a helper program over two pipes, and
// measures windows on that display. set_stage must come first: it sets DISPLAY, and the shared X
// connection is opened from that variable at its first use and then kept. The helper is driven in
// strict turns, ready() for the report it sends unasked, then one report for each command().
extern char** environ;

namespace dock_stage {

namespace {

// The result is cached even when it is null, so a call made before DISPLAY is right would spoil
// all later ones in this process.
Display* stage_display() {
  static Display* d = XOpenDisplay(nullptr);
  return d;
}

bool stage_wm_announced() {
  Display* d = stage_display();
  if (d == nullptr) return false;
  const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // XGetWindowProperty returns Success for a property that does not exist, with no items, so the
  // count is what tells whether the window manager has announced itself.
  const bool found = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, AnyPropertyType, &type, &format,
                                        &count, &after, &data) == Success &&
                     data != nullptr && count == 1;
  if (data != nullptr) XFree(data);
  return found;
}

}  // namespace

FakeLightroom::FakeLightroom(const std::string& program, const std::vector<std::string>& args,
                             const std::filesystem::path& log) {
  int to_child[2] = {-1, -1}, from_child[2] = {-1, -1};
  // O_CLOEXEC keeps the original pipe ends out of the child. The dup2 copies made below lose the
  // flag and become its standard input and output.
  if (pipe2(to_child, O_CLOEXEC) != 0) return;
  if (pipe2(from_child, O_CLOEXEC) != 0) {
    close(to_child[0]);
    close(to_child[1]);
    return;
  }
  std::vector<std::string> all = args;
  all.insert(all.begin(), program);
  std::vector<char*> argv;
  // argv points into the strings of all, so all must not change from here until the spawn.
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, to_child[0], 0);
  posix_spawn_file_actions_adddup2(&actions, from_child[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  // With pid_ at -1, quit() and the destructor know there is no process to wait for or kill.
  if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its copies of the child's ends. With the write end of from_child still
  // open here, reading would block instead of reaching end of file when the child exits.
  close(to_child[0]);
  close(from_child[1]);
  in_ = to_child[1];
  out_ = fdopen(from_child[0], "r");
}

FakeLightroom::~FakeLightroom() {
  if (in_ >= 0) close(in_);
  if (out_ != nullptr) fclose(out_);
  // Skipped after quit(), which has already reaped the process and set pid_ to -1; its number
  // might belong to another process by then.
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
}

// Blocks until the helper has sent a whole report. The lines "frame 0 0 800 600", "panel 600 0 200
// 600" and "ok" give one frame and one panel. Panels accumulate, while a second frame line would
// replace the first. An unknown line, or end of file before "ok", gives nullopt and discards what
// was read.
std::optional<Report> FakeLightroom::read_report() {
  if (out_ == nullptr) return std::nullopt;
  Report r;
  char line[256];
  while (std::fgets(line, sizeof line, out_) != nullptr) {
    double x = 0, y = 0, w = 0, h = 0;
    if (std::sscanf(line, "frame %lf %lf %lf %lf", &x, &y, &w, &h) == 4) {
      r.frame = Rect{x, y, w, h};
    } else if (std::sscanf(line, "panel %lf %lf %lf %lf", &x, &y, &w, &h) == 4) {
      r.panels.push_back(Rect{x, y, w, h});
    } else if (std::strncmp(line, "ok", 2) == 0) {
      return r;
    } else {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

std::optional<Report> FakeLightroom::ready() { return read_report(); }

// Pass the line without a newline, which is added here. A short write counts as failure, and no
// reply is awaited then.
std::optional<Report> FakeLightroom::command(const std::string& line) {
  if (in_ < 0) return std::nullopt;
  const std::string text = line + "\n";
  if (write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return std::nullopt;
  return read_report();
}

// Reads no reply but blocks until the process ends. True means it was reaped, whatever its exit
// status.
bool FakeLightroom::quit() {
  if (in_ < 0 || pid_ <= 0) return false;
  const std::string text = "quit\n";
  if (write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return false;
  int status = 0;
  const bool ended = ::waitpid(pid_, &status, 0) == pid_;
  pid_ = -1;
  return ended;
}

// The error is a number: 77 when a needed program is not installed, 1 when something failed to
// start.
std::expected<std::unique_ptr<Stage>, int> set_stage(const std::string& program) {
  if (!smoke::program_on_path("Xvfb") || !smoke::program_on_path("openbox")) {
    std::fprintf(stderr, "%s: Xvfb or openbox is not installed\n", program.c_str());
    return std::unexpected(77);
  }
  auto stage = std::make_unique<Stage>();
  char pattern[] = "/tmp/dock-stage-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return std::unexpected(1);
  stage->root = pattern;
  auto xvfb = smoke::start_xvfb(stage->root / "xvfb.log");
  if (!xvfb) {
    std::fprintf(stderr, "%s: Xvfb did not report its display\n", program.c_str());
    return std::unexpected(1);
  }
  // The display name is read from the stage after this move, since the moved-from object may no
  // longer hold it. DISPLAY has to be set before openbox starts, as the child inherits it.
  stage->xvfb = std::move(*xvfb);
  ::setenv("DISPLAY", stage->xvfb.display.c_str(), 1);
  stage->openbox = smoke::Child(smoke::Launch{"/usr/bin/env", {"openbox", "--sm-disable"}, "", {},
                                              stage->root / "openbox.log"});
  // Polls every 50 ms for up to 20 seconds. The first poll also opens the shared X connection.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!stage_wm_announced()) {
    if (std::chrono::steady_clock::now() > until) {
      std::fprintf(stderr, "%s: openbox did not announce itself\n", program.c_str());
      return std::unexpected(1);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return stage;
}

std::optional<Rect> client_rect(unsigned long window) {
  Display* d = stage_display();
  if (d == nullptr) return std::nullopt;
  Window root = None, child = None;
  int x = 0, y = 0, rx = 0, ry = 0;
  unsigned w = 0, h = 0, bw = 0, depth = 0;
  if (XGetGeometry(d, window, &root, &x, &y, &w, &h, &bw, &depth) == 0) return std::nullopt;
  // XGetGeometry gives a position relative to the parent, which is a frame window once the window
  // manager has reparented the client. Translating the client's own origin gives root coordinates:
  // a client at (1, 20) in a borderless frame at (100, 50) yields (101, 70).
  if (XTranslateCoordinates(d, window, DefaultRootWindow(d), 0, 0, &rx, &ry, &child) == 0) return std::nullopt;
  return Rect{double(rx), double(ry), double(w), double(h)};
}

bool viewable(unsigned long window) {
  Display* d = stage_display();
  if (d == nullptr) return false;
  XWindowAttributes a{};
  // IsViewable requires the window's ancestors to be mapped as well, so a mapped client inside an
  // unmapped frame gives false.
  return XGetWindowAttributes(d, window, &a) != 0 && a.map_state == IsViewable;
}

}  // namespace dock_stage
