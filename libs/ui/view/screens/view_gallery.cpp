// Draws the chat window's bottom in its states, the confirm dialog, the
// updating screen and the whole window with its chats, saves each as
// build/screenshots/<name>.png and checks a few pixels of each: the
// signed-out banner's amber bar, the message box's fill, the dialog's fill
// over the dimmed window, the panels' and the chat's greys, the
// photographer's box, the error row's bar and the chosen thumb.
//
//   view_gallery [OUT_DIR]   (default: build/screenshots); exit 77 when Xvfb is missing
#include <imgui.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "parvel_ui/fonts.hpp"
#include "parvel_ui/gui/access.hpp"
#include "parvel_ui/gui/harness.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/mark.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/theme.hpp"
#include "parvel_ui/view/banners.hpp"
#include "parvel_ui/view/confirm.hpp"
#include "parvel_ui/view.hpp"
#include "parvel_ui/view/footer.hpp"

namespace gui = parvel_ui::gui;
namespace state = parvel_ui::state;
namespace view = parvel_ui::view;

// The LeakSanitizer runtime calls this hook by its plain C name, hence extern "C". The literals on
// either side of TANDEL_SOURCE_DIR join it at compile time into one path, so the suppressions are
// found whatever directory the program is started from.
extern "C" const char* __lsan_default_options() {
  return "suppressions=" TANDEL_SOURCE_DIR "/libs/gui/tests/lsan-graphics.supp:print_suppressions=0";
}

