// Draws the image viewer on a real JPEG made here (four quadrants of known
// colour), saves each picture as build/screenshots/viewer-*.png and checks
// pixels of each: in Fit the quadrants inside the computed fit rectangle and
// the image area's #1e1e1e around it; after Z over a known pixel at 1:1 that
// pixel still under the pointer and the overview shown; marking with three
// points, their markers on the image and three rows in the list.
//
//   viewer_gallery [OUT_DIR]   (default: build/screenshots); exit 77 when Xvfb is missing
#include <imgui.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "parvel_ui/fonts.hpp"
#include "parvel_ui/gui/access.hpp"
#include "parvel_ui/gui/harness.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/theme.hpp"
#include "parvel_ui/view.hpp"
#include "parvel_ui/view/viewer.hpp"
#include "parvel_ui/view/viewer_image.hpp"
#include "tandel_core/jpeg.hpp"
#include "tandel_reports/files.hpp"

namespace gui = parvel_ui::gui;
namespace state = parvel_ui::state;
namespace view = parvel_ui::view;
namespace zoom = parvel_ui::zoom;

// LeakSanitizer looks this hook up by its exact C name at startup and reads its options from the
// returned string. The suppression path is built from the source directory at compile time, so it
// holds from any working directory. print_suppressions=0 keeps the list of matched suppressions
// out of the output.
extern "C" const char* __lsan_default_options() {
  return "suppressions=" TANDEL_SOURCE_DIR "/libs/gui/tests/lsan-graphics.supp:print_suppressions=0";
}

