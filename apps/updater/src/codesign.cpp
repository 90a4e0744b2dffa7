// The bundle's signature record: reading, writing, sealing a bundle and
// checking one against its record and the team's key.
#include "parvel_updater/codesign.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include "link_target.hpp"
#include "signing_build.hpp"
#include "tandel_base/json.hpp"
#include "tandel_base/utf8.hpp"
#include "tandel_update/signature.hpp"
#include "tandel_update/version.hpp"

namespace parvel_updater::macos::codesign {

namespace json = tandel_base::json;
namespace fs = std::filesystem;

namespace {

// scan looks inside this folder but does not list it, so the entries are the same whether or not
// the folder exists yet.
constexpr std::string_view signature_folder = "Contents/_CodeSignature";

// Takes exactly 64 digits of either case and gives 32 bytes; any other length or character gives
// nothing.
std::optional<std::array<std::uint8_t, 32>> key_from_hex(std::string_view hex) {
  if (hex.size() != 64) return std::nullopt;
  std::array<std::uint8_t, 32> out{};
  for (std::size_t i = 0; i < 32; ++i) {
    unsigned v = 0;
    for (int k = 0; k < 2; ++k) {
      const char c = hex[2 * i + k];
      // The first digit moves up four bits to make room for the second: "a7" gives 10, then 160 +
      // 7 = 167.
      v <<= 4;
      if (c >= '0' && c <= '9') v |= unsigned(c - '0');
      else if (c >= 'a' && c <= 'f') v |= unsigned(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') v |= unsigned(c - 'A' + 10);
      else return std::nullopt;
    }
    out[i] = static_cast<std::uint8_t>(v);
  }
  return out;
}

// Capitals are refused because hashes are compared as text and sha256_file writes small letters; a
// hash in capitals could never match.
bool is_hex64(std::string_view s) {
  if (s.size() != 64) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// A "/"-separated relative path that stays inside the bundle and names no
// "." or ".." step.
bool clean_relative(std::string_view p) {
  if (p.empty() || p.front() == '/' || p.back() == '/') return false;
  std::size_t pos = 0;
  while (pos <= p.size()) {
    const auto slash = p.find('/', pos);
    const auto part = p.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos);
    // An empty part comes from a doubled slash, so "a//b" is refused, as is "a/../b". A name such
    // as "..a" is allowed, since only whole parts are compared.
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) break;
    pos = slash + 1;
  }
  // A C call would end the name at a NUL byte and so see another path than the record shows.
  return p.find('\0') == std::string_view::npos;
}

// Whether a link at `at` (bundle-relative) pointing to `target` resolves
// inside the bundle.
bool link_stays_inside(std::string_view at, std::string_view target) {
  // The number of slashes is the number of folders between the bundle's root and the link: 2 for
  // "Contents/MacOS/x". The shared rule needs it to tell how far the target may climb.
  std::size_t depth = 0;
  for (char c : at) depth += c == '/';
  return parvel_updater::link_stays_inside(depth, target);
}

// These words go into the record and must be the ones parse_record accepts; a change on one side
// makes written records unreadable.
std::string_view kind_word(Entry::Kind k) {
  switch (k) {
    case Entry::Kind::File: return "file";
    case Entry::Kind::Dir: return "dir";
    case Entry::Kind::Link: return "link";
  }
  return "file";
}

std::expected<std::string, std::string> sha256_file(const fs::path& path, std::uint64_t& size) {
  // O_NOFOLLOW makes the open fail if the file has been exchanged for a link since scan looked at
  // it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::unexpected(std::string(std::strerror(errno)));
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr);
  std::vector<char> buf(1 << 20);
  // The size is counted from the bytes read, not taken from the file's status, so size and hash
  // describe the same content.
  size = 0;
  for (;;) {
    const auto n = ::read(fd, buf.data(), buf.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // errno is kept before the clean-up, whose own calls may change it.
      const int e = errno;
      EVP_MD_CTX_free(ctx);
      ::close(fd);
      return std::unexpected(std::string(std::strerror(e)));
    }
    if (n == 0) break;
    EVP_DigestUpdate(ctx, buf.data(), static_cast<std::size_t>(n));
    size += static_cast<std::uint64_t>(n);
  }
  ::close(fd);
  unsigned char md[32];
  unsigned len = 0;
  EVP_DigestFinal_ex(ctx, md, &len);
  EVP_MD_CTX_free(ctx);
  std::string hex;
  // Each byte takes two digits, 5 as "05", so the hash is always 64 characters long and comparable
  // as text.
  for (unsigned i = 0; i < len; ++i) hex += fmt::format("{:02x}", md[i]);
  return hex;
}

// Every entry below the bundle as it lies on disk, the signature's own files left out.
std::expected<std::map<std::string, Entry>, std::string> scan(const fs::path& bundle) {
  // Keyed by path and sorted, which gives write_record a fixed order. One entry that cannot be
  // read, or is of an unexpected type, fails the whole scan, as leaving it out would hide it from
  // check.
  std::map<std::string, Entry> out;
  // Folders still to be read, as paths relative to the bundle; the empty one is the bundle itself.
  // A list in place of recursion keeps deep trees off the stack.
  std::vector<std::string> pending{""};
  while (!pending.empty()) {
    const std::string rel = std::move(pending.back());
    pending.pop_back();
    const fs::path dir = rel.empty() ? bundle : bundle / rel;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return std::unexpected(fmt::format("cannot list {}: {}", rel.empty() ? "the bundle" : rel,
                                               std::strerror(errno)));
    // The names are collected and the folder closed before any file in it is opened.
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(d)) {
      const std::string_view n = e->d_name;
      if (n != "." && n != "..") names.emplace_back(n);
    }
    ::closedir(d);
    for (const auto& name : names) {
      const std::string path = rel.empty() ? name : rel + "/" + name;
      // The record is JSON, whose text is UTF-8, so another name could not be stored in it
      // unchanged.
      if (!tandel_base::utf8::valid(path))
        return std::unexpected(fmt::format("a name that is not UTF-8: {}", tandel_base::utf8::sanitize(path)));
      if (path == record_path || path == signature_path) continue;
      const fs::path full = bundle / path;
      struct stat st;
      // lstat looks at the link itself. A link to a folder is therefore recorded as a link and
      // never walked into.
      if (::lstat(full.c_str(), &st) != 0)
        return std::unexpected(fmt::format("cannot read {}: {}", path, std::strerror(errno)));
      Entry e;
      if (S_ISDIR(st.st_mode)) {
        e.kind = Entry::Kind::Dir;
        // Keeps the permissions with the setuid, setgid and sticky bits; the file type is already
        // in `kind`. parse_record allows the same range.
        e.mode = st.st_mode & 07777;
        pending.push_back(path);
        // The folder is already queued at this point, so a stray file in it still ends up in the
        // list and is reported by check.
        if (path == signature_folder) continue;
      } else if (S_ISREG(st.st_mode)) {
        e.kind = Entry::Kind::File;
        e.mode = st.st_mode & 07777;
        auto hash = sha256_file(full, e.size);
        if (!hash) return std::unexpected(fmt::format("cannot read {}: {}", path, hash.error()));
        e.sha256 = std::move(*hash);
      } else if (S_ISLNK(st.st_mode)) {
        // No mode is stored for a link, as the permissions of links differ between systems and
        // would make the same bundle look changed.
        e.kind = Entry::Kind::Link;
        // readlink cuts a long target without an error and adds no NUL. The buffer is larger than
        // the stated size, so a completely filled one means the target may be cut, and it is
        // refused.
        std::vector<char> buf(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 0) + 4097);
        const auto n = ::readlink(full.c_str(), buf.data(), buf.size());
        if (n < 0 || static_cast<std::size_t>(n) >= buf.size())
          return std::unexpected(fmt::format("cannot read the link {}", path));
        e.target.assign(buf.data(), static_cast<std::size_t>(n));
      } else {
        // Sockets, pipes and devices have no content to seal.
        return std::unexpected(fmt::format("not a file, folder or link: {}", path));
      }
      out.emplace(path, std::move(e));
    }
  }
  return out;
}

