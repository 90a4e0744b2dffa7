// The manifest reader: size first, then the schema alone, then the whole
// document through the strict JSON core, then the rules every release obeys.
#include "tandel_update/manifest.hpp"

#include "tandel_base/json.hpp"
#include "tandel_base/try.hpp"
#include "tandel_update/source.hpp"

namespace tandel_update::manifest {

namespace json = tandel_base::json;

namespace {

using JsonResult = std::expected<void, json::Error>;

// Turns manifest bytes into a Manifest or a message saying what is wrong. Manifest::parse runs the
// gates from cheap to detailed, and the first one that fails ends the reading. The *_from_json
// helpers check that fields are present and have the right JSON type, while the validate methods
// check what the values say. Manifest::offer then gives one platform's release in a shape common
// to both; it holds pointers into the manifest, which must therefore outlive it.
std::expected<Channel, json::Error> channel_from_json(const json::Value& v) {
  if (!v.is_string()) return std::unexpected(json::invalid_type(v, "a string"));
  const auto& s = v.get_ref<const std::string&>();
  auto c = Channel::from_str(s);
  if (!c) return std::unexpected(json::Error{"unknown variant `" + s + "`, expected `stable` or `canary`"});
  return *c;
}

// Absence is reported here, so version::from_json only sees a value that is present, which may
// still be null.
std::expected<Version, json::Error> required_version(const json::Object& o, std::string_view key) {
  const json::Value* v = o.find(key);
  if (v == nullptr) return std::unexpected(json::missing_field(key));
  return version::from_json(*v);
}

std::expected<Artifact, json::Error> artifact_from_json(const json::Value& v) {
  const auto o = TANDEL_TRY(json::Object::of(v, "struct Artifact"));
  Artifact a;
  a.url = TANDEL_TRY(o.required<std::string>("url"));
  a.sha256 = TANDEL_TRY(o.required<std::string>("sha256"));
  a.size = TANDEL_TRY(o.required<std::uint64_t>("size"));
  return a;
}

// An absent flag is false, but a present one that does not convert to a boolean fails the reading
// rather than passing as false.
std::expected<bool, json::Error> flag(const json::Object& o, std::string_view key) {
  const json::Value* v = o.find(key);
  if (v == nullptr) return false;
  return json::as<bool>(*v);
}

std::expected<MacRelease, json::Error> mac_from_json(const json::Value& v) {
  const auto o = TANDEL_TRY(json::Object::of(v, "struct MacRelease"));
  MacRelease m;
  m.version = TANDEL_TRY(required_version(o, "version"));
  m.build = TANDEL_TRY(o.required<std::uint64_t>("build"));
  m.min_macos = TANDEL_TRY(o.required<std::string>("min_macos"));
  // Only an absent arch gets the default list. An empty array stays empty here and is refused
  // later by Manifest::validate.
  if (const json::Value* a = o.find("arch")) {
    if (!a->is_array()) return std::unexpected(json::invalid_type(*a, "a sequence"));
    for (const auto& item : *a) m.arch.push_back(TANDEL_TRY(json::as<std::string>(item)));
  } else {
    m.arch = default_mac_arch();
  }
  m.rollback = TANDEL_TRY(flag(o, "rollback"));
  const json::Value* app = o.find("app");
  if (app == nullptr) return std::unexpected(json::missing_field("app"));
  m.app = TANDEL_TRY(artifact_from_json(*app));
  return m;
}

std::expected<WindowsRelease, json::Error> windows_from_json(const json::Value& v) {
  const auto o = TANDEL_TRY(json::Object::of(v, "struct WindowsRelease"));
  WindowsRelease w;
  w.version = TANDEL_TRY(required_version(o, "version"));
  w.build = TANDEL_TRY(o.required<std::uint64_t>("build"));
  w.min_windows = TANDEL_TRY(o.required<std::string>("min_windows"));
  w.is_signed = TANDEL_TRY(o.required<bool>("signed"));
  w.rollback = TANDEL_TRY(flag(o, "rollback"));
  const json::Value* setup = o.find("setup");
  if (setup == nullptr) return std::unexpected(json::missing_field("setup"));
  w.setup = TANDEL_TRY(artifact_from_json(*setup));
  return w;
}

std::expected<Manifest, json::Error> manifest_from_json(const json::Value& v) {
  const auto o = TANDEL_TRY(json::Object::of(v, "struct Manifest"));
  Manifest m;
  m.schema = TANDEL_TRY(o.required<std::uint32_t>("schema"));
  const json::Value* c = o.find("channel");
  if (c == nullptr) return std::unexpected(json::missing_field("channel"));
  m.channel = TANDEL_TRY(channel_from_json(*c));
  m.serial = TANDEL_TRY(o.required<std::uint64_t>("serial"));
  m.published_at = TANDEL_TRY(o.required<std::string>("published_at"));
  // An absent platform and an explicit null both leave the optional empty. Anything else must read
  // in full, or the whole manifest is refused, the other platform's part included.
  if (const json::Value* mac = o.find("mac"); mac != nullptr && !mac->is_null())
    m.mac = TANDEL_TRY(mac_from_json(*mac));
  if (const json::Value* win = o.find("windows"); win != nullptr && !win->is_null())
    m.windows = TANDEL_TRY(windows_from_json(*win));
  return m;
}

// The set has no slash, percent sign, question mark or hash sign, so a name that passes cannot add
// a folder, an escape, a query or a fragment to the URL.
bool file_name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_';
}

// An empty string counts as blank too, since there is nothing in it to find.
bool blank(std::string_view s) { return s.find_first_not_of(" \t\n\r\f\v") == std::string_view::npos; }

}  // namespace

