// Adopting the support folder of the product's earlier name: moved once at
// start-up, or kept in use while the earlier plug-in still runs.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <fmt/format.h>

#include "bridge_client/client.hpp"
#include "bridge_client/portfile.hpp"
#include "bridge_client/process_probe.hpp"
#include "bridge_client/wire.hpp"

namespace bridge_client::portfile {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// stat follows links, so a link to a folder counts as a folder.
bool is_dir(const std::filesystem::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Whether the earlier plug-in answers on the port file in the former folder.
bool former_plugin_runs(const std::filesystem::path& former, const ProcessProbe& probe) {
  const auto port_path = former / PORT_FILE_NAME;
  // One deadline covers the whole loop. Connecting and pinging each get the smaller of their own
  // limit and the time left, and the clamp to zero keeps a passed deadline from giving a negative
  // timeout.
  const auto deadline = Clock::now() + std::chrono::seconds(1);
  std::optional<bool> lightroom;
  while (Clock::now() < deadline) {
    auto port = read(port_path);
    if (port) {
      auto left = [&] { return std::max(Clock::duration::zero(), deadline - Clock::now()); };
      if (auto conn = client::Connection::connect(*port, std::min<Clock::duration>(left(), milliseconds(250)))) {
        auto r = conn->call("system.ping", wire::Value::object(), std::min<Clock::duration>(left(), milliseconds(100)));
        // A ping that times out still counts as an answer: something accepted the connection and
        // is merely slow. Other failures are tried again after the pause, as the port file may be
        // left over or about to be replaced.
        if (r || r.error().kind == client::ClientError::Kind::Timeout) return true;
      }
    } else if (port.error().kind == PortFileError::Kind::Missing) {
      if (!lightroom) {
        // With no port file, waiting makes sense only while Lightroom runs and its plug-in may yet
        // write one. The probe is asked once here and a true answer is kept for the rest of the
        // loop.
        if (!lightroom_running(probe)) return false;
        lightroom = true;
      }
    } else if (port.error().kind != PortFileError::Kind::Invalid) {
      // An invalid file may be half written and is worth another look; one that cannot be read is
      // not.
      return false;
    }
    std::this_thread::sleep_for(milliseconds(50));
  }
  struct stat st {};
  // Nothing answered in time. A port file that is still there while Lightroom runs is taken as a
  // busy plug-in, so the folder is not moved from under it.
  if (::stat(port_path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return lightroom.value_or(false) || lightroom_running(probe);
}

}  // namespace

std::expected<LegacyDir, tandel_base::IoError> adopt_legacy_support_dir() {
  return adopt_legacy_support_dir(system_probe());
}

std::expected<LegacyDir, tandel_base::IoError> adopt_legacy_support_dir(const ProcessProbe& probe) {
  using Kind = LegacyDir::Kind;
  // Being set is enough, even to an empty value: the port file's place is then chosen by hand and
  // no folder is touched.
  if (std::getenv(std::string(PORT_FILE_VAR).c_str()) != nullptr) return LegacyDir{};
  auto support = application_support();
  if (!support) return LegacyDir{};
  if (Env::current() != Env::Prod) return LegacyDir{};
  const auto former = *support / LEGACY_FOLDER_NAME;
  const auto current = *support / Env(Env::Prod).folder_name();
  auto partial = current;
  partial += ".partial";
  // This comes before the other folder checks, so nothing is moved or put in use while a partial
  // folder exists.
  if (is_dir(partial)) return LegacyDir{Kind::Halfway, partial, {}};
  // The order matters: former_plugin_runs can take about a second, so it is asked only when the
  // folder would otherwise be moved.
  if (is_dir(former) && !has_contents(current) && former_plugin_runs(former, probe)) {
    // From here on default_path looks in the former folder, so adoption has to run before the port
    // file path is worked out.
    LEGACY_IN_USE.set(former);
    return LegacyDir{Kind::StillInUse, former, {}};
  }
  // Checked again because the folder may have been moved during the wait above.
  if (!is_dir(former)) return LegacyDir{};
  if (has_contents(current)) return LegacyDir{Kind::BothKept, current, former};
  // rename replaces an empty folder at the target but fails on one with contents, so files that
  // appear there after the check are not overwritten.
  if (::rename(former.c_str(), current.c_str()) == 0) return LegacyDir{Kind::Moved, current, {}};
  // Saved at once, since the stat calls below may overwrite errno.
  const int err = errno;
  struct stat st {};
  // A former folder that has vanished means another process moved it first, which leaves nothing
  // to do. If it is still there and the target does not exist, the rename truly failed and its own
  // error is returned. If both exist, both are kept.
  if (::stat(former.c_str(), &st) != 0) return LegacyDir{};
  if (::lstat(current.c_str(), &st) != 0) return std::unexpected(tandel_base::IoError::from_errno(err));
  return LegacyDir{Kind::BothKept, current, former};
}

// None means there is nothing to tell the user; a failed move still gives a line.
std::optional<std::string> legacy_line(std::string_view program,
                                       const std::expected<LegacyDir, tandel_base::IoError>& outcome) {
  using Kind = LegacyDir::Kind;
  std::string text;
  if (!outcome) {
    text = fmt::format("the old settings folder could not be moved: {}", outcome.error().display());
  } else {
    const auto& d = *outcome;
    switch (d.kind) {
      case Kind::Nothing: return std::nullopt;
      case Kind::Moved: text = fmt::format("moved the settings folder to {}", d.folder.string()); break;
      case Kind::BothKept:
        text = fmt::format("using {}; the old settings folder {} is still there (move anything you miss across by hand)",
                           d.folder.string(), d.former.string());
        break;
      case Kind::StillInUse:
        text = fmt::format(
            "the Lightroom plug-in from before the rename is still running; using its settings folder {} for now "
            "(restart Lightroom and its renamed plug-in moves the folder)",
            d.folder.string());
        break;
      case Kind::Halfway:
        text = fmt::format(
            "the Lightroom plug-in's move of the settings folder stopped halfway ({} is still there); restart Lightroom "
            "to finish it",
            d.folder.string());
        break;
    }
  }
  return fmt::format("{}: {}\n", program, text);
}

void adopt_legacy_support_dir_and_say(std::string_view program) {
  if (auto line = legacy_line(program, adopt_legacy_support_dir())) {
    // The line is only a notice, so a failed write to stderr does not stop the program.
    [[maybe_unused]] auto n = std::fwrite(line->data(), 1, line->size(), stderr);
  }
}

}  // namespace bridge_client::portfile
