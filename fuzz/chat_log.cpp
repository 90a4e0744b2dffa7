// Any bytes as a chat's log.jsonl: opened, appended to and reopened. Never a
// crash, a log that cannot be opened is left as it was, and every entry that
// read before reads again after the append.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "tandel_core/agent/log.hpp"

namespace fs = std::filesystem;
using namespace tandel_core::agent::log;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path folder = [] {
    auto p = fs::temp_directory_path() / ("fuzz-chat-log-" + std::to_string(::getpid()));
    fs::create_directories(p / "images");
    return p;
  }();
  {
    std::ofstream out(folder / "log.jsonl", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  auto log = SessionLog::open(folder);
  if (!log) {
    // A log that cannot be opened is left exactly as it was.
    std::ifstream in(folder / "log.jsonl", std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (kept != std::string_view(reinterpret_cast<const char*>(data), size)) std::abort();
    return 0;
  }
  std::vector<std::string> before;
  for (const auto& e : log->entries()) before.push_back(e.to_json());
  log->set_reporter([](std::string_view, std::string_view, std::optional<int>) {});
  log->append(Entry{Entry::Note{"appended"}});
  if (log->paused()) return 0;
  auto again = SessionLog::open(folder);
  if (!again || again->entries().size() != before.size() + 1) std::abort();
  for (std::size_t i = 0; i < before.size(); ++i)
    if (again->entries()[i].to_json() != before[i]) std::abort();
  if (again->entries().back().to_json() != R"({"kind":"note","text":"appended"})") std::abort();
  return 0;
}
