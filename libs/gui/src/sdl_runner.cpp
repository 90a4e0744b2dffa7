// The native runner: one SDL2 window with an OpenGL 3 context, ImGui's SDL2
// and OpenGL 3 backends over the kit's context, and at most a few extra
// native windows, each with an ImGui context of its own that shares the
// kit's font atlas and the one GL context.
//
// The loop sleeps in SDL's event wait until an event, a repaint pushed from
// another thread (an SDL user event) or the earliest instant a frame asked
// for; it never draws continuously.
//
// A frame takes the events that came since the last one, but at most one
// change of each mouse button and key per window: a press and its release
// that came together are drawn in two frames, so that ImGui, which looks at
// the buttons once a frame, sees both; and a move after a button changed
// waits for the next frame, so that the press or release is seen where it
// was. Each window's ImGui context is told of the pointer from that window's
// own events, not from SDL's state of the buttons (shared by every window)
// polled at the frame, and the pointer stays where the last event put it
// until the next: SDL's global pointer, which ImGui's backend polls, is
// refreshed on X11 only by raw input, and stays at a press point while the
// pointer is warped (remote desktops move it so).
//
// A frame whose layout differs from the one before is followed by another:
// sizes measured in one frame place things in the next, and the window
// rests only on a frame that shows where everything is. A frame the views
// know to be laid out with last frame's sizes is drawn again before it is
// shown, so that nothing is ever shown, nor clicked, where it is not.
#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>

#include "parvel_ui/gui/access.hpp"
#include "parvel_ui/gui/gl_textures.hpp"
#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/gui/runner.hpp"
#include "parvel_ui/gui/sdl_input.hpp"
#include "tandel_reports/files.hpp"

namespace parvel_ui::gui {

namespace {

constexpr const char* sdl_ini_name = "imgui.ini";

// Frames in a row drawn only because the layout moved; a view whose layout
// never settles must not keep the window drawing.
constexpr int sdl_layout_frames = 8;
// Frames in a row left unshown because the view laid them out again.
constexpr int sdl_unshown_frames = 3;

// Which window an event belongs to; 0 for events of no window.
Uint32 sdl_event_window(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT: return e.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return e.key.windowID;
    case SDL_TEXTINPUT: return e.text.windowID;
    case SDL_TEXTEDITING: return e.edit.windowID;
    case SDL_MOUSEMOTION: return e.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e.button.windowID;
    case SDL_MOUSEWHEEL: return e.wheel.windowID;
    default: return 0;
  }
}

bool sdl_is_user_activity(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL: return true;
    default: return false;
  }
}

// The buttons a window's ImGui context knows: left, right, middle.
constexpr int sdl_buttons = 3;

