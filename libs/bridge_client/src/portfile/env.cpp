// The bridge environment and the folders it picks.
#include <cstdlib>

#include <fmt/format.h>
#include <sys/stat.h>
#include <dirent.h>

#include "bridge_client/portfile.hpp"
#include "bridge_client/process_probe.hpp"
#include "tandel_base/json.hpp"
#include "tandel_base/utf8.hpp"

namespace bridge_client::portfile {

namespace {

// The name is copied because getenv needs a terminated string, and the value because later changes
// to the environment may overwrite it. A variable set to nothing gives an empty string, not none,
// and callers treat the two differently.
std::optional<std::string> variable(std::string_view name) {
  const char* v = std::getenv(std::string(name).c_str());
  if (v == nullptr) return std::nullopt;
  return std::string(v);
}

std::string_view trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// A text as a quoted literal, so blanks and odd characters show in the error.
std::string quoted(std::string_view s) {
  std::string out;
  tandel_base::json::write_string(out, s);
  return out;
}

}  // namespace

// Unset and blank both give the fallback. The match is exact once blanks are trimmed: " dev "
// gives Dev, while "Dev" is an error.
std::expected<Env, std::string> Env::resolve(Env fallback, std::optional<std::string_view> value) {
  if (!value) return fallback;
  const std::string_view v = trim(*value);
  if (v.empty()) return fallback;
  if (v == "dev") return Env(Dev);
  if (v == "prod") return Env(Prod);
  return std::unexpected(fmt::format("{} must be prod or dev, not {}", ENV_VAR, quoted(v)));
}

std::expected<Env, std::string> Env::from_env() {
  auto v = variable(ENV_VAR);
  if (!v) return resolve(Prod, std::nullopt);
  // The variable may hold arbitrary bytes, and resolve quotes a bad value in its error, so it is
  // sanitized first. The string must stay alive through the call, which takes a view of it.
  const std::string text = tandel_base::utf8::sanitize(*v);
  return resolve(Prod, text);
}

// Decided on the first call and kept for the life of the process, so later changes to the variable
// have no effect. A bad value becomes Prod here without a word; from_env is the one that reports
// it.
Env Env::current() {
  static const Env env = from_env().value_or(Env(Prod));
  return env;
}

std::string Env::describe(Env build) const {
  if (value_ == build.value_) return fmt::format("{} (this build's)", display());
  return fmt::format("{} ({}; this build is {})", display(), ENV_VAR, build.display());
}

std::string PortFileError::display() const {
  switch (kind) {
    case Kind::NoHome: return fmt::format("no home folder ({}); set {} to the port file", "HOME is not set", PORT_FILE_VAR);
    case Kind::Missing:
      return fmt::format("no port file at {}: is Lightroom Classic running with the {} plug-in enabled?", path.string(),
                         Env::current().plugin_name());
    case Kind::Unreadable:
      // The cause is optional, so without one the message ends after the colon.
      return fmt::format("cannot read the port file {}: {}", path.string(), io ? io->display() : std::string());
    case Kind::Invalid: return fmt::format("the port file {} is invalid: {}", path.string(), reason);
  }
  return {};
}

std::expected<std::filesystem::path, PortFileError> application_support() {
  auto home = variable("HOME");
  // An empty HOME counts as unset, since it would otherwise give a path relative to the working
  // folder.
  if (!home || home->empty()) return std::unexpected(PortFileError::no_home());
  return std::filesystem::path(*home) / "Library" / "Application Support";
}

std::expected<std::filesystem::path, PortFileError> support_dir(Env env) {
  auto base = application_support();
  if (!base) return std::unexpected(base.error());
  return *base / env.folder_name();
}

std::expected<std::filesystem::path, PortFileError> default_path() {
  // The override wins over both folders and is taken as it stands, with no check that the file
  // exists.
  if (auto v = variable(PORT_FILE_VAR)) return std::filesystem::path(*v);
  if (auto legacy = LEGACY_IN_USE.get()) {
    struct stat st {};
    // The former folder may be moved away while this program runs, so it is looked for on each
    // call. Once it is gone, the path falls through to the current folder.
    if (::stat(legacy->c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return *legacy / PORT_FILE_NAME;
  }
  auto dir = support_dir(Env::current());
  if (!dir) return std::unexpected(dir.error());
  return *dir / PORT_FILE_NAME;
}

// In doubt the answer is true, because adopt_legacy_support_dir takes false to mean that the
// former folder may be moved here. Anything that is not a folder counts as contents, and lstat
// makes that hold for a symbolic link too, even a dangling one.
bool has_contents(const std::filesystem::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode)) return true;
  DIR* dir = ::opendir(path.c_str());
  // A folder that cannot be listed may still hold something, so it is not reported as empty.
  if (dir == nullptr) return true;
  bool found = false;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    // These two entries are listed even in an empty folder.
    if (name == "." || name == "..") continue;
    found = true;
    break;
  }
  ::closedir(dir);
  return found;
}

bool lightroom_running(const ProcessProbe& probe) { return probe.running(LIGHTROOM_PROCESS); }
bool lightroom_running() { return lightroom_running(system_probe()); }

}  // namespace bridge_client::portfile
