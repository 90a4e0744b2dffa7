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
  explicit CatalogFile(std::filesystem::path path);
  // The answer of a catalogue or search method; none for the other methods.
  std::optional<Script> answer(const Call& call, std::optional<std::int64_t> selected);
  std::vector<std::int64_t> collection(const std::string& name) const;
  Value sources() const;
  void expire_scans();

 private:
  std::filesystem::path path_;
  mutable std::mutex lock_;
  std::map<std::string, std::vector<std::int64_t>> scans_;  // id snapshots by scan id
  std::uint64_t next_scan_ = 1;
  std::map<std::string, std::vector<std::int64_t>> collections_;
  Value sources_;
};

}  // namespace tandel_testing::plugin_peer
