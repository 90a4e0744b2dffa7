// Any bytes as a chat's log.jsonl, opened and rebuilt into the window's rows.
// Never a crash; every picture row names one of the chat's own files, and so do
// renders and crop overlays.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tandel_core/agent/transcript.hpp"

namespace fs = std::filesystem;
using namespace tandel_core::agent;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path folder = [] {
    auto p = fs::temp_directory_path() / ("fuzz-chat-transcript-" + std::to_string(::getpid()));
    fs::create_directories(p / "images");
    fs::create_directories(p / "crops");
    std::ofstream(p / "crops" / "toolu_01.jpg", std::ios::binary) << "\xFF\xD8\xFF\xD9";
    return p;
  }();
  {
    std::ofstream out(folder / "log.jsonl", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  auto log = log::SessionLog::open(folder);
  if (!log) return 0;
  for (const auto& chat_folder : {std::optional<fs::path>(folder), std::optional<fs::path>()}) {
    for (const auto& item : transcript::from_log(log->entries(), chat_folder)) {
      using Item = transcript::Item;
      if (const auto* image = item.as<Item::Image>(); image && !log::chat_file(folder, image->file)) std::abort();
      if (const auto* m = item.as<Item::Measured>(); m && m->render && !log::chat_file(folder, *m->render)) std::abort();
      if (const auto* c = item.as<Item::Crop>(); c && c->overlay) {
        if (!chat_folder || !fs::path(*c->overlay).string().starts_with((folder / "crops/").string())) std::abort();
      }
    }
  }
  return 0;
}