int sdl_button_index(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// One window's share of the frame being gathered: the state each button and
// key was last changed to by the events taken so far (buttons as -1 - index,
// keys by scancode), and whether a button changed.
struct SdlSlice {
  std::map<int, bool> changed;
  bool clicked = false;

  static std::optional<std::pair<int, bool>> change_of(const SDL_Event& e) {
    switch (e.type) {
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: return std::pair{-1 - static_cast<int>(e.button.button), e.type == SDL_MOUSEBUTTONDOWN};
      case SDL_KEYDOWN:
      case SDL_KEYUP: return std::pair{static_cast<int>(e.key.keysym.scancode), e.type == SDL_KEYDOWN};
      default: return std::nullopt;
    }
  }
  // False when the event undoes a change already taken, or moves the pointer
  // from where a button changed (ImGui takes where a press was, and what a
  // release lets go over, from the frame's one pointer position): it waits
  // for the next frame.
  bool fits(const SDL_Event& e) const {
    if (e.type == SDL_MOUSEMOTION) return !clicked;
    const auto change = change_of(e);
    if (!change) return true;
    const auto it = changed.find(change->first);
    return it == changed.end() || it->second == change->second;
  }
  void take(const SDL_Event& e) {
    if (const auto change = change_of(e)) changed[change->first] = change->second;
    clicked = clicked || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP;
  }
};

ImVec2 sdl_window_origin(SDL_Window* window) {
  int x = 0, y = 0;
  SDL_GetWindowPosition(window, &x, &y);
  return ImVec2(static_cast<float>(x), static_cast<float>(y));
}

// The pointer as one window's events tell it, kept between them: where it
// was on the screen, so that a window moved under a still pointer (docking
// follows Lightroom) finds it where it is, for hovering and for a click.
struct SdlPointer {
  std::array<bool, sdl_buttons> down{};
  std::array<bool, sdl_buttons> pressed{};  // went down in this frame's events
  ImVec2 at{-FLT_MAX, -FLT_MAX};            // where the last pointer event was, in the window
  ImVec2 origin;                            // where the window was then
  std::optional<std::pair<Sint32, Sint32>> moved_to;  // the last move, as SDL told it
  ImVec2 moved_origin;                                // where the window was then
  bool left = false;                        // it left the window since
  bool changed = false;                     // a button changed in this frame's events

  // SDL places a button where the pointer last moved, in the window as it
  // was then: moved since, the button is where the pointer now is over it.
  void place(SDL_Event& e, SDL_Window* window) const {
    if ((e.type != SDL_MOUSEBUTTONDOWN && e.type != SDL_MOUSEBUTTONUP) || !moved_to) return;
    if (e.button.x != moved_to->first || e.button.y != moved_to->second) return;
    const ImVec2 now = sdl_window_origin(window);
    e.button.x += static_cast<Sint32>(std::lround(moved_origin.x - now.x));
    e.button.y += static_cast<Sint32>(std::lround(moved_origin.y - now.y));
  }

  void take(const SDL_Event& e, SDL_Window* window) {
    switch (e.type) {
      case SDL_MOUSEMOTION:
        at = ImVec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        origin = sdl_window_origin(window);
        moved_to = std::pair{e.motion.x, e.motion.y};
        moved_origin = origin;
        left = false;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        at = ImVec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        origin = sdl_window_origin(window);
        changed = true;
        const int b = sdl_button_index(e.button.button);
        if (b < 0) break;
        down[b] = e.type == SDL_MOUSEBUTTONDOWN;
        if (down[b]) pressed[b] = true;
        break;
      }
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_LEAVE) left = true;
        break;
      default: break;
    }
  }

  bool held() const { return std::any_of(down.begin(), down.end(), [](bool d) { return d; }); }

  // Over what ImGui's backend polled, for the current context and its
  // window; call between the backend's NewFrame and ImGui's.
  void feed(SDL_Window* window) {
    ImGuiIO& io = ImGui::GetIO();
    const Uint32 held = SDL_GetMouseState(nullptr, nullptr);
    constexpr std::array<Uint32, sdl_buttons> masks{SDL_BUTTON(SDL_BUTTON_LEFT), SDL_BUTTON(SDL_BUTTON_RIGHT),
                                                    SDL_BUTTON(SDL_BUTTON_MIDDLE)};
    bool any_down = false;
    for (int b = 0; b < sdl_buttons; ++b) {
      // A release that reached no window of ours still ends the press.
      if (!(held & masks[b]) && !pressed[b]) down[b] = false;
      io.MouseDown[b] = pressed[b] || down[b];
      any_down = any_down || io.MouseDown[b];
      pressed[b] = false;
    }
    // A drag that leaves the window goes on from where it was last seen
    // (outside it, moves come only while SDL captures the pointer) and is let
    // go there; after that, with no button held, a pointer that left is off
    // the window.
    const bool off = at.x == -FLT_MAX || (left && !any_down && !changed);
    const ImVec2 now = sdl_window_origin(window);
    io.MousePos = off ? ImVec2(-FLT_MAX, -FLT_MAX) : ImVec2(at.x + origin.x - now.x, at.y + origin.y - now.y);
    changed = false;
  }
};

Uint32 sdl_window_flags(const WindowOptions& o) {
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  return flags;
}

SDL_Window* sdl_open_window(const WindowOptions& o) {
  // A background start must not take the focus from the application in front.
  SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, o.active ? "0" : "1");
  const int x = o.position ? static_cast<int>(std::lround(o.position->first)) : SDL_WINDOWPOS_UNDEFINED;
  const int y = o.position ? static_cast<int>(std::lround(o.position->second)) : SDL_WINDOWPOS_UNDEFINED;
  SDL_Window* w = SDL_CreateWindow(o.title.c_str(), x, y, std::max(1, static_cast<int>(std::lround(o.width))),
                                   std::max(1, static_cast<int>(std::lround(o.height))), sdl_window_flags(o));
  if (w) {
    SDL_SetWindowMinimumSize(w, std::max(1, static_cast<int>(std::lround(o.min_width))),
                             std::max(1, static_cast<int>(std::lround(o.min_height))));
  }
  return w;
}

