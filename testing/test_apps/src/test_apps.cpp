// Building, signing and zipping test apps.
#include "tandel_testing/test_apps.hpp"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <plist/plist.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include "parvel_updater/codesign.hpp"
#include "tandel_reports/files.hpp"

namespace tandel_testing::test_apps {

namespace fs = std::filesystem;
namespace codesign = parvel_updater::macos::codesign;

namespace {

constexpr const char* team_var = "ZIV_TANDEL_UPDATER_TEST_SIGNING_TEAM";
constexpr const char* key_var = "ZIV_TANDEL_UPDATER_TEST_SIGNING_KEY";

// Creates missing parent folders and throws on a failed write. The mode is set afterwards, so it
// does not depend on the umask.
void put(const fs::path& path, std::string_view bytes, mode_t mode = 0644) {
  fs::create_directories(path.parent_path());
  if (!tandel_reports::files::write_atomic(path, bytes)) throw std::runtime_error("cannot write " + path.string());
  fs::permissions(path, static_cast<fs::perms>(mode));
}

// Holds the same five keys as binary_plist(); change both together. The identifier and version go
// in unescaped, so they must be free of XML markup characters.
std::string xml_plist(const AppRecipe& recipe) {
  return fmt::format(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n<dict>\n"
      "\t<key>CFBundleExecutable</key>\n\t<string>parvel-window</string>\n"
      "\t<key>CFBundleIdentifier</key>\n\t<string>{}</string>\n"
      "\t<key>CFBundleName</key>\n\t<string>Parvel</string>\n"
      "\t<key>CFBundleShortVersionString</key>\n\t<string>{}</string>\n"
      "\t<key>LSMinimumSystemVersion</key>\n\t<string>12.0</string>\n"
      "</dict>\n</plist>\n",
      recipe.identifier, recipe.version);
}

std::string binary_plist(const AppRecipe& recipe) {
  plist_t dict = plist_new_dict();
  // The dictionary takes ownership of each value, so freeing it at the end frees them all.
  plist_dict_set_item(dict, "CFBundleExecutable", plist_new_string("parvel-window"));
  plist_dict_set_item(dict, "CFBundleIdentifier", plist_new_string(recipe.identifier.c_str()));
  plist_dict_set_item(dict, "CFBundleName", plist_new_string("Parvel"));
  plist_dict_set_item(dict, "CFBundleShortVersionString", plist_new_string(recipe.version.c_str()));
  plist_dict_set_item(dict, "LSMinimumSystemVersion", plist_new_string("12.0"));
  char* bin = nullptr;
  std::uint32_t len = 0;
  plist_to_bin(dict, &bin, &len);
  plist_free(dict);
  // The length is passed explicitly because binary data may hold zero bytes. The copy is made
  // before libplist's buffer is freed.
  std::string out(bin, len);
  plist_to_bin_free(bin);
  return out;
}

// Doubled braces are fmt's escape for single ones; only the version is filled in.
std::string info_lua(std::string_view version) {
  return fmt::format(
      "return {{\n"
      "\tLrSdkVersion = 12.0,\n"
      "\tLrToolkitIdentifier = 'com.olvank.lrctandel',\n"
      "\tLrPluginName = \"Parvel\",\n"
      "\tVERSION = {{ display = \"{}\" }},\n"
      "}}\n",
      version);
}

// Sets the mode to 0755 whatever the source has, so the copy in the bundle can be run.
void copy_program(const fs::path& from, const fs::path& to) {
  fs::create_directories(to.parent_path());
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
  fs::permissions(to, static_cast<fs::perms>(0755));
}

}  // namespace

Team make_team(std::string id) { return Team{std::move(id), update_host::make_key_pair()}; }

std::vector<std::pair<std::string, std::string>> team_env(const Team& team) {
  return {{team_var, team.id}, {key_var, team.key_hex()}};
}

// Changes the environment of the whole process, so create it before starting threads that read
// variables.
TrustTeam::TrustTeam(const Team& team) {
  for (const auto& [name, value] : team_env(team)) {
    const char* old = std::getenv(name.c_str());
    // The old value is copied before setenv can invalidate the pointer. An unset variable is kept
    // apart from an empty one so that the destructor can unset it again.
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    ::setenv(name.c_str(), value.c_str(), 1);
  }
}

// Puts back what the constructor found. Nested objects must end in reverse order, or an outer
// team's values would be left behind.
TrustTeam::~TrustTeam() {
  for (const auto& [name, old] : saved_) {
    if (old) ::setenv(name.c_str(), old->c_str(), 1);
    else ::unsetenv(name.c_str());
  }
}

fs::path fake_window_program() { return TANDEL_FAKE_WINDOW_PROGRAM; }

fs::path build_app(const fs::path& folder, const AppRecipe& recipe) {
  const fs::path app = folder / "Parvel.app";
  // Files already in the folder are overwritten but strays are not removed, so a clean bundle
  // needs an empty folder; make_artifact() clears it first.
  fs::create_directories(app / "Contents/_CodeSignature");
  put(app / "Contents/Info.plist", recipe.binary_plist ? binary_plist(recipe) : xml_plist(recipe));
  put(app / "Contents/Resources/version.txt", recipe.version + "\n");
  put(app / "Contents/Resources/Parvel.lrplugin/Info.lua",
      info_lua(recipe.plugin_version.empty() ? recipe.version : recipe.plugin_version));
  put(app / "Contents/Resources/Parvel.lrplugin/main.lua", "-- the plug-in's code\nreturn {}\n");
  copy_program(recipe.window.empty() ? fake_window_program() : recipe.window, app / "Contents/MacOS/parvel-window");
  if (recipe.helper.empty()) put(app / "Contents/Helpers/parvel-updater", "#!/bin/sh\nexit 0\n", 0755);
  else copy_program(recipe.helper, app / "Contents/Helpers/parvel-updater");
  return app;
}

void sign_app(const fs::path& app, const Team& team, const AppRecipe& recipe) { sign_app(app, team, recipe, team.id); }

// Call this once the contents are final, since the seal is taken from the files as they lie. A
// team_id other than the team's own gives a record that names one team and is signed with
// another's key.
void sign_app(const fs::path& app, const Team& team, const AppRecipe& recipe, const std::string& team_id) {
  fs::create_directories(app / "Contents/_CodeSignature");
  auto record = codesign::seal(app, {recipe.identifier, team_id, recipe.signer, recipe.notarized});
  if (!record) throw std::runtime_error("cannot seal " + app.string() + ": " + record.error());
  // The same string is written and signed; serializing twice would risk a signature over different
  // bytes.
  const std::string text = codesign::write_record(*record);
  put(app / codesign::record_path, text);
  put(app / codesign::signature_path, update_host::sign_raw(team.key, text));
}

void zip_app(const fs::path& app, const fs::path& zip, bool stored) {
  int err = 0;
  // ZIP_EXCL refuses an existing file, so an old archive is removed first; a missing one is no
  // error.
  fs::remove(zip);
  zip_t* z = zip_open(zip.c_str(), ZIP_CREATE | ZIP_EXCL, &err);
  if (!z) throw std::runtime_error("cannot create " + zip.string());
  auto fail = [&](const std::string& what) {
    // The message is built before the discard, because zip_strerror reads from the handle that
    // zip_discard frees.
    const std::string text = what + ": " + zip_strerror(z);
    zip_discard(z);
    throw std::runtime_error(text);
  };
  // A stack of paths still to add, each with its name in the archive. Children are pushed only
  // when their folder is taken off, so a folder's entry comes before its contents.
  std::vector<std::pair<fs::path, std::string>> pending{{app, "Parvel.app"}};
  while (!pending.empty()) {
    auto [path, name] = std::move(pending.back());
    pending.pop_back();
    struct stat st;
    // lstat does not follow links, so a link is stored as a link and not as a copy of its target.
    if (::lstat(path.c_str(), &st) != 0) fail("lstat " + path.string());
    // The Unix mode sits in the upper 16 bits, file type included: a regular file with 0755 gives
    // 0x81ED0000. The type bits are what mark an entry as a link when unpacked.
    const auto attrs = static_cast<zip_uint32_t>(st.st_mode) << 16;
    if (S_ISDIR(st.st_mode)) {
      const zip_int64_t i = zip_dir_add(z, name.c_str(), ZIP_FL_ENC_UTF_8);
      if (i < 0) fail("add " + name);
      zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX, attrs);
      for (const auto& e : fs::directory_iterator(path)) pending.emplace_back(e.path(), name + "/" + e.path().filename().string());
      continue;
    }
    zip_source_t* src = nullptr;
    std::string* target = nullptr;
    if (S_ISLNK(st.st_mode)) {
      // The content of a link's entry is its target path. The last argument of 0 below means
      // libzip does not free the buffer.
      target = new std::string(fs::read_symlink(path).string());
      src = zip_source_buffer(z, target->data(), target->size(), 0);
    } else {
      // From offset 0 to the end of the file. libzip reads it only in zip_close, so the bundle
      // must stay unchanged until then.
      src = zip_source_file(z, path.c_str(), 0, -1);
    }
    if (!src) fail("source " + name);
    const zip_int64_t i = zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8);
    if (i < 0) {
      // The archive takes over the source only when the add succeeds, so after a failure it is
      // freed here.
      zip_source_free(src);
      fail("add " + name);
    }
    zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX, attrs);
    if (stored) zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
    if (target) {
      // The buffer must outlive zip_close; links are few, so it is kept for the process.
      static std::vector<std::unique_ptr<std::string>> keep;
      keep.emplace_back(target);
    }
  }
  // The archive is written here, so read errors on the files can also show up now. After a failure
  // the handle is still valid and fail() can discard it.
  if (zip_close(z) != 0) fail("close " + zip.string());
}