namespace {

// Narrower than the 800-pixel fixture, so at 1:1 the picture cannot be seen whole. The zoom step
// relies on that to have an overview to check.
constexpr int viewer_shot_width = 560;
constexpr int viewer_shot_height = 760;
// Both sides are even, so the quadrants meet exactly at x = 400 and y = 300.
constexpr std::uint32_t viewer_jpeg_width = 800;
constexpr std::uint32_t viewer_jpeg_height = 600;

struct ViewerColour {
  int r, g, b;
};
// Top left, top right, bottom left, bottom right.
constexpr ViewerColour viewer_quadrants[4] = {{200, 40, 40}, {40, 180, 60}, {40, 60, 200}, {220, 200, 40}};
constexpr ViewerColour viewer_area = {0x1e, 0x1e, 0x1e};

// A fault is counted and the run goes on, so one wrong pixel does not keep the later pictures from
// being made. main turns a count above zero into exit code 1.
int viewer_failures = 0;

void viewer_fault(const std::string& shot, const std::string& what) {
  std::fprintf(stderr, "viewer_gallery: %s: %s\n", shot.c_str(), what.c_str());
  ++viewer_failures;
}

// Gives the address of the four bytes of one pixel in the harness's last frame, or null outside
// it. At width 560 the point (10.7, 2.2) is pixel (10, 2), byte offset (2 * 560 + 10) * 4 = 4520.
const std::uint8_t* viewer_pixel(const gui::Harness& h, float x, float y) {
  // floor, not a plain cast: a cast would turn -0.5 into 0 and accept a point left of the picture.
  const int px = static_cast<int>(std::floor(x));
  const int py = static_cast<int>(std::floor(y));
  if (px < 0 || py < 0 || px >= h.width() || py >= h.height()) return nullptr;
  return &h.pixels()[(static_cast<std::size_t>(py) * static_cast<std::size_t>(h.width()) + static_cast<std::size_t>(px)) * 4];
}

// Compares each channel by itself and ignores the fourth byte. With tolerance 10 a wanted 200
// accepts 190 to 210. A null pixel counts as not near, so callers may pass the result of
// viewer_pixel straight in.
bool viewer_near(const std::uint8_t* p, ViewerColour want, int tolerance) {
  return p && std::abs(p[0] - want.r) <= tolerance && std::abs(p[1] - want.g) <= tolerance &&
         std::abs(p[2] - want.b) <= tolerance;
}

// The default tolerance leaves room for what JPEG coding and scaling do to a flat colour. Flat
// interface fills are probed with a smaller one. A point outside the picture is a fault of its
// own, so a wrong layout does not pass unnoticed.
void viewer_probe(const gui::Harness& h, const std::string& shot, const char* what, float x, float y, ViewerColour want,
                  int tolerance = 10) {
  const auto* p = viewer_pixel(h, x, y);
  if (!p) return viewer_fault(shot, std::string(what) + " is outside the picture");
  if (!viewer_near(p, want, tolerance))
    viewer_fault(shot, std::string(what) + " at (" + std::to_string(static_cast<int>(x)) + ", " +
                           std::to_string(static_cast<int>(y)) + ") is rgb(" + std::to_string(p[0]) + ", " +
                           std::to_string(p[1]) + ", " + std::to_string(p[2]) + "), not rgb(" + std::to_string(want.r) +
                           ", " + std::to_string(want.g) + ", " + std::to_string(want.b) + ")");
}

// How many pixels in the rectangle are none of the quadrant colours and not
// the image area's grey: a frame, a marker or text drawn over the image.
int viewer_foreign(const gui::Harness& h, float x0, float y0, float x1, float y1) {
  int n = 0;
  // Samples one point per pixel with the far edges left out: a square from px - 8 to px + 8 gives
  // 16 * 16 = 256 samples.
  for (float y = y0; y < y1; y += 1)
    for (float x = x0; x < x1; x += 1) {
      const auto* p = viewer_pixel(h, x, y);
      // Points beyond the frame are not counted, so a rectangle hanging over the edge cannot reach
      // a threshold by its outside part.
      if (!p) continue;
      bool known = viewer_near(p, viewer_area, 6);
      for (const auto& q : viewer_quadrants) known = known || viewer_near(p, q, 24);
      if (!known) ++n;
    }
  return n;
}

// The fixture: four quadrants of known colour, as a real JPEG file.
std::string viewer_fixture(const std::filesystem::path& dir) {
  tandel_core::RgbImage image;
  image.width = viewer_jpeg_width;
  image.height = viewer_jpeg_height;
  // Three bytes per pixel, without alpha. The size comes from width and height, so both must be
  // set before this.
  image.pixels.resize(image.pixel_count() * 3);
  for (std::uint32_t y = 0; y < image.height; ++y)
    for (std::uint32_t x = 0; x < image.width; ++x) {
      // The lower half adds 2 and the right half adds 1: pixel (500, 100) takes entry 1, top
      // right, and (799, 599) takes entry 3, bottom right.
      const auto& c = viewer_quadrants[(y < image.height / 2 ? 0 : 2) + (x < image.width / 2 ? 0 : 1)];
      auto* p = image.pixels.data() + (static_cast<std::size_t>(y) * image.width + x) * 3;
      p[0] = static_cast<std::uint8_t>(c.r);
      p[1] = static_cast<std::uint8_t>(c.g);
      p[2] = static_cast<std::uint8_t>(c.b);
    }
  const auto bytes = tandel_core::jpeg::encode(image, 95);
  // An empty string stands for failure, of the encoding here or of the write below. main tests for
  // it before it starts the harness.
  if (!bytes) return {};
  const auto path = dir / "quadrants.jpg";
  if (!tandel_reports::files::write_atomic(path, std::string(bytes->begin(), bytes->end()))) return {};
  return path.string();
}

state::ChatState viewer_chat(const std::string& path) {
  // The clock is read once and the state is handed that same instant on every call, so nothing
  // drawn from elapsed time can differ between pictures.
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
  // The same path as the transcript's image item, so the opened picture is one the conversation
  // contains.
  s.viewer = path;
  return s;
}

// Borrows the harness, the textures and the output folder from main, which must outlive it.
struct ViewerShot {
  gui::Harness& h;
  view::Textures& textures;
  const std::filesystem::path& out;

