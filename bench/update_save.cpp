// save_verified of 256 MiB from memory beside its floor: SHA-256, write and
// fsync of the same 64 KiB pieces into a file of the same folder.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "tandel_testing/temp_dir.hpp"
#include "tandel_update/download.hpp"
#include "tandel_update/source.hpp"

namespace {

namespace dl = tandel_update::download;
// Drives save_verified with bytes from memory, so hashing and disk are measured without a network.
// One repeated piece makes up the whole package: MemoryBody hands it out until total bytes are
// sent, and digest_of_all() works out the matching digest before the loop. The floor hashes and
// writes the same pieces by hand.
constexpr std::size_t total = 256u << 20;

const std::string& piece() {
  static const std::string p = [] {
    std::string s(dl::piece_bytes, '\0');
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>(i * 31 + 7);
    return s;
  }();
  return p;
}

class MemoryBody : public dl::Body {
 public:
  std::expected<std::size_t, dl::IoError> read(std::span<char> out) override {
    if (sent_ >= total) return 0;
    // Each read copies from the start of the piece, yet the stream still matches digest_of_all()
    // as long as reads are multiples of 256 bytes, the period of the pattern. A read of 1000 would
    // break it, as 1000 = 3 * 256 + 232. The last term ends the body exactly at total.
    const std::size_t n = std::min({out.size(), piece().size(), total - sent_});
    std::memcpy(out.data(), piece().data(), n);
    sent_ += n;
    return n;
  }

 private:
  std::size_t sent_ = 0;
};

std::string digest_of_all() {
  EVP_MD_CTX* c = EVP_MD_CTX_new();
  EVP_DigestInit_ex(c, EVP_sha256(), nullptr);
  // Whole pieces only, so total must be a multiple of the piece: 268,435,456 / 65,536 = 4,096
  // updates.
  for (std::size_t done = 0; done < total; done += piece().size()) EVP_DigestUpdate(c, piece().data(), piece().size());
  unsigned char out[32];
  unsigned len = 0;
  EVP_DigestFinal_ex(c, out, &len);
  EVP_MD_CTX_free(c);
  return dl::hex(std::span<const std::uint8_t>(out, len));
}

void save_verified_256m(benchmark::State& state) {
  tandel_testing::TempDir dir;
  const dl::Artifact artifact{tandel_update::source::download_base() + "/mac/1.0.0/P-mac.zip", digest_of_all(), total};
  for (auto _ : state) {
    // Made anew each pass, as a body that has sent everything returns 0 from then on.
    MemoryBody body;
    auto r = dl::save_verified(body, dir.path(), artifact);
    if (!r) state.SkipWithError(r.error().display().c_str());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * total));
}

void floor_sha_write_fsync_256m(benchmark::State& state) {
  tandel_testing::TempDir dir;
  const auto path = dir.path() / "floor";
  for (auto _ : state) {
    // O_TRUNC empties the last pass's file, so each pass writes the full size from the start.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    EVP_MD_CTX* c = EVP_MD_CTX_new();
    EVP_DigestInit_ex(c, EVP_sha256(), nullptr);
    for (std::size_t done = 0; done < total; done += piece().size()) {
      EVP_DigestUpdate(c, piece().data(), piece().size());
      if (::write(fd, piece().data(), piece().size()) < 0) state.SkipWithError("write");
    }
    unsigned char out[32];
    unsigned len = 0;
    EVP_DigestFinal_ex(c, out, &len);
    EVP_MD_CTX_free(c);
    ::fsync(fd);
    ::close(fd);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * total));
}

BENCHMARK(save_verified_256m)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(floor_sha_write_fsync_256m)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
