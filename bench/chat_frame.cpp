// One frame of the chat window through the native runner on an Xvfb display
// (Mesa's software GL): `view::draw`, ImGui's render, the GL draw and
// glFinish, with a transcript of 500 items (answers, steps, pictures,
// measurements) and of 50, beside an empty frame through the same pipeline
// (the floor); and the 50 items with a message of 2,000 characters in the
// box, as it rests and with a key typed in every frame (a character, then
// Backspace), the box wrapping it afresh each time. The cases run in one
// window, in blocks taken in turn, so that
// a loaded machine weighs on each alike; a frame is timed from the end of the
// one before (after glFinish) to its own end, and the first frames of each
// block (the transcript measuring its rows, the atlas filling) are left out.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "parvel_ui/fonts.hpp"
#include "parvel_ui/gui/harness.hpp"
#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/gui/runner.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/theme.hpp"
#include "parvel_ui/view.hpp"

namespace {

namespace gui = parvel_ui::gui;
namespace state = parvel_ui::state;
namespace view = parvel_ui::view;
using FrameClock = std::chrono::steady_clock;
using tandel_core::agent::transcript::Item;

constexpr int chat_frame_blocks = 8;
constexpr int chat_frame_warm = 6;     // frames of a block left out
constexpr int chat_frame_timed = 25;   // frames of a block timed

state::Instant chat_frame_now = state::Instant{} + std::chrono::hours(1);

// An idle, signed-in chat on a photo with `items` transcript items in turns
// of a message, steps, an answer, a picture and a measurement.
std::unique_ptr<state::ChatState> chat_frame_state(int items) {
  auto s = std::make_unique<state::ChatState>([] { return chat_frame_now; });
  state::PhotoInfo photo;
  photo.photo_id = 7;
  photo.uuid = "uuid-7";
  photo.file_name = "IMG_0007.CR3";
  s->session.photo = std::move(photo);
  s->connection = state::Connection{state::Connection::Connected{}};
  s->account.status = state::Account{state::Account::SignedIn{"photographer@example.com", "Studio Mac"}};
  for (int i = 0; s->session.transcript.items().size() < static_cast<std::size_t>(items); ++i) {
    Item next;
    switch (i % 6) {
      case 0:
        s->session.turn_start = s->session.transcript.items().size();
        next.kind = Item::Photographer{fmt::format("Make the sky in photo {} a little less blue, please", i)};
        break;
      case 1:
      case 2: {
        next = Item::of_line(tandel_core::agent::lines::StepLine::applied(
            fmt::format("Exposure +0.{}", i % 10), std::vector<std::string>{"Exposure", "Highlights"}));
        break;
      }
      case 3:
        next.kind = Item::Reply{fmt::format(
            "I lowered the blue saturation by {} and warmed the white balance slightly so the sky reads calmer "
            "without changing the foreground. Tell me if the clouds should keep more of their detail.",
            i)};
        break;
      case 4: {
        Item::Image image;
        image.file = fmt::format("pictures/{}.jpg", i);
        image.width = 1600;
        image.height = 1067;
        next.kind = std::move(image);
        break;
      }
      default: {
        Item::Measured measured;
        for (int k = 0; k < 2; ++k) {
          tandel_core::agent::log::Measurement spot;
          spot.reading.label = k == 0 ? "sky" : "skin";
          spot.reading.x = 0.3 + 0.2 * k;
          spot.reading.y = 0.4;
          spot.reading.patch = 12;
          spot.reading.srgb = {120, 140, static_cast<std::uint8_t>(180 - 40 * k)};
          spot.closeup = fmt::format("closeups/{}-{}.jpg", i, k);
          measured.spots.push_back(std::move(spot));
        }
        next.kind = std::move(measured);
        break;
      }
    }
    s->session.transcript.push(std::move(next));
  }
  return s;
}

// Pictures stand in for the files: one small grey image for every path.
view::Textures::Decoder chat_frame_decoder() {
  return [](std::string_view, std::uint32_t) -> std::expected<parvel_ui::images::Picture, std::string> {
    parvel_ui::images::Picture picture;
    picture.width = 240;
    picture.height = 160;
    picture.rgba.assign(static_cast<std::size_t>(picture.width) * picture.height * 4, 0x80);
    return picture;
  };
}

enum class ChatFrameCase : std::uint8_t { Floor, Items50, Items500, Message2000, Typing2000 };
constexpr std::array<ChatFrameCase, 5> chat_frame_cases = {ChatFrameCase::Floor, ChatFrameCase::Items50,
                                                         ChatFrameCase::Items500, ChatFrameCase::Message2000,
                                                         ChatFrameCase::Typing2000};

struct ChatFrameTimes {
  std::array<std::vector<double>, 5> seconds;  // by case
};

// A long request of ordinary words, 2,000 characters.
std::string chat_frame_message() {
  std::string text;
  while (text.size() < 2000) text += "Make the sky a little less blue and keep the warm light on the faces, please. ";
  text.resize(2000);
  return text;
}

class ChatFrameApp final : public gui::App {
 public:
  ChatFrameApp(gui::Creation& creation, ChatFrameTimes& times)
      : times_(times), small_(creation.textures, chat_frame_decoder()), large_(creation.textures, chat_frame_decoder()) {
    creation.kit.set_fonts(parvel_ui::theme::fonts(tandel_core::lang::Language{}));
    parvel_ui::theme::apply(creation.kit.context());
    chats_[1] = chat_frame_state(50);
    chats_[2] = chat_frame_state(500);
    chats_[3] = chat_frame_state(50);
    chats_[3]->draft = chat_frame_message();
    chats_[4] = chat_frame_state(50);
    chats_[4]->draft = chat_frame_message();
  }

