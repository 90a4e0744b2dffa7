// A scripted agent host: answers print, bootstrap and kickstart from fields and
// records the calls.
#pragma once

#include <string>
#include <vector>

#include <fmt/format.h>

#include "parvel_updater/agent.hpp"

namespace parvel_updater::testing {

// Stands in for the launch agent host in tests. Each call is first added to `calls` and then
// answered with the matching field, so a test sets the answers before it runs the code and
// compares the calls afterwards. An answer stays the same however often it is asked for.
class ScriptedAgentHost : public agent::AgentHost {
 public:
  // By default the agent is not loaded, while bootstrap and kickstart succeed.
  std::expected<agent::HostOutput, std::string> print_answer = agent::HostOutput{false, "", "not loaded"};
  std::expected<agent::HostOutput, std::string> bootstrap_answer = agent::HostOutput{true, "", ""};
  std::expected<agent::HostOutput, std::string> kickstart_answer = agent::HostOutput{true, "", ""};
  // In call order, with the arguments, such as "print gui/501/label".
  std::vector<std::string> calls;

  std::expected<agent::HostOutput, std::string> print(std::string_view target) override {
    calls.push_back(fmt::format("print {}", target));
    return print_answer;
  }
  std::expected<agent::HostOutput, std::string> bootstrap(std::string_view domain,
                                                          const std::filesystem::path& plist) override {
    calls.push_back(fmt::format("bootstrap {} {}", domain, plist.string()));
    return bootstrap_answer;
  }
  std::expected<agent::HostOutput, std::string> kickstart(std::string_view target) override {
    calls.push_back(fmt::format("kickstart {}", target));
    return kickstart_answer;
  }
};

}  // namespace parvel_updater::testing