// What no bundle may hold, listed or not.
std::optional<std::string> forbidden(const std::string& path, const Entry& e) {
  // seal and check both ask this, so a validly signed record that lists such a bit or link still
  // does not make it acceptable.
  if (e.kind != Entry::Kind::Link && (e.mode & (S_ISUID | S_ISGID)))
    return fmt::format("setuid or setgid bit: {}", path);
  if (e.kind == Entry::Kind::Link && !link_stays_inside(path, e.target))
    return fmt::format("link leaves the bundle: {} -> {}", path, e.target);
  return std::nullopt;
}

// Reads a whole file of at most `limit` bytes; exactly the limit is accepted. Links and things
// that are not regular files are refused.
std::expected<std::string, std::string> read_limited(const fs::path& path, std::size_t limit) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::unexpected(std::string(std::strerror(errno)));
  struct stat st;
  // The open descriptor is examined, not the path, so the file judged is the one that is read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::unexpected(std::string("not a regular file"));
  }
  std::string out;
  char buf[65536];
  for (;;) {
    const auto n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    out.append(buf, static_cast<std::size_t>(n));
    // The size is tested while reading, so a huge file is given up at most one buffer beyond the
    // limit and never fills the memory.
    if (out.size() > limit) {
      ::close(fd);
      return std::unexpected(std::string("too large"));
    }
  }
  ::close(fd);
  return out;
}

