// The one link to the Lightroom plug-in: finds it through the port file,
// greets it, makes every call with its time-out, one reconnect and resend, and
// gets usable renders and previews.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "tandel_core/bridge/bridge.hpp"
#include "tandel_reports/reporter.hpp"

namespace bridge_client::client {
class Connection;
}
namespace bridge_client::wire {
struct Response;
}

namespace tandel_core::bridge {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Every wait of the bridge; tests shrink them.
struct Timings {
  Duration handshake = seconds(5);      // the whole handshake, port file to greeting
  Duration connect = seconds(5);        // per socket
  Duration hello = seconds(5);
  Duration handshake_pause = milliseconds(100);  // between failed attempts
  Duration read = seconds(5);           // photo.current, photo.metadata, develop.get
  Duration apply = seconds(20);
  Duration apply_ai = seconds(60);
  Duration update_ai = seconds(60);
  Duration preview = seconds(30);       // photo.thumbnail from the preview cache
  Duration export_ = seconds(60);
  Duration ai_status = seconds(5);      // develop.get before an export
  Duration develop_preview = seconds(20);
  Duration disk_interval = seconds(30);
};

// The greeting's protocol version and the window's version sent with it.
inline constexpr std::uint64_t PROTOCOL_VERSION = 1;
// The time limit the plug-in is asked to keep for a preview, in seconds.
inline constexpr std::uint64_t PLUGIN_PREVIEW_LIMIT = 25;
// The size that asks Lightroom for its full-size preview.
inline constexpr std::uint32_t FULL_SIZE = 16384;
// The smaller retry of a preview.
inline constexpr std::uint32_t SMALLER = 512;

// Why one preview cannot be used.
struct Unusable {
  std::string message;
  bool blank = false;
  bool file_trouble = false;  // cut off, or not handed over

  const std::string& display() const { return message; }
};

// What a failed preview path that saw a blank attempt leaves for the verdict.
struct BlankEvidence {
  std::string notes;
  std::uint32_t asked = 0;
  std::uint32_t blank_size = 0;
};

// Set once the "blank_preview" report has been queued.
inline tandel_reports::reporter::OnceFlag BLANK_REPORTED;

// The answer of the plug-in: its result object, or its error (PROTOCOL_MISMATCH
// and INTERNAL are also reported).
[[nodiscard]] Result<Value> outcome(std::string_view method, bridge_client::wire::Response response);
[[nodiscard]] Result<PhotoInfo> parse_info(const Value& result);
Applied applied(Value result, Duration elapsed);
// Whether the error means that the image file was not handed over.
bool handover_failed(const BridgeError& error);
// A preview checked, scaled to `asked` on its long side, converted to sRGB and
// re-encoded; elapsed zero and asked_smaller false, for the caller to fill.
[[nodiscard]] std::expected<Render, Unusable> usable_preview_with(std::span<const std::uint8_t> jpeg, std::uint32_t asked,
                                                    bool accept_blank);

// The count of successful greetings. The shared handle reads it without the
// bridge's lock, so the counter stays in its bridge object: a move copies the
// value across instead of taking the counter away from that reader.
class HandshakeCount {
 public:
  HandshakeCount() = default;
  HandshakeCount(HandshakeCount&& other) noexcept : count_(other.get()) {}
  HandshakeCount& operator=(HandshakeCount&& other) noexcept {
    count_.store(other.get(), std::memory_order_release);
    return *this;
  }
  std::uint64_t get() const { return count_.load(std::memory_order_acquire); }
  void raise() { count_.fetch_add(1, std::memory_order_release); }

 private:
  std::atomic<std::uint64_t> count_{0};
};

class LiveBridge final : public Bridge, public Wire {
 public:
  // Without a path, the default port file; opens nothing.
  [[nodiscard]] static Result<LiveBridge> create(std::optional<std::filesystem::path> port_file, Timings timings = {});

  LiveBridge(LiveBridge&&) noexcept;
  LiveBridge& operator=(LiveBridge&&) noexcept;
  ~LiveBridge() override;

  // The held connection, after a handshake when there is none.
  [[nodiscard]] Result<bridge_client::client::Connection*> connected();
  // Folders whose drives Lightroom needs room on: the port file's, then the catalogue's.
  std::vector<std::filesystem::path> disk_folders() const;

  [[nodiscard]] Result<Value> call_with(std::string_view method, Value params, const PhotoRef* target, Duration timeout);
  [[nodiscard]] Result<Value> call_on(std::string_view method, const PhotoRef& target, Value params, Duration timeout);
  [[nodiscard]] Result<Value> call(std::string_view method, Value params, Duration timeout) override;

