// Install by bundle swap: renameat2(RENAME_EXCHANGE) where the volume can,
// else two renames guarded by a marker; every rename is flushed to disk with
// its folder, so a crash or power loss finds the old copy or the new one whole.
#include "parvel_updater/swap.hpp"

#include "parvel_updater/names.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <system_error>

#include <fmt/format.h>

#include "swap_seams.hpp"
#include "tandel_base/io_error.hpp"
#include "tandel_base/try.hpp"
#include "tandel_base/utf8.hpp"
#include "tandel_reports/files.hpp"
#include "tandel_update/fsutil.hpp"

namespace parvel_updater::swap {

namespace {

std::string errno_text(int err) { return tandel_base::IoError::from_errno(err).text; }

// A link counts as present even if its target is gone. Any lstat error, not just a missing entry,
// reads as absent.
bool exists_nofollow(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0;
}

// For cleanup whose failure must not hide the error or result the caller is about to return.
void remove_all_quiet(const fs::path& p) {
  std::error_code ec;
  fs::remove_all(p, ec);
}

void remove_quiet(const fs::path& p) {
  std::error_code ec;
  fs::remove(p, ec);
}

// Makes a rename in `folder` durable.
void flush_folder(const fs::path& folder) {
  (void)tandel_update::fsutil::sync_folder(folder.empty() ? fs::path(".") : folder);
}

// Returns 0 or the errno, so callers can tell EXDEV from other failures. The folder that gained
// the name is flushed first, then the one that lost it if they differ.
int rename_plain(const fs::path& from, const fs::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return errno;
  flush_folder(to.parent_path());
  if (from.parent_path() != to.parent_path()) flush_folder(from.parent_path());
  return 0;
}

#if TANDEL_UPDATER_TEST_SOURCE
// "app" or "plugin": the prefix of the crash points of this target.
std::string_view who(const fs::path& target) { return target.extension() == ".lrplugin" ? "plugin" : "app"; }
#endif

// Marks a point where a test can cut the run off, named for instance app-staged or
// plugin-exchanged. In other builds it does nothing.
void crash(const fs::path& target, std::string_view point) {
#if TANDEL_UPDATER_TEST_SOURCE
  seams::crash_point(fmt::format("{}-{}", who(target), point));
#else
  (void)target;
  (void)point;
#endif
}

std::expected<std::string, std::string> path_str(const fs::path& p) {
  if (!tandel_base::utf8::valid(p.native())) return std::unexpected(fmt::format("not a UTF-8 path: {}", p.string()));
  return p.native();
}

// Copies one regular file and syncs it before reporting success. It leaves a partial file behind
// on error; ditto removes the whole copy.
std::expected<void, std::string> copy_file(const fs::path& from, const fs::path& to, mode_t mode) {
  const int in = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (in < 0) return std::unexpected(fmt::format("{}: {}", from.string(), errno_text(errno)));
  tandel_update::fsutil::File in_file(in);
  // O_EXCL refuses a name that already exists, so the copy cannot write into a file or link that
  // was there before. The mode stays 0600 until the content is complete.
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (out < 0) return std::unexpected(fmt::format("{}: {}", to.string(), errno_text(errno)));
  tandel_update::fsutil::File out_file(out);
  for (;;) {
    // With a null offset the read position of the source moves along, so each turn continues where
    // the last one ended, up to 1 GiB at a time, until 0 marks the end.
    const ssize_t n = ::sendfile(out, in, nullptr, 1 << 30);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(fmt::format("{}: {}", to.string(), errno_text(errno)));
    }
  }
  // The setuid and setgid bits never travel with a copy.
  if (::fchmod(out, mode & 07777 & ~mode_t{06000}) != 0 || ::fsync(out) != 0)
    return std::unexpected(fmt::format("{}: {}", to.string(), errno_text(errno)));
  // Closed by hand because closing can still report a write error, which the destructor would have
  // no way to return.
  if (auto closed = out_file.close(); !closed)
    return std::unexpected(fmt::format("{}: {}", to.string(), closed.error().text));
  return {};
}

// Copies depth first and stops at the first error. The top folder may exist already, but an
// existing file or link inside it makes the copy fail.
std::expected<void, std::string> copy_tree(const fs::path& from, const fs::path& to) {
  struct stat dir_st {};
  if (::lstat(from.c_str(), &dir_st) != 0) return std::unexpected(fmt::format("{}: {}", from.string(), errno_text(errno)));
  if (!S_ISDIR(dir_st.st_mode)) return std::unexpected(fmt::format("{}: not a folder", from.string()));
  // Writable while it fills; its own mode comes last.
  if (::mkdir(to.c_str(), 0700) != 0 && errno != EEXIST)
    return std::unexpected(fmt::format("{}: {}", to.string(), errno_text(errno)));
  std::error_code ec;
  fs::directory_iterator it(from, ec);
  if (ec) return std::unexpected(fmt::format("{}: {}", from.string(), ec.message()));
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    const fs::path src = it->path();
    const fs::path dst = to / src.filename();
    struct stat st {};
    // lstat looks at the entry itself, so a link is copied as a link and not as what it points to.
    if (::lstat(src.c_str(), &st) != 0) return std::unexpected(fmt::format("{}: {}", src.string(), errno_text(errno)));
    if (S_ISLNK(st.st_mode)) {
      // One byte more than the size lstat gave, so a link that grew in between shows up: a 10-byte
      // link gets room for 11, and a result of 11 means it changed. A size of 0 gets room for 4096
      // and one.
      std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
      const ssize_t n = ::readlink(src.c_str(), target.data(), target.size());
      if (n < 0 || static_cast<std::size_t>(n) >= target.size())
        return std::unexpected(fmt::format("{}: {}", src.string(), n < 0 ? errno_text(errno) : "link changed"));
      target.resize(static_cast<std::size_t>(n));
      if (::symlink(target.c_str(), dst.c_str()) != 0)
        return std::unexpected(fmt::format("{}: {}", dst.string(), errno_text(errno)));
    } else if (S_ISDIR(st.st_mode)) {
      if (auto r = copy_tree(src, dst); !r) return r;
    } else if (S_ISREG(st.st_mode)) {
      if (auto r = copy_file(src, dst, st.st_mode); !r) return r;
    } else {
      // Sockets, pipes and devices stop the copy, so it never succeeds with something left out.
      return std::unexpected(fmt::format("{}: not a file, folder or link", src.string()));
    }
  }
  // A failed increment turns the iterator into the end one, so without this test a half-read
  // folder would pass for a complete copy.
  if (ec) return std::unexpected(fmt::format("{}: {}", from.string(), ec.message()));
  if (::chmod(to.c_str(), dir_st.st_mode & 07777 & ~mode_t{06000}) != 0)
    return std::unexpected(fmt::format("{}: {}", to.string(), errno_text(errno)));
  flush_folder(to);
  return {};
}

}  // namespace

