// The off-screen window: Xvfb started here, SDL2 for the GL context, ImGui's
// OpenGL 3 renderer drawing into a framebuffer object read back as RGBA.
#include "parvel_ui/gui/harness.hpp"

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <imgui.h>
#include <link.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <backends/imgui_impl_opengl3.h>
#include <cstdlib>
#include <cstring>
#include <string_view>

// Draws ImGui frames without a visible screen and turns them into RGBA pixels or PNG bytes.
// Harness::start() brings up Xvfb, then SDL with a hidden window and GL context, then a
// framebuffer and ImGui's renderer, each step needing the one before. frame() repeats the caller's
// drawing until the layout settles and reads the framebuffer back, and save_png() encodes those
// stored pixels. TestDisplay uses the same Xvfb launcher for tests that open their own windows.
// The define must precede the GL headers so that they declare the framebuffer functions.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include "parvel_ui/gui/gl_textures.hpp"
#include "tandel_reports/files.hpp"

extern char** environ;

namespace parvel_ui::gui {

namespace {

// Returns the first executable match in PATH order, or an empty string when there is none.
std::string find_program(std::string_view name) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "/usr/bin:/bin";
  while (!rest.empty()) {
    const auto colon = rest.find(':');
    const auto dir = rest.substr(0, colon);
    // An empty PATH entry means the current directory: "/a::/b" tries /a, then ".", then /b.
    std::string candidate = std::string(dir.empty() ? "." : dir) + "/" + std::string(name);
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return {};
}

// Xvfb on a display it picks itself (-displayfd), so parallel tests never clash.
struct DisplayServer {
  // Above zero only while a child is running; stop() relies on that.
  pid_t pid = -1;