// Paths in error texts may hold any bytes, and this makes them valid UTF-8 for messages only, not
// for opening files.
std::string lossy(const fs::path& p) { return tandel_base::utf8::sanitize(p.native()); }

}  // namespace

// Turns the record's text into entries without looking at the disk, and stops at the first thing
// that is missing, unknown or of the wrong type. check calls it only after the signature over the
// same text has held.
std::expected<Record, std::string> parse_record(std::string_view text) {
  auto value = json::parse(text);
  if (!value) return std::unexpected(value.error().display());
  auto fail = [](const json::Error& e) { return std::unexpected(e.display()); };
  auto top = json::Object::of(*value, "struct CodeResources");
  if (!top) return fail(top.error());
  if (auto r = top->only({"identifier", "team", "signer", "notarized", "entries"}); !r) return fail(r.error());
  Record rec;
  auto identifier = top->required<std::string>("identifier");
  if (!identifier) return fail(identifier.error());
  auto team = top->required<std::string>("team");
  if (!team) return fail(team.error());
  auto signer = top->required<std::string>("signer");
  if (!signer) return fail(signer.error());
  auto notarized = top->required<bool>("notarized");
  if (!notarized) return fail(notarized.error());
  rec.identity = {std::move(*identifier), std::move(*team), std::move(*signer), *notarized};
  const json::Value* entries = top->find("entries");
  if (!entries) return fail(json::missing_field("entries"));
  if (!entries->is_object()) return fail(json::invalid_type(*entries, "a map"));
  for (auto it = entries->begin(); it != entries->end(); ++it) {
    const std::string& path = it.key();
    // A path such as "/etc/x" or "a/../../x" is refused even in a signed record; scan could never
    // produce it.
    if (!clean_relative(path)) return std::unexpected(fmt::format("entry {}: not a path inside the bundle",
                                                                  tandel_update::quoted(path)));
    auto obj = json::Object::of(it.value(), "struct Entry");
    if (!obj) return fail(obj.error());
    auto kind = obj->required<std::string>("kind");
    if (!kind) return fail(kind.error());
    Entry e;
    // Each kind has its own set of fields. Those a kind lacks are set to zero or empty, so that
    // the entry equals the one scan builds for the same thing on disk.
    if (*kind == "file") {
      if (auto r = obj->only({"kind", "mode", "size", "sha256"}); !r) return fail(r.error());
      auto mode = obj->required<std::uint32_t>("mode");
      if (!mode) return fail(mode.error());
      auto size = obj->required<std::uint64_t>("size");
      if (!size) return fail(size.error());
      auto sha = obj->required<std::string>("sha256");
      if (!sha) return fail(sha.error());
      if (!is_hex64(*sha)) return std::unexpected(fmt::format("entry {}: sha256 is not 64 lowercase hex digits",
                                                              tandel_update::quoted(path)));
      e = {Entry::Kind::File, *mode, *size, std::move(*sha), {}};
    } else if (*kind == "dir") {
      if (auto r = obj->only({"kind", "mode"}); !r) return fail(r.error());
      auto mode = obj->required<std::uint32_t>("mode");
      if (!mode) return fail(mode.error());
      e = {Entry::Kind::Dir, *mode, 0, {}, {}};
    } else if (*kind == "link") {
      if (auto r = obj->only({"kind", "target"}); !r) return fail(r.error());
      auto target = obj->required<std::string>("target");
      if (!target) return fail(target.error());
      e = {Entry::Kind::Link, 0, 0, {}, std::move(*target)};
    } else {
      return std::unexpected(fmt::format("entry {}: unknown kind {}", tandel_update::quoted(path),
                                         tandel_update::quoted(*kind)));
    }
    // Modes stand in the record as decimal numbers: 0755 is 493, and the largest allowed, 07777,
    // is 4095. scan never gives a larger one.
    if (e.mode > 07777) return std::unexpected(fmt::format("entry {}: mode out of range", tandel_update::quoted(path)));
    rec.entries.emplace(path, std::move(e));
  }
  return rec;
}

