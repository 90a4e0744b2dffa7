// The updater's entry: refuses root, prepares the folders, the log and the
// reporter, and carries out one command.
#pragma once

#include <span>
#include <string>

#include "parvel_updater/mac_os.hpp"

namespace parvel_updater::macos::commands {

// The exit status of the command the arguments name.
int main(std::span<const std::string> args);

// The support, Updater and log folders, and the private work folder; errors ignored.
void make_folders(const Home& home);

}  // namespace parvel_updater::macos::commands