  // ---- Bridge ----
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
  [[nodiscard]] Result<Render> render_cached(const PhotoRef& photo, std::uint32_t size) override { return preview(photo, size); }
  [[nodiscard]] Result<Render> render_exact(const PhotoRef& photo, std::uint32_t size) override;
  [[nodiscard]] Result<std::vector<std::uint8_t>> full_size(const PhotoRef& photo, std::uint32_t size) override;
  std::optional<BlankPreview> take_blank_preview() override { return std::exchange(blank_preview_, std::nullopt); }
  bool take_preview_trouble() override { return std::exchange(preview_trouble_, false); }
  [[nodiscard]] Result<Features> features() override;
  [[nodiscard]] Result<std::optional<std::string>> lightroom_language() override;
  std::optional<disk::LowDisk> low_disk() override;
  void forget_low_disk() override { disk_watch_.forget(); }
  [[nodiscard]] Result<Value> request(std::string_view method, Value params, Duration timeout) override;

  // ---- the render steps ----
  // One photo.thumbnail call and the hand-over of its file.
  [[nodiscard]] Result<std::vector<std::uint8_t>> thumbnail(const PhotoRef& photo, std::uint32_t size, std::string_view source,
                                              bool plugin_limit, Duration wait);
  struct PreviewFailure {
    // PHOTO_MISMATCH, NO_BRIDGE or NO_ANSWER; or the notes of all attempts
    std::variant<BridgeError, std::string> failure;
  };
  [[nodiscard]] std::expected<Render, PreviewFailure> preview_path(const PhotoRef& photo, std::uint32_t size);
  [[nodiscard]] Result<Render> export_render(const PhotoRef& photo, std::uint32_t size, std::string_view note);

  // ---- what the greeting told, and the preview state ----
  // Also read by the shared handle without its lock, while another caller holds the bridge.
  std::uint64_t handshakes() const { return handshakes_.get(); }
  // The moment the operation now holding the bridge was asked for, while it
  // holds it (none outside one): a handshake that found no plug-in since then
  // answers its calls at once, so an operation that waited while another
  // holder's handshake failed, or whose own call failed so, waits no more.
  void set_asked_at(std::optional<std::chrono::steady_clock::time_point> at) { asked_at_ = at; }
  bool holds_connection() const { return connection_ != nullptr; }
  const std::optional<std::string>& language() const { return language_; }
  const std::optional<std::filesystem::path>& catalog_folder() const { return catalog_folder_; }
  const Features& known_features() const { return features_; }
  const std::filesystem::path& port_file() const { return port_file_; }
  void set_accept_blank(bool accept) override { accept_blank_ = accept; }
  const std::optional<BlankEvidence>& blank_evidence() const { return blank_evidence_; }
  const Timings& timings() const { return timings_; }

 private:
  LiveBridge(std::filesystem::path port_file, Timings timings);
  // Finds the plug-in through the port file and greets it.
  [[nodiscard]] Result<bridge_client::client::Connection*> handshake();
  // Sees the result object of an answer about another photo before it is
  // dropped, so that a file it names is still taken over.
  using Refused = std::function<void(const Value&)>;
  [[nodiscard]] Result<Value> call_with(std::string_view method, Value params, const PhotoRef* target, Duration timeout,
                                        const Refused& refused);
  [[nodiscard]] Result<Value> call_on(std::string_view method, const PhotoRef& target, Value params, Duration timeout,
                                      const Refused& refused);
  std::optional<BlankPreview> verdict(const Result<Render>& exported, const PhotoRef& photo,
                                      const BlankEvidence& evidence);
  void record_unusable(const Unusable& u);

  std::filesystem::path port_file_;
  Timings timings_;
  std::unique_ptr<bridge_client::client::Connection> connection_;
  std::optional<std::string> language_;
  std::optional<std::filesystem::path> catalog_folder_;
  Features features_;
  HandshakeCount handshakes_;
  // The last handshake that found no plug-in (NO_BRIDGE, NO_ANSWER) and when
  // it gave up; cleared by a handshake that succeeds.
  struct NoPlugin {
    BridgeError error;
    std::chrono::steady_clock::time_point at;
  };
  std::optional<NoPlugin> no_plugin_;
  std::optional<std::chrono::steady_clock::time_point> asked_at_;
  disk::DiskWatch disk_watch_;
  std::optional<BlankEvidence> blank_evidence_;
  bool accept_blank_ = false;
  bool preview_trouble_ = false;
  std::optional<BlankPreview> blank_preview_;
};

}  // namespace tandel_core::bridge
