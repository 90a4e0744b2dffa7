// The scripted Tools double.
#include "parvel_updater/scripted_tools.hpp"

#include <thread>

#include <fmt/format.h>

namespace parvel_updater::macos {

// Replies to one program are given out in the order they were added.
void ScriptedTools::on(std::string_view program, Reply reply) {
  std::lock_guard lock(mutex_);
  script_[std::string(program)].push_back(std::move(reply));
}

std::expected<Output, std::string> ScriptedTools::run(std::string_view program, std::span<const std::string> args,
                                                      std::uint64_t limit_s) {
  Reply reply;
  {
    std::lock_guard lock(mutex_);
    // Recorded before the script is looked up, so a test also sees calls to programs that were not
    // scripted.
    calls_.push_back({std::string(program), {args.begin(), args.end()}, limit_s});
    const auto it = script_.find(program);
    if (it == script_.end() || it->second.empty())
      return std::unexpected(fmt::format("{}: not scripted", program));
    auto& used = used_[std::string(program)];
    // The last reply repeats once the list is used up: with two replies, three calls get the
    // first, the second and the second again.
    reply = it->second[std::min(used, it->second.size() - 1)];
    ++used;
  }
  // Sleeps after the lock is released, so a slow reply does not hold up calls from other threads.
  if (reply.delay.count() > 0) std::this_thread::sleep_for(reply.delay);
  if (reply.error) return std::unexpected(*reply.error);
  return reply.output;
}

std::vector<ScriptedTools::Call> ScriptedTools::calls() const {
  std::lock_guard lock(mutex_);
  // Returns a copy made under the lock, which later calls cannot change.
  return calls_;
}

std::vector<ScriptedTools::Call> ScriptedTools::calls_of(std::string_view program) const {
  std::lock_guard lock(mutex_);
  std::vector<Call> out;
  for (const auto& c : calls_)
    if (c.program == program) out.push_back(c);
  return out;
}

}  // namespace parvel_updater::macos
