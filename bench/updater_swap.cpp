// The install's exchange of two app bundles of 2,000 files each beside its
// floor, a bare renameat2(RENAME_EXCHANGE) of the same two folders. The
// exchange flushes the folder after its rename, as the install needs for a
// crash or power loss; the fallback of two renames and a marker is measured too.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "parvel_updater/swap.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

void make_bundle(const fs::path& app, int files) {
  for (int i = 0; i < files; ++i) {
    const auto file = app / fmt::format("Contents/Resources/d{:02}/f{:04}.txt", i % 40, i);
    fs::create_directories(file.parent_path());
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const auto text = fmt::format("file {}\n", i);
    (void)!::write(fd, text.data(), text.size());
    ::close(fd);
  }
}

struct Fixture {
  tandel_testing::TempDir dir;
  fs::path app = dir / "Parvel.app";
  fs::path fresh = dir / ".Parvel.app.new-0000000000000001";
  Fixture() {
    make_bundle(app, 2000);
    make_bundle(fresh, 2000);
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_Floor_Renameat2Exchange(benchmark::State& state) {
  auto& f = fixture();
  for (auto _ : state) {
    if (::renameat2(AT_FDCWD, f.fresh.c_str(), AT_FDCWD, f.app.c_str(), RENAME_EXCHANGE) != 0)
      state.SkipWithError("renameat2 failed");
  }
}

void BM_ExchangeOrReplace(benchmark::State& state) {
  auto& f = fixture();
  for (auto _ : state) {
    auto old = parvel_updater::swap::exchange_or_replace(f.fresh, f.app);
    if (!old) state.SkipWithError(old.error().c_str());
  }
}

// The fallback, and one rename that puts the old copy back for the next round.
void BM_FallbackByRenames(benchmark::State& state) {
  auto& f = fixture();
  for (auto _ : state) {
    auto aside = parvel_updater::swap::replace_by_renames(f.fresh, f.app);
    if (!aside || ::rename(aside->c_str(), f.fresh.c_str()) != 0) state.SkipWithError("fallback failed");
  }
}

// The floor with the folder flush the install adds for durability.
void BM_Floor_Renameat2ExchangeAndFlush(benchmark::State& state) {
  auto& f = fixture();
  for (auto _ : state) {
    if (::renameat2(AT_FDCWD, f.fresh.c_str(), AT_FDCWD, f.app.c_str(), RENAME_EXCHANGE) != 0)
      state.SkipWithError("renameat2 failed");
    const int fd = ::open(f.dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

BENCHMARK(BM_Floor_Renameat2Exchange);
BENCHMARK(BM_ExchangeOrReplace);
BENCHMARK(BM_Floor_Renameat2ExchangeAndFlush);
BENCHMARK(BM_FallbackByRenames);
