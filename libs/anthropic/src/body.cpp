// A response body fed by another thread: a bounded queue of chunks with the
// end or the transport's error at its tail. A wait on it ends at the item, the
// deadline or the cancel token, whichever comes first.
#include <condition_variable>
#include <deque>
#include <mutex>

#include "anthropic/stream.hpp"

namespace anthropic::stream {

struct BodyWriter::State {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<BodyItem> items;
  std::size_t queued_bytes = 0;
  std::size_t max_queued = 0;
  bool finished = false;     // end or error queued: nothing more is accepted
  bool reader_gone = false;  // the stream was dropped

  bool put(BodyItem item, bool last) {
    std::unique_lock lock(mutex);
    if (!last) {
      changed.wait(lock, [&] { return reader_gone || finished || queued_bytes < max_queued; });
    }
    if (reader_gone || finished) return false;
    if (const auto* chunk = std::get_if<std::string>(&item)) queued_bytes += chunk->size();
    items.push_back(std::move(item));
    finished = last;
    changed.notify_all();
    return true;
  }
};

namespace {

class ChannelBody final : public Body {
 public:
  explicit ChannelBody(std::shared_ptr<BodyWriter::State> state) : state_(std::move(state)) {}

  ~ChannelBody() override {
    std::lock_guard lock(state_->mutex);
    state_->reader_gone = true;
    state_->items.clear();
    state_->changed.notify_all();
  }

  std::optional<BodyItem> next(std::optional<TimePoint> deadline, const Cancel& cancel) override {
    auto& s = *state_;
    const auto wake = cancel.subscribe([&s] {
      std::lock_guard lock(s.mutex);
      s.changed.notify_all();
    });
    std::unique_lock lock(s.mutex);
    const auto ready = [&] { return !s.items.empty() || cancel.is_cancelled(); };
    if (deadline) {
      if (!s.changed.wait_until(lock, *deadline, ready)) return std::nullopt;
    } else {
      s.changed.wait(lock, ready);
    }
    if (s.items.empty()) return std::nullopt;  // cancelled
    BodyItem item = std::move(s.items.front());
    s.items.pop_front();
    if (const auto* chunk = std::get_if<std::string>(&item)) s.queued_bytes -= chunk->size();
    s.changed.notify_all();
    return item;
  }

 private:
  std::shared_ptr<BodyWriter::State> state_;
};

}  // namespace

bool BodyWriter::push(std::string chunk) const { return state_->put(std::move(chunk), false); }
bool BodyWriter::end() const { return state_->put(BodyEnd{}, true); }
bool BodyWriter::fail(error::Error error) const { return state_->put(std::move(error), true); }

std::pair<BodyWriter, std::unique_ptr<Body>> channel(std::size_t max_queued) {
  BodyWriter writer;
  writer.state_ = std::make_shared<BodyWriter::State>();
  writer.state_->max_queued = max_queued;
  return {writer, std::make_unique<ChannelBody>(writer.state_)};
}

}  // namespace anthropic::stream
