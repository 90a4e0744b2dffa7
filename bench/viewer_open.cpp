// Showing a 6000 x 4000 JPEG in the viewer: the file decoded at the
// decoder's scale that covers 1568 pixels, shrunk to them and uploaded as
// the viewer's two textures (Textures::show_full), beside the floor: the
// same file read and decoded by bare tjDecompress2 at the same scale, then
// uploaded once. Both run inside one frame of a real window on an Xvfb
// display of the run's own, interleaved, each ending with glFinish so that
// the GL's deferred work is counted; the times are the frame's samples.
#include <benchmark/benchmark.h>
#include <turbojpeg.h>
#include <unistd.h>

// Has to stand before GL/gl.h, since the header reads it while being included.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "parvel_ui/gui/harness.hpp"
#include "parvel_ui/gui/runner.hpp"
#include "parvel_ui/gui/texture.hpp"
#include "parvel_ui/images.hpp"
#include "parvel_ui/view.hpp"
#include "parvel_ui/view/viewer_image.hpp"
#include "timed_samples.hpp"

namespace {

namespace gui = parvel_ui::gui;
using OpenClock = std::chrono::steady_clock;

constexpr int open_width = 6000;
constexpr int open_height = 4000;
// Rounds per side, and also the fixed iteration count of both benchmarks, so the samples gathered
// match the iterations asked for.
constexpr int open_rounds = 15;

// A photograph-like JPEG: smooth gradients with fine texture, quality 90.
std::filesystem::path open_make_jpeg() {
  // The process id in the name keeps runs going on at the same time from sharing a file.
  const auto path = std::filesystem::temp_directory_path() / ("bench-viewer-open-" + std::to_string(::getpid()) + ".jpg");
  // The cast comes first so that the product, 72,000,000 bytes, is worked out in size_t.
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(open_width) * open_height * 3);
  std::uint32_t noise = 12345;
  for (int y = 0; y < open_height; ++y)
    for (int x = 0; x < open_width; ++x) {
      // Unsigned arithmetic wraps modulo 2^32, and the fixed seed gives the same picture on every
      // run.
      noise = noise * 1664525U + 1013904223U;
      // Four bits, 0 to 15, shifted to -8 to 7.
      const int n = static_cast<int>((noise >> 24) & 15) - 8;
      auto* p = &rgb[(static_cast<std::size_t>(y) * open_width + x) * 3];
      // The clamp matters at the edges: x = 5999 gives 254, and noise of 7 would make 261, which
      // does not fit a byte.
      p[0] = static_cast<std::uint8_t>(std::clamp(x * 255 / open_width + n, 0, 255));
      p[1] = static_cast<std::uint8_t>(std::clamp(y * 255 / open_height + n, 0, 255));
      p[2] = static_cast<std::uint8_t>(std::clamp(((x / 50 + y / 50) % 2) * 100 + 80 + n, 0, 255));
    }
  tjhandle handle = tjInitCompress();
  // Null with size 0 lets TurboJPEG allocate the output, which is why tjFree releases it below.
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  tjCompress2(handle, rgb.data(), open_width, 0, open_height, TJPF_RGB, &jpeg, &size, TJSAMP_420, 90, 0);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(jpeg, 1, size, f);
  std::fclose(f);
  tjFree(jpeg);
  tjDestroy(handle);
  return path;
}

// The decoder's smallest scale whose result still covers the target.
tjscalingfactor open_scale(int w, int h, int tw, int th) {
  int count = 0;
  const tjscalingfactor* factors = tjGetScalingFactors(&count);
  // Full size is the fallback when no smaller scale covers the target.
  tjscalingfactor best{1, 1};
  for (int i = 0; i < count; ++i) {
    const auto f = factors[i];
    // Enlarging scales are skipped, and both sides must cover. For 6000 x 4000 and a target of
    // 1568 x 1045, 1/4 gives 1500 x 1000 and is refused, while 3/8 gives 2250 x 1500 and passes.
    if (f.num > f.denom || TJSCALED(w, f) < tw || TJSCALED(h, f) < th) continue;
    if (static_cast<double>(f.num) / f.denom < static_cast<double>(best.num) / best.denom) best = f;
  }
  return best;
}

double open_seconds(OpenClock::time_point since) {
  return std::chrono::duration<double>(OpenClock::now() - since).count();
}

// One entry per round and side; a non-empty error makes both benchmarks skip, whatever samples
// were gathered.
struct OpenSamples {
  std::vector<double> project;
  std::vector<double> floor;
  std::string error;
};

// Does all its measuring in the first ui call, where the GL context is current, then closes the
// window from the next logic call. It writes into the caller's samples, which must outlive it.
class OpenApp final : public gui::App {
 public:
  OpenApp(gui::Creation& creation, std::filesystem::path path, OpenSamples& samples)
      : store_(creation.textures), textures_(creation.textures), path_(std::move(path)), samples_(samples) {}