namespace {

// The harness is started at this size, and the dimmed-window probe in main counts up from the
// picture's bottom edge with gallery_height.
constexpr int gallery_width = 480;
constexpr int gallery_height = 640;
// Grey 45 is 0x2d. The dimmed-window probe in main computes from a literal 45.0, and the updating
// shot fills with 0x2d itself, so a change here must be made there too.
constexpr gui::Color gallery_panel = gui::Color::grey(45);

// Plain ints, so that a channel difference may go negative and a computed grey can be put in
// without a narrowing error.
struct GalleryColour {
  int r, g, b;
};

// A chat open on a photo, signed in, with one exchange in its transcript.
state::ChatState gallery_chat() {
  // The time is read once and captured by value, so the chat's clock stands still: a shot does not
  // change with how long its drawing takes.
  const auto now = std::chrono::steady_clock::now();
  state::ChatState s([now] { return now; });
  tandel_core::photo::PhotoInfo photo;
  photo.photo_id = 7;
  photo.file_name = "IMG_0001.CR3";
  // The arrangements in the shot lists dereference this photo and the credits below without a
  // check, so both must stay set here.
  s.session.photo = photo;
  s.session.transcript = state::Transcript({state::Item{state::Item::Photographer{"warmer"}}, state::Item{state::Item::Reply{"Done."}}});
  s.account.status = state::Account{state::Account::SignedIn{"a@example.com", "Studio Mac"}};
  s.spent = 0.04;
  state::Credits credits;
  credits.balance_micro_credits = 2'500'000;
  s.account.credits = credits;
  s.server_tag = parvel_ui::environment::ServerTag{"localhost:8443", "A development server", true};
  return s;
}

// One picture of the window's bottom. `arrange` changes a fresh gallery_chat(). `dialog` draws the
// confirm dialog over the footer and needs `arrange` to set the chat's confirm, which main
// dereferences; `updating` draws the updating screen in place of the footer.
struct GalleryShot {
  std::string name;
  std::function<void(state::ChatState&)> arrange;
  bool dialog = false;
  bool updating = false;
};

// What the last frame drew, for the probes.
struct GalleryPlaces {
  // Written inside the draw callback and read once the frame is done, in the picture's own
  // coordinates.
  float column_left = 0, top = 0;
};

// Compares one pixel with the wanted colour, channel by channel, and prints both on a mismatch so
// that the log alone explains the failure. A point outside the picture is a failure too, not a
// skip. Points count as pixels here, with no scaling.
bool gallery_probe(const gui::Harness& h, const std::string& shot, const char* what, float x, float y,
                   GalleryColour want, int tolerance = 3) {
  // Rounding down before the cast matters for negative values: -0.3 becomes -1 and is refused
  // below, where a bare cast would make it 0 and probe the edge.
  const int px = static_cast<int>(std::floor(x));
  const int py = static_cast<int>(std::floor(y));
  if (px < 0 || py < 0 || px >= h.width() || py >= h.height()) {
    std::fprintf(stderr, "view_gallery: %s: %s at (%d, %d) is outside the picture\n", shot.c_str(), what, px, py);
    return false;
  }
  // Rows follow each other from the top, four bytes to a pixel: (2, 2) in a picture 480 wide
  // starts at byte (2 * 480 + 2) * 4 = 3848. The fourth byte, alpha, is not compared.
  const auto* p = &h.pixels()[(static_cast<std::size_t>(py) * static_cast<std::size_t>(h.width()) + static_cast<std::size_t>(px)) * 4];
  const bool ok = std::abs(p[0] - want.r) <= tolerance && std::abs(p[1] - want.g) <= tolerance &&
                  std::abs(p[2] - want.b) <= tolerance;
  if (!ok)
    std::fprintf(stderr, "view_gallery: %s: %s at (%d, %d) is rgb(%d, %d, %d), not rgb(%d, %d, %d)\n", shot.c_str(),
                 what, px, py, p[0], p[1], p[2], want.r, want.g, want.b);
  return ok;
}

// A picture for every path: a soft diagonal gradient, 3:2, so thumbnails
// show without files.
std::expected<parvel_ui::images::Picture, std::string> gallery_decode(std::string_view path, std::uint32_t longest) {
  parvel_ui::images::Picture p;
  // Matches the close-up names that gallery_measured makes, such as /gallery/patch-0.jpg; those
  // come out 96 pixels square whatever size is asked for.
  const bool close_up = path.find("patch") != std::string_view::npos;
  p.width = close_up ? 96 : longest;
  p.height = close_up ? 96 : longest * 2 / 3;
  p.rgba.resize(std::size_t{p.width} * p.height * 4);
  // The tint, 0 to 89, comes from the path's length alone, so a path looks the same in each run.
  // /gallery/before.jpg has 19 characters: 19 * 37 = 703, and 703 % 90 = 73. Paths of equal length
  // share a tint.
  const int tint = static_cast<int>(path.size() * 37 % 90);
  for (std::uint32_t y = 0; y < p.height; ++y)
    for (std::uint32_t x = 0; x < p.width; ++x) {
      auto* px = &p.rgba[(std::size_t{y} * p.width + x) * 4];
      // The sums stay inside a byte, so the casts never wrap: red reaches at most 60 + 89 + 99 =
      // 248, green 90 + 79 = 169, and blue lies between 140 - 44 = 96 and 140 + 59 = 199.
      px[0] = static_cast<std::uint8_t>(60 + tint + x * 100 / p.width);
      px[1] = static_cast<std::uint8_t>(90 + y * 80 / p.height);
      px[2] = static_cast<std::uint8_t>(140 - tint / 2 + (x + y) * 60 / (p.width + p.height));
      px[3] = 255;
    }
  return p;
}

state::Item gallery_step(std::string name) {
  return state::Item::of_line(tandel_core::agent::lines::StepLine::applied(name, std::nullopt));
}

// The path need not exist on disk, because the window shots load pictures through gallery_decode.
state::Item gallery_image(std::string path) {
  state::Item::Image image;
  image.file = std::move(path);
  image.caption.kind = tandel_core::agent::lines::Caption::Now{};
  return state::Item{std::move(image)};
}

// Builds a measurement of two spots; with `own` they are marked as pointed and carry no labels,
// otherwise they are "sky" and "skin".
state::Item gallery_measured(bool own) {
  state::Item::Measured m;
  m.pointed = own;
  m.render = "/gallery/render.jpg";
  for (int i = 0; i < 2; ++i) {
    tandel_core::agent::log::Measurement spot;
    spot.reading.label = own ? "" : (i == 0 ? "sky" : "skin");
    // The factors of i set the two spots apart: the first lies at (0.3, 0.35) with Lab (62, 4,
    // -18), a blue, the second at (0.65, 0.55) with Lab (42, 12, 12), a warm tone. This agrees
    // with the reply in the window-measurement shot.
    spot.reading.x = 0.3 + 0.35 * i;
    spot.reading.y = 0.35 + 0.2 * i;
    spot.reading.lab = {62.0 - 20 * i, 4.0 + 8 * i, -18.0 + 30 * i};
    spot.reading.srgb = {static_cast<std::uint8_t>(120 + 60 * i), 150, static_cast<std::uint8_t>(200 - 80 * i)};
    spot.closeup = "/gallery/patch-" + std::to_string(i) + ".jpg";
    m.spots.push_back(std::move(spot));
  }
  return state::Item{std::move(m)};
}

// One picture of the whole window. A shot that leaves `composing` empty gets no input-method
// event, and its message field is then also checked for height.
struct WindowShot {
  std::string name;
  std::function<void(state::ChatState&)> arrange;
  std::string composing;  // the input method's text in the box's last frame
};

// Whether no pixel in the rectangle is within `tolerance` of the colour.
bool gallery_none(const gui::Harness& h, const std::string& shot, const char* what, float x, float y, float w,
                  float height, GalleryColour want, int tolerance) {
  // The rectangle is cut to the picture, so one that lies wholly outside has no pixels to look at
  // and passes.
  const auto width = static_cast<std::size_t>(h.width());
  for (int py = std::max(0, static_cast<int>(y)); py < std::min(h.height(), static_cast<int>(y + height)); ++py) {
    // The left edge is rounded up so that a column shared with whatever lies to the left is not
    // looked at: a strip from 400.4 starts at pixel 401. The right and bottom ends are excluded.
    for (int px = std::max(0, static_cast<int>(std::ceil(x))); px < std::min(h.width(), static_cast<int>(x + w));
         ++px) {
      const auto* p = &h.pixels()[(static_cast<std::size_t>(py) * width + static_cast<std::size_t>(px)) * 4];
      if (std::abs(p[0] - want.r) <= tolerance && std::abs(p[1] - want.g) <= tolerance &&
          std::abs(p[2] - want.b) <= tolerance) {
        std::fprintf(stderr, "view_gallery: %s: %s at (%d, %d), rgb(%d, %d, %d)\n", shot.c_str(), what, px, py,
                     p[0], p[1], p[2]);
        return false;
      }
    }
  }
  return true;
}

// Whether any pixel in the rectangle is within `tolerance` of the colour.
bool gallery_any(const gui::Harness& h, const std::string& shot, const char* what, float x, float y, float w,
                 float height, GalleryColour want, int tolerance = 6) {
  // The opposite of gallery_none on an empty rectangle: nothing is found, so the check fails. The
  // left edge is rounded down here, which lets a partly covered column count.
  for (int py = std::max(0, static_cast<int>(y)); py < std::min(h.height(), static_cast<int>(y + height)); ++py)
    for (int px = std::max(0, static_cast<int>(x)); px < std::min(h.width(), static_cast<int>(x + w)); ++px) {
      const auto* p = &h.pixels()[(static_cast<std::size_t>(py) * static_cast<std::size_t>(h.width()) + static_cast<std::size_t>(px)) * 4];
      if (std::abs(p[0] - want.r) <= tolerance && std::abs(p[1] - want.g) <= tolerance && std::abs(p[2] - want.b) <= tolerance)
        return true;
    }
  std::fprintf(stderr, "view_gallery: %s: no %s pixel, rgb(%d, %d, %d), in (%.0f, %.0f) %.0f x %.0f\n", shot.c_str(),
               what, want.r, want.g, want.b, x, y, w, height);
  return false;
}

// The whole window drawn as the program draws it, with its probes.
int gallery_windows(gui::Harness& h, const std::filesystem::path& out) {
  // Each arrangement starts from gallery_chat() and changes just what its picture is about. The
  // checks after drawing look at the arranged chat, not at the shot's name, so a new shot gets
  // those that fit its state.
  const std::vector<WindowShot> shots = {
      {"window-welcome", [](state::ChatState& s) { s.session.transcript = state::Transcript(std::vector<state::Item>{}); }},
      {"window-stacked-header", [](state::ChatState& s) {
         s.session.photo->file_name = "Harbour wedding, second shooter, card two, final selects.CR3";
       }},
      {"window-steps", [](state::ChatState& s) {
         s.session.transcript = state::Transcript({state::Item{state::Item::Photographer{"Make it warmer and lift the shadows"}},
                                           gallery_step("Temperature +400"), gallery_step("Shadows +25"),
                                           state::Item{state::Item::Reply{"Warmer now, and the shadows open up.\n\nTell me if it is too much."}}});
       }},
      {"window-pictures", [](state::ChatState& s) {
         s.session.transcript = state::Transcript({state::Item{state::Item::Photographer{"Show me before and after"}},
                                           gallery_image("/gallery/before.jpg"),
                                           state::Item{state::Item::Reply{"Here it is now."}}});
       }},
      {"window-measurement", [](state::ChatState& s) {
         s.session.transcript = state::Transcript({state::Item{state::Item::Photographer{"Is the sky neutral?"}},
                                           gallery_measured(false),
                                           state::Item{state::Item::Reply{"The sky leans blue, the skin is warm."}}});
       }},
      {"window-error", [](state::ChatState& s) {
         s.errors.push_back(state::ErrorRow{state::ErrorText{state::ErrorText::Text{"The server did not answer in time."}},
                                            {}, state::Retry{state::Retry::Open{7}}, 2});
       }},
      {"window-strength", [](state::ChatState& s) {
         tandel_core::strength::StrengthState st;
         st.strength = 1.0;
         st.id = 1;
         s.slider.row = state::StrengthRow{st, 2};
       }},
      {"window-popover", [](state::ChatState& s) {
         s.ratings.row = state::FeedbackRow{"chat-1", std::nullopt, std::string("Too warm on the skin"), false, 1, 1};
       }},
      // Letters the window had not drawn before, and more rows than the box
      // shows: it scrolls, with the theme's bar.
      {"window-popover-scripts", [](state::ChatState& s) {
         std::string words;
         // Each of the ten lines ends in a newline, so the words added next begin an eleventh row.
         for (int i = 1; i <= 10; ++i) words += "line " + std::to_string(i) + "\n";
         words += "\u0421\u043b\u0438\u0448\u043a\u043e\u043c \u0442\u0435\u043f\u043b\u043e \u043d\u0430 "
                  "\u043a\u043e\u0436\u0435, \u808c\u304c\u6691\u3059\u304e\u308b";
         s.ratings.row = state::FeedbackRow{"chat-1", std::nullopt, words, false, 1, 1};
       }},
      // Longer than the chat: the transcript's bar shows at its right edge.
      {"window-long-chat", [](state::ChatState& s) {
         std::vector<state::Item> items;
         // The transcript opens with a reply, not a photographer's message, so the check of the
         // photographer's box, which looks at the first item alone, does not run for this shot.
         for (int i = 0; i < 30; ++i)
           items.push_back(state::Item{state::Item::Reply{"Warmer now, and the shadows open up a little on the faces."}});
         items.push_back(state::Item{state::Item::Photographer{"warmer still"}});
         items.push_back(state::Item{state::Item::Reply{"Done."}});
         s.session.transcript = state::Transcript(std::move(items));
       }},
      {"window-thumb-up", [](state::ChatState& s) {
         s.ratings.row = state::FeedbackRow{"chat-1", std::nullopt, std::nullopt, false, 1, 0};
       }},
      {"window-long-message", [](state::ChatState& s) {
         s.draft = "Brighten it a bit, keep the sky as it is, lift the shadows on the faces a little and warm the "
                   "skin without pushing the greens; then crop it a touch tighter on the left.";
       }},
      // Taller than the box: it scrolls, and its rows stop short of the bar.
      {"window-scrolling-message", [](state::ChatState& s) {
         s.draft = "Brighten it a bit and keep the sky as it is, then lift the shadows on the faces a little and "
                   "warm the skin without pushing the greens. Have a look at the left edge too, where the wall "
                   "leans in: straighten it if you can, and crop it a touch tighter on that side so the door "
                   "frame does not pull the eye. Take a look at the highlights on the window as well; they "
                   "look a little hot to me, so bring them down until the curtains show their folds again. "
                   "Last, look at the whole picture once more and tell me whether it still looks natural.";
       }},
      {"window-composing", [](state::ChatState& s) { s.draft = "Make the sky "; }, "a little bluer"},
  };
  // Counts failed checks, so one bad picture does not hide the next. A frame that cannot be drawn
  // or a picture that cannot be saved ends the run at once with 1.
  int failures = 0;
  for (const auto& shot : shots) {
    // Chat, textures and repaint state are made anew for each shot but outlive both of its frames,
    // so the second frame builds on the first and nothing in them carries over to the next
    // picture.
    auto chat = gallery_chat();
    shot.arrange(chat);
    view::Textures textures(h.textures(), &gallery_decode);
    view::DrawRepaint repaint;
    const auto draw = [&](gui::Ui& ui) {
      // Position and size apply to the next Begin, so they must come before it. The window covers
      // the display from (0, 0), which makes window coordinates and picture pixels the same for
      // the probes.
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
      // Begin reads the padding, so it is pushed before and popped straight after; widgets inside
      // the window then see the theme's own value again.
      ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
      ImGui::Begin("gallery window", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
      ImGui::PopStyleVar();
      (void)view::draw_window(ui, chat, textures, repaint);
      // ImGui wants an End for every Begin, whatever Begin returned.
      ImGui::End();
    };
    // Twice: the input panel takes its height from the frame before.
    for (int i = 0; i < 2; ++i) {
      std::vector<gui::InputEvent> events;
      // The composed text arrives in the second frame, the one that is saved and checked; the
      // first gets an empty list of events.
      if (i == 1 && !shot.composing.empty()) events.push_back(gui::Preedit{shot.composing});
      h.kit().set_frame_events(std::move(events));
      if (auto drawn = h.frame(draw, gallery_panel); !drawn) {
        std::fprintf(stderr, "view_gallery: %s\n", drawn.error().message.c_str());
        return 1;
      }
    }
    const auto path = out / (shot.name + ".png");
    if (auto saved = h.save_png(path); !saved) {
      std::fprintf(stderr, "view_gallery: %s\n", saved.error().message.c_str());
      return 1;
    }
    std::printf("%s\n", path.c_str());
    // The widgets' places are read from the accessibility nodes of the last frame drawn, so the
    // probes follow the layout instead of fixed positions.
    auto& access = h.kit().access();
    if (!gallery_probe(h, shot.name, "the header", 2, 2, {0x33, 0x33, 0x33}, 0)) ++failures;
    const auto* send = access.find("Send");
    // The loop does not stop at a match: with several text fields in the frame, the last one
    // reported is taken.
    const gui::AccessNode* field = nullptr;
    for (const auto& node : access.last_frame())
      if (node.kind == gui::AccessKind::TextField) field = &node;
    // Above the box, however tall a message made it.
    const float chat_y =
        !send ? 0 : field && !chat.draft.empty() ? std::min(send->y - 60, field->y - 40) : send->y - 60;
    // With Send at y 590 and the field at y 500, the probe is at min(530, 460) = 460, above both.
    // Without a Send button the test stops there and counts one failure, so the stand-by height 0
    // is never probed.
    if (!send || !gallery_probe(h, shot.name, "the chat", 2, chat_y, {0x2d, 0x2d, 0x2d}, 0)) ++failures;
    const auto& items = chat.session.transcript.items();
    // The open popover stands over the first rows.
    const bool popover = chat.ratings.row && chat.ratings.row->reasons;
    if (!items.empty() && !popover) {
      // Looks at the first item alone, and finds its node by the message's exact text.
      if (const auto* first = std::get_if<state::Item::Photographer>(&items.front().kind)) {
        const auto* node = access.find(first->text);
        // Six points left of the text and two below its top lies in the box's padding, clear of
        // the letters, so the fill can be compared exactly.
        if (!node || !gallery_probe(h, shot.name, "the photographer's box", node->x - 6, node->y + 2, {60, 60, 60}, 0))
          ++failures;
      }
    }
    if (!chat.errors.empty()) {
      const auto* node = access.find(chat.errors.front().text.words());
      // The bar is 14 points left of the text; the extra half point aims at the middle of its
      // first pixel, so a small rounding difference does not move the probe off it.
      if (!node || !gallery_probe(h, shot.name, "the error row's bar", node->x - 14 + 0.5F, node->y + 4, {232, 112, 95}, 4))
        ++failures;
    }
    if (!chat.draft.empty()) {
      // A long message wraps inside the box: its field is several rows high.
      const bool wraps = shot.composing.empty();
      // The tests form a chain: a shot adds at most one failure here, and a field that was not
      // found ends the chain before its rectangle is used. The value must equal the draft alone,
      // so text still being composed must not show up in it. Next, the field's lowest 14 points
      // must hold light text (each channel 190 or more), and the 9 points to its right must hold
      // none.
      if (!field || field->value != chat.draft || (wraps && (field->height < 28 || field->height > 104))) {
        std::fprintf(stderr, "view_gallery: %s: the message field is not the wrapped message (%.0f high)\n",
                     shot.name.c_str(), field ? field->height : 0.0F);
        ++failures;
      } else if (!gallery_any(h, shot.name, "typed text", field->x, field->y + field->height - 14, field->width, 14,
                              {230, 230, 230}, 40)) {
        ++failures;
      } else if (!gallery_none(h, shot.name, "typed text beside the field (under the scroll bar)",
                               field->x + field->width, field->y, 9, field->height, {230, 230, 230}, 40)) {
        ++failures;
      }
    }
    // The thumb is found by its label in the active language; some pixel within its rectangle must
    // have the accent colour, since the exact place of the drawn shape is not known here.
    if (chat.ratings.row && chat.ratings.row->rated == 0) {
      const auto* up = access.find(parvel_ui::l10n::message(parvel_ui::l10n::id::chat_feedback_thanks));
      if (!up || !gallery_any(h, shot.name, "chosen thumb", up->x, up->y, up->width, up->height, {255, 122, 92}))
        ++failures;
    }
  }
  return failures;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path out = argc > 1 ? argv[1] : "build/screenshots";
  // Asked before the harness starts, so a machine without a display server gives 77, which test
  // runners commonly take as skipped, instead of a failure.
  if (!gui::Harness::display_server_available()) {
    std::fputs("view_gallery: Xvfb is not installed\n", stderr);
    return 77;
  }
  auto harness = gui::Harness::start(gallery_width, gallery_height);
  if (!harness) {
    std::fprintf(stderr, "view_gallery: %s\n", harness.error().message.c_str());
    return 1;
  }
  auto& h = **harness;
  // The language must be English: the checks look for the buttons by the words "Send" and "Stop".
  parvel_ui::theme::dress(h.kit(), "en");
  parvel_ui::mark::Painter marks(h.textures());
  // The view keeps using this painter through a pointer, so it must live until the last window is
  // drawn and the pointer is cleared at the end of main.
  view::use_marks(&marks);

  const std::vector<GalleryShot> shots = {
      {"footer-signed-out-mark", [](state::ChatState& s) { s.account.status = state::Account{state::Account::SignedOut{}}; }},
      {"footer-signed-out", [](state::ChatState& s) {
         s.account.status = state::Account{state::Account::SignedOut{}};
         s.session.transcript = state::Transcript(std::vector<state::Item>{});
       }},
      {"footer-code", [](state::ChatState& s) {
         // The code and the address are samples that the footer shows as text.
         s.account.status = state::Account{state::Account::SigningIn{{"WXYZ-1234", "https://example.com/device?c=1", false}}};
       }},
      {"footer-unreachable", [](state::ChatState& s) { s.account.status = state::Account{state::Account::Unreachable{}}; }},
      {"footer-update-plugin", [](state::ChatState& s) {
         s.update_offer.latest = "1.12.0";
         s.plugin_outdated = true;
       }},
      {"footer-busy", [](state::ChatState& s) {
         s.busy = state::Busy{state::Busy::Turn{"Reading the photo...", false}};
         // The chat's clock stands still, so the call has been running for no time at all in the
         // picture.
         s.call_started = s.now();
       }},
      {"footer-picking", [](state::ChatState& s) {
         // The picker has to be put in place first; the lines after it write through the optional.
         s.points.picker = state::Picker{};
         s.points.picker->path = "/tmp/render.jpg";
         s.points.picker->points = {{0.2, 0.3}, {0.6, 0.5}};
         s.separate_windows = true;
       }},
      {"footer-points-spent", [](state::ChatState& s) {
         s.points.kept = {{0.2, 0.3}};
         s.points.kept_image = "/tmp/render.jpg";
         // Relies on gallery_chat having set the credits. Points are kept while the balance is
         // zero, so the footer has to show both states at once.
         s.account.credits->balance_micro_credits = 0;
       }},
      {"confirm", [](state::ChatState& s) { s.confirm = state::Confirm{state::Confirm::Revert{4}}; }, true},
      {"updating", [](state::ChatState&) {}, false, true},
  };

  int failures = 0;
  for (const auto& shot : shots) {
    auto chat = gallery_chat();
    shot.arrange(chat);
    GalleryPlaces places;
    // Collects what the widgets ask for, but nothing applies it, so the chat stays as arranged.
    view::Actions actions;
    const auto draw = [&](gui::Ui& ui) {
      if (shot.updating) {
        const ImVec2 at = ImGui::GetCursorScreenPos();
        const ImVec2 size = ImGui::GetContentRegionAvail();
        // Filled before the screen is drawn, because a draw list paints in order and a later fill
        // would cover the text.
        ImGui::GetWindowDrawList()->AddRectFilled(at, ImVec2(at.x + size.x, at.y + size.y), IM_COL32(0x2d, 0x2d, 0x2d, 255));
        view::updating(ui);
        return;
      }
      // Position and width are taken before the footer is drawn, since drawing it moves the
      // cursor.
      const ImVec2 at = ImGui::GetCursorScreenPos();
      const float available = ui.available_width();
      // The column is the available width less 24, at most 440, centred and rounded down. For 480
      // points: min(456, 440) = 440 and (480 - 440) / 2 = 20. For 300 points the width is 276 and
      // the left edge 12. It must agree with the footer's own column, or the amber bar's probe
      // misses.
      places.column_left = at.x + std::floor((available - std::min(std::max(available - 24, 0.0F), 440.0F)) / 2);
      places.top = at.y;
      view::footer(ui, chat, actions);
      if (shot.dialog) view::confirm(ui, chat, actions);
    };
    if (auto drawn = h.frame(draw, gallery_panel); !drawn) {
      std::fprintf(stderr, "view_gallery: %s\n", drawn.error().message.c_str());
      return 1;
    }
    const auto path = out / (shot.name + ".png");
    if (auto saved = h.save_png(path); !saved) {
      std::fprintf(stderr, "view_gallery: %s\n", saved.error().message.c_str());
      return 1;
    }
    std::printf("%s\n", path.c_str());

    auto& access = h.kit().access();
    // The prefix takes in both signed-out shots, with and without a transcript. The probe sits
    // half a point inside the column's left edge, where the bar is one of the first things drawn.
    if (shot.name.starts_with("footer-signed-out")) {
      if (!gallery_probe(h, shot.name, "the amber bar", places.column_left + 0.5F, places.top + 12, {217, 164, 65}))
        ++failures;
    }
    if (shot.name.starts_with("footer-") || shot.dialog) {
      // While a call runs the same place holds Stop, so the label to look for depends on the
      // chat's state.
      const auto* send = access.find(chat.busy ? "Stop" : "Send");
      if (!send) {
        std::fprintf(stderr, "view_gallery: %s: no Send or Stop button\n", shot.name.c_str());
        // The box is probed 20 points left of the button and 3 above its lower edge. The dialog's
        // shot needs the button too, but skips the colour, because the dimming over the window
        // changes it.
        ++failures;
      } else if (!shot.dialog &&
                 !gallery_probe(h, shot.name, "the message box", send->x - 8 - 12, send->y + send->height - 3,
                                {0x22, 0x22, 0x22})) {
        ++failures;
      }
    }
    if (shot.dialog) {
      // The title is asked from the function that words the dialog, so a change of wording needs
      // no change here.
      const auto title = view::confirm_texts(*chat.confirm).title;
      const auto* node = access.find(title);
      if (!node) {
        std::fprintf(stderr, "view_gallery: %s: no dialog title\n", shot.name.c_str());
        ++failures;
      } else {
        // Eight points left of the title lies in the dialog's padding, so the fill is read and not
        // a letter.
        if (!gallery_probe(h, shot.name, "the dialog", node->x - 8, node->y + 2, {0x38, 0x38, 0x38})) ++failures;
        // The panel's grey 45 under black at alpha 150.
        const int dimmed = static_cast<int>(std::lround(45.0 * (255 - 150) / 255));
        if (!gallery_probe(h, shot.name, "the dimmed window", 3, gallery_height - 3, {dimmed, dimmed, dimmed}))
          ++failures;
      }
    }
    if (shot.updating && !access.find(parvel_ui::l10n::message(parvel_ui::l10n::id::chat_updating))) {
      std::fprintf(stderr, "view_gallery: updating: no text\n");
      ++failures;
    }
  }
  // Uses the same harness and marks as the footer shots, so it must run before the marks are taken
  // back.
  failures += gallery_windows(h, out);
  // Clears the view's pointer while the painter it names still exists.
  view::use_marks(nullptr);
  // The count is reduced to 0 or 1 because an exit status keeps just its low eight bits on POSIX
  // systems: 256 failures would otherwise read as success.
  return failures == 0 ? 0 : 1;
}