std::string sha256_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string bytes = ss.str();
  unsigned char md[32];
  unsigned len = 0;
  EVP_Digest(bytes.data(), bytes.size(), md, &len, EVP_sha256(), nullptr);
  std::string hex;
  // Two digits per byte keep leading zeros: a byte of 10 becomes "0a", and the 32 bytes give 64
  // characters.
  for (unsigned i = 0; i < len; ++i) hex += fmt::format("{:02x}", md[i]);
  return hex;
}

Artifact make_artifact(const fs::path& folder, const AppRecipe& recipe, const Team& team) {
  const fs::path build = folder / fmt::format("app-{}", recipe.version);
  // Removes what an earlier call with the same version left, so stray files do not end up in the
  // seal.
  fs::remove_all(build);
  const fs::path app = build_app(build, recipe);
  sign_app(app, team, recipe);
  Artifact a;
  // Named by version alone, so a second recipe with the same version in this folder replaces the
  // first zip.
  a.zip = folder / fmt::format("Parvel-{}.zip", recipe.version);
  zip_app(app, a.zip, recipe.stored);
  // Hash and size are taken after zip_app() has closed the archive, when its bytes are final.
  a.sha256 = sha256_file(a.zip);
  a.size = fs::file_size(a.zip);
  a.version = recipe.version;
  return a;
}

