// The runner without a display: real kit frames (so views draw as they do
// on screen), with every command, repaint request and second window recorded.
#include <imgui.h>

#include <algorithm>
#include <atomic>
#include <map>

#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/gui/runner.hpp"

namespace parvel_ui::gui {

// Runs an app on real kit frames without a window and keeps what the app asked for. create() must
// come before frame(), which hands the input to the kit, calls the app's logic and then its ui
// with this object as their Frame, and settles whether the run goes on. Requests made during those
// calls land in record, which lasts until the next frame replaces it.
struct RecordingRunner::Impl : Frame {
  Kit kit_;
  Textures& textures_;
  bool embeds = false;
  std::unique_ptr<App> app_;
  // Shared with the callback given to the app, so a call made after the runner is gone still has a
  // counter to raise; atomic because it may come from another thread.
  std::shared_ptr<std::atomic<std::uint64_t>> repaints = std::make_shared<std::atomic<std::uint64_t>>(0);
  FrameInput input_;
  Record record;
  std::uint64_t frames = 0;
  bool running = true;
  bool exited = false;
  std::map<std::string, ViewportInput> window_inputs;
  std::vector<std::string> open;

  Impl(Textures& textures, bool embeds_viewports) : textures_(textures), embeds(embeds_viewports) {}

  const FrameInput& input() const override { return input_; }
  Kit& kit() override { return kit_; }
  void request_repaint() override { record.repaint = true; }
  void request_repaint_after(std::chrono::milliseconds delay) override {
    // The shortest delay wins: 500, 200 and then 300 ms leave 200 ms.
    if (!record.repaint_after || delay < *record.repaint_after) record.repaint_after = delay;
  }
  void send(ViewportCommand command) override { record.commands.push_back(command); }
  bool embeds_viewports() const override { return embeds; }
  void show_window(const SecondWindow& window, const std::function<void(const ViewportInput&)>& draw) override {
    record.windows.push_back(window);
    if (embeds) return;
    ViewportInput in;
    // An input set for a window stays in force on later frames until it is set again; a window
    // without one gets the defaults.
    if (auto it = window_inputs.find(window.id); it != window_inputs.end()) in = it->second;
    draw(in);
  }
  void send_to(const std::string& id, ViewportCommand command) override {
    record.window_commands.emplace_back(id, command);
  }

  // Reached from both frame() and exit(); the exited flag keeps on_exit from running twice.
  void finish() {
    if (exited) return;
    exited = true;
    running = false;
    if (app_) app_->on_exit();
  }
};

RecordingRunner::RecordingRunner(Textures& textures, bool embeds_viewports)
    : impl_(std::make_unique<Impl>(textures, embeds_viewports)) {}

RecordingRunner::~RecordingRunner() {
  // The app's draw state lives in the kit's context: release it first.
  impl_->app_.reset();
}

void RecordingRunner::create(const Creator& creator) {
  auto counter = impl_->repaints;
  Creation creation{impl_->kit_, impl_->textures_, [counter] { counter->fetch_add(1); }};
  impl_->app_ = creator(creation);
}

App* RecordingRunner::app() { return impl_->app_.get(); }
Kit& RecordingRunner::kit() { return impl_->kit_; }
Textures& RecordingRunner::textures() { return impl_->textures_; }

bool RecordingRunner::frame(FrameInput input) {
  Impl& r = *impl_;
  // Before create() or after the exit nothing is drawn, and last() still shows the earlier frame.
  if (!r.running || !r.app_) return false;
  // Replaces the caller's number; the first frame is 0.
  input.frame_number = r.frames;
  if (input.pixels_per_point > 0.0F) r.kit_.set_pixels_per_point(input.pixels_per_point);
  r.input_ = input;
  r.kit_.set_frame_events(input.events);
  r.record = {};
  const Rect inner = input.main.inner.value_or(Rect{0, 0, 560, 760});
  r.kit_.begin_frame(inner.w, inner.h);
  r.app_->logic(r);
  r.app_->ui(r);
  r.kit_.end_frame();
  ++r.frames;

  std::vector<std::string> shown;
  for (const auto& w : r.record.windows) {
    if (!r.embeds) shown.push_back(w.id);
  }
  r.open = std::move(shown);

  // A close asked by the window or by the app goes ahead unless cancelled.
  bool close = input.main.close_requested;
  // The last command wins: Close then CancelClose keeps running, the reverse order exits.
  // CancelClose also withdraws the window's own close request, but not quit_requested, which is
  // tested apart below.
  for (ViewportCommand c : r.record.commands) {
    if (c == ViewportCommand::Close) close = true;
    if (c == ViewportCommand::CancelClose) close = false;
  }
  if (close || input.quit_requested) r.finish();
  return r.running;
}

void RecordingRunner::set_window_input(const std::string& id, ViewportInput input) {
  impl_->window_inputs[id] = input;
}

void RecordingRunner::exit() { impl_->finish(); }

const RecordingRunner::Record& RecordingRunner::last() const { return impl_->record; }
std::uint64_t RecordingRunner::frames() const { return impl_->frames; }
std::uint64_t RecordingRunner::repaint_calls() const { return impl_->repaints->load(); }
bool RecordingRunner::running() const { return impl_->running; }
std::vector<std::string> RecordingRunner::open_windows() const { return impl_->open; }

}  // namespace parvel_ui::gui
