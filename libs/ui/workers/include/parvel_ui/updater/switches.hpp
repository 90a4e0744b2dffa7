// The two update switches of Settings › General and the channel file that
// tells the updater about them: "off" whenever checking or installing is off,
// the channel that was there before when both are on again.
#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tandel_base/io_error.hpp"
#include "tandel_update/channel.hpp"

namespace parvel_ui::updater::switches {

using tandel_update::channel::ChannelRead;

inline constexpr std::string_view settings_file_name = "update-settings.json";

// update-settings.json; every field optional.
struct UpdateSwitches {
  std::optional<std::string> channel_before_off;  // "stable" or "canary"
  std::optional<bool> check;
  std::optional<bool> install;
  bool operator==(const UpdateSwitches&) const = default;
};

// Where the update channel is kept.
class ChannelStore {
 public:
  virtual ~ChannelStore() = default;
  virtual ChannelRead read() const = 0;
  virtual std::expected<void, tandel_base::IoError> write(std::string_view channel) = 0;
  virtual std::expected<void, tandel_base::IoError> remove() = 0;
  // Missing removes, On writes the channel word, Off writes "off".
  std::expected<void, tandel_base::IoError> put(const ChannelRead& value);
};

// The channel file: the word and a newline.
class FileChannel final : public ChannelStore {
 public:
  explicit FileChannel(std::filesystem::path path) : path_(std::move(path)) {}
  const std::filesystem::path& path() const { return path_; }

  ChannelRead read() const override;
  std::expected<void, tandel_base::IoError> write(std::string_view channel) override;
  std::expected<void, tandel_base::IoError> remove() override;

 private:
  std::filesystem::path path_;
};

struct AppliedSwitches {
  bool check = false;          // checking is in force
  bool install = false;        // the channel file names a channel
  bool install_shown = false;  // the install switch shows as on
  bool operator==(const AppliedSwitches&) const = default;
};

// The file's text read leniently: none when it is not a JSON object.
std::optional<UpdateSwitches> from_text(std::string_view bytes);
std::string to_text(const UpdateSwitches& switches);

// None for a missing, unreadable or damaged file.
std::optional<UpdateSwitches> load(const std::filesystem::path& support_dir);
std::expected<void, tandel_base::IoError> store(const std::filesystem::path& support_dir, const UpdateSwitches& switches);

// Writes both files; when the second write fails the first is put back.
// `store` is null when no updater was found.
std::expected<AppliedSwitches, tandel_base::IoError> apply(bool check, bool install, ChannelStore* store,
                                                           const std::filesystem::path& support_dir);

}  // namespace parvel_ui::updater::switches

namespace parvel_ui::updater {
using switches::ChannelStore;
using switches::UpdateSwitches;
}  // namespace parvel_ui::updater
