// A 256 MiB package over loopback TLS from the stand-in download host, beside
// its floor: bare libcurl on the same address and roots, hashing, writing and
// flushing the same bytes. Built only where the test seam lets the download
// base and roots point at the stand-in host, e.g.
//   cmake --preset release -B build/release-seam -DTANDEL_UPDATER_TEST_SOURCE=ON
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "tandel_testing/env_guard.hpp"
#include "tandel_testing/temp_dir.hpp"
#include "tandel_testing/update_host.hpp"
#include "tandel_update/download.hpp"

namespace {

namespace dl = tandel_update::download;
namespace host = tandel_testing::update_host;
// Fetches the same package in two ways, through the updater's download and through a hand-built
// curl transfer. served() prepares the package, its digest and the host on first use and both
// benchmarks share them, so neither filling nor hashing the package up front is timed. The floor
// passes each piece of the body through on_body into a Sink and checks the result only after the
// transfer.
constexpr std::size_t total = 256u << 20;
const std::string path = "/mac/1.0.0/P-mac.zip";

std::string sha256_hex(std::string_view bytes) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned len = 0;
  EVP_Digest(bytes.data(), bytes.size(), out, &len, EVP_sha256(), nullptr);
  return dl::hex(std::span<const std::uint8_t>(out, len));
}

struct Served {
  tandel_testing::TempDir dir;
  host::Host server;
  // Must stay below dir: members are initialised in the order declared, and both paths are built
  // from it.
  std::filesystem::path ca_file = dir.path() / "ca.pem";
  std::filesystem::path work = dir.path() / "work";
  std::string digest;

  Served() {
    std::ofstream(ca_file) << server.ca_pem();
    std::filesystem::create_directory(work);
    std::string package(total, '\0');
    // i * 31 + 7 cut to a byte gives 7, 38, 69 and so on, and repeats after 256 bytes.
    for (std::size_t i = 0; i < package.size(); ++i) package[i] = static_cast<char>(i * 31 + 7);
    // Hashed first, because the next step moves the package away.
    digest = sha256_hex(package);
    server.put(path, std::move(package));
  }
};

Served& served() {
  static Served s;
  return s;
}

void download_256m(benchmark::State& state) {
  auto& s = served();
  tandel_testing::EnvGuard base("ZIV_TANDEL_UPDATER_TEST_DOWNLOAD_BASE", s.server.base());
  tandel_testing::EnvGuard ca("ZIV_TANDEL_UPDATER_TEST_CA_FILE", s.ca_file.string());
  const dl::Artifact artifact{s.server.base() + path, s.digest, total};
  for (auto _ : state) {
    auto r = dl::net::download(s.work, artifact);
    if (!r) state.SkipWithError(r.error().display().c_str());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * total));
}

struct Sink {
  EVP_MD_CTX* digest;
  int fd;
  bool failed = false;
};

std::size_t on_body(char* data, std::size_t size, std::size_t n, void* sink_) {
  auto* sink = static_cast<Sink*>(sink_);
  EVP_DigestUpdate(sink->digest, data, size * n);
  // A short write or an error only sets the flag, which is read after the transfer. The full size
  // is still returned, since curl aborts when a smaller count comes back.
  if (::write(sink->fd, data, size * n) != static_cast<ssize_t>(size * n)) sink->failed = true;
  return size * n;
}

void floor_curl_sha_write_fsync_256m(benchmark::State& state) {
  auto& s = served();
  const std::string url = s.server.base() + path;
  const std::string pem = s.server.ca_pem();
  const auto file = s.work / "floor";
  curl_global_init(CURL_GLOBAL_DEFAULT);
  for (auto _ : state) {
    CURL* e = curl_easy_init();
    curl_blob blob{const_cast<char*>(pem.data()), pem.size(), CURL_BLOB_COPY};
    Sink sink{EVP_MD_CTX_new(), ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
    EVP_DigestInit_ex(sink.digest, EVP_sha256(), nullptr);
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    // Null turns off curl's default CA file and folder, so the blob is the only source of roots.
    curl_easy_setopt(e, CURLOPT_CAINFO, nullptr);
    curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(e, CURLOPT_CAINFO_BLOB, &blob);
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, static_cast<long>(dl::piece_bytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &on_body);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &sink);
    const CURLcode code = curl_easy_perform(e);
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned len = 0;
    EVP_DigestFinal_ex(sink.digest, out, &len);
    ::fsync(sink.fd);
    ::close(sink.fd);
    EVP_MD_CTX_free(sink.digest);
    curl_easy_cleanup(e);
    // curl reports success for an HTTP error page too, as CURLOPT_FAILONERROR is not set;
    // comparing the digest is what catches a wrong body.
    if (code != CURLE_OK || sink.failed || dl::hex(std::span<const std::uint8_t>(out, len)) != s.digest)
      state.SkipWithError("floor download failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * total));
}

// Fixed at 3 * 3 = 9 full transfers with only the aggregates reported, in wall time because much
// of the work is waiting on network and disk.
BENCHMARK(download_256m)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(floor_curl_sha_write_fsync_256m)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true)->UseRealTime();

}  // namespace