// Position, borders and focus as SDL knows them now.
void sdl_read_viewport(SDL_Window* w, ViewportInput& in) {
  const Uint32 flags = SDL_GetWindowFlags(w);
  in.focused = (flags & SDL_WINDOW_INPUT_FOCUS) != 0;
  in.minimized = (flags & SDL_WINDOW_MINIMIZED) != 0;
  int x = 0, y = 0, width = 0, height = 0;
  SDL_GetWindowPosition(w, &x, &y);
  SDL_GetWindowSize(w, &width, &height);
  in.inner = Rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)};
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(w, &top, &left, &bottom, &right) == 0) {
    in.outer = Rect{static_cast<float>(x - left), static_cast<float>(y - top), static_cast<float>(width + left + right),
                    static_cast<float>(height + top + bottom)};
  } else {
    in.outer.reset();  // the window manager does not say
  }
}

void sdl_carry_out(SDL_Window* w, ViewportCommand c) {
  switch (c) {
    case ViewportCommand::Focus:
      SDL_RaiseWindow(w);
      break;
    case ViewportCommand::Unminimize:
      SDL_RestoreWindow(w);
      break;
    case ViewportCommand::RequestAttention:
      SDL_FlashWindow(w, SDL_FLASH_BRIEFLY);
      break;
    case ViewportCommand::Close:
    case ViewportCommand::CancelClose:
      break;  // the caller decides
  }
}

// ImGui's wish for the pointer shape, as the kit's cursor.
Cursor imgui_cursor() {
  switch (ImGui::GetMouseCursor()) {
    case ImGuiMouseCursor_TextInput: return Cursor::Text;
    case ImGuiMouseCursor_Hand: return Cursor::Hand;
    case ImGuiMouseCursor_ResizeEW: return Cursor::ResizeHorizontal;
    case ImGuiMouseCursor_ResizeNS: return Cursor::ResizeVertical;
    default: return Cursor::Arrow;
  }
}

// The SDL cursors, made once each when first shown.
class SdlCursors {
 public:
  SdlCursors() = default;
  SdlCursors(const SdlCursors&) = delete;
  SdlCursors& operator=(const SdlCursors&) = delete;
  ~SdlCursors() {
    for (SDL_Cursor* c : made_) {
      if (c) SDL_FreeCursor(c);
    }
  }

  void show(Cursor cursor) {
    if (shown_ && *shown_ == cursor) return;
    const auto index = static_cast<std::size_t>(cursor);
    if (index >= made_.size()) return;
    if (!made_[index]) made_[index] = make(cursor);
    if (!made_[index]) return;
    SDL_SetCursor(made_[index]);
    shown_ = cursor;
  }

 private:
  static SDL_Cursor* make(Cursor cursor) {
    switch (cursor) {
      case Cursor::Arrow: return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
      case Cursor::Text: return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_IBEAM);
      case Cursor::Hand: return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
      case Cursor::Crosshair: return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_CROSSHAIR);
      case Cursor::ResizeHorizontal: return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZEWE);
      case Cursor::ResizeVertical: return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZENS);
      case Cursor::OpenHand:
      case Cursor::ClosedHand:
      case Cursor::ZoomIn: break;
    }
    CursorImage image = cursor_image(cursor);
    if (image.rgba.empty()) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), image.width, image.height, 32,
                                                              image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_Cursor* made = SDL_CreateColorCursor(surface, image.hot_x, image.hot_y);
    SDL_FreeSurface(surface);
    return made;
  }

  std::array<SDL_Cursor*, 9> made_{};
  std::optional<Cursor> shown_;
};

// Threads keep the repaint callback past the run (they are never joined):
// once SDL is shut down it does nothing.
struct SdlWake {
  std::mutex lock;
  bool alive = true;
  Uint32 event = 0;
  Uint32 idle_event = 0;  // wakes the loop, draws nothing
};

struct SdlSecond {
  SDL_Window* window = nullptr;
  ImGuiContext* context = nullptr;
  bool close_requested = false;
  bool shown = false;
  // Its own input for the views, lent to the kit while it draws.
  SdlInputReader reader;
  std::vector<InputEvent> pending_events;
  SdlSlice slice;
  SdlPointer pointer;
};

class SdlRunner final : public Frame {
 public:
  explicit SdlRunner(const RunOptions& options) : options_(options) {}
  ~SdlRunner() override { shut_down(); }

  std::expected<void, RunError> run(const Creator& creator);

