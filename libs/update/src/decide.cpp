// The decision rules: replay floor, offer, then what to do with the window app
// and the plug-in. Pure: the run gathers the situation and carries out the answer.
#include "tandel_update/decide.hpp"

#include <algorithm>

#include "update_build.hpp"

namespace tandel_update {

namespace rules {
// Turns a manifest, the recorded serials and the machine's situation into one Decision. The checks
// in decide run in a fixed order: serial floor, offer for the platform, presence of the window
// app, processor, installer signature, system version. The first one that stops it settles the
// answer: a low serial is an error, the others give a Decision with no action picked. Only then
// are the window app and the plug-in compared with the offered version, each on its own.
std::uint64_t serial_floor() { return build::serial_floor; }

std::string Replayed::display() const {
  return fmt::format("serial {} is below {}, already accepted (an old manifest replayed)", serial, floor);
}
}  // namespace rules

namespace decide {

namespace {

std::string opt_debug(const std::optional<Version>& v) { return v ? "Some(" + v->debug() + ")" : "None"; }

std::string kind_debug(Kind k) {
  switch (k) {
    case Kind::Upgrade: return "Upgrade";
    case Kind::Rollback: return "Rollback";
    case Kind::Repair: return "Repair";
  }
  return {};
}

// Tests for Nothing first, so tag_name matters only for a real action; Decision::debug passes a
// name even when there is none to show.
template <class Action>
std::string action_debug(const Action& a, std::string_view tag_name) {
  if (a.tag == Action::Nothing) return "Nothing";
  return fmt::format("{} {{ version: {}, kind: {} }}", tag_name, a.version.debug(), kind_debug(a.kind));
}

std::string skip_debug(const Skip& s) {
  switch (s.tag) {
    case Skip::ArchUnsupported:
      return fmt::format("ArchUnsupported {{ running: {} }}",
                         s.running ? fmt::format("Some({})", arch::debug_name(*s.running)) : std::string("None"));
    case Skip::Unsigned: return "Unsigned";
    case Skip::OsTooOld:
      return fmt::format("OsTooOld {{ required: {}, running: {} }}", s.required.debug(), s.running_os.debug());
  }
  return {};
}

// The serial is passed on although nothing will be installed, and both actions stay at their
// defaults.
Decision skipped(Channel c, std::uint64_t serial, const Version& v, Skip skip) {
  return Decision{c, serial, v, {}, {}, std::move(skip)};
}

}  // namespace

std::string_view word(Kind kind) {
  switch (kind) {
    case Kind::Upgrade: return "upgrade";
    case Kind::Rollback: return "rollback";
    case Kind::Repair: return "repair";
  }
  return {};
}

std::string Skip::display() const {
  switch (tag) {
    case ArchUnsupported:
      return fmt::format("the update does not run on this Mac's processor ({})",
                         running ? arch::manifest_name(*running) : std::string_view("unknown"));
    case Unsigned: return "the update's installer is not signed, and this updater installs signed ones only";
    case OsTooOld: return fmt::format("the update needs version {} of the system; this is {}", required, running_os);
  }
  return {};
}

std::string Decision::debug() const {
  const char* stage = window.tag == WindowAction::Stage ? "Stage" : "Install";
  const char* defer = plugin.tag == PluginAction::Deferred ? "Deferred" : "Install";
  return fmt::format("Decision {{ channel: {}, highest_serial: {}, offered: {}, window: {}, plugin: {}, skipped: {} }}",
                     channel.debug(), highest_serial, opt_debug(offered), action_debug(window, stage),
                     action_debug(plugin, defer), skipped ? "Some(" + skip_debug(*skipped) + ")" : "None");
}

std::expected<Decision, rules::Replayed> decide(const Situation& situation, const manifest::Manifest& manifest,
                                                const status::Serials& serials) {
  const Channel c = manifest.channel;
  const std::uint64_t s = manifest.serial;
  std::uint64_t floor = rules::serial_floor();
  // The higher of the built-in and the recorded floor counts. If 5 were built in and 9 recorded,
  // serial 8 would be refused and 9 would pass, so the manifest accepted last can be read again.
  if (const auto recorded = serials.get(c)) floor = std::max(floor, *recorded);
  if (s < floor) return std::unexpected(rules::Replayed{s, floor});

  const auto offer = manifest.offer(situation.kind);
  if (!offer) return Decision{c, s, std::nullopt, {}, {}, std::nullopt};
  const Version v = offer->version;
  // Nothing is installed on a Mac that does not have the app.
  if (!situation.window) return Decision{c, s, v, {}, {}, std::nullopt};

  // A null list means no processor check. When the machine's processor is not known, listed is
  // false and the update is skipped.
  if (offer->arch != nullptr) {
    const bool listed = situation.arch && std::ranges::find(*offer->arch, std::string(arch::manifest_name(*situation.arch))) !=
                                              offer->arch->end();
    if (!listed) return skipped(c, s, v, Skip{.tag = Skip::ArchUnsupported, .running = situation.arch});
  }
  // The skip checks come before versions are compared, so a machine that already has the offered
  // version is reported as skipped too.
  if (situation.signed_only && !offer->is_signed) return skipped(c, s, v, Skip{.tag = Skip::Unsigned});
  // A system equal to the minimum passes, and 14 counts as equal to 14.0.0.
  if (situation.os < offer->min_os)
    return skipped(c, s, v, Skip{.tag = Skip::OsTooOld, .required = offer->min_os, .running_os = situation.os});

  Decision d{c, s, v, {}, {}, std::nullopt};
  const Version w = *situation.window;
  std::optional<Kind> window_kind;
  // With 2.1.0 offered, 2.0.0 is upgraded, 2.2.0 goes down only when the release allows rollback,
  // and 2.1.0 is touched only when a repair is asked for.
  if (v > w) window_kind = Kind::Upgrade;
  else if (v < w && offer->rollback) window_kind = Kind::Rollback;
  else if (v == w && situation.repair) window_kind = Kind::Repair;
  if (window_kind)
    d.window = {situation.window_running ? WindowAction::Stage : WindowAction::Install, v, *window_kind};

  // Judged by its own version, so the plug-in can change when the window app does not. It has no
  // repair case: a plug-in already at the offered version is left alone.
  if (situation.plugin) {
    const Version p = *situation.plugin;
    std::optional<Kind> plugin_kind;
    if (v > p) plugin_kind = Kind::Upgrade;
    else if (v < p && offer->rollback) plugin_kind = Kind::Rollback;
    if (plugin_kind)
      d.plugin = {situation.lightroom_running ? PluginAction::Deferred : PluginAction::Install, v, *plugin_kind};
  }
  return d;
}

}  // namespace decide
}  // namespace tandel_update