// For /a/b.app the marker is /a/.b.app.swap. It lies beside the target, so restore_aside can find
// it from the target path alone.
std::expected<fs::path, std::string> swap_marker(const fs::path& target) {
  const fs::path folder = target.parent_path();
  if (folder.empty()) return std::unexpected(fmt::format("{} has no folder", target.string()));
  if (target.filename().empty()) return std::unexpected(fmt::format("{} has no name", target.string()));
  return folder / fmt::format(".{}.swap", target.filename().string());
}

std::expected<void, std::string> write_file_atomic(const fs::path& path, std::string_view bytes, mode_t mode) {
  const fs::path folder = path.parent_path();
  if (folder.empty()) return std::unexpected(fmt::format("{} has no folder", path.string()));
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return std::unexpected(fmt::format("{}: {}", folder.string(), tandel_base::IoError::from_errno(ec.value()).text));
  if (auto written = tandel_reports::files::write_atomic(path, bytes, mode); !written)
    return std::unexpected(fmt::format("cannot write {}: {}", path.string(), written.error().text));
  // The new name must be on disk before the caller goes on; replace_by_renames relies on its
  // marker surviving a power loss.
  flush_folder(folder);
  return {};
}

// On failure it removes the whole destination, including anything that was there before, so
// callers pass a new name of their own and not a live copy.
std::expected<void, std::string> ditto(const fs::path& source, const fs::path& destination) {
  if (auto s = path_str(source); !s) return std::unexpected(s.error());
  if (auto d = path_str(destination); !d) return std::unexpected(d.error());
  std::error_code ec;
  // The error is not looked at here, because a parent that is still missing makes the mkdir in
  // copy_tree fail with a proper message.
  if (!destination.parent_path().empty()) fs::create_directories(destination.parent_path(), ec);
  auto copied = copy_tree(source, destination);
  if (!copied) {
    remove_all_quiet(destination);
    return std::unexpected(fmt::format("ditto {} {}: {}", source.string(), destination.string(), copied.error()));
  }
  return {};
}