  // Draws one frame, saves it and prints its path. False means that the frame or the file could
  // not be made, and main then stops at once, unlike after a fault. On success the harness still
  // holds this frame for the pixel checks that follow.
  bool draw(const std::string& name, state::ChatState& chat) {
    view::DrawRepaint repaint;
    const auto draw = [&](gui::Ui& ui) {
      // The window starts at the origin, fills the display and has no padding, so layout
      // coordinates are also pixel coordinates in the saved picture. An offset here would shift
      // every probe in main.
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
      ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
      ImGui::Begin("viewer gallery", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
      // Begin has already taken the padding; popping it now gives the windows and children drawn
      // inside their normal padding back.
      ImGui::PopStyleVar();
      (void)view::draw_window(ui, chat, textures, repaint);
      ImGui::End();
    };
    if (auto drawn = h.frame(draw, gui::Color::grey(0x2d)); !drawn) {
      std::fprintf(stderr, "viewer_gallery: %s\n", drawn.error().message.c_str());
      return false;
    }
    const auto path = out / (name + ".png");
    if (auto saved = h.save_png(path); !saved) {
      std::fprintf(stderr, "viewer_gallery: %s\n", saved.error().message.c_str());
      return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
  }
};

// The image area as the viewer lays it out: under the 48-point bar, above the
// picker's panel while marking.
view::ImageAreas viewer_areas(float bottom) {
  // The caller passes the bottom edge: the full window height without a picker, less the panel's
  // height with one.
  return view::image_areas(zoom::Rect{0, view::viewer_bar_height, static_cast<float>(viewer_shot_width), bottom});
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path out = argc > 1 ? argv[1] : "build/screenshots";
  // Tested before any folder is made. Test runners such as Automake's take exit code 77 as
  // skipped, so a machine without Xvfb does not report a failure.
  if (!gui::Harness::display_server_available()) {
    std::fputs("viewer_gallery: Xvfb is not installed\n", stderr);
    return 77;
  }
  // The process id keeps runs at the same time from writing or deleting each other's fixture.
  const auto dir = std::filesystem::temp_directory_path() / ("viewer-gallery-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::filesystem::create_directories(out);
  const std::string jpeg = viewer_fixture(dir);
  if (jpeg.empty()) {
    std::fputs("viewer_gallery: the JPEG fixture could not be made\n", stderr);
    return 1;
  }
  auto harness = gui::Harness::start(viewer_shot_width, viewer_shot_height);
  if (!harness) {
    std::fprintf(stderr, "viewer_gallery: %s\n", harness.error().message.c_str());
    return 1;
  }
  auto& h = **harness;
  // Set before the first frame. The checks below look up English labels such as "Done", so the
  // language must stay "en".
  parvel_ui::theme::dress(h.kit(), "en");
  view::Textures textures(h.textures());
  ViewerShot shots{h, textures, out};
  const zoom::Point size{static_cast<float>(viewer_jpeg_width), static_cast<float>(viewer_jpeg_height)};

  // Fit: the quadrants inside the fit rectangle, the area's grey around it.
  auto chat = viewer_chat(jpeg);
  if (!shots.draw("viewer-fit", chat)) return 1;
  const auto areas = viewer_areas(static_cast<float>(viewer_shot_height));
  const auto fit = view::fit_rect(areas, size);
  {
    const float w = fit.max_x - fit.min_x;
    const float hgt = fit.max_y - fit.min_y;
    // Guards the probes that follow: in a collapsed rectangle all four would land on nearly the
    // same spot.
    if (w < 100 || hgt < 100) viewer_fault("viewer-fit", "the fit rectangle is empty");
    // Each probe sits in the middle of its quadrant, far from the seams where colours blend. For q
    // = 2 the factors are 0.25 and 0.75, the bottom left.
    for (int q = 0; q < 4; ++q) {
      const float x = fit.min_x + w * (q % 2 == 0 ? 0.25F : 0.75F);
      const float y = fit.min_y + hgt * (q < 2 ? 0.25F : 0.75F);
      viewer_probe(h, "viewer-fit", "a quadrant", x, y, viewer_quadrants[q]);
    }
    const float mid_y = (fit.min_y + fit.max_y) / 2;
    const float mid_x = (fit.min_x + fit.max_x) / 2;
    // Grey exists on a side only when the picture leaves a margin there, so each probe is made
    // only if the margin is wider than 4. Standing 4 pixels off also avoids the blended edge of
    // the picture.
    if (fit.min_x - 4 > areas.area.min_x) viewer_probe(h, "viewer-fit", "left of the image", fit.min_x - 4, mid_y, viewer_area, 2);
    if (fit.max_x + 4 < areas.area.max_x) viewer_probe(h, "viewer-fit", "right of the image", fit.max_x + 4, mid_y, viewer_area, 2);
    if (fit.min_y - 4 > areas.area.min_y) viewer_probe(h, "viewer-fit", "above the image", mid_x, fit.min_y - 4, viewer_area, 2);
    // The bar is a flat fill that passes through neither JPEG nor scaling, so it must match
    // exactly.
    viewer_probe(h, "viewer-fit", "the bar", 4, 4, {0x33, 0x33, 0x33}, 0);
    if (!h.kit().access().find("Image sent with your message")) viewer_fault("viewer-fit", "no title");
  }

  // Z over a known pixel: 1:1 there, the same colour under the pointer, the overview shown.
  {
    const auto geometry = view::image_geometry(areas, size);
    // Inside the top-left quadrant, off its centre.
    const zoom::Point pointer{fit.min_x + (fit.max_x - fit.min_x) * 0.3F, fit.min_y + (fit.max_y - fit.min_y) * 0.35F};
    const auto* before = viewer_pixel(h, pointer.x, pointer.y);
    // Copied by value before the next draw renders another frame into the same harness. If the
    // point lies outside the picture, the nominal colour of the top left quadrant is expected
    // instead.
    const ViewerColour under = before ? ViewerColour{before[0], before[1], before[2]} : viewer_quadrants[0];
    chat.viewer_zoom.follow(jpeg);
    const std::vector<gui::InputEvent> z = {gui::KeyEvent{gui::Key::Z, true, false, {}}};
    // The frame holds only Z: no other key is there to take.
    const auto consume = [](gui::Key key, gui::Mods mods) { return key == gui::Key::Z && mods.none(); };
    // The key is applied to the zoom state directly, before the frame is drawn, and the pointer
    // becomes the point to hold still. The geometry must be that of the drawn window, or the probe
    // below looks at a different place.
    view::key_zoom(chat.viewer_zoom.view, geometry, z, consume, false, pointer);
    if (!shots.draw("viewer-one-to-one", chat)) return 1;
    if (!chat.viewer_zoom.view.zoomed(geometry)) viewer_fault("viewer-one-to-one", "Z did not zoom");
    viewer_probe(h, "viewer-one-to-one", "the pixel under the pointer", pointer.x, pointer.y, under);
    const auto overview = view::overview_rect(chat.viewer_zoom.view, geometry);
    // The rectangle is widened by 2 on each side to take in a frame drawn on its edge. Quadrant
    // colours and the area's grey are not counted, so the 20 pixels must come from something drawn
    // on top.
    if (!overview) {
      viewer_fault("viewer-one-to-one", "no overview at 1:1");
    } else if (viewer_foreign(h, overview->min_x - 2, overview->min_y - 2, overview->max_x + 2, overview->max_y + 2) < 20) {
      viewer_fault("viewer-one-to-one", "no overview frame drawn");
    }
  }

  // Marking: three points, their markers on the image and three rows.
  {
    // A fresh state, so the zoom of the previous step does not carry over and the markers can be
    // placed from the fit rectangle.
    auto marking = viewer_chat(jpeg);
    // Points are fractions of the picture, not pixels: (0.25, 0.25) is pixel (200, 150) of the 800
    // by 600 fixture.
    marking.points.picker = state::Picker{jpeg, {{0.25, 0.25}, {0.75, 0.3}, {0.5, 0.75}}, {}, nullptr};
    // One reading for each point, so the two lists have the same length.
    marking.points.picker->readings.resize(marking.points.picker->points.size());
    if (!shots.draw("viewer-marking", marking)) return 1;
    auto& access = h.kit().access();
    for (int i = 1; i <= 3; ++i)
      if (!access.find("Remove point " + std::to_string(i))) viewer_fault("viewer-marking", "no row " + std::to_string(i));
    if (access.find("Remove point 4")) viewer_fault("viewer-marking", "a fourth row");
    if (!access.find("Done")) viewer_fault("viewer-marking", "no Done");
    // The row count comes from the window height, not from the number of points. With 5 rows the
    // panel takes 12 + 24 * 7 + 12 = 192 and the image area ends at 760 - 192 = 568. This
    // arithmetic repeats the picker's layout and must change together with it.
    const int rows = view::picker_rows(static_cast<float>(viewer_shot_height));
    const float panel = 12 + 24.0F * static_cast<float>(rows + 2) + 12;
    const auto marked_areas = viewer_areas(static_cast<float>(viewer_shot_height) - panel);
    // Computed anew, since the panel shortens the image area and the rectangle from the first
    // picture no longer applies.
    const auto marked_fit = view::fit_rect(marked_areas, size);
    for (const auto& [x, y] : marking.points.picker->points) {
      const float px = marked_fit.min_x + (marked_fit.max_x - marked_fit.min_x) * static_cast<float>(x);
      const float py = marked_fit.min_y + (marked_fit.max_y - marked_fit.min_y) * static_cast<float>(y);
      if (viewer_foreign(h, px - 8, py - 8, px + 8, py + 8) < 10)
        viewer_fault("viewer-marking", "no marker at (" + std::to_string(static_cast<int>(px)) + ", " +
                                           std::to_string(static_cast<int>(py)) + ")");
    }
  }

  // The error code form does not throw, so a folder that cannot be removed leaves the result of
  // the checks unchanged.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return viewer_failures == 0 ? 0 : 1;
}
