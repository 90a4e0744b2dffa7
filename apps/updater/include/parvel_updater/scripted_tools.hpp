// A Tools double for table tests: each program answers from a script (exit
// status, texts, a run error, a delay), and every call is logged.
#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "parvel_updater/tools.hpp"

namespace parvel_updater::macos {

class ScriptedTools : public Tools {
 public:
  struct Reply {
    Output output = Output::ok();
    std::optional<std::string> error;  // a run error instead of an output
    std::chrono::milliseconds delay{0};
  };
  struct Call {
    std::string program;
    std::vector<std::string> args;
    std::uint64_t limit_s = 0;
  };

  // Replies are used in order; the last one repeats. An unscripted program
  // answers the run error "{program}: not scripted".
  void on(std::string_view program, Reply reply);
  void on(std::string_view program, Output output) { on(program, Reply{std::move(output)}); }
  void fail(std::string_view program, std::string error) { on(program, Reply{Output{}, std::move(error)}); }

  std::expected<Output, std::string> run(std::string_view program, std::span<const std::string> args,
                                         std::uint64_t limit_s) override;

  std::vector<Call> calls() const;
  // The calls of one program.
  std::vector<Call> calls_of(std::string_view program) const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::vector<Reply>, std::less<>> script_;
  std::map<std::string, std::size_t, std::less<>> used_;
  std::vector<Call> calls_;
};

}  // namespace parvel_updater::macos