// Puts fresh at target and returns where the old copy now lies, for the caller to delete. Both
// paths must exist, as an exchange needs two entries.
std::expected<fs::path, std::string> exchange_or_replace(const fs::path& fresh, const fs::path& target) {
  int err = 0;
  if (seams::forced("no-exchange")) {
    err = EINVAL;
  } else if (::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) != 0) {
    err = errno;
  }
  if (err == 0) {
    flush_folder(target.parent_path());
    if (fresh.parent_path() != target.parent_path()) flush_folder(fresh.parent_path());
    // After an exchange the old copy sits under the name that fresh had.
    return fresh;
  }
  // These three errors say that the kernel or the volume cannot exchange, so two renames are tried
  // instead. Others, such as a missing permission, would be likely to hit the renames too and are
  // returned with nothing moved.
  if (err != EINVAL && err != ENOSYS && err != EOPNOTSUPP)
    return std::unexpected(
        fmt::format("cannot swap {} into {}: {}", fresh.string(), target.string(), errno_text(err)));
  return replace_by_renames(fresh, target);
}

// The order is marker, old copy aside, new copy in, marker away. At each point in between, the
// marker and the presence of the target tell restore_aside what to do. Returns the aside path,
// which the caller deletes.
std::expected<fs::path, std::string> replace_by_renames(const fs::path& fresh, const fs::path& target) {
  // Two renames, with a marker naming the aside copy so that a run cut off
  // between them puts the old copy back.
  auto aside = TANDEL_TRY(macos::sibling(target, "old"));
  auto marker = TANDEL_TRY(swap_marker(target));
  TANDEL_TRY_VOID(write_file_atomic(marker, tandel_base::utf8::sanitize(aside.filename().native()) + "\n", 0600));
  crash(target, "marker");

  if (const int e = rename_plain(target, aside); e != 0) {
    // The target has not moved, so there is nothing for the marker to point to.
    remove_quiet(marker);
    return std::unexpected(fmt::format("cannot move {} aside: {}", target.string(), errno_text(e)));
  }
  crash(target, "aside");

  int in = seams::forced("fail-move-in") ? EIO : rename_plain(fresh, target);
  if (in != 0) {
    // Puts the old copy back at once instead of leaving that to the next run; the error returned
    // is still the one from moving the new copy in.
    const int back = seams::forced("fail-move-back") ? EIO : rename_plain(aside, target);
    // Without the old copy back in place the marker is what lets the next run
    // find it; it goes only once the target is whole again.
    if (back == 0) {
      remove_quiet(marker);
      flush_folder(marker.parent_path());
    }
    return std::unexpected(fmt::format("cannot move the new one into {}: {}", target.string(), errno_text(in)));
  }
  crash(target, "in-place");
  // If the run is cut off just before this, the next one finds the target present and merely drops
  // the marker.
  remove_quiet(marker);
  flush_folder(marker.parent_path());
  return aside;
}

// Undoes a replacement that was cut off between its two renames. Without a marker there is nothing
// to undo. It must run before remove_leftovers, which takes aside copies for rubbish once the
// target is there.
void restore_aside(const fs::path& target) {
  auto marker = swap_marker(target);
  if (!marker) return;
  auto text = tandel_reports::files::read_whole(*marker);
  if (!text) return;
  // A target that is present means the cut came before the first rename or after the second, so
  // the marker is simply dropped.
  if (!exists_nofollow(target)) {
    std::string_view name = *text;
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front()))) name.remove_prefix(1);
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.remove_suffix(1);
    const std::string prefix = fmt::format(".{}.old-", target.filename().string());
    // The name must look like an aside copy of this very target and hold no slash, so the marker's
    // text cannot bring in a path from another folder. Text that does not fit is ignored and the
    // marker removed.
    if (name.starts_with(prefix) && name.find('/') == std::string_view::npos) {
      if (rename_plain(target.parent_path() / std::string(name), target) != 0) return;  // keep the marker
    }
  }
  remove_quiet(*marker);
  flush_folder(marker->parent_path());
}

// Deletes .new- and .old- copies that an interrupted run left beside the target.
void remove_leftovers(const fs::path& target) {
  const fs::path folder = target.parent_path();
  const std::string prefix = fmt::format(".{}.", target.filename().string());
  const bool target_there = exists_nofollow(target);
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix)) continue;
    const bool old = name.find(".old-") != std::string::npos;
    // The marker shares the prefix but has neither part in its name, so it is not deleted here.
    if (!old && name.find(".new-") == std::string::npos) continue;
    // While the target is missing an aside copy may be the only app left.
    if (old && !target_there) continue;
    remove_all_quiet(it->path());
  }
}