  const FrameInput& input() const override { return input_; }
  Kit& kit() override { return kit_; }
  void request_repaint() override { draw_next_ = true; }
  void request_repaint_after(std::chrono::milliseconds delay) override {
    const auto at = RunnerClock::now() + delay;
    if (!repaint_at_ || at < *repaint_at_) repaint_at_ = at;
  }
  void send(ViewportCommand command) override { commands_.push_back(command); }
  bool embeds_viewports() const override { return false; }
  void show_window(const SecondWindow& window, const std::function<void(const ViewportInput&)>& draw) override;
  void send_to(const std::string& id, ViewportCommand command) override { window_commands_.emplace_back(id, command); }

 private:
  bool handle(const SDL_Event& e);
  SdlSecond* second_of(const SDL_Event& e);
  void keep_with_press(SDL_Event& e);
  bool fits(const SDL_Event& e);
  void take_queued();
  void take(const SDL_Event& event);
  void draw_frame();
  void close_second(SdlSecond& s);
  void save_ini();
  void shut_down();
  void log_widgets_if_changed();

  RunOptions options_;
  Kit kit_;
  std::unique_ptr<GlTextures> textures_;
  std::unique_ptr<App> app_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext gl_ = nullptr;
  bool sdl_ = false;
  bool backends_ = false;
  Uint32 repaint_event_ = 0;
  std::shared_ptr<SdlWake> wake_ = std::make_shared<SdlWake>();
  FrameInput input_;
  ViewportInput pending_main_;
  bool pending_activity_ = false;
  bool pending_quit_ = false;
  SdlInputReader reader_;
  std::vector<InputEvent> pending_events_;
  SdlSlice slice_;
  SdlPointer pointer_;
  // An event that waits for the next frame (see `SdlSlice::fits`).
  std::optional<SDL_Event> held_;
  std::unique_ptr<SdlCursors> cursors_ = std::make_unique<SdlCursors>();
  std::optional<Kit::TextCaret> ime_caret_;
  bool draw_next_ = true;
  // The last frame's layout differed from the one before, and how many
  // frames in a row were drawn for that alone.
  bool layout_moved_ = false;
  int layout_frames_ = 0;
  int unshown_ = 0;
  std::optional<RunnerClock::time_point> repaint_at_;
  RunnerClock::time_point last_frame_ = RunnerClock::now();
  std::vector<ViewportCommand> commands_;
  std::vector<std::pair<std::string, ViewportCommand>> window_commands_;
  std::map<std::string, SdlSecond> seconds_;
  bool quit_ = false;
  std::string logged_widgets_;
};

std::expected<void, RunError> SdlRunner::run(const Creator& creator) {
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return std::unexpected(RunError{fmt::format("SDL: {}", SDL_GetError())});
  sdl_ = true;
  repaint_event_ = SDL_RegisterEvents(2);
  if (repaint_event_ == static_cast<Uint32>(-1)) return std::unexpected(RunError{"SDL: no user event left"});
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  window_ = sdl_open_window(options_.window);
  if (!window_) return std::unexpected(RunError{fmt::format("SDL window: {}", SDL_GetError())});
  gl_ = SDL_GL_CreateContext(window_);
  if (!gl_) return std::unexpected(RunError{fmt::format("OpenGL 3.3: {}", SDL_GetError())});
  SDL_GL_MakeCurrent(window_, gl_);

  ImGui::SetCurrentContext(kit_.context());
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // saved here, through the atomic write
  io.IniSavingRate = static_cast<float>(options_.ini_save_seconds);
  if (options_.ini_folder) {
    // A missing or unreadable file starts from ImGui's defaults.
    if (auto text = tandel_reports::files::read_whole(*options_.ini_folder / sdl_ini_name)) {
      ImGui::LoadIniSettingsFromMemory(text->data(), text->size());
    }
  }
  if (!ImGui_ImplSDL2_InitForOpenGL(window_, gl_) || !ImGui_ImplOpenGL3_Init("#version 330 core")) {
    return std::unexpected(RunError{"ImGui's SDL2 and OpenGL 3 backends did not start"});
  }
  backends_ = true;
  // The runner shows the cursor: a view's ask, else ImGui's own.
  io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
  textures_ = std::make_unique<GlTextures>();
  kit_.upload_atlas = [](Kit& kit) {
    ImGui::SetCurrentContext(kit.context());
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
  };

  wake_->event = repaint_event_;
  wake_->idle_event = repaint_event_ + 1;
  // Pushes an event of the type `which` picks; SDL_PushEvent is thread-safe.
  const auto pusher = [wake = wake_](Uint32 SdlWake::*which) -> RepaintCallback {
    return [wake, which] {
      std::lock_guard guard(wake->lock);
      if (!wake->alive) return;
      SDL_Event e{};
      e.type = (*wake).*which;
      SDL_PushEvent(&e);
    };
  };
  const RepaintCallback repaint = pusher(&SdlWake::event);
  const RepaintCallback wake = pusher(&SdlWake::idle_event);
  Creation creation{kit_, *textures_, repaint, wake};
  app_ = creator(creation);
  if (!app_) return std::unexpected(RunError{"the application was not created"});

  while (!quit_) {
    SDL_Event e;
    const App::Idle idle = app_->idle();
    draw_next_ = idle.draw || draw_next_ || held_.has_value();
    const bool settle = layout_moved_ && layout_frames_ < sdl_layout_frames;
    if (!draw_next_ && !settle) {
      std::optional<RunnerClock::time_point> until = repaint_at_;
      if (idle.next && (!until || *idle.next < *until)) until = idle.next;
      int timeout = -1;
      if (until) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*until - RunnerClock::now());
        timeout = static_cast<int>(std::clamp<std::int64_t>(left.count(), 0, 24 * 3600 * 1000));
      }
      const int got = timeout < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, timeout);
      if (got) {
        take(e);
      } else if (repaint_at_ && RunnerClock::now() >= *repaint_at_) {
        draw_next_ = true;  // the asked instant came
      }
    }
    take_queued();
    if (repaint_at_ && RunnerClock::now() >= *repaint_at_) draw_next_ = true;
    if (!draw_next_ && !settle) continue;
    layout_frames_ = draw_next_ ? 0 : layout_frames_ + 1;
    draw_next_ = false;
    draw_frame();
  }
  app_->on_exit();
  save_ini();
  return {};
}