Published publish(update_host::Host& host, const update_host::KeyPair& release_key, const Artifact& artifact,
                  const std::string& channel, std::uint64_t serial, const std::string& min_macos) {
  Published p;
  // Version 1.2.3 gives "/mac/1.2.3/Parvel-1.2.3-mac.zip".
  p.package_path = fmt::format("/mac/{0}/Parvel-{0}-mac.zip", artifact.version);
  std::ifstream in(artifact.zip, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  // The bytes are read now, but the hash and size come from the artifact, so the zip must not
  // change between make_artifact() and this call.
  host.put(p.package_path, bytes.str());
  // ordered_json keeps the keys in the order written here.
  const nlohmann::ordered_json manifest = {
      {"schema", 1},
      {"channel", channel},
      {"serial", serial},
      {"published_at", "2025-03-01T10:00:00Z"},
      {"mac",
       {{"version", artifact.version},
        {"build", 1},
        {"min_macos", min_macos},
        {"arch", {"arm64", "x86_64"}},
        {"app", {{"url", host.base() + p.package_path}, {"sha256", artifact.sha256}, {"size", artifact.size}}}}},
  };
  p.manifest = manifest.dump(2);
  // The signature covers the indented text exactly as it is served; dumping the manifest again
  // with other spacing would no longer match it.
  p.signature = update_host::sign(release_key, p.manifest);
  // Publishing to the same channel again uses the same two paths, while packages of different
  // versions have paths of their own.
  host.put("/update/" + channel + ".json", p.manifest);
  host.put("/update/" + channel + ".json.sig", p.signature);
  return p;
}

}  // namespace tandel_testing::test_apps