// Returns true if the installer refused because the window runs, false if everything asked for was
// installed, and an error otherwise. The swaps are not one unit: with both in scope, a plug-in
// error leaves the new app in place.
std::expected<bool, std::string> install(const fs::path& verified_app, Scope scope, const Targets& targets,
                                         const InstallHooks& hooks) {
  if (scope != Scope::PluginOnly) {
    // Replacing just the plug-in does not touch the app, so the window may stay open for that.
    auto running = hooks.window_running();
    if (!running) return std::unexpected(running.error());
    if (*running) {
      hooks.forget_verified();
      return true;
    }
  }
  // Both targets are put in order whatever the scope, so damage from an earlier run is mended even
  // when this one installs only the other part.
  for (const auto* target : {&targets.app, &targets.plugin}) {
    restore_aside(*target);
    remove_leftovers(*target);
  }

  // Wrapped in a lambda so that each early return inside, including those of the TANDEL_TRY
  // macros, still passes through forget_verified below.
  auto steps = [&]() -> std::expected<void, std::string> {
    if (scope != Scope::PluginOnly) {
      // restore_aside has already put back an app lost to a cut-off swap, so one still missing is
      // taken as uninstalled and is not brought back.
      if (!exists_nofollow(targets.app))
        return std::unexpected(
            fmt::format("{} is not there (removed: an uninstall); nothing swapped in", targets.app.string()));
      auto staged = TANDEL_TRY(macos::sibling(targets.app, "new"));
      // The new app is first brought next to the target, because renames and exchanges work only
      // within one volume. A successful rename moves verified_app away from its old place.
      int err = seams::forced("exdev") ? EXDEV : rename_plain(verified_app, staged);
      if (err == EXDEV) {
        TANDEL_TRY_VOID(ditto(verified_app, staged));
        // A copy across volumes consists of new files, so the check made on the original is
        // repeated on it before it goes live.
        if (auto verdict = hooks.verify_copy(staged); !verdict) {
          remove_all_quiet(staged);
          return std::unexpected(verdict.error());
        }
      } else if (err != 0) {
        return std::unexpected(fmt::format("cannot move {} next to {}: {}", verified_app.string(),
                                           targets.app.string(), errno_text(err)));
      }
      crash(targets.app, "staged");
      auto old = exchange_or_replace(staged, targets.app);
      if (!old) {
        // The old app is still the one to use, so the unused new copy goes.
        remove_all_quiet(staged);
        return std::unexpected(old.error());
      }
      crash(targets.app, "exchanged");
      remove_all_quiet(*old);
      // Launch Services has no counterpart here: nothing to register.
    }
    if (scope != Scope::WindowOnly) {
      // After an app swap verified_app may have been renamed away, so the plug-in is taken from
      // the app now in place. When only the plug-in is wanted, verified_app is merely read.
      const fs::path source_app = scope == Scope::PluginOnly ? verified_app : targets.app;
      const fs::path source = source_app / "Contents/Resources/Parvel.lrplugin";
      std::error_code ec;
      // Checked before anything is copied, so a package without the plug-in leaves the installed
      // one untouched.
      if (!fs::is_regular_file(source / "Info.lua", ec))
        return std::unexpected(fmt::format("no plug-in at {}", source.string()));
      auto staged = TANDEL_TRY(macos::sibling(targets.plugin, "new"));
      TANDEL_TRY_VOID(ditto(source, staged));
      crash(targets.plugin, "staged");
      // On a first install there is nothing to exchange with, and a single rename puts the
      // finished copy in place.
      if (!exists_nofollow(targets.plugin)) {
        if (const int e = rename_plain(staged, targets.plugin); e != 0) {
          remove_all_quiet(staged);
          return std::unexpected(
              fmt::format("cannot move the plug-in into {}: {}", targets.plugin.string(), errno_text(e)));
        }
      } else {
        auto old = exchange_or_replace(staged, targets.plugin);
        if (!old) {
          remove_all_quiet(staged);
          return std::unexpected(old.error());
        }
        crash(targets.plugin, "exchanged");
        remove_all_quiet(*old);
      }
    }
    return {};
  };
  auto done = steps();
  // Called after success and failure alike, before the error is returned.
  hooks.forget_verified();
  if (!done) return std::unexpected(done.error());
  return false;
}

}  // namespace parvel_updater::swap