SdlSecond* SdlRunner::second_of(const SDL_Event& e) {
  const Uint32 id = sdl_event_window(e);
  if (id == 0 || id == SDL_GetWindowID(window_)) return nullptr;
  for (auto& [name, s] : seconds_) {
    if (s.window && SDL_GetWindowID(s.window) == id) return &s;
  }
  return nullptr;
}

bool SdlRunner::fits(const SDL_Event& e) {
  const Uint32 id = sdl_event_window(e);
  if (id == 0) return true;
  if (SdlSecond* second = second_of(e)) return second->slice.fits(e);
  return id != SDL_GetWindowID(window_) || slice_.fits(e);
}

// While a button pressed in one of the windows is held, SDL reports the
// pointer to the window it captures it for, the one with the keyboard focus,
// which need not be the one pressed (the picker's window opened last): moves
// and the release go back to the window of the press, in its coordinates.
void SdlRunner::keep_with_press(SDL_Event& e) {
  if (e.type != SDL_MOUSEMOTION && e.type != SDL_MOUSEBUTTONUP) return;
  SDL_Window* holder = pointer_.held() ? window_ : nullptr;
  for (auto& [name, s] : seconds_)
    if (!holder && s.window && s.pointer.held()) holder = s.window;
  const Uint32 id = sdl_event_window(e);
  if (!holder || id == 0 || id == SDL_GetWindowID(holder)) return;
  SDL_Window* from = id == SDL_GetWindowID(window_) ? window_ : nullptr;
  if (SdlSecond* second = second_of(e)) from = second->window;
  if (!from) return;
  int from_x = 0, from_y = 0, holder_x = 0, holder_y = 0;
  SDL_GetWindowPosition(from, &from_x, &from_y);
  SDL_GetWindowPosition(holder, &holder_x, &holder_y);
  const auto move = [&](Uint32& window, Sint32& x, Sint32& y) {
    window = SDL_GetWindowID(holder);
    x += from_x - holder_x;
    y += from_y - holder_y;
  };
  if (e.type == SDL_MOUSEMOTION) move(e.motion.windowID, e.motion.x, e.motion.y);
  else move(e.button.windowID, e.button.x, e.button.y);
}

void SdlRunner::take(const SDL_Event& event) {
  SDL_Event e = event;
  if (sdl_event_window(e) == SDL_GetWindowID(window_)) pointer_.place(e, window_);
  else if (SdlSecond* second = second_of(e)) second->pointer.place(e, second->window);
  keep_with_press(e);
  if (!fits(e)) {
    held_ = e;
    draw_next_ = true;
    return;
  }
  draw_next_ = handle(e) || draw_next_;
}

