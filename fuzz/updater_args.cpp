// parse_args over arbitrary argument lists (the input split at NUL bytes): no
// crash, and what parses keeps its invariants.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "parvel_updater/cli.hpp"

// Builds an argument list, parses it once and aborts when an accepted command breaks a rule tying
// its kind to its other fields; a refused list passes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args;
  std::string current;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(std::move(current));
      current.clear();
    } else {
      current.push_back(static_cast<char>(data[i]));
    }
  }
  // The piece after the last NUL counts too: "a" and a NUL give two arguments, the second empty,
  // while empty input gives none.
  if (size > 0) args.push_back(std::move(current));
  using parvel_updater::cli::Command;
  const auto parsed = parvel_updater::cli::parse_args(args);
  if (!parsed) return 0;
  if (parsed->kind == Command::Apply) {
    if (parsed->relaunch == 0) std::abort();
    for (const auto& flag : parsed->other_flags)
      if (!flag.starts_with("--") || flag == "--activate") std::abort();
  }
  if (parsed->kind != Command::Run && (parsed->now || parsed->repair || parsed->dry_run)) std::abort();
  return 0;
}
