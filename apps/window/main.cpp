// parvel-window: the chat window beside Lightroom Classic.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "parvel_window/window.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const int status = parvel_window::main(std::move(args));
  // Worker threads are never joined: returning would run static destructors
  // under them. quick_exit flushes nothing, so the output goes out first.
  std::fflush(nullptr);
  std::quick_exit(status);
}