// The signature covers the exact bytes of this text, so the same record has to give the same bytes
// each time. The fixed member order and the sorted map of entries see to that.
std::string write_record(const Record& record) {
  // Members in byte order, so a record reads back as it was written.
  std::string out;
  json::Writer writer(out);
  writer.begin_object();
  writer.key("entries").begin_object();
  for (const auto& [path, e] : record.entries) {
    writer.key(path).begin_object();
    writer.member("kind", kind_word(e.kind));
    switch (e.kind) {
      case Entry::Kind::File:
        // The order differs from the one parse_record reads in, which is no matter there because
        // it looks members up by name.
        writer.member("mode", e.mode).member("sha256", e.sha256).member("size", e.size);
        break;
      case Entry::Kind::Dir: writer.member("mode", e.mode); break;
      case Entry::Kind::Link: writer.member("target", e.target); break;
    }
    writer.end_object();
  }
  writer.end_object();
  writer.member("identifier", record.identity.identifier);
  writer.member("notarized", record.identity.notarized);
  writer.member("signer", record.identity.signer);
  writer.member("team", record.identity.team);
  writer.end_object();
  return out;
}

// Lists the bundle and joins the list with `identity`. Nothing is written to disk: the record goes
// back to the caller.
std::expected<Record, std::string> seal(const fs::path& bundle, Identity identity) {
  struct stat st;
  // lstat refuses a link in place of the bundle, even one that leads to a folder.
  if (::lstat(bundle.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    return std::unexpected(fmt::format("{}: not a folder", lossy(bundle)));
  auto entries = scan(bundle);
  if (!entries) return std::unexpected(entries.error());
  // Stops at the first forbidden entry, so a bundle that check would refuse on this ground gets no
  // record.
  for (const auto& [path, e] : *entries)
    if (auto why = forbidden(path, e)) return std::unexpected(*why);
  return Record{std::move(identity), std::move(*entries)};
}

// The team's id and key are fixed when the program is built. A test build can replace each of them
// on its own through the environment; in other builds that code is not compiled in.
Team signing_team() {
  Team t{std::string(build::signing_team), key_from_hex(build::signing_key_hex).value_or(std::array<std::uint8_t, 32>{})};
#if TANDEL_UPDATER_TEST_SOURCE
  // The test build's seam: tests sign with a team of their own.
  if (const char* v = std::getenv("ZIV_TANDEL_UPDATER_TEST_SIGNING_TEAM")) t.id = v;
  if (const char* v = std::getenv("ZIV_TANDEL_UPDATER_TEST_SIGNING_KEY"))
    t.key = key_from_hex(v).value_or(std::array<std::uint8_t, 32>{});
#endif
  return t;
}

// Only the identifier and the team vary. parse_requirement looks for the beginning of this text
// and for the words before the two values, so both must be changed together.
std::string designated_requirement(std::string_view identifier, std::string_view team) {
  return fmt::format(
      "anchor apple generic and identifier \"{}\" and certificate 1[field.1.2.840.113635.100.6.2.6] exists and "
      "certificate leaf[field.1.2.840.113635.100.6.1.13] exists and certificate leaf[subject.OU] = \"{}\"",
      identifier, team);
}

// Picks the identifier and the team out of a text shaped like the one designated_requirement
// writes. A text that begins otherwise gives nothing.
std::optional<Requirement> parse_requirement(std::string_view text) {
  if (!text.starts_with("anchor apple generic and ")) return std::nullopt;
  // The marker ends with the opening quote, so the value runs from there to the next quote:
  // identifier "a.b" gives a.b.
  auto quoted_after = [&](std::string_view marker) -> std::optional<std::string> {
    const auto at = text.find(marker);
    if (at == std::string_view::npos) return std::nullopt;
    const auto start = at + marker.size();
    const auto end = text.find('"', start);
    if (end == std::string_view::npos) return std::nullopt;
    return std::string(text.substr(start, end - start));
  };
  auto identifier = quoted_after("identifier \"");
  auto team = quoted_after("certificate leaf[subject.OU] = \"");
  // An empty value counts as missing, so a requirement that names nobody is never handed on.
  if (!identifier || !team || identifier->empty() || team->empty()) return std::nullopt;
  return Requirement{std::move(*identifier), std::move(*team)};
}

// Goes from the signature over the record's bytes to its content, its team, the files on disk and
// last the requirement. Each step relies on the one before. A null `requirement` leaves out the
// last step alone.
std::expected<Record, std::string> check(const fs::path& bundle, const Requirement* requirement) {
  struct stat st;
  if (::lstat(bundle.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    return std::unexpected(fmt::format("{}: No such file or directory", lossy(bundle)));
  // A signature is 64 raw bytes, so a file of 65 is already too large; a shorter one is caught
  // below.
  auto sig = read_limited(bundle / signature_path, 64);
  auto text = read_limited(bundle / record_path, max_record_bytes);
  if (!sig || !text) return std::unexpected(fmt::format("{}: code object is not signed at all", lossy(bundle)));
  const Team team = signing_team();
  // The length is tested first because the span has a fixed size of 64 and would otherwise reach
  // beyond a shorter text. The bytes are verified as read, before anything in them is interpreted.
  if (sig->size() != 64 ||
      !tandel_update::signature::verify_strict(
          *text, std::span<const std::uint8_t, 64>(reinterpret_cast<const std::uint8_t*>(sig->data()), 64), team.key))
    return std::unexpected(fmt::format("{}: invalid signature (code or signature have been modified)", lossy(bundle)));
  auto record = parse_record(*text);
  if (!record) return std::unexpected(fmt::format("{}: invalid signature record: {}", lossy(bundle), record.error()));
  // The signature shows which key signed; the record also has to name the team that key belongs
  // to.
  if (record->identity.team != team.id)
    return std::unexpected(fmt::format("{}: signed for team {} with the key of team {}", lossy(bundle),
                                       tandel_update::quoted(record->identity.team), team.id));

  auto actual = scan(bundle);
  if (!actual) return std::unexpected(fmt::format("{}: {}", lossy(bundle), actual.error()));
  // All faults are gathered instead of stopping at the first, so one message shows everything that
  // differs.
  std::vector<std::string> faults;
  for (const auto& [path, e] : *actual) {
    if (auto why = forbidden(path, e)) faults.push_back(*why);
    // This pass goes over what is on disk and finds added and changed entries; the next goes over
    // the record and finds missing ones. A file replaced by a folder of the same name counts as
    // modified, since the kind differs.
    const auto it = record->entries.find(path);
    if (it == record->entries.end()) faults.push_back(fmt::format("file added: {}", path));
    else if (it->second != e) faults.push_back(fmt::format("file modified: {}", path));
  }
  for (const auto& [path, e] : record->entries)
    if (!actual->contains(path)) faults.push_back(fmt::format("file missing: {}", path));
  if (!faults.empty()) {
    std::string out = fmt::format("{}: a sealed resource is missing or invalid", lossy(bundle));
    for (const auto& f : faults) out += "\n" + f;
    return std::unexpected(out);
  }
  // Reached only by an intact bundle. It may still be properly signed but be another app than the
  // one asked for, which this comparison catches.
  if (requirement && (record->identity.identifier != requirement->identifier ||
                      record->identity.team != requirement->team))
    return std::unexpected(fmt::format("{}: does not satisfy its designated Requirement (identifier {}, team {})",
                                       lossy(bundle), tandel_update::quoted(record->identity.identifier),
                                       tandel_update::quoted(record->identity.team)));
  // Moves the record out of its wrapper, which spares copying the whole map of entries.
  return std::move(*record);
}

}  // namespace parvel_updater::macos::codesign
