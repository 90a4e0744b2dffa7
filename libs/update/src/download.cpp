// Saving a package: streamed under a partial name, hashed while written, never
// more than the manifest's size, renamed into place only when it matches.
#include "tandel_update/download.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/evp.h>

#include <cerrno>
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "tandel_base/utf8.hpp"
#include "tandel_update/fsutil.hpp"

namespace tandel_update::download {

namespace {

// Checks package bytes against an Artifact, either as they arrive or in a file already on disk.
// save_verified takes the final name from the address, passes each piece through Sha256 and into a
// partial in the same folder, and compares size and digest before the rename. verify_file makes
// the same comparison on an existing file through sha256_file. sweep_partials clears partials that
// an interrupted save left behind, and finds them by the leading dot and the .partial ending.
struct DigestFree {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

class Sha256 {
 public:
  Sha256() : ctx_(EVP_MD_CTX_new()) { EVP_DigestInit_ex(ctx_.get(), EVP_sha256(), nullptr); }
  void update(const void* data, std::size_t n) { EVP_DigestUpdate(ctx_.get(), data, n); }
  // Finishes the context, so call it once, after the last update. SHA-256 fills 32 bytes of out,
  // which gives 64 digits.
  std::string hex_digest() {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_DigestFinal_ex(ctx_.get(), out, &len);
    return hex(std::span<const std::uint8_t>(out, len));
  }

