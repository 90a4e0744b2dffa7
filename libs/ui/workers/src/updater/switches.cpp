// update-settings.json and the channel file, and applying the two switches so
// that the two files never disagree for long.
#include "parvel_ui/updater/switches.hpp"

#include <cerrno>
#include <system_error>

#include <fmt/format.h>

#include "parvel_ui/reports.hpp"
#include "tandel_base/json.hpp"
#include "tandel_base/try.hpp"
#include "tandel_reports/files.hpp"
#include "tandel_update/manifest.hpp"

namespace parvel_ui::updater::switches {

namespace {

using tandel_base::IoError;

// Keeps two switches, check and install, in a settings file and in step with a channel store that
// holds a channel word, "off" or nothing. apply() is the joint change: it reads both sides, writes
// them in an order that depends on the case, tries to undo the first write if the second fails,
// and reports from what the channel then says. The word in use before switching off is remembered
// in the settings so that switching on can bring it back.
std::expected<void, IoError> make_switch_folder(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return std::unexpected(IoError::from_errno(ec.value()));
  return {};
}

// Missing has no word of its own and would come out as a channel name, so callers deal with it
// first, as put() does by removing the file.
std::string_view channel_word(const ChannelRead& value) {
  if (value.kind == ChannelRead::Off) return "off";
  return value.channel == tandel_update::manifest::Channel::Canary ? "canary" : "stable";
}

// The channel to put back: the remembered word, or no file.
ChannelRead remembered(const std::optional<UpdateSwitches>& old) {
  if (!old || !old->channel_before_off) return {};
  auto channel = tandel_update::manifest::Channel::from_str(*old->channel_before_off);
  if (!channel) return {};
  return ChannelRead{ChannelRead::On, *channel};
}

}  // namespace

std::expected<void, tandel_base::IoError> ChannelStore::put(const ChannelRead& value) {
  if (value.kind == ChannelRead::Missing) return remove();
  return write(channel_word(value));
}

ChannelRead FileChannel::read() const {
  auto text = tandel_reports::files::read_whole(path_);
  if (!text) return {};
  return ChannelRead::from_text(std::string_view(*text));
}

std::expected<void, tandel_base::IoError> FileChannel::write(std::string_view channel) {
  // The support folder may not exist yet; a bare file name has no parent to create.
  if (path_.has_parent_path()) TANDEL_TRY_VOID(make_switch_folder(path_.parent_path()));
  return reports::write_settings(path_, fmt::format("{}\n", channel));
}

std::expected<void, tandel_base::IoError> FileChannel::remove() {
  std::error_code ec;
  std::filesystem::remove(path_, ec);
  if (ec && ec.value() != ENOENT) return std::unexpected(IoError::from_errno(ec.value()));
  return {};
}

// Fields are judged one by one: {"check":false,"install":1} gives check off and install unset.
// Only text that is not a JSON object gives no value at all.
std::optional<UpdateSwitches> from_text(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  auto value = tandel_base::json::parse(bytes);
  if (!value || !value->is_object()) return std::nullopt;
  UpdateSwitches switches;
  for (const auto& [key, field] : value->items()) {
    if (key == "check" && field.is_boolean()) switches.check = field.get<bool>();
    else if (key == "install" && field.is_boolean()) switches.install = field.get<bool>();
    else if (key == "channel_before_off" && field.is_string()) {
      const auto& text = field.get_ref<const std::string&>();
      if (tandel_update::manifest::Channel::from_str(text)) switches.channel_before_off = text;
    }
  }
  return switches;
}

// Unset switches are left out rather than written as false, so from_text() gets them back as
// unset.
std::string to_text(const UpdateSwitches& switches) {
  std::string out;
  tandel_base::json::Writer writer(out);
  writer.begin_object();
  if (switches.check) writer.member("check", *switches.check);
  if (switches.install) writer.member("install", *switches.install);
  if (switches.channel_before_off) writer.member("channel_before_off", *switches.channel_before_off);
  writer.end_object();
  out.push_back('\n');
  return out;
}

std::optional<UpdateSwitches> load(const std::filesystem::path& support_dir) {
  auto text = tandel_reports::files::read_whole(support_dir / settings_file_name);
  if (!text) return std::nullopt;
  return from_text(*text);
}

std::expected<void, tandel_base::IoError> store(const std::filesystem::path& support_dir,
                                                const UpdateSwitches& switches) {
  TANDEL_TRY_VOID(make_switch_folder(support_dir));
  return reports::write_settings(support_dir / settings_file_name, to_text(switches));
}

std::expected<AppliedSwitches, tandel_base::IoError> apply(bool check, bool install, ChannelStore* channel,
                                                           const std::filesystem::path& support_dir) {
  const std::optional<UpdateSwitches> old = load(support_dir);

  if (channel == nullptr) {
    // Without a channel store only check changes; install and the remembered word stay as they
    // were in the file.
    UpdateSwitches next = old.value_or(UpdateSwitches{});
    next.check = check;
    TANDEL_TRY_VOID(store(support_dir, next));
    return AppliedSwitches{check, false, false};
  }

  const ChannelRead now = channel->read();
  UpdateSwitches next{old ? old->channel_before_off : std::nullopt, check, install};
  const bool both_on = check && install;
  const bool now_off = now.kind == ChannelRead::Off;

  if (both_on && now_off) {
    // The channel goes first here, because the settings may forget the remembered word only once
    // it is back in place. If storing them then fails, the channel is set to off again to match
    // the settings still on disk.
    TANDEL_TRY_VOID(channel->put(remembered(old)));
    next.channel_before_off.reset();
    if (auto stored = store(support_dir, next); !stored) {
      (void)channel->put(ChannelRead{ChannelRead::Off, {}});
      return std::unexpected(std::move(stored).error());
    }
  } else if (both_on || now_off) {
    // The channel already fits the request, so only the settings are written. The remembered word
    // is carried along, since a later switch-on needs it while the channel is off.
    TANDEL_TRY_VOID(store(support_dir, next));
  } else {
    // The word is saved before "off" overwrites it, so a stop between the two writes does not lose
    // it. With canary in use and install turned off, the settings get canary and the channel gets
    // off; turning both on later writes canary back.
    next.channel_before_off =
        now.kind == ChannelRead::On ? std::optional<std::string>(std::string(channel_word(now))) : std::nullopt;
    TANDEL_TRY_VOID(store(support_dir, next));
    if (auto written = channel->write("off"); !written) {
      std::expected<void, tandel_base::IoError> back;
      // Takes the settings back to what load() found: no file, or the old values. A failure here
      // is only printed, as the caller is to get the error of the channel write.
      if (!old) {
        std::error_code ec;
        std::filesystem::remove(support_dir / settings_file_name, ec);
        if (ec && ec.value() != ENOENT) back = std::unexpected(IoError::from_errno(ec.value()));
      } else {
        back = store(support_dir, *old);
      }
      if (!back) fmt::print(stderr, "parvel-window: could not put the update settings back: {}\n", back.error().text);
      return std::unexpected(std::move(written).error());
    }
  }

  // Read again instead of assumed, so the answer reflects what the store really holds.
  const ChannelRead after = channel->read();
  const bool after_on = after.kind != ChannelRead::Off;
  // With the channel off, check off and install on give false, false, true, so the wish to install
  // stays visible; check on and install off give true, false, false.
  return AppliedSwitches{check || after_on, after_on, after_on || (!check && install)};
}

}  // namespace parvel_ui::updater::switches