  void logic(gui::Frame& frame) override {
    // The frame before ended with its swap; glFinish waits for its drawing.
    glFinish();
    const auto now = FrameClock::now();
    if (last_ && timed_) times_.seconds[static_cast<std::size_t>(case_)].push_back(
        std::chrono::duration<double>(now - *last_).count());
    last_ = now;
    const int per_block = chat_frame_warm + chat_frame_timed;
    const int block = frames_ / per_block;
    done_ = block >= chat_frame_blocks * static_cast<int>(chat_frame_cases.size());
    if (done_) {
      frame.send(gui::ViewportCommand::Close);
      timed_ = false;
      return;
    }
    case_ = chat_frame_cases[static_cast<std::size_t>(block) % chat_frame_cases.size()];
    timed_ = frames_ % per_block >= chat_frame_warm;
    ++frames_;
  }

  void ui(gui::Frame& frame) override {
    if (done_) return;
    frame.request_repaint();
    switch (case_) {
      case ChatFrameCase::Floor: {
        // The window the views draw into, empty.
        const ImGuiViewport* viewport = ImGui::GetMainViewport();
        ImGui::SetNextWindowPos(viewport->Pos);
        ImGui::SetNextWindowSize(viewport->Size);
        ImGui::Begin("##chat", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
        ImGui::End();
        break;
      }
      case ChatFrameCase::Items50: {
        auto actions = view::draw(frame, *chats_[1], small_);
        benchmark::DoNotOptimize(actions);
        break;
      }
      case ChatFrameCase::Items500: {
        auto actions = view::draw(frame, *chats_[2], large_);
        benchmark::DoNotOptimize(actions);
        break;
      }
      case ChatFrameCase::Message2000: {
        auto actions = view::draw(frame, *chats_[3], small_);
        benchmark::DoNotOptimize(actions);
        break;
      }
      case ChatFrameCase::Typing2000: {
        // The box has the keyboard from its first frame on.
        if (typed_ % 2 == 0) {
          frame.kit().frame_events().push(gui::TextInput{"e"});
        } else {
          frame.kit().frame_events().push(gui::KeyEvent{gui::Key::Backspace, true, false, {}});
        }
        ++typed_;
        auto actions = view::draw(frame, *chats_[4], small_);
        benchmark::DoNotOptimize(actions);
        break;
      }
    }
  }

 private:
  ChatFrameTimes& times_;
  view::Textures small_;
  view::Textures large_;
  std::array<std::unique_ptr<state::ChatState>, 5> chats_;
  int typed_ = 0;
  std::optional<FrameClock::time_point> last_;
  int frames_ = 0;
  ChatFrameCase case_ = ChatFrameCase::Floor;
  bool timed_ = false;
  bool done_ = false;
};

gui::TestDisplay* chat_frame_display() {
  static std::unique_ptr<gui::TestDisplay> display = [] {
    auto started = gui::TestDisplay::start();
    return started ? std::move(*started) : nullptr;
  }();
  return display.get();
}

// The one run of the window, shared by the three reports.
const ChatFrameTimes* chat_frame_times() {
  static std::optional<ChatFrameTimes> times = []() -> std::optional<ChatFrameTimes> {
    if (!chat_frame_display()) return std::nullopt;
    ChatFrameTimes out;
    gui::RunOptions options;
    options.app_name = "Parvel";
    options.window.title = "Parvel";
    auto run = gui::run_native(options, [&](gui::Creation& creation) -> std::unique_ptr<gui::App> {
      return std::make_unique<ChatFrameApp>(creation, out);
    });
    if (!run) return std::nullopt;
    return out;
  }();
  return times ? &*times : nullptr;
}

double chat_frame_median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

void chat_frame(benchmark::State& bench, ChatFrameCase which) {
  const ChatFrameTimes* times = chat_frame_times();
  if (!times) return bench.SkipWithError("no Xvfb display, or the window did not run");
  const auto& mine = times->seconds[static_cast<std::size_t>(which)];
  std::size_t i = 0;
  for (auto _ : bench) bench.SetIterationTime(mine[i++ % mine.size()]);
  const double floor = chat_frame_median(times->seconds[0]);
  const double median = chat_frame_median(mine);
  bench.counters["median_ms"] = median * 1e3;
  bench.counters["min_ms"] = *std::min_element(mine.begin(), mine.end()) * 1e3;
  bench.counters["x_floor"] = floor > 0 ? median / floor : 0.0;
  if (which != ChatFrameCase::Floor && which != ChatFrameCase::Items50) {
    const double fifty = chat_frame_median(times->seconds[1]);
    bench.counters["x_50_items"] = fifty > 0 ? median / fifty : 0.0;
  }
}
BENCHMARK_CAPTURE(chat_frame, floor_empty_frame, ChatFrameCase::Floor)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(chat_frame_blocks * chat_frame_timed);
BENCHMARK_CAPTURE(chat_frame, items_50, ChatFrameCase::Items50)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(chat_frame_blocks * chat_frame_timed);
BENCHMARK_CAPTURE(chat_frame, items_500, ChatFrameCase::Items500)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(chat_frame_blocks * chat_frame_timed);
BENCHMARK_CAPTURE(chat_frame, items_50_message_2000, ChatFrameCase::Message2000)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(chat_frame_blocks * chat_frame_timed);
BENCHMARK_CAPTURE(chat_frame, items_50_typing_2000, ChatFrameCase::Typing2000)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(chat_frame_blocks * chat_frame_timed);

}  // namespace