std::vector<std::string> default_mac_arch() { return {"arm64"}; }

std::expected<void, std::string> Artifact::validate(PlatformKind platform, const Version& version,
                                                    std::string_view suffix) const {
  const std::string_view p = platform == PlatformKind::Mac ? "mac" : "windows";
  const std::string who = fmt::format("{}'s artifact", p);
  // The platform and version are part of the prefix, so an artifact cannot point at another
  // release's file. The closing slash matters: without it a version written 1.2.3 would also match
  // a folder named 1.2.30.
  const std::string prefix = fmt::format("{}/{}/{}/", source::download_base(), p, version.to_string());
  if (!url.starts_with(prefix)) return std::unexpected(fmt::format("{} url is not under {}: {}", who, prefix, url));
  const std::string_view name = std::string_view(url).substr(prefix.size());
  // The name must be longer than the suffix: "a-mac.zip" passes for "-mac.zip", the bare suffix
  // does not. Refusing a leading dot rules out hidden names as well.
  bool ok = !name.empty() && name.front() != '.' && name.size() > suffix.size() && name.ends_with(suffix);
  for (char c : name) ok = ok && file_name_char(c);
  if (!ok) return std::unexpected(fmt::format("{} url does not name a {} file in {}: {}", who, suffix, prefix, url));
  // Uppercase digits are refused, so a digest has just one accepted spelling and can be compared
  // as text.
  bool hex = sha256.size() == 64;
  for (char c : sha256) hex = hex && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
  if (!hex) return std::unexpected(fmt::format("{} sha256 is not 64 lowercase hex digits: {}", who, tandel_update::quoted(sha256)));
  // The upper bound is inclusive: a size of exactly max_artifact_size passes.
  if (size == 0 || size > max_artifact_size)
    return std::unexpected(fmt::format("{} size {} is not between 1 and {}", who, size, max_artifact_size));
  return {};
}

// Reports the first broken rule only. Neither platform is required: a manifest with no mac and no
// windows part passes, and offer then returns nothing for both.
std::expected<void, std::string> Manifest::validate() const {
  if (schema != 1) return std::unexpected(fmt::format("schema {}, not {}", schema, 1));
  if (serial == 0) return std::unexpected(std::string("serial 0"));
  if (blank(published_at)) return std::unexpected(std::string("no published_at"));
  if (mac) {
    // offer reads this string again and has no way to report a failure, so a bad one has to be
    // stopped here.
    if (!OsVersion::from_str(mac->min_macos))
      return std::unexpected("mac's min_macos is not an OS version: " + tandel_update::quoted(mac->min_macos));
    if (mac->arch.empty()) return std::unexpected(std::string("mac's arch is empty: no Mac could install it"));
    TANDEL_TRY_VOID(mac->app.validate(PlatformKind::Mac, mac->version, "-mac.zip"));
  }
  if (windows) {
    if (!OsVersion::from_str(windows->min_windows))
      return std::unexpected("windows's min_windows is not an OS version: " + tandel_update::quoted(windows->min_windows));
    TANDEL_TRY_VOID(windows->setup.validate(PlatformKind::Windows, windows->version, ".exe"));
  }
  return {};
}

std::expected<Manifest, std::string> Manifest::parse(std::string_view bytes) {
  // Checked before the JSON parser runs, so an oversized input costs no parsing.
  if (bytes.size() > max_manifest_bytes)
    return std::unexpected(fmt::format("{} bytes, above {}", bytes.size(), max_manifest_bytes));
  const auto value = json::parse(bytes);
  if (!value) return std::unexpected("not a JSON object: " + value.error().display());
  std::optional<std::uint32_t> schema;
  {
    auto o = json::Object::of(*value, "struct Schema");
    if (!o) return std::unexpected("not a JSON object: " + o.error().display());
    // Read as optional so that a missing schema does not fail here but reaches the comparison
    // below and is shown as "None".
    auto s = o->optional<std::uint32_t>("schema");
    if (!s) return std::unexpected("not a JSON object: " + s.error().display());
    schema = *s;
  }
  // An empty optional is unequal to 1, so a missing schema is refused as well. The test comes
  // before the other fields are read, so a document of another schema is reported as that and not
  // as some missing or mistyped field.
  if (schema != 1u) {
    const std::string shown = schema ? fmt::format("Some({})", *schema) : std::string("None");
    return std::unexpected(fmt::format("schema {}, this updater reads {}", shown, 1));
  }
  auto m = manifest_from_json(*value);
  if (!m) return std::unexpected(m.error().display());
  // A Manifest returned by parse has therefore passed both the type checks and the value rules.
  TANDEL_TRY_VOID(m->validate());
  return std::move(*m);
}

std::optional<Offer> Manifest::offer(PlatformKind kind) const {
  if (kind == PlatformKind::Mac) {
    if (!mac) return std::nullopt;
    // After parse the fallback version is not used, because validate has already read the same
    // text. The literal true stands where Windows passes is_signed, as MacRelease is read without
    // such a field.
    return Offer{PlatformKind::Mac, mac->version,      mac->build, OsVersion::from_str(mac->min_macos).value_or(OsVersion{{0, 0, 0, 0}, 1}),
                 &mac->arch,        &mac->app,         true,       mac->rollback};
  }
  if (!windows) return std::nullopt;
  // The null pointer means that a Windows release carries no architecture list, so a reader of the
  // offer must test it before use.
  return Offer{PlatformKind::Windows, windows->version, windows->build,
               OsVersion::from_str(windows->min_windows).value_or(OsVersion{{0, 0, 0, 0}, 1}),
               nullptr, &windows->setup, windows->is_signed, windows->rollback};
}

}  // namespace tandel_update::manifest
