// fake-window: stands in for parvel-window inside test apps. It records its
// version and process id under HOME, quits on SIGTERM, and hangs in its exit
// instead when HOME holds "fake-window.hang".
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "tandel_reports/files.hpp"

namespace {
volatile std::sig_atomic_t stop = 0;
void on_term(int) { stop = 1; }
}  // namespace

int main() {
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    std::fputs("fake-window: no HOME\n", stderr);
    return 1;
  }
  // The bundle's version sits beside the executable: Contents/Resources/version.txt.
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::string version = "unknown";
  if (!ec) {
    auto text = tandel_reports::files::read_whole(exe.parent_path().parent_path() / "Resources/version.txt");
    if (text) {
      version = *text;
      while (!version.empty() && (version.back() == '\n' || version.back() == ' ')) version.pop_back();
    }
  }
  struct sigaction sa {};
  sa.sa_handler = on_term;
  sigaction(SIGTERM, &sa, nullptr);

  const std::filesystem::path dir = home;
  if (!tandel_reports::files::write_atomic(dir / "fake-window.txt", version + " " + std::to_string(::getpid()) + "\n"))
    return 1;
  while (!stop) ::pause();
  if (std::filesystem::exists(dir / "fake-window.hang", ec))
    for (;;) ::pause();  // a window hung in its exit: only SIGKILL ends it
  return 0;
}
