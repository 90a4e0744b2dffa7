// One update run. Every path ends in a report; only the early stops (work
// folder, lock, the one-a-minute rule) leave the status file untouched.
#include "parvel_updater/run.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <limits>
#include <system_error>

#include <fmt/format.h>

#include "tandel_base/utf8.hpp"
#include "tandel_reports/files.hpp"
#include "tandel_update/download.hpp"
#include "tandel_update/lock.hpp"

namespace parvel_updater::run {

using tandel_update::decide::Kind;
using tandel_update::decide::Skip;
using tandel_update::status::Status;
using tandel_update::version::Version;

namespace {

// In seconds, like the now that is passed through the run.
constexpr std::uint64_t day = 86400;

// The test subtracts b from the maximum, which cannot wrap, instead of adding first and looking
// afterwards.
std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
  return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
}
// The b != 0 test comes first because the limit is found by dividing by b.
std::uint64_t saturating_mul(std::uint64_t a, std::uint64_t b) {
  return b != 0 && a > std::numeric_limits<std::uint64_t>::max() / b ? std::numeric_limits<std::uint64_t>::max()
                                                                       : a * b;
}

// Takes decimal digits with optional white space around them and one leading plus: " +12\n" gives
// 12. Empty text, "-1", "1.5" and a number too large for 64 bits give nullopt, which check_due
// treats as no usable mark.
std::optional<std::uint64_t> parse_seconds(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  std::uint64_t value = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  return value;
}

// The broken-window check is due with --repair, else once a day.
bool check_due(const fs::path& repair_checked, std::uint64_t now, bool repair) {
  if (repair) return true;
  auto text = tandel_reports::files::read_whole(repair_checked);
  // A missing or unreadable mark makes the check due, so losing the file costs one extra check and
  // never skips one.
  if (!text) return true;
  auto when = parse_seconds(*text);
  // A mark from the future, as after the clock was set back, counts as due, and testing for it
  // first keeps the unsigned subtraction from wrapping. A mark of 1000 is still fresh at 87399 and
  // due at 87400.
  return !when || *when > now || now - *when >= day;
}

// Its presence is what makes finish record a failure. The step names the stage for the failure
// report; the detail is the readable reason.
struct Failure {
  std::string step;
  std::string detail;
};

}  // namespace

std::string_view outcome_word(Outcome outcome) {
  switch (outcome) {
    case Outcome::up_to_date: return "up to date";
    case Outcome::arch_unsupported: return "not for this processor";
    case Outcome::unsigned_: return "not signed";
    case Outcome::os_too_old: return "system too old";
    case Outcome::low_disk: return "low on disk space";
    case Outcome::installed: return "installed";
    case Outcome::repaired: return "repaired";
    case Outcome::staged: return "staged";
    case Outcome::deferred: return "deferred";
    case Outcome::failed: return "failed";
  }
  // Reached only by a value outside the enumerators, since each case above returns.
  return "";
}

std::string shown(const std::optional<Version>& version) {
  return version ? version->to_string() : std::string("not installed");
}

// Builds the one-line detail from the actions passed in, not from those inside the decision,
// because run may have turned an install into a staged or deferred one since deciding. Only the
// serial, the offer and the skip reason come from the decision.
std::string describe(const Situation& situation, const Decision& decision, const WindowAction& window,
                     const PluginAction& plugin, bool dry_run) {
  const std::string_view installed = dry_run ? "would be installed" : "installed";
  const std::string offered =
      decision.offered ? fmt::format("{} offered", *decision.offered) : std::string("nothing for this platform");
  std::string window_part;
  switch (window.tag) {
    case WindowAction::Nothing: window_part = fmt::format("window {}", shown(situation.window)); break;
    case WindowAction::Stage:
      window_part = fmt::format("window {} staged ({}): the window is open", window.version,
                                tandel_update::decide::word(window.kind));
      break;
    case WindowAction::Install:
      window_part =
          fmt::format("window {} {} ({})", window.version, installed, tandel_update::decide::word(window.kind));
      break;
  }
  std::string plugin_part;
  switch (plugin.tag) {
    case PluginAction::Nothing: plugin_part = fmt::format("plug-in {}", shown(situation.plugin)); break;
    case PluginAction::Deferred:
      plugin_part = fmt::format("plug-in {} deferred ({}): Lightroom Classic is running", plugin.version,
                                tandel_update::decide::word(plugin.kind));
      break;
    case PluginAction::Install:
      plugin_part =
          fmt::format("plug-in {} {} ({})", plugin.version, installed, tandel_update::decide::word(plugin.kind));
      break;
  }
  std::string out = fmt::format("{}serial {}, {}; {}; {}", dry_run ? "dry run, nothing installed: " : "",
                                decision.highest_serial, offered, window_part, plugin_part);
  if (decision.skipped) out += fmt::format("; {}", decision.skipped->display());
  return out;
}

