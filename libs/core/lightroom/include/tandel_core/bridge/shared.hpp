// The one live bridge shared by the window's threads behind one lock. Blocking
// users wait for it; the poll and the photo indexer only try it.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>

#include "tandel_core/bridge/live.hpp"

namespace tandel_core::bridge {

// A request through the bridge (method, parameters, time-out), as the search
// service's show and restore take it.
using RequestFn = std::function<Result<Value>(std::string_view, Value, Duration)>;

// The collection the search results are shown in: "Parvel Search" or "Parvel Dev Search".
std::string search_collection();

class Shared final : public Bridge, public Wire {
 public:
  explicit Shared(LiveBridge bridge) : inner_(std::make_shared<Inner>(std::move(bridge))) {}

  // Waits for the lock, runs f on the live bridge, releases the lock (also when f throws).
  // A handshake that found no plug-in while f waited answers f's calls too.
  template <class F>
  std::invoke_result_t<F, LiveBridge&> with(F&& f) {
    const auto asked = std::chrono::steady_clock::now();
    std::lock_guard lock(inner_->mutex);
    Holding holding(*inner_, asked);
    return std::forward<F>(f)(inner_->bridge);
  }

  // Runs f only when the lock is free right now; none at once otherwise.
  template <class F>
  std::optional<std::invoke_result_t<F, LiveBridge&>> try_with(F&& f) {
    std::unique_lock lock(inner_->mutex, std::try_to_lock);
    if (!lock.owns_lock()) return std::nullopt;
    Holding holding(*inner_, std::chrono::steady_clock::now());
    return std::forward<F>(f)(inner_->bridge);
  }

  // Runs f with a request function that forwards to the live bridge, under the lock
  // (the search commands show and restore go this way).
  template <class F>
  auto with_requests(F&& f) {
    return with([&](LiveBridge& live) {
      RequestFn request = [&live](std::string_view method, Value params, Duration timeout) {
        return live.request(method, std::move(params), timeout);
      };
      return std::forward<F>(f)(request);
    });
  }

  // The live bridge's count of handshakes, when the lock is free.
  std::optional<std::uint64_t> try_handshakes() {
    return try_with([](LiveBridge& b) { return b.handshakes(); });
  }
  // The same count without the lock: the bridge raises it the moment a
  // handshake succeeds, so a reconnection made while another caller holds the
  // bridge shows here at once.
  std::uint64_t handshakes() const { return inner_->bridge.handshakes(); }

  // ---- Wire: never waits ----
  [[nodiscard]] Result<Value> call(std::string_view method, Value params, Duration timeout) override;
  // The same call; when the lock was had, also the handshake count of the
  // connection that answered, read before the lock goes (a reconnection by
  // the next holder is not in it).
  [[nodiscard]] Result<Value> call(std::string_view method, Value params, Duration timeout,
                                   std::optional<std::uint64_t>& answered_on);

  // ---- Bridge: each under the lock ----
  [[nodiscard]] Result<PhotoInfo> current_photo() override;
  [[nodiscard]] Result<PhotoInfo> photo(const PhotoRef& photo) override;
  [[nodiscard]] Result<capture::Metadata> metadata(const PhotoRef& photo) override;
  [[nodiscard]] Result<Value> develop_get(const PhotoRef& photo) override;
  [[nodiscard]] Result<std::pair<Value, std::optional<ai_status::AiStatus>>> develop_get_ai_status(const PhotoRef& photo) override;
  [[nodiscard]] Result<Applied> develop_apply(const PhotoRef& photo, const Value& settings, std::string_view history_name) override;
  [[nodiscard]] Result<Applied> develop_apply_ai(const PhotoRef& photo, const Value& settings,
                                   std::string_view history_name) override;
  [[nodiscard]] Result<Duration> update_ai(const PhotoRef& photo, std::string_view history_name) override;
  [[nodiscard]] Result<Render> preview(const PhotoRef& photo, std::uint32_t size) override;
  [[nodiscard]] Result<Render> preview_with(const PhotoRef& photo, const Value& settings, std::string_view history_name,
                              std::uint32_t size) override;
  [[nodiscard]] Result<Render> render(const PhotoRef& photo, std::uint32_t size) override;
  [[nodiscard]] Result<Render> render_cached(const PhotoRef& photo, std::uint32_t size) override;
  [[nodiscard]] Result<Render> render_exact(const PhotoRef& photo, std::uint32_t size) override;
  [[nodiscard]] Result<std::vector<std::uint8_t>> full_size(const PhotoRef& photo, std::uint32_t size) override;
  std::optional<BlankPreview> take_blank_preview() override;
  bool take_preview_trouble() override;
  [[nodiscard]] Result<Features> features() override;
  [[nodiscard]] Result<std::optional<std::string>> lightroom_language() override;
  std::optional<disk::LowDisk> low_disk() override;
  // Never waits: while another thread holds the bridge, the next holder drops
  // the finding before anything else.
  void forget_low_disk() override;
  void set_accept_blank(bool accept) override;
  [[nodiscard]] Result<Value> request(std::string_view method, Value params, Duration timeout) override;

 private:
  struct Inner {
    explicit Inner(LiveBridge b) : bridge(std::move(b)) {}
    std::mutex mutex;
    LiveBridge bridge;
    std::atomic<bool> forget_low_disk{false};  // asked while another thread held the bridge
  };

  // Tells the bridge when the operation holding it was asked for, until it
  // lets go; first drops a low-disk finding that was asked to be forgotten.
  class Holding {
   public:
    Holding(Inner& inner, std::chrono::steady_clock::time_point asked) : bridge_(inner.bridge) {
      if (inner.forget_low_disk.exchange(false)) bridge_.forget_low_disk();
      bridge_.set_asked_at(asked);
    }
    ~Holding() { bridge_.set_asked_at(std::nullopt); }
    Holding(const Holding&) = delete;
    Holding& operator=(const Holding&) = delete;

   private:
    LiveBridge& bridge_;
  };
  std::shared_ptr<Inner> inner_;
};

}  // namespace tandel_core::bridge
