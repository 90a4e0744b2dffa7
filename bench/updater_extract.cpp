// The updater's guarded extraction of a 200 MB zip beside its floor: bare
// libzip extraction of the same zip (open, read each entry, write it) into a
// fresh folder. The zip is made once in a temporary folder: 190 stored
// entries of 1 MiB of noise and 2,000 deflated small text files in folders.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "parvel_updater/extract.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

struct Fixture {
  tandel_testing::TempDir dir;
  fs::path zip = dir / "release.zip";
  std::uint64_t bytes = 0;

  Fixture() {
    int err = 0;
    zip_t* z = zip_open(zip.c_str(), ZIP_CREATE | ZIP_EXCL, &err);
    std::vector<std::unique_ptr<std::string>> keep;
    std::uint64_t x = 0x9E3779B97F4A7C15ull;
    auto add = [&](const std::string& name, std::string content, bool store) {
      keep.push_back(std::make_unique<std::string>(std::move(content)));
      zip_source_t* src = zip_source_buffer(z, keep.back()->data(), keep.back()->size(), 0);
      const auto i = static_cast<zip_uint64_t>(zip_file_add(z, name.c_str(), src, 0));
      zip_file_set_external_attributes(z, i, 0, ZIP_OPSYS_UNIX, (S_IFREG | 0644u) << 16);
      if (store) zip_set_file_compression(z, i, ZIP_CM_STORE, 0);
    };
    for (int f = 0; f < 190; ++f) {
      std::string noise(1u << 20, '\0');
      for (std::size_t i = 0; i < noise.size(); i += 8) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        std::memcpy(noise.data() + i, &x, 8);
      }
      add("Parvel.app/Contents/Frameworks/blob" + std::to_string(f), std::move(noise), true);
    }
    for (int f = 0; f < 2000; ++f) {
      std::string text;
      for (int l = 0; l < 200; ++l) text += "line " + std::to_string((f * 31 + l) % 1009) + " of a resource\n";
      add("Parvel.app/Contents/Resources/r" + std::to_string(f % 40) + "/f" + std::to_string(f), std::move(text), false);
    }
    zip_close(z);
    bytes = fs::file_size(zip);
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

// What any extraction must do at least: every entry read through libzip and written out.
bool bare_extract(const fs::path& zip, const fs::path& out) {
  int err = 0;
  zip_t* z = zip_open(zip.c_str(), ZIP_RDONLY, &err);
  if (!z) return false;
  std::vector<char> buf(1 << 20);
  const auto n = zip_get_num_entries(z, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    const fs::path path = out / zip_get_name(z, static_cast<zip_uint64_t>(i), 0);
    fs::create_directories(path.parent_path());
    zip_file_t* in = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    for (zip_int64_t got; (got = zip_fread(in, buf.data(), buf.size())) > 0;)
      if (::write(fd, buf.data(), static_cast<std::size_t>(got)) != got) return false;
    ::close(fd);
    zip_fclose(in);
  }
  zip_discard(z);
  return true;
}

void run(benchmark::State& state, bool ours) {
  Fixture& f = fixture();
  const fs::path out = f.dir / "out";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(out);
    ::sync();  // each round starts without the last one's writes pending
    state.ResumeTiming();
    if (ours) {
      auto r = parvel_updater::macos::extract_zip(f.zip, out);
      if (!r) state.SkipWithError(r.error().c_str());
    } else if (!bare_extract(f.zip, out)) {
      state.SkipWithError("bare extraction failed");
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes));
}

void extract_zip_200m(benchmark::State& state) { run(state, true); }
void floor_bare_libzip_200m(benchmark::State& state) { run(state, false); }

BENCHMARK(extract_zip_200m)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(floor_bare_libzip_200m)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
