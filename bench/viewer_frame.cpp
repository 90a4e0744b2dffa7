// One frame of the image viewer zoomed at 2:1 on a 1568-pixel image, marking
// six points, with the overview shown: the views drawn (view::draw_window),
// ImGui's Render, the GL draw and glFinish. Beside it the floor: an empty frame
// through the same pipeline. Both run in a hidden window of the harness on an
// Xvfb display of the run's own, interleaved, after warm-up frames that decode
// the image and fill the font atlas; the times are the frames' samples.
#include <benchmark/benchmark.h>
#include <imgui.h>
#include <unistd.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "parvel_ui/fonts.hpp"
#include "parvel_ui/gui/access.hpp"
#include "parvel_ui/gui/harness.hpp"
#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/gui/ui.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/theme.hpp"
#include "parvel_ui/view.hpp"
#include "parvel_ui/view/viewer_image.hpp"
#include "parvel_ui/zoom.hpp"
#include "tandel_core/jpeg.hpp"
#include "tandel_reports/files.hpp"
#include "timed_samples.hpp"

namespace {

namespace gui = parvel_ui::gui;
namespace state = parvel_ui::state;
namespace view = parvel_ui::view;
namespace zoom = parvel_ui::zoom;
using FrameClock = std::chrono::steady_clock;

// The chat window's first size.
constexpr int frame_width = 560;
constexpr int frame_height = 760;
constexpr std::uint32_t frame_jpeg_width = 1568;
constexpr std::uint32_t frame_jpeg_height = 1045;
constexpr int frame_warm_up = 10;
constexpr int frame_rounds = 200;

struct FrameSamples {
  std::vector<double> project;
  std::vector<double> floor;
  std::string error;
};

// A photograph-like JPEG: smooth gradients with fine texture.
std::string frame_make_jpeg(const std::filesystem::path& dir) {
  tandel_core::RgbImage image;
  image.width = frame_jpeg_width;
  image.height = frame_jpeg_height;
  image.pixels.resize(image.pixel_count() * 3);
  std::uint32_t noise = 12345;
  for (std::uint32_t y = 0; y < image.height; ++y)
    for (std::uint32_t x = 0; x < image.width; ++x) {
      noise = noise * 1664525U + 1013904223U;
      const int n = static_cast<int>((noise >> 24) & 15) - 8;
      auto* p = image.pixels.data() + (static_cast<std::size_t>(y) * image.width + x) * 3;
      p[0] = static_cast<std::uint8_t>(std::clamp(static_cast<int>(x * 255 / image.width) + n, 0, 255));
      p[1] = static_cast<std::uint8_t>(std::clamp(static_cast<int>(y * 255 / image.height) + n, 0, 255));
      p[2] = static_cast<std::uint8_t>(std::clamp(static_cast<int>((x / 40 + y / 40) % 2) * 100 + 80 + n, 0, 255));
    }
  const auto bytes = tandel_core::jpeg::encode(image, 90);
  if (!bytes) return {};
  const auto path = dir / "frame.jpg";
  if (!tandel_reports::files::write_atomic(path, std::string(bytes->begin(), bytes->end()))) return {};
  return path.string();
}

// A chat whose picture is open in the viewer, six points marked on it, at 2:1.
state::ChatState frame_chat(const std::string& path) {
  const auto now = std::chrono::steady_clock::now();
  state::ChatState s([now] { return now; });
  tandel_core::photo::PhotoInfo photo;
  photo.photo_id = 7;
  photo.file_name = "IMG_0001.CR3";
  photo.file_format = "RAW";
  s.session.photo = photo;
  state::Item::Image image;
  image.file = path;
  image.caption.kind = tandel_core::agent::lines::Caption::WithYourMessage{};
  s.session.transcript =
      state::Transcript({state::Item{state::Item::Photographer{"Is the sky neutral?"}}, state::Item{image}});
  s.account.status = state::Account{state::Account::SignedIn{"a@example.com", "Studio Mac"}};
  s.open_picker(path);
  // Around the middle, where the 2:1 view looks, so all six are drawn.
  for (const auto& [x, y] : {std::pair{0.45, 0.45}, std::pair{0.55, 0.45}, std::pair{0.5, 0.5}, std::pair{0.45, 0.55},
                             std::pair{0.55, 0.55}, std::pair{0.52, 0.48}})
    s.mark(path, x, y);
  s.viewer_zoom.follow(path);
  s.viewer_zoom.view = zoom::View{zoom::View::Mode::Zoomed, 2.0F, {0.5F, 0.5F}};
  return s;
}

// One frame through the runner's pipeline into the harness's framebuffer,
// bound by its last frame; the seconds from its start to glFinish.
double frame_once(gui::Harness& h, const std::function<void(gui::Ui&)>& body) {
  gui::Kit& kit = h.kit();
  ImGui::SetCurrentContext(kit.context());
  glFinish();
  const auto began = FrameClock::now();
  ImGui_ImplOpenGL3_NewFrame();
  const float ppp = kit.pixels_per_point();
  kit.begin_frame(static_cast<float>(h.width()) / ppp, static_cast<float>(h.height()) / ppp);
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::Begin("##frame", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
  ImGui::PopStyleVar();
  gui::Ui ui(kit);
  body(ui);
  ImGui::End();
  ImDrawData* data = kit.end_frame();
  glViewport(0, 0, h.width(), h.height());
  glClearColor(0.176F, 0.176F, 0.176F, 1.0F);
  glClear(GL_COLOR_BUFFER_BIT);
  ImGui_ImplOpenGL3_RenderDrawData(data);
  glFinish();
  return std::chrono::duration<double>(FrameClock::now() - began).count();
}

const FrameSamples& frame_samples() {
  static FrameSamples samples = [] {
    FrameSamples s;
    if (!gui::Harness::display_server_available()) {
      s.error = "no Xvfb";
      return s;
    }
    const auto dir = std::filesystem::temp_directory_path() / ("bench-viewer-frame-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string jpeg = frame_make_jpeg(dir);
    auto harness = jpeg.empty() ? std::unexpected(gui::HarnessError{"the JPEG could not be made"})
                                : gui::Harness::start(frame_width, frame_height);
    if (!harness) {
      s.error = harness.error().message;
      return s;
    }
    auto& h = **harness;
    parvel_ui::theme::dress(h.kit(), "en");
    view::Textures textures(h.textures());
    auto chat = frame_chat(jpeg);
    if (!chat.points.picker || chat.points.picker->points.size() != 6) {
      s.error = "the six points were not marked";
      return s;
    }
    view::DrawRepaint repaint;
    const auto viewer = [&](gui::Ui& ui) { (void)view::draw_window(ui, chat, textures, repaint); };
    const auto empty = [](gui::Ui&) {};
    // The harness's own frame binds its framebuffer and settles the layout.
    if (auto first = h.frame(viewer, gui::Color::grey(0x2d)); !first) {
      s.error = first.error().message;
      return s;
    }
    // Ending on the viewer's, whose widgets are checked next.
    for (int i = 0; i < frame_warm_up; ++i) {
      frame_once(h, empty);
      frame_once(h, viewer);
    }
    if (chat.viewer_zoom.view.mode != zoom::View::Mode::Zoomed || chat.viewer_zoom.view.factor != 2.0F) {
      s.error = "the viewer left 2:1";
      return s;
    }
    if (!h.kit().access().find(parvel_ui::l10n::message(parvel_ui::l10n::id::viewer_overview))) {
      s.error = "no overview in the frame";
      return s;
    }
    for (int i = 0; i < frame_rounds; ++i) {
      s.project.push_back(frame_once(h, viewer));
      s.floor.push_back(frame_once(h, empty));
    }
    textures.release_full();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return s;
  }();
  return samples;
}

void frame_report(benchmark::State& bench, const std::vector<double>& samples) {
  const auto& all = frame_samples();
  if (!all.error.empty()) return bench.SkipWithError(all.error.c_str());
  if (!timed_samples::report(bench, samples)) return;
  const std::vector<double> project = timed_samples::sorted(all.project);
  const std::vector<double> floor = timed_samples::sorted(all.floor);
  bench.counters["more_median_ms"] = (project[project.size() / 2] - floor[floor.size() / 2]) * 1000;
  bench.counters["more_p90_ms"] = (project[project.size() * 9 / 10] - floor[floor.size() * 9 / 10]) * 1000;
}

void viewer_frame(benchmark::State& bench) { frame_report(bench, frame_samples().project); }
void viewer_frame_floor(benchmark::State& bench) { frame_report(bench, frame_samples().floor); }

BENCHMARK(viewer_frame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(frame_rounds);
BENCHMARK(viewer_frame_floor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(frame_rounds);

}  // namespace