void SdlRunner::take_queued() {
  if (held_) {
    if (!fits(*held_)) return;
    const SDL_Event e = *held_;
    held_.reset();
    draw_next_ = handle(e) || draw_next_;
  }
  // What comes after a held event waits behind it in SDL's queue.
  SDL_Event e;
  while (!held_ && SDL_PollEvent(&e)) take(e);
}

bool SdlRunner::handle(const SDL_Event& e) {
  if (e.type == repaint_event_) return true;
  if (e.type == repaint_event_ + 1) return false;  // the loop turns, `App::idle` runs
  if (e.type == SDL_QUIT) {
    // SDL's own signal handler turns SIGTERM and SIGINT into this event; the
    // last window closing never does (that hint is off). A close button
    // comes as the window's close event instead.
    pending_quit_ = true;
    return true;
  }
  const Uint32 id = sdl_event_window(e);
  SdlSecond* second = second_of(e);
  if (id != 0 && id != SDL_GetWindowID(window_) && !second) return false;  // a window already closed
  if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) {
    (second ? second->close_requested : pending_main_.close_requested) = true;
  }
  if (!second && sdl_is_user_activity(e)) pending_activity_ = true;
  (second ? second->slice : slice_).take(e);
  (second ? second->pointer : pointer_).take(e, second ? second->window : window_);
  if (second) second->reader.read(e, second->pending_events);
  else reader_.read(e, pending_events_);
  ImGui::SetCurrentContext(second ? second->context : kit_.context());
  ImGui_ImplSDL2_ProcessEvent(&e);
  ImGui::SetCurrentContext(kit_.context());
  return true;
}