  void logic(gui::Frame& frame) override {
    if (done_) frame.send(gui::ViewportCommand::Close);
  }
  void ui(gui::Frame& frame) override {
    if (done_) return;
    // Set before the work, so that the early returns on an error also lead to the window closing.
    done_ = true;
    // Asks for the further frame in which logic sends Close.
    frame.request_repaint();
    const int w = open_width;
    const int h = open_height;
    // With a longest side of 1568 this is about 0.2613, making the target 1568 x 1045.
    const double s = static_cast<double>(parvel_ui::view::full_longest) / std::max(w, h);
    const auto scale = open_scale(w, h, static_cast<int>(std::lround(w * s)), static_cast<int>(std::lround(h * s)));
    for (int round = 0; round < open_rounds; ++round) {
      {
        // Releasing before the clock starts keeps its cost out of the sample; glFinish then drains
        // pending GL work so that it isn't charged to this round.
        textures_.release_full();
        glFinish();
        const auto began = OpenClock::now();
        const auto& entry = textures_.show_full(path_.string(), parvel_ui::view::full_longest);
        glFinish();
        samples_.project.push_back(open_seconds(began));
        if (!entry.full) {
          samples_.error = "the viewer could not show the image";
          return;
        }
      }
      {
        glFinish();
        const auto began = OpenClock::now();
        const auto bytes = parvel_ui::images::read(path_.string());
        if (!bytes) {
          samples_.error = bytes.error();
          return;
        }
        tjhandle handle = tjInitDecompress();
        int jw = 0, jh = 0, sub = 0, space = 0;
        tjDecompressHeader3(handle, (*bytes)->data(), static_cast<unsigned long>((*bytes)->size()), &jw, &jh, &sub,
                            &space);
        // The size comes from the file's header; only the scale was chosen beforehand from the
        // constants.
        const int dw = TJSCALED(jw, scale);
        const int dh = TJSCALED(jh, scale);
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(dw) * dh * 4);
        // TurboJPEG takes its scale from the width and height passed here, so they must be the
        // scaled ones. Pitch 0 means tightly packed rows, matching the buffer's four bytes a
        // pixel.
        const int failed = tjDecompress2(handle, (*bytes)->data(), static_cast<unsigned long>((*bytes)->size()),
                                         rgba.data(), dw, 0, dh, TJPF_RGBA, TJFLAG_ACCURATEDCT);
        tjDestroy(handle);
        const auto id = store_.upload("floor", gui::ImageView{static_cast<std::uint32_t>(dw),
                                                              static_cast<std::uint32_t>(dh), rgba});
        glFinish();
        samples_.floor.push_back(open_seconds(began));
        // Freed after the sample is taken, so the floor counts only the upload.
        store_.free(id);
        if (failed != 0 || !id) {
          samples_.error = "the floor could not decode or upload";
          return;
        }
      }
    }
    textures_.release_full();
  }

 private:
  gui::Textures& store_;
  parvel_ui::view::Textures textures_;
  std::filesystem::path path_;
  OpenSamples& samples_;
  bool done_ = false;
};

// The static runs the whole measurement once, on first use; both benchmarks then read the same
// interleaved rounds.
const OpenSamples& open_samples() {
  static OpenSamples samples = [] {
    OpenSamples s;
    auto display = gui::TestDisplay::start();
    // Held until the lambda returns, so the display outlasts the window run on it.
    if (!display) {
      s.error = "no Xvfb display";
      return s;
    }
    const auto path = open_make_jpeg();
    gui::RunOptions options;
    options.app_name = "Parvel";
    options.window.title = "Parvel";
    auto run = gui::run_native(options, [&](gui::Creation& creation) -> std::unique_ptr<gui::App> {
      return std::make_unique<OpenApp>(creation, path, s);
    });
    // An error the app recorded itself is more specific and is kept.
    if (!run && s.error.empty()) s.error = run.error().message;
    // The error_code overload keeps a failed removal from throwing away the finished samples.
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return s;
  }();
  return samples;
}

void open_report(benchmark::State& bench, const std::vector<double>& samples) {
  const auto& all = open_samples();
  if (!all.error.empty()) return bench.SkipWithError(all.error.c_str());
  if (!timed_samples::report(bench, samples)) return;
  const std::vector<double> project = timed_samples::sorted(all.project);
  const std::vector<double> floor = timed_samples::sorted(all.floor);
  bench.counters["ratio_min"] = project.front() / floor.front();
  // With 15 samples the index is 7, the middle one.
  bench.counters["ratio_median"] = project[project.size() / 2] / floor[floor.size() / 2];
}

void viewer_open(benchmark::State& bench) { open_report(bench, open_samples().project); }
void viewer_open_floor(benchmark::State& bench) { open_report(bench, open_samples().floor); }

// Manual time makes the reported figures come from the stored samples, not from the loop that
// replays them.
BENCHMARK(viewer_open)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(open_rounds);
BENCHMARK(viewer_open_floor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(open_rounds);

}  // namespace
