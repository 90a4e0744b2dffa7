// Running a real program with a time limit: the one way the updater starts a
// child process and reads what it printed.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>

#include "parvel_updater/tools.hpp"

namespace parvel_updater::macos {

// Starts `program` (a path, no search) with `args`, standard input on the null
// device, both outputs on pipes. Past `limit_s` seconds the child and its
// process group are killed: "{program}: still running after {limit} s; stopped".
// Once the child has exited, output still held open by a process it left
// behind is waited for at most `drain` in all.
std::expected<Output, std::string> output_within(std::string_view program, std::span<const std::string> args,
                                                 std::uint64_t limit_s,
                                                 std::chrono::milliseconds drain = std::chrono::seconds(5));

}  // namespace parvel_updater::macos