void SdlRunner::draw_frame() {
  SDL_GL_MakeCurrent(window_, gl_);
  repaint_at_.reset();
  commands_.clear();
  window_commands_.clear();
  for (auto& [name, s] : seconds_) {
    s.shown = false;
    s.slice = {};
  }
  slice_ = {};

  int width = 0, height = 0, drawable_w = 0, drawable_h = 0;
  SDL_GetWindowSize(window_, &width, &height);
  SDL_GL_GetDrawableSize(window_, &drawable_w, &drawable_h);
  const float ppp = width > 0 ? static_cast<float>(drawable_w) / static_cast<float>(width) : 1.0F;
  input_.pixels_per_point = ppp > 0.0F ? ppp : 1.0F;
  input_.main = pending_main_;
  sdl_read_viewport(window_, input_.main);
  input_.user_activity = pending_activity_;
  input_.quit_requested = std::exchange(pending_quit_, false);
  input_.events = std::move(pending_events_);
  pending_events_.clear();
  kit_.set_frame_events(input_.events);
  pending_main_ = {};
  pending_activity_ = false;
  kit_.set_pixels_per_point(input_.pixels_per_point);

  const auto now = RunnerClock::now();
  const float seconds = std::chrono::duration<float>(now - last_frame_).count();
  last_frame_ = now;
  ImGui::SetCurrentContext(kit_.context());
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  pointer_.feed(window_);
  kit_.begin_frame(static_cast<float>(width), static_cast<float>(height), seconds);
  app_->logic(*this);
  app_->ui(*this);
  ImGui::SetCurrentContext(kit_.context());
  ImDrawData* data = kit_.end_frame();
  // A frame whose own measurements move its layout (a panel as tall as its
  // content was last frame), or that met characters the atlas lacks, is not
  // shown: the next one, drawn at once, is. A few in a row at most.
  const bool shown = !kit_.wants_repaint() || unshown_ >= sdl_unshown_frames;
  unshown_ = shown ? 0 : unshown_ + 1;
  if (shown) {
    SDL_GL_MakeCurrent(window_, gl_);
    glViewport(0, 0, drawable_w, drawable_h);
    const Color c = app_->clear_color();
    glClearColor(c.r / 255.0F, c.g / 255.0F, c.b / 255.0F, c.a / 255.0F);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(data);
    SDL_GL_SwapWindow(window_);
  }
  cursors_->show(kit_.requested_cursor().value_or(imgui_cursor()));
  // The input method's candidates open beside the caret of the field that
  // has the keyboard.
  if (const auto caret = kit_.text_caret(); caret && caret != ime_caret_) {
    SDL_Rect at{static_cast<int>(std::lround(caret->x)), static_cast<int>(std::lround(caret->y)), 1,
                std::max(1, static_cast<int>(std::lround(caret->height)))};
    SDL_SetTextInputRect(&at);
    ime_caret_ = caret;
  }
  ++input_.frame_number;
  // PARVEL_LOG_FRAMES=1: one line per drawn frame, so that a test can count
  // what the window draws while nothing happens.
  static const bool log_frames = [] {
    const char* v = std::getenv("PARVEL_LOG_FRAMES");
    return v != nullptr && std::string_view(v) == "1";
  }();
  if (log_frames) std::fprintf(stderr, "frame %llu\n", static_cast<unsigned long long>(input_.frame_number));
  // PARVEL_LOG_WIDGETS=1: the shown frame's buttons, fields, links and texts
  // with their rectangles, whenever they changed, so that a test can click one
  // by name where it is on the screen and read what the window says.
  static const bool log_widgets = [] {
    const char* v = std::getenv("PARVEL_LOG_WIDGETS");
    return v != nullptr && std::string_view(v) == "1";
  }();
  if (log_widgets && shown) log_widgets_if_changed();
  if (kit_.wants_repaint()) draw_next_ = true;
  layout_moved_ = kit_.layout_changed();

  for (auto it = seconds_.begin(); it != seconds_.end();) {
    if (!it->second.shown) {
      close_second(it->second);
      it = seconds_.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& [name, command] : window_commands_) {
    if (auto it = seconds_.find(name); it != seconds_.end()) sdl_carry_out(it->second.window, command);
  }
  bool close = input_.main.close_requested;
  for (ViewportCommand command : commands_) {
    if (command == ViewportCommand::Close) close = true;
    if (command == ViewportCommand::CancelClose) close = false;
    sdl_carry_out(window_, command);
  }
  if (close || input_.quit_requested) quit_ = true;

  ImGui::SetCurrentContext(kit_.context());
  if (ImGui::GetIO().WantSaveIniSettings) save_ini();
  // ImGui counts down to its next save only while frames are drawn.
  if (ImGui::GetCurrentContext()->SettingsDirtyTimer > 0.0F) request_repaint_after(std::chrono::milliseconds(
      static_cast<std::int64_t>(std::ceil(ImGui::GetCurrentContext()->SettingsDirtyTimer * 1000.0F))));
}

void SdlRunner::log_widgets_if_changed() {
  std::string lines;
  for (const auto& node : kit_.access().last_frame()) {
    // Texts get lines of their own ("text"), so that a test looking for a
    // control by its name never lands on a label of the same words.
    const char* what = nullptr;
    if (node.kind == AccessKind::Button || node.kind == AccessKind::TextField || node.kind == AccessKind::Link ||
        node.kind == AccessKind::CheckBox || node.kind == AccessKind::Switch || node.kind == AccessKind::ComboBox ||
        node.kind == AccessKind::RadioButton || node.kind == AccessKind::Image || node.kind == AccessKind::Slider)
      what = "widget";
    else if (node.kind == AccessKind::Label)
      what = "text";
    else
      continue;
    // One line each; the name last, with its line breaks flattened.
    std::string name = node.text;
    std::replace(name.begin(), name.end(), '\n', ' ');
    lines += fmt::format("{} {} {} {:.0f} {:.0f} {:.0f} {:.0f} {}\n", what, static_cast<int>(node.kind),
                         node.enabled ? 1 : 0, node.x, node.y, node.width, node.height, name);
    // A text's value (a row's caption or figure) on the line after it; a
    // field's typed text stays out of the log.
    if (node.kind == AccessKind::Label && !node.value.empty()) {
      std::string value = node.value;
      std::replace(value.begin(), value.end(), '\n', ' ');
      lines += fmt::format("value {}\n", value);
    }
  }
  // The widgets with the keyboard focus (one a window), by name, after the list.
  for (const AccessNode* focused : kit_.access().focused()) {
    std::string name = focused->text;
    std::replace(name.begin(), name.end(), '\n', ' ');
    lines += fmt::format("focus {}\n", name);
  }
  if (lines == logged_widgets_) return;
  logged_widgets_ = lines;
  std::fputs(fmt::format("widgets {}\n{}widgets end\n", input_.frame_number, lines).c_str(), stderr);
}

void SdlRunner::show_window(const SecondWindow& window, const std::function<void(const ViewportInput&)>& draw) {
  ImGuiContext* main = kit_.context();
  auto [it, fresh] = seconds_.try_emplace(window.id);
  SdlSecond& s = it->second;
  if (fresh) {
    s.window = sdl_open_window(window.options);
    if (!s.window) {
      fmt::print(stderr, "{}: could not open the window \"{}\": {}\n", options_.program, window.options.title,
                 SDL_GetError());
      seconds_.erase(it);
      return;
    }
    // Another context over the same atlas; its renderer makes its own font
    // texture, which is dropped so both draw with the kit's.
    const ImTextureID atlas_texture = ImGui::GetIO().Fonts->TexID;
    s.context = ImGui::CreateContext(ImGui::GetIO().Fonts);
    ImGui::SetCurrentContext(s.context);
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::GetIO().LogFilename = nullptr;
    ImGui::GetIO().UserData = &kit_;  // its views find the kit, and their events, as the main one's do
    ImGui_ImplSDL2_InitForOpenGL(s.window, gl_);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    ImGui_ImplOpenGL3_CreateDeviceObjects();
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui::GetIO().Fonts->SetTexID(atlas_texture);
  }
  s.shown = true;
  ViewportInput in;
  in.close_requested = s.close_requested;
  s.close_requested = false;
  sdl_read_viewport(s.window, in);

  ImGuiStyle style;
  {
    ImGui::SetCurrentContext(main);
    style = ImGui::GetStyle();
  }
  ImGui::SetCurrentContext(s.context);
  ImGui::GetStyle() = style;
  SDL_GL_MakeCurrent(s.window, gl_);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  s.pointer.feed(s.window);
  hide_tab(ImGui::GetIO());
  ImGui::NewFrame();
  // The views read this window's events while it draws, then the main one's again.
  InputEvents main_events = std::move(kit_.frame_events());
  kit_.set_frame_events(std::exchange(s.pending_events, {}));
  draw(in);
  kit_.frame_events() = std::move(main_events);
  ImGui::Render();
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(s.window, &dw, &dh);
  glViewport(0, 0, dw, dh);
  const Color c = app_->clear_color();
  glClearColor(c.r / 255.0F, c.g / 255.0F, c.b / 255.0F, c.a / 255.0F);
  glClear(GL_COLOR_BUFFER_BIT);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  SDL_GL_SwapWindow(s.window);
  SDL_GL_MakeCurrent(window_, gl_);
  ImGui::SetCurrentContext(main);
}

void SdlRunner::close_second(SdlSecond& s) {
  if (s.context) {
    ImGuiContext* main = kit_.context();
    const ImTextureID atlas_texture = ImGui::GetIO().Fonts->TexID;
    SDL_GL_MakeCurrent(s.window, gl_);
    ImGui::SetCurrentContext(s.context);
    ImGui_ImplOpenGL3_Shutdown();  // its font texture is gone already
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(s.context);
    s.context = nullptr;
    ImGui::SetCurrentContext(main);
    ImGui::GetIO().Fonts->SetTexID(atlas_texture);
  }
  if (s.window) SDL_DestroyWindow(s.window);
  s.window = nullptr;
  if (window_ && gl_) SDL_GL_MakeCurrent(window_, gl_);
}

void SdlRunner::save_ini() {
  ImGui::SetCurrentContext(kit_.context());
  ImGuiIO& io = ImGui::GetIO();
  io.WantSaveIniSettings = false;
  if (!options_.ini_folder) return;
  std::size_t size = 0;
  const char* text = ImGui::SaveIniSettingsToMemory(&size);
  std::error_code ec;
  std::filesystem::create_directories(*options_.ini_folder, ec);
  auto written = tandel_reports::files::write_atomic(*options_.ini_folder / sdl_ini_name, std::string_view(text, size));
  if (!written) {
    fmt::print(stderr, "{}: could not keep the window layout: {}\n", options_.program, written.error().display());
  }
}

void SdlRunner::shut_down() {
  for (auto& [name, s] : seconds_) close_second(s);
  seconds_.clear();
  if (gl_) SDL_GL_MakeCurrent(window_, gl_);
  app_.reset();
  textures_.reset();
  if (backends_) {
    ImGui::SetCurrentContext(kit_.context());
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    backends_ = false;
  }
  if (gl_) SDL_GL_DeleteContext(gl_);
  gl_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  {
    std::lock_guard guard(wake_->lock);
    wake_->alive = false;
  }
  cursors_.reset();  // before SDL goes
  if (sdl_) SDL_Quit();
  sdl_ = false;
}

}  // namespace

std::expected<void, RunError> run_native(const RunOptions& options, const Creator& creator) {
  SdlRunner runner(options);
  return runner.run(creator);
}

}  // namespace parvel_ui::gui