  // Returns the display name, such as ":3", once Xvfb has reported its number. After a failure no
  // child is left running.
  std::expected<std::string, HarnessError> start() {
    const std::string program = find_program("Xvfb");
    if (program.empty()) return std::unexpected(HarnessError{"Xvfb is not installed"});
    int fds[2];
    // Xvfb inherits the write end and reports its number there. The read end is marked
    // close-on-exec, so it stays in this process.
    if (::pipe(fds) != 0) return std::unexpected(HarnessError{"could not make a pipe for Xvfb"});
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args = {program, "-displayfd", fd, "-screen", "0", "2048x2048x24", "-nolisten", "tcp",
                                     "-noreset"};
    // The pointers lead into the strings of args, which must not change until the spawn is done.
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Silences Xvfb's output. The descriptor itself closes on exec, but the copies made at 1 and 2
    // stay open.
    const int devnull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (devnull >= 0) {
      posix_spawn_file_actions_adddup2(&actions, devnull, 1);
      posix_spawn_file_actions_adddup2(&actions, devnull, 2);
    }
    // The result is an error number, not -1 with errno, hence the comparison with zero.
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (devnull >= 0) ::close(devnull);
    ::close(fds[1]);
    if (spawned != 0) {
      ::close(fds[0]);
      pid = -1;
      return std::unexpected(HarnessError{"could not start Xvfb"});
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // The number can arrive in pieces, so reading goes on until a newline. Each wait lasts at most
    // 15 seconds. If Xvfb dies early, read() returns 0, because this process has already closed
    // its own write end.
    while (number.find('\n') == std::string::npos && ::poll(&p, 1, 15000) > 0) {
      char buffer[16];
      const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
      if (n <= 0) break;
      number.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
    // The child may still be running without having answered, so it is ended and reaped here.
    if (number.empty()) {
      stop();
      return std::unexpected(HarnessError{"Xvfb did not report its display"});
    }
    return ":" + number;
  }

  void stop() {
    // Makes a second call harmless and keeps kill() from getting -1, which would signal every
    // process this user may signal.
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The process has been reaped, so its number may be reused and must not be signalled again.
    pid = -1;
  }
};

// Mesa's driver and the X libraries are unloaded when the context goes; their
// leaks would then be reported from nameless frames, which a suppression list
// cannot match. Keeping them loaded keeps their frames named.
void keep_graphics_libraries_loaded() {
  std::vector<std::string> names;
  // The callback is a plain C function pointer and cannot capture, so the list travels through the
  // void pointer.
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* out) {
        const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
        for (std::string_view part : {"mesa", "dri", "gallium", "LLVM", "glapi", "GLX", "GLdispatch", "dbus", "X11", "xcb"}) {
          if (name.find(part) != std::string_view::npos) {
            static_cast<std::vector<std::string>*>(out)->emplace_back(name);
            // One entry per library is enough, even when its path matches several parts.
            break;
          }
        }
        return 0;
      },
      &names);
  // RTLD_NOLOAD touches only libraries that are already loaded, and RTLD_NODELETE keeps them for
  // the rest of the process. The handles are dropped because nothing is to be closed.
  for (const auto& name : names) ::dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace

struct Harness::Impl {
  DisplayServer display;
  Kit kit;
  std::unique_ptr<GlTextures> textures;
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  // Set once ImGui's renderer is initialised, so the destructor shuts down only what was started.
  bool renderer = false;
  GLuint framebuffer = 0;
  GLuint target = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  // Also runs when start() gives up halfway, so each step checks what exists. GL objects go while
  // their context is current, the context before its window, and SDL before the X server it is
  // connected to.
  ~Impl() {
    if (gl) {
      SDL_GL_MakeCurrent(window, gl);
      textures.reset();
      if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
      if (target) glDeleteTextures(1, &target);
      if (renderer) {
        // The renderer keeps its state in the ImGui context, which still exists here because kit
        // is destroyed after this body.
        ImGui::SetCurrentContext(kit.context());
        ImGui_ImplOpenGL3_Shutdown();
      }
      SDL_GL_DeleteContext(gl);
    }
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    display.stop();
  }
};

struct TestDisplay::Impl {
  DisplayServer server;
  std::string name;
  ~Impl() { server.stop(); }
};

// The environment is changed only after Xvfb has answered. The variables are process-wide, so the
// display started last is the one that new windows use.
std::expected<std::unique_ptr<TestDisplay>, HarnessError> TestDisplay::start() {
  auto impl = std::make_unique<Impl>();
  auto display = impl->server.start();
  if (!display) return std::unexpected(display.error());
  impl->name = *display;
  ::setenv("DISPLAY", display->c_str(), 1);
  ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  ::setenv("SDL_VIDEODRIVER", "x11", 1);
  // The constructor is private, which rules out std::make_unique.
  return std::unique_ptr<TestDisplay>(new TestDisplay(std::move(impl)));
}

TestDisplay::TestDisplay(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
TestDisplay::~TestDisplay() = default;
const std::string& TestDisplay::name() const { return impl_->name; }
void TestDisplay::pin_graphics_libraries() { keep_graphics_libraries_loaded(); }

bool Harness::display_server_available() { return !find_program("Xvfb").empty(); }

// Any early return destroys impl, and its destructor undoes the steps done so far.
std::expected<std::unique_ptr<Harness>, HarnessError> Harness::start(int width, int height) {
  auto impl = std::make_unique<Impl>();
  impl->width = width;
  impl->height = height;
  // Comes before SDL_Init, which connects to the display named in the environment.
  auto display = impl->display.start();
  if (!display) return std::unexpected(display.error());
  ::setenv("DISPLAY", display->c_str(), 1);
  ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::unexpected(HarnessError{std::string("SDL: ") + SDL_GetError()});
  // SDL applies these attributes when the window and context are created, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The window only carries the GL context. The image size comes from the texture below, so 64 by
  // 64 does not limit it.
  impl->window = SDL_CreateWindow("parvel", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 64, 64,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!impl->window) return std::unexpected(HarnessError{std::string("SDL window: ") + SDL_GetError()});
  impl->gl = SDL_GL_CreateContext(impl->window);
  if (!impl->gl) return std::unexpected(HarnessError{std::string("OpenGL 3.3: ") + SDL_GetError()});
  SDL_GL_MakeCurrent(impl->window, impl->gl);
  // Done after the context exists, since the driver libraries are loaded by then and only loaded
  // ones can be pinned.
  keep_graphics_libraries_loaded();

  // Off-screen target: a hidden window's own buffer need not hold pixels.
  glGenTextures(1, &impl->target);
  glBindTexture(GL_TEXTURE_2D, impl->target);
  // The null pointer reserves storage without filling it; frame() clears it before drawing.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glGenFramebuffers(1, &impl->framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, impl->framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, impl->target, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    return std::unexpected(HarnessError{"the off-screen framebuffer is incomplete"});
  }

  ImGui::SetCurrentContext(impl->kit.context());
  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) return std::unexpected(HarnessError{"ImGui's OpenGL 3 renderer"});
  impl->renderer = true;
  impl->textures = std::make_unique<GlTextures>();
  // The renderer's old font texture is dropped before a new one is built from the current atlas.
  impl->kit.upload_atlas = [](Kit&) {
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
  };
  return std::unique_ptr<Harness>(new Harness(std::move(impl)));
}

Harness::Harness(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Harness::~Harness() = default;

Kit& Harness::kit() { return impl_->kit; }
Textures& Harness::textures() { return *impl_->textures; }
const std::vector<std::uint8_t>& Harness::pixels() const { return impl_->pixels; }
int Harness::width() const { return impl_->width; }
int Harness::height() const { return impl_->height; }

// Calls draw two to six times, so any side effect in it is repeated. The stored pixels come from
// the last pass.
std::expected<void, HarnessError> Harness::frame(const std::function<void(Ui&)>& draw, Color background) {
  Impl& h = *impl_;
  SDL_GL_MakeCurrent(h.window, h.gl);
  const float ppp = h.kit.pixels_per_point();
  // Windows that fit their content (tooltips) take their size from the frame
  // before, so at least two frames are drawn, more while the atlas grows or
  // the layout still moves.
  for (int pass = 0; pass < 6; ++pass) {
    ImGui::SetCurrentContext(h.kit.context());
    ImGui_ImplOpenGL3_NewFrame();
    // The kit works in points: 800 pixels at 2 pixels per point make a width of 400.
    h.kit.begin_frame(static_cast<float>(h.width) / ppp, static_cast<float>(h.height) / ppp);
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    // This colour and the two style variables must match the pops after End(), or the style stack
    // would grow with each pass.
    ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(background.r, background.g, background.b, background.a));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0F);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0F);
    ImGui::Begin("##harness", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus);
    Ui ui(h.kit);
    draw(ui);
    ImGui::End();
    ImGui::PopStyleVar(2);
    ImGui::PopStyleColor();
    ImDrawData* data = h.kit.end_frame();
    // Bound again in each pass so that the clear and the drawing reach the off-screen image
    // whatever was bound before.
    glBindFramebuffer(GL_FRAMEBUFFER, h.framebuffer);
    glViewport(0, 0, h.width, h.height);
    // Alpha is fixed at 1, so the cleared image is opaque even for a translucent background
    // colour.
    glClearColor(background.r / 255.0F, background.g / 255.0F, background.b / 255.0F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(data);
    // The first pass never ends the loop. The second does if the kit is settled, and otherwise
    // drawing goes on up to the sixth.
    if (pass >= 1 && !h.kit.wants_repaint() && !h.kit.layout_changed()) break;
  }
  glFinish();
  h.pixels.assign(static_cast<std::size_t>(h.width) * h.height * 4, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, h.framebuffer);
  // Rows are stored without padding, as the stride below assumes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<std::uint8_t> flipped(h.pixels.size());
  glReadPixels(0, 0, h.width, h.height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  const std::size_t stride = static_cast<std::size_t>(h.width) * 4;
  // OpenGL returns the bottom row first. With a height of 4, row 0 of the result is row 3 of the
  // buffer.
  for (int y = 0; y < h.height; ++y) {
    std::memcpy(&h.pixels[static_cast<std::size_t>(y) * stride],
                &flipped[static_cast<std::size_t>(h.height - 1 - y) * stride], stride);
  }
  // GL keeps an error until it is asked for, so this one may stem from any earlier call. The
  // pixels have been replaced by then, even when an error is returned.
  if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
    return std::unexpected(HarnessError{"OpenGL error " + std::to_string(error)});
  }
  return {};
}

// Expects width * height * 4 bytes in rgba. An empty string means that libpng failed.
std::string encode_png(const std::vector<std::uint8_t>& rgba, int width, int height) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  // libpng reports errors by jumping back here, so a failure in any later call frees both
  // structures and returns nothing.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  // Sends the encoded bytes to the string instead of a file; a string needs no flushing, so that
  // callback is null.
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t length) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), length);
      },
      nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    png_write_row(png, const_cast<png_bytep>(rgba.data() + static_cast<std::size_t>(y) * stride));
  }
  png_write_end(png, nullptr);
  // Frees the row buffers as well; the finished bytes are already in the string.
  png_destroy_write_struct(&png, &info);
  return out;
}

// Saves what the last frame() stored, so a frame has to be drawn first.
std::expected<void, HarnessError> Harness::save_png(const std::filesystem::path& path) const {
  const std::string bytes = encode_png(impl_->pixels, impl_->width, impl_->height);
  if (bytes.empty()) return std::unexpected(HarnessError{"could not encode the PNG"});
  std::error_code ec;
  // The error code is not examined; a folder that could not be made shows up as a failed write.
  std::filesystem::create_directories(path.parent_path(), ec);
  auto written = tandel_reports::files::write_atomic(path, bytes);
  if (!written) return std::unexpected(HarnessError{"could not write " + path.string()});
  return {};
}

}  // namespace parvel_ui::gui