 private:
  std::unique_ptr<EVP_MD_CTX, DigestFree> ctx_;
};

bool file_name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_';
}

std::optional<std::string_view> file_name(std::string_view url) {
  const auto slash = url.rfind('/');
  const auto name = slash == std::string_view::npos ? url : url.substr(slash + 1);
  // An address ending in a slash has no name. The dot rule refuses . and .., which are folders,
  // and keeps final names apart from the partials that sweep_partials deletes.
  if (name.empty() || name.front() == '.') return std::nullopt;
  // A query such as ?v=2 makes the whole address fail here; it is not cut off.
  for (char c : name)
    if (!file_name_char(c)) return std::nullopt;
  return name;
}

DownloadError size_mismatch(std::uint64_t got, std::uint64_t expected) {
  return {.kind = DownloadError::SizeMismatch, .got = got, .expected = expected};
}

DownloadError hash_mismatch(std::string computed, std::string expected) {
  return {.kind = DownloadError::HashMismatch, .text = std::move(computed), .expected_text = std::move(expected)};
}

}  // namespace

std::string DownloadError::display() const {
  switch (kind) {
    case Io: return "download: " + io.display();
    case TooLarge: return fmt::format("download: more than the manifest's {} bytes", got);
    case SizeMismatch: return fmt::format("download: {} bytes, the manifest says {}", got, expected);
    case HashMismatch: return fmt::format("download: SHA-256 {}, the manifest says {}", text, expected_text);
    case Other: return "download: " + text;
    case Http: return fmt::format("download: {}: HTTP {}", text, status);
    case NoFileName: return fmt::format("download: no file name in {}", text);
  }
  return {};
}

std::string hex(std::span<const std::uint8_t> bytes) {
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (auto b : bytes) {
    // High half first: the byte 0x3f becomes 3f.
    out += DIGITS[b >> 4];
    out += DIGITS[b & 15];
  }
  return out;
}

std::string hex(std::string_view bytes) {
  return hex(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::expected<std::filesystem::path, DownloadError> destination(const std::filesystem::path& folder,
                                                                std::string_view url) {
  const auto name = file_name(url);
  if (!name) return std::unexpected(DownloadError{.kind = DownloadError::NoFileName, .text = std::string(url)});
  return folder / std::string(*name);
}

std::expected<std::string, IoError> sha256_file(const std::filesystem::path& path) {
  fsutil::File file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.fd() < 0) return std::unexpected(IoError::last());
  Sha256 digest;
  std::vector<char> buf(piece_bytes);
  for (;;) {
    const ssize_t n = ::read(file.fd(), buf.data(), buf.size());
    if (n < 0) {
      // A signal interrupted the read before it delivered any byte, so trying again loses nothing.
      if (errno == EINTR) continue;
      return std::unexpected(IoError::last());
    }
    if (n == 0) break;
    digest.update(buf.data(), static_cast<std::size_t>(n));
  }
  return digest.hex_digest();
}

std::expected<void, DownloadError> verify_file(const std::filesystem::path& path, const Artifact& artifact) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::unexpected(DownloadError::io_error(IoError::last()));
  const auto length = static_cast<std::uint64_t>(st.st_size);
  // Length goes first, so a file of the wrong size is refused without being read. The error
  // carries the limit, not the length found.
  if (length > artifact.size) return std::unexpected(DownloadError::too_large(artifact.size));
  if (length < artifact.size) return std::unexpected(size_mismatch(length, artifact.size));
  auto digest = sha256_file(path);
  if (!digest) return std::unexpected(DownloadError::io_error(std::move(digest).error()));
  if (*digest != artifact.sha256) return std::unexpected(hash_mismatch(std::move(*digest), artifact.sha256));
  return {};
}

// Does not look at a file's age, so it must not run while a save is writing into the same folder.
// Failing to open the folder is an error; failing while stepping through it ends the sweep with
// the count so far.
std::expected<std::size_t, IoError> sweep_partials(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) return std::unexpected(IoError::from_errno(ec.value()));
  std::size_t removed = 0;
  for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const std::string name = it->path().filename().string();
    if (!tandel_base::utf8::valid(name) || name.size() < 8 || name.front() != '.' || !name.ends_with(".partial"))
      continue;
    struct stat st {};
    // lstat looks at the entry itself, so a symbolic link with a matching name is left alone, as
    // is a folder.
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

std::expected<std::filesystem::path, DownloadError> save_verified(Body& body, const std::filesystem::path& folder,
                                                                  const Artifact& artifact) {
  auto final_path = destination(folder, artifact.url);
  if (!final_path) return std::unexpected(std::move(final_path).error());
  // The partial sits in the target folder because rename works only within one file system.
  auto created = fsutil::create_unique(folder, final_path->filename().string(), ".partial");
  if (!created) return std::unexpected(DownloadError::io_error(std::move(created).error()));

  // Whatever fails from here on, nothing of the partial stays.
  auto fail = [&](DownloadError e) -> std::expected<std::filesystem::path, DownloadError> {
    (void)created->file.close();
    ::unlink(created->path.c_str());
    return std::unexpected(std::move(e));
  };

  Sha256 digest;
  std::vector<char> buf(piece_bytes);
  const std::uint64_t cap = artifact.size + 1;  // one byte more tells an overlong body
  std::uint64_t received = 0;
  for (;;) {
    // For a size of 100000 the first read asks for at most 65536 bytes. Once 65536 are in, the
    // next asks for 34465, one more than is missing, so a surplus byte shows up in the size check
    // below.
    const std::uint64_t want = std::min<std::uint64_t>(buf.size(), cap - std::min(cap, received));
    if (want == 0) break;
    auto n = body.read(std::span<char>(buf.data(), static_cast<std::size_t>(want)));
    if (!n) {
      if (n.error().kind == tandel_base::IoKind::interrupted) continue;
      return fail(DownloadError::io_error(std::move(n).error()));
    }
    if (*n == 0) break;
    // Checked before hashing and writing, so the partial never grows past the manifest's size.
    if (received + *n > artifact.size) return fail(DownloadError::too_large(artifact.size));
    digest.update(buf.data(), *n);
    if (auto w = fsutil::write_all(created->file.fd(), std::string_view(buf.data(), *n)); !w)
      return fail(DownloadError::io_error(std::move(w).error()));
    received += *n;
  }
  // Size comes before the hash, so a body cut short is reported as such and not as a wrong digest.
  if (received < artifact.size) return fail(size_mismatch(received, artifact.size));
  if (auto computed = digest.hex_digest(); computed != artifact.sha256)
    return fail(hash_mismatch(std::move(computed), artifact.sha256));

  // The data is flushed before the rename; otherwise a crash could leave the final name on a file
  // whose contents never reached the disk.
  if (auto f = fsutil::sync(created->file.fd()); !f) return fail(DownloadError::io_error(std::move(f).error()));
  if (auto c = created->file.close(); !c) return fail(DownloadError::io_error(std::move(c).error()));
  // Replaces a file already at that name in one step, so a reader finds either the old file or the
  // whole new one.
  if (::rename(created->path.c_str(), final_path->c_str()) != 0)
    return fail(DownloadError::io_error(IoError::last()));
  // Does not go through fail: the partial's name is gone after the rename, and on this error the
  // verified file stays at its final path.
  if (auto d = fsutil::sync_folder(folder); !d) return std::unexpected(DownloadError::io_error(std::move(d).error()));
  return std::move(*final_path);
}

}  // namespace tandel_update::download
