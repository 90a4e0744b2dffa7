// The peer's catalogue and search methods over a catalogue file of catalog-gen.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tandel_testing/plugin_peer.hpp"

namespace tandel_testing::plugin_peer {

class CatalogFile {
 public:
  explicit CatalogFile(std::filesystem::path path, std::optional<std::size_t> partial_rows = std::nullopt);
  // The answer of a catalogue or search method; none for the other methods.
  std::optional<Script> answer(const Call& call, std::optional<std::int64_t> selected);
  std::vector<std::int64_t> collection(const std::string& name) const;
  Value sources() const;
  void expire_scans();
  // The uuid of a photo of the file (empty when it has none); none when there is no such photo.
  std::optional<std::string> uuid_of(std::int64_t id) const;

 private:
  std::filesystem::path path_;
  std::optional<std::size_t> partial_rows_;
  mutable std::mutex lock_;
  std::map<std::string, std::vector<std::int64_t>> scans_;  // id snapshots by scan id
  std::uint64_t next_scan_ = 1;
  std::map<std::string, std::vector<std::int64_t>> collections_;
  Value sources_;
};

}  // namespace tandel_testing::plugin_peer
