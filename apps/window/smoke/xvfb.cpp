#include "xvfb.hpp"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace smoke {

bool program_on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string rest = path ? path : "";
  for (std::size_t at = 0; at <= rest.size();) {
    const auto end = std::min(rest.find(':', at), rest.size());
    if (::access((rest.substr(at, end - at) + "/" + name).c_str(), X_OK) == 0) return true;
    at = end + 1;
  }
  return false;
}

std::optional<Xvfb> start_xvfb(const std::filesystem::path& log) {
  using namespace std::chrono_literals;
  Xvfb x{Child({"/usr/bin/env",
                {"Xvfb", "-displayfd", "1", "-screen", "0", "1280x900x24", "-nolisten", "tcp", "-noreset"},
                "",
                {},
                log}),
         {}};
  // -displayfd writes the display's number as a line of its own.
  for (const auto deadline = std::chrono::steady_clock::now() + 15s; std::chrono::steady_clock::now() < deadline;) {
    const std::string text = read_text(log);
    for (std::size_t at = 0; at < text.size();) {
      const auto end = text.find('\n', at);
      if (end == std::string::npos) break;
      const std::string line = text.substr(at, end - at);
      if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) x.display = ":" + line;
      at = end + 1;
    }
    if (!x.display.empty()) return x;
    std::this_thread::sleep_for(50ms);
  }
  return std::nullopt;
}

std::expected<Stage, int> set_stage(const std::string& program, const std::filesystem::path& screens) {
  if (!program_on_path("Xvfb")) {
    std::fprintf(stderr, "%s: Xvfb is not installed\n", program.c_str());
    return std::unexpected(77);
  }
  std::string root_template = "/tmp/" + program + ".XXXXXX";
  for (auto& c : root_template) c = c == '_' ? '-' : c;
  if (!::mkdtemp(root_template.data())) {
    std::perror((program + ": mkdtemp").c_str());
    return std::unexpected(1);
  }
  const std::filesystem::path root = root_template;
  std::filesystem::create_directories(screens);
  auto xvfb = start_xvfb(root / "xvfb.log");
  if (!xvfb) {
    std::fprintf(stderr, "%s: Xvfb did not report its display\n", program.c_str());
    return std::unexpected(1);
  }
  ::setenv("DISPLAY", xvfb->display.c_str(), 1);
  ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  auto x = XDisplay::open();
  if (!x) {
    std::fprintf(stderr, "%s: cannot open %s with XTest\n", program.c_str(), xvfb->display.c_str());
    return std::unexpected(1);
  }
  return Stage{root, std::move(*xvfb), std::move(x)};
}

}  // namespace smoke