// Empties the work folder of old downloads. It looks at the top level only and removes regular
// files; folders, links, dot files, names that are not UTF-8 and the updater's own files stay.
// Errors are ignored, so a leftover waits for a later run.
void clean(const fs::path& work, const std::optional<fs::path>& keep) {
  std::error_code ec;
  fs::directory_iterator it(work, ec);
  if (ec) return;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().native();
    if (!tandel_base::utf8::valid(name) || name.starts_with('.')) continue;
    // The lock file belongs to the run in progress, and losing repair-checked would make the
    // broken-window check due again at once.
    if (name == "setup.log" || name == "updater.lock" || name == "repair-checked" || name == "parvel-updater") continue;
    // Paths are compared as text, so keep has to be built from the same work path that this
    // function is given.
    if (keep && it->path() == *keep) continue;
    std::error_code type_ec;
    // symlink_status does not follow links, so a link to a regular file is not one here and is
    // left alone.
    if (!fs::is_regular_file(it->symlink_status(type_ec))) continue;
    fs::remove(it->path(), type_ec);
  }
}

// Stores the time that check_due reads back. Failures are ignored because a missing, empty or
// garbled mark only brings the next check forward.
void mark_repair_checked(const fs::path& path, std::uint64_t now) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const auto text = fmt::format("{}\n", now);
  (void)!::write(fd, text.data(), text.size());
  ::close(fd);
}

