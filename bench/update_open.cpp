// signature::open of a signed manifest beside its floor, the bare
// crypto_sign_verify_detached of the same bytes and key.
#include <benchmark/benchmark.h>
#include <sodium.h>

#include <string>

#include "tandel_testing/update_host.hpp"
#include "tandel_update/signature.hpp"

namespace {

namespace host = tandel_testing::update_host;
namespace sig = tandel_update::signature;

// Signs a made-up manifest of an exact size and measures what sig::open_with costs beyond the
// signature check alone. manifest_of() fills the notes field until the text is the size asked for,
// and Fixture signs that text in two forms: file for open_with, raw for the bare call. Both
// benchmarks build their Fixture before the loop, so making keys and signing stay out of the time.
std::string manifest_of(std::size_t bytes) {
  const std::string base = tandel_update::source::download_base();
  std::string m = R"({"schema":1,"channel":"stable","serial":7,"published_at":"2025-03-01T10:00:00Z","mac":{"version":"1.12.0","build":1,"min_macos":"13.0","arch":["arm64","x86_64"],"app":{"url":")" +
                  base + R"(/mac/1.12.0/Parvel-1.12.0-mac.zip","sha256":")" + std::string(64, 'a') +
                  R"(","size":1000}},"notes":")";
  // Leaves room for the two closing characters: with 400 bytes so far and 2048 asked for, 1646 are
  // added. The size asked for must be at least m.size() + 2, or the unsigned subtraction wraps.
  m += std::string(bytes - m.size() - 2, 'n');
  m += "\"}";
  return m;
}

struct Fixture {
  host::KeyPair key = host::make_key_pair();
  std::string manifest;
  std::string file;
  std::string raw;
  explicit Fixture(std::size_t bytes) : manifest(manifest_of(bytes)) {
    file = host::sign(key, manifest);
    raw = host::sign_raw(key, manifest);
  }
};

void open_manifest(benchmark::State& state) {
  Fixture f(static_cast<std::size_t>(state.range(0)));
  // Checked once, as open() keeps the built-in table checked.
  const std::vector<sig::TrustedKey> table = {{f.key.id, f.key.public_key}};
  const auto keys = sig::KeySet::from_table(table);
  for (auto _ : state) {
    // The channel asked for matches the "stable" written into the manifest.
    auto m = sig::open_with(keys, f.manifest, f.file, tandel_update::manifest::Channel::Stable);
    if (!m) state.SkipWithError(m.error().display().c_str());
    benchmark::DoNotOptimize(m);
  }
}

void floor_verify(benchmark::State& state) {
  Fixture f(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    const int r = crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(f.raw.data()),
                                              reinterpret_cast<const unsigned char*>(f.manifest.data()),
                                              f.manifest.size(), f.key.public_key.data());
    benchmark::DoNotOptimize(r);
  }
}

BENCHMARK(open_manifest)->Arg(2048)->Arg(65536)->Unit(benchmark::kMicrosecond);
BENCHMARK(floor_verify)->Arg(2048)->Arg(65536)->Unit(benchmark::kMicrosecond);

}  // namespace
