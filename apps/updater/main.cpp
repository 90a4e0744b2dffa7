// parvel-updater: installs signed updates of the app and the plug-in.
#include <string>
#include <vector>

#include "parvel_updater/commands.hpp"
#include "tandel_reports/panic.hpp"

int main(int argc, char** argv) {
  tandel_reports::panic::install();
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return parvel_updater::macos::commands::main(args);
}
