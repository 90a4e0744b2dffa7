// The indexer's only way to the open Lightroom catalogue: one typed operation
// per plug-in method over a wire that never waits for the shared bridge, with
// fixed reading rules and defaults, and every failure as a `LinkError`.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tandel_base/json.hpp"
#include "tandel_base/product.hpp"
#include "tandel_core/bridge/bridge.hpp"
#include "tandel_search/scan.hpp"

namespace tandel_core::bridge {
class Shared;
}

namespace tandel_search::indexer::link {

using Value = tandel_base::json::Value;
using Duration = std::chrono::nanoseconds;
using scan::CatalogRow;

struct LinkError {
  enum class Kind : std::uint8_t { Busy, Unreachable, Timeout, UnknownMethod, Plugin, BadReply };
  Kind kind = Kind::Unreachable;
  std::string text;  // the plug-in's code (Plugin) or the unusable reply (BadReply)

  static LinkError busy() { return {Kind::Busy, {}}; }
  static LinkError unreachable() { return {Kind::Unreachable, {}}; }
  static LinkError timeout() { return {Kind::Timeout, {}}; }
  static LinkError unknown_method() { return {Kind::UnknownMethod, {}}; }
  static LinkError plugin(std::string code) { return {Kind::Plugin, std::move(code)}; }
  static LinkError bad_reply(std::string_view what) { return {Kind::BadReply, std::string(what)}; }

  // "busy", "unreachable", "timeout", "unknown_method", or the carried text.
  std::string display() const;
  bool operator==(const LinkError&) const = default;

  // The bridge's error as the indexer tells it apart.
  static LinkError from_bridge(const tandel_core::bridge::BridgeError& error);
};

template <class T>
using LinkResult = std::expected<T, LinkError>;

struct HelloInfo {
  std::optional<std::uint64_t> renders_outstanding;
  bool in_develop = false;
  bool operator==(const HelloInfo&) const = default;
};

struct CatalogInfo {
  std::string path;
  std::uint64_t photo_count = 0;
  // The parent folder of `path`; none when it has none.
  std::optional<std::filesystem::path> folder() const;
  bool operator==(const CatalogInfo&) const = default;
};

struct CatalogCheck {
  std::uint64_t photo_count = 0;
  std::int64_t max_photo_id = 0;
  bool operator==(const CatalogCheck&) const = default;
};

struct PhotosPage {
  std::string scan;
  std::vector<CatalogRow> rows;
  std::vector<std::int64_t> photo_ids;
  std::uint64_t total = 0;
  std::uint64_t offset = 0;
  std::uint64_t next_offset = 0;
  bool done = false;
  bool partial = false;
};

struct RowsById {
  std::vector<CatalogRow> rows;
  std::vector<std::int64_t> not_found;
  std::uint64_t count = 0;
  bool partial = false;
};

struct Rendered {
  std::expected<std::vector<std::uint8_t>, LinkError> outcome;
  std::optional<Duration> elapsed;
  std::int64_t photo_id = 0;
  bool timed_out = false;
};

struct Thumbnails {
  std::optional<std::uint64_t> renders_outstanding;
  std::vector<Rendered> rendered;
};

// The wire the link calls through: one plug-in call that never waits for the
// bridge, and the bridge's handshake count.
class LinkWire : public tandel_core::bridge::Wire {
 public:
  // The count when the bridge's lock is free right now; none while another
  // caller holds it.
  virtual std::optional<std::uint64_t> try_handshakes() = 0;
  // The count now, also while another caller holds the bridge.
  virtual std::uint64_t handshakes_now() = 0;
  // The count of the connection that answered this wire's last call, read
  // under that call's lock; none when the last call found the bridge held.
  virtual std::optional<std::uint64_t> answered_handshakes() = 0;
};

// The shared live bridge as the indexer's wire.
class SharedWire final : public LinkWire {
 public:
  explicit SharedWire(std::shared_ptr<tandel_core::bridge::Shared> shared) : shared_(std::move(shared)) {}
  [[nodiscard]] tandel_core::bridge::Result<Value> call(std::string_view method, Value params,
                                                         Duration timeout) override;
  std::optional<std::uint64_t> try_handshakes() override;
  std::uint64_t handshakes_now() override;
  std::optional<std::uint64_t> answered_handshakes() override { return answered_; }

 private:
  std::shared_ptr<tandel_core::bridge::Shared> shared_;
  std::optional<std::uint64_t> answered_;
};

// The program's version sent in the greeting.
inline constexpr std::string_view app_version = tandel_base::product::version;
inline constexpr std::size_t most_in_batch = 8;

class BridgeLink {
 public:
  explicit BridgeLink(std::shared_ptr<LinkWire> wire) : wire_(std::move(wire)) {}

  LinkResult<HelloInfo> hello();
  LinkResult<CatalogInfo> info();
  LinkResult<CatalogCheck> check();
  LinkResult<PhotosPage> page(std::optional<std::string_view> scan, std::uint64_t offset, std::uint32_t limit,
                              bool ids_only);
  LinkResult<RowsById> rows_by_id(const std::vector<std::int64_t>& ids);
  LinkResult<std::set<std::int64_t>> find(const Value& search);
  // No photo also when the plug-in says no photo is targeted.
  LinkResult<std::optional<std::int64_t>> current();
  LinkResult<void> end_scan(std::string_view scan);
  // At most 8 ids are sent; the rest are left for the caller's next call.
  LinkResult<Thumbnails> thumbnails(const std::vector<std::int64_t>& ids);
  // Whether a thumbnail request may name several photos.
  bool renders_at_once();

  const std::optional<std::uint64_t>& batch_refused_at() const { return batch_refused_at_; }
  LinkWire& wire() { return *wire_; }

 private:
  LinkResult<Thumbnails> single(std::int64_t id);

  std::optional<std::uint64_t> batch_refused_at_;
  std::shared_ptr<LinkWire> wire_;
};

// ---- Reading rules, one set for every operation -------------------------------------

Value thumbnails_params(const std::vector<std::int64_t>& ids);
Value thumbnail_params(std::int64_t id);
// Elements that do not read as rows are dropped; a non-array gives none.
using scan::rows_of;
// Files named by the reply are taken only if made no earlier than `requested_at`.
LinkResult<std::vector<Rendered>> rendered_of(const Value& result,
                                              std::chrono::system_clock::time_point requested_at);
// The JPEG bytes of one rendered thumbnail; the file is deleted once taken.
LinkResult<std::vector<std::uint8_t>> take_file(const Value& object,
                                                std::chrono::system_clock::time_point requested_at);

}  // namespace tandel_search::indexer::link
