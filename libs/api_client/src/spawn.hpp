// Running a helper program with fixed arguments: posix_spawn, no shell,
// standard error discarded, standard output captured or discarded.
#pragma once

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <vector>

namespace tandel_api_client::spawn {

struct Finished {
  int wait_status = 0;      // as waitpid gives it
  std::string output;       // empty unless captured
  bool overflowed = false;  // more output than the cap
};

// `capture`: read standard output up to that many bytes; none: discard it.
// Errors: the system's words for a failed start or wait.
std::expected<Finished, std::string> run(const std::string& program, const std::vector<std::string>& args,
                                         std::optional<std::size_t> capture);

bool succeeded(int wait_status);
// "exit status: 3" or "signal: 9".
std::string describe(int wait_status);

}  // namespace tandel_api_client::spawn