// Works in a fixed order: take the lock, read the status, look at the machine, decide, download,
// verify, look again, install, and compare the result. Stops before finish exists go through stop;
// from then on each return goes through finish, directly or by way of fail, which saves the status
// and writes the log line.
RunReport run(platform::Platform& platform, platform::Source& source, const RunOptions& options, const log::Log& log) {
  const std::uint64_t now = options.now;
  const auto paths = platform.paths();
  // Leaves decision and outcome empty in the report, which is how a caller can tell an early stop
  // from a finished run.
  auto stop = [&](std::string text) {
    log.line(now, text);
    return RunReport{std::move(text), std::nullopt, std::nullopt};
  };

  // 1. The work folder, private.
  {
    std::error_code ec;
    fs::create_directories(paths.work, ec);
    if (!ec) {
      // Permissions are changed only when they differ from 0700, so a folder that is already
      // private is not touched.
      const auto perms = fs::status(paths.work, ec).permissions() & fs::perms::all;
      if (!ec && perms != fs::perms::owner_all) fs::permissions(paths.work, fs::perms::owner_all, ec);
    }
    if (ec) return stop(fmt::format("cannot use the work folder {}: {}", paths.work.string(), ec.message()));
  }
  // 2. The run lock, held until this function returns.
  const auto lock_path = paths.work / "updater.lock";
  auto lock = tandel_update::lock::RunLock::try_acquire(lock_path);
  // Two layers are tested: an error means the lock could not be tried at all, while an empty value
  // means that another run holds it.
  if (!lock) return stop(fmt::format("cannot take the run lock {}: {}", lock_path.string(), lock.error().text));
  if (!*lock) return stop("another run is checking; this one stops");

  // 3, 4. Leftovers and the status.
  if (const auto n = Status::sweep_leftovers(paths.status, std::chrono::system_clock::now()); n > 0)
    log.line(now, fmt::format("removed {} leftover temporary file(s) beside status.json", n));
  // Read after the lock is held, because the run changes this copy in memory and finish writes it
  // back; another run writing in between would be overwritten.
  Status status = Status::read(paths.status);

  // 5. One check a minute.
  if (options.skip_if_recent && status.last_check && *status.last_check <= now && now - *status.last_check < 60)
    return stop(fmt::format("checked {} s ago; not again", now - *status.last_check));

  // Stays empty until the decision is made, so a report from an earlier stage carries an outcome
  // but no decision.
  std::optional<Decision> decided;
  // Updates the status on success or failure, logs one line, saves and builds the report. Saving
  // comes last, so whatever the run changed in status before the call, such as versions, channel
  // or serial, is kept even when the run failed.
  auto finish = [&](Outcome outcome, std::string detail, std::optional<Failure> failure = std::nullopt) {
    status.updater_version = Version::parse(updater_version);
    if (!failure) {
      status.record_success(now, outcome, detail);
      if (outcome == Outcome::low_disk) {
        // Keeps the time at which the shortage began. Taking the smaller value moves it back if
        // the clock was set back, so the subtraction below cannot wrap: a start of 1000 with now
        // at 500 becomes 500, a shortage of 0 s.
        status.low_disk_since = status.low_disk_since ? std::min(*status.low_disk_since, now) : now;
        if (now - *status.low_disk_since >= day && !options.dry_run)
          reports::low_disk(paths.status, detail, now - *status.low_disk_since, now);
      } else {
        // An outcome other than low_disk ends the stretch, so the day is counted afresh at the
        // next shortage.
        status.low_disk_since.reset();
      }
    } else {
      // The status and the failure report get the plain detail; the count of failures in a row is
      // added afterwards, for the log and the returned report.
      const auto n = status.record_failure(now, detail);
      status.low_disk_since.reset();
      if (!options.dry_run) reports::run_failed(paths.status, failure->step, detail, n, now);
      detail = fmt::format("{} ({} failure{} in a row)", detail, n, n == 1 ? "" : "s");
    }
    log.line(now, fmt::format("{} {}: {}", status.channel.text(), outcome_word(outcome), detail));
    // A status that cannot be saved is logged but does not change the outcome, since the work
    // itself is already done.
    if (auto written = status.write_atomic(paths.status); !written)
      log.line(now, fmt::format("cannot write {}: {}", paths.status.string(), written.error().text));
    return RunReport{std::move(detail), decided, outcome};
  };
  // The detail goes in twice, once as the text for the status and log and once inside the Failure
  // for the report.
  auto fail = [&](std::string step, std::string detail) {
    return finish(Outcome::failed, detail, Failure{std::move(step), detail});
  };

  // 6. Channel and manifest.
  const auto channel = platform.channel();
  std::optional<tandel_update::manifest::Manifest> manifest;
  // Without a channel no manifest is fetched, yet the run still looks at the machine below, so the
  // saved status shows the installed versions even while updates are off.
  if (channel) {
    status.channel = *channel;
    auto fetched = source.manifest(*channel);
    // An error means the fetch failed; a fetch that succeeds with nothing in it is handled later
    // as nothing published.
    if (!fetched) return fail("manifest", fetched.error());
    manifest = std::move(*fetched);
  }

  // 7. This machine.
  Situation situation;
  {
    auto window = platform.window_version();
    if (!window) return fail("look", window.error());
    situation.window = *window;
    if (situation.window) {
      const auto repair_checked = paths.work / "repair-checked";
      situation.repair = options.repair;
      // The --repair option forces the look, not a reinstall: repair ends up true only if the
      // window is found broken.
      if (check_due(repair_checked, now, options.repair)) {
        auto broken = platform.window_broken();
        if (!broken) return fail("look", broken.error());
        if (*broken) {
          std::error_code ec;
          // With the mark gone the check stays due, so later runs keep looking until the window is
          // found whole or a new one is installed.
          fs::remove(repair_checked, ec);
          situation.repair = true;
        } else {
          // A whole window puts off the next look by a day.
          mark_repair_checked(repair_checked, now);
          situation.repair = false;
        }
      } else {
        situation.repair = false;
      }
    }
    situation.kind = platform.kind();
    auto os = platform.os_version();
    if (!os) return fail("look", os.error());
    situation.os = *os;
    auto arch = platform.arch();
    if (!arch) return fail("look", arch.error());
    situation.arch = *arch;
    auto plugin = platform.plugin_version();
    if (!plugin) return fail("look", plugin.error());
    situation.plugin = *plugin;
    auto window_running = platform.window_running();
    if (!window_running) return fail("look", window_running.error());
    situation.window_running = *window_running;
    auto lightroom_running = platform.lightroom_running();
    if (!lightroom_running) return fail("look", lightroom_running.error());
    situation.lightroom_running = *lightroom_running;
    situation.signed_only = platform.signed_only();
    // Copied before anything can be installed, so a run that fails later still records what was
    // found; a finished install replaces both values.
    status.window_version = situation.window;
    status.plugin_version = situation.plugin;
  }

  // 8, 9. Off, or nothing published.
  if (!channel) return finish(Outcome::up_to_date, "updates are turned off on this computer (channel: off)");
  if (!manifest) {
    // A channel that once had a manifest should not lose it, so this is a failure. On a channel
    // where no serial was ever accepted, the same absence is an ordinary up to date.
    if (const auto serial = status.highest_serial.get(*channel))
      return fail("look", fmt::format("the update manifest on {} is not in the bucket (HTTP 403 or 404), though "
                                      "serial {} was accepted before",
                                      *channel, *serial));
    status.staged_version.reset();
    return finish(Outcome::up_to_date, fmt::format("no update manifest published on {}", *channel));
  }

  // 10, 11. Decide, and remember the serial.
  auto decision = tandel_update::decide::decide(situation, *manifest, status.highest_serial);
  if (!decision) return fail("decide", decision.error().display());
  decided = *decision;
  // Accepted only after decide has taken the manifest, so a refused one cannot raise the
  // remembered serial. It is saved by finish even if the download or install then fails.
  status.highest_serial.accept(*channel, manifest->serial);

  // 12. Nothing to download.
  const auto offer = manifest->offer(situation.kind);
  // A plug-in that is merely deferred needs no file yet, so with nothing to do for the window the
  // run ends here. A window to be staged does go on, so that its file is ready once the window is
  // closed.
  if (!offer || (decision->window.tag == WindowAction::Nothing && decision->plugin.tag != PluginAction::Install)) {
    status.staged_version.reset();
    if (!options.dry_run) clean(paths.work, std::nullopt);
    auto detail = describe(situation, *decision, decision->window, decision->plugin, options.dry_run);
    Outcome outcome = Outcome::up_to_date;
    // A deferred plug-in outranks a skip reason; the reason still appears in the detail.
    if (decision->plugin.tag == PluginAction::Deferred) outcome = Outcome::deferred;
    else if (decision->skipped) {
      switch (decision->skipped->tag) {
        case Skip::ArchUnsupported: outcome = Outcome::arch_unsupported; break;
        case Skip::Unsigned: outcome = Outcome::unsigned_; break;
        case Skip::OsTooOld: outcome = Outcome::os_too_old; break;
      }
    }
    return finish(outcome, std::move(detail));
  }

  // 13. Download, or reuse a verified file.
  const auto& artifact = *offer->artifact;
  auto destination = tandel_update::download::destination(paths.work, artifact.url);
  if (!destination) return fail("download", destination.error().display());
  std::optional<std::string> free_space_error;
  fs::path downloaded;
  // A file left by an earlier run, such as a staged one, is reused if it still matches the
  // manifest entry, which spares both the download and the space check.
  if (std::error_code ec; fs::exists(*destination, ec) && tandel_update::download::verify_file(*destination, artifact)) {
    downloaded = *destination;
  } else {
    // Whatever failed the check must go before a new download; a file that was not there is no
    // error here.
    fs::remove(*destination, ec);
    auto free = platform.free_space(paths.work);
    if (free) {
      // Three times the download plus 200 MB: a 100 MB file needs 500 MB. The saturating helpers
      // turn an absurd size into the largest number, so the comparison fails instead of wrapping
      // to a small need.
      const auto need = saturating_add(saturating_mul(artifact.size, 3), 209715200);
      if (*free < need) {
        status.staged_version.reset();
        constexpr std::uint64_t mb = 1048576;
        // Ends as low_disk and not as a failure, so it does not add to the failures in a row;
        // finish reports it once the shortage has lasted a day.
        return finish(Outcome::low_disk,
                      fmt::format("not downloaded: {} MB free beside {}, {} MB needed for the {} MB download; tried "
                                  "again at the next run",
                                  *free / mb, paths.work.string(), need / mb, artifact.size / mb));
      }
    } else {
      // Not being able to measure the space does not stop the update; the reason is kept and added
      // to the detail.
      free_space_error = free.error();
    }
    auto got = source.download(paths.work, artifact);
    if (!got) return fail("download", got.error());
    downloaded = *got;
  }

  // 14. Verify.
  if (auto verified = platform.verify_artifact(downloaded, *offer); !verified) return fail("verify", verified.error());

  // 15. Look again just before installing.
  WindowAction window = decision->window;
  // These copies may be changed below, while decided keeps the original decision for the report.
  PluginAction plugin = decision->plugin;
  // The download can take long enough for the user to open the window. The change goes one way: an
  // install may become staged, but a staged window is not installed now even if it has been closed
  // meanwhile.
  if (window.tag == WindowAction::Install) {
    auto running = platform.window_running();
    if (!running) return fail("look", running.error());
    if (*running) window.tag = WindowAction::Stage;
  }
  if (plugin.tag == PluginAction::Install) {
    auto running = platform.lightroom_running();
    if (!running) return fail("look", running.error());
    // The window can still be installed on its own in this case.
    if (*running) plugin.tag = PluginAction::Deferred;
  }
  const bool install_window = window.tag == WindowAction::Install;
  const bool install_plugin = plugin.tag == PluginAction::Install;

  // 16. Detail and the planned outcome.
  auto detail = describe(situation, *decision, window, plugin, options.dry_run);
  if (free_space_error) detail += fmt::format("; downloaded without the free-space check ({})", *free_space_error);
  Outcome planned = Outcome::installed;
  // A staged window decides the outcome even when the plug-in is installed in the same run. With
  // no window action, a plug-in not installed here must have been deferred by the second look.
  // Repaired is kept for a window repair alone; together with a plug-in it counts as installed.
  if (window.tag == WindowAction::Stage) planned = Outcome::staged;
  else if (window.tag == WindowAction::Nothing) planned = install_plugin ? Outcome::installed : Outcome::deferred;
  else if (!install_plugin && window.kind == Kind::Repair) planned = Outcome::repaired;

  auto set_staged = [&] {
    // Clears an older staged version unless the window is staged now, so the status does not name
    // a file that clean is about to remove.
    status.staged_version = window.tag == WindowAction::Stage ? std::optional<Version>(window.version) : std::nullopt;
  };
  // The staged package must survive clean, because the next run finds it at the same destination
  // and reuses it.
  auto keep = [&]() -> std::optional<fs::path> {
    if (window.tag == WindowAction::Stage) return downloaded;
    return std::nullopt;
  };

  // 17. A dry run stops here.
  if (options.dry_run) {
    // The status is still saved, but the work folder is not cleaned and nothing is installed.
    set_staged();
    return finish(planned, std::move(detail));
  }
  // 18. Nothing to install now.
  if (!install_window && !install_plugin) {
    set_staged();
    clean(paths.work, keep());
    return finish(planned, std::move(detail));
  }

  // 19. Install.
  const auto scope = install_window && install_plugin ? platform::InstallScope::Both
                     : install_window                 ? platform::InstallScope::WindowOnly
                                                      : platform::InstallScope::PluginOnly;
  auto refused = platform.install(downloaded, scope);
  if (!refused) return fail("install", refused.error());
  // True means the installer found the window running and changed nothing, which can happen
  // between the second look and its own check.
  if (*refused) {
    // A plug-in install does not depend on the window being closed, so a refusal here contradicts
    // the request and is a failure.
    if (!install_window)
      return fail("install", "the installer refused because the window runs, though the window was not to be installed");
    status.staged_version = window.version;
    // The package is kept although the plan was to install, so set_staged and keep, which go by
    // the planned action, are not used here.
    clean(paths.work, downloaded);
    return finish(Outcome::staged,
                  fmt::format("window {} staged ({}): the window opened as the installer started, which refused; "
                              "nothing installed{}",
                              window.version, tandel_update::decide::word(window.kind),
                              scope == platform::InstallScope::Both ? " (the plug-in at the next run)" : ""));
  }
  // Success is judged by reading the versions back from the machine, not by the installer's answer
  // alone.
  auto window_now = platform.window_version();
  if (!window_now) return fail("install", window_now.error());
  auto plugin_now = platform.plugin_version();
  if (!plugin_now) return fail("install", plugin_now.error());
  // Stored before the comparisons, so a failure below still records what is really installed.
  status.window_version = *window_now;
  status.plugin_version = *plugin_now;
  if (scope == platform::InstallScope::PluginOnly && *window_now != situation.window) {
    std::error_code ec;
    // The window changed unexpectedly, so its mark no longer says anything about the copy now in
    // place, and the next run checks it.
    fs::remove(paths.work / "repair-checked", ec);
    return fail("install", fmt::format("the installer was to leave the window alone, but it reads {} rather than {}",
                                       shown(*window_now), shown(situation.window)));
  }
  // An absent window compares unequal to any version, so a vanished one fails here too.
  if (install_window && *window_now != std::optional<Version>(window.version))
    return fail("install", fmt::format("the installer finished, but the window is at {} rather than {}",
                                       shown(*window_now), window.version));
  if (install_plugin && *plugin_now != std::optional<Version>(plugin.version))
    return fail("install", fmt::format("the installer finished, but the plug-in is at {} rather than {}",
                                       shown(*plugin_now), plugin.version));
  // A window just installed counts as checked for a day. After a plug-in install the old mark
  // stays, as the window was not touched.
  if (install_window) mark_repair_checked(paths.work / "repair-checked", now);
  set_staged();
  // With a staged window and an installed plug-in, the package stays for the window's turn.
  clean(paths.work, keep());
  return finish(planned, std::move(detail));
}

}  // namespace parvel_updater::run
