// The window's real chats: a photo pinned by the editor over the shared
// bridge, its session log, and the agent that talks to the product's server.
#include <filesystem>

#include <fmt/format.h>

#include "parvel_ui/account/client.hpp"
#include "parvel_ui/account/live_model.hpp"
#include "parvel_ui/worker.hpp"
#include "tandel_core/agent/model.hpp"
#include "tandel_core/strength/record.hpp"

namespace parvel_ui::worker {

namespace {

namespace model = tandel_core::agent::model;

// Calls without a configured server fail plainly.
class NoServerModel final : public model::Model {
 public:
  // Fails without touching the sink, as a call error of the kind Unreachable, so a turn ends
  // through the same path as with a server that cannot be reached.
  model::SendResult send(const tandel_protocol::AgentMessagesRequest&, const model::Sink&, const model::Cancel&) override {
    Failure failure;
    failure.detail = "no server is configured";
    failure.kind = tandel_core::failure::FailureKind::Unreachable;
    return std::unexpected(model::CallError{model::CallError::Failed{std::move(failure)}});
  }
  model::ManualResult manual(std::string_view, std::optional<std::string_view>) override {
    return std::unexpected(std::string("no server is configured"));
  }
};

// Adapts the session agent to the Chat interface: most methods hand straight on to the agent, its
// editor or its log. It owns the bridge and the model that the agent refers to, so the three live
// and die together.
class RealChat final : public Chat {
 public:
  RealChat(std::shared_ptr<tandel_core::bridge::Shared> bridge, std::unique_ptr<model::Model> model,
           session::Agent agent)
      : bridge_(std::move(bridge)), model_(std::move(model)), agent_(std::move(agent)) {}

  const tandel_core::photo::PhotoInfo& photo() const override { return agent_.editor.photo(); }
  std::string session_id() const override { return agent_.session_id; }
  std::optional<std::filesystem::path> folder() const override { return agent_.log.folder(); }
  std::filesystem::path journal_folder() const override { return agent_.editor.journal.folder; }
  std::span<const log::Entry> entries() const override { return agent_.log.entries(); }
  void append(log::Entry entry) override { agent_.log.append(std::move(entry)); }
  std::optional<log::SessionLog::Failure> take_not_saving() override { return agent_.log.take_failure_notice(); }
  void resume_saving() override { agent_.log.resume_saving(); }
  // Collects the images that exist only in memory: those the transcript mentions, that are not on
  // disk and whose bytes the log still has. For an unsaved chat there is no folder to look in, so
  // each image with bytes is included.
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> held_images() const override {
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> held;
    const auto& folder = agent_.log.folder();
    for (const auto& item : tandel_core::agent::transcript::from_log(agent_.log.entries(), folder)) {
      const auto* image = item.as<Item::Image>();
      if (!image) continue;
      std::error_code ec;
      // The overload with an error code does not throw. If the check itself fails, the file counts
      // as absent and the bytes in memory are used.
      if (folder && std::filesystem::exists(*folder / image->file, ec)) continue;
      if (auto bytes = agent_.log.image(image->file)) held.emplace_back(image->file, std::move(*bytes));
    }
    return held;
  }
  void set_search(std::shared_ptr<tandel_core::search::PhotoSearch> search) override { agent_.search = std::move(search); }
  // Packs the capture date into one number whose order is the order of the dates: 17 May 2024
  // becomes 2024 * 10000 + 5 * 100 + 17 = 20240517. 0 stands for no known date.
  std::uint32_t captured() const override {
    const auto& capture = agent_.editor.capture();
    if (!capture) return 0;
    auto date = capture->date();
    // A negative year is refused before the cast, which would turn it into a huge unsigned number.
    if (!date || date->year < 0) return 0;
    return static_cast<std::uint32_t>(date->year) * 10000 + date->month * 100 + date->day;
  }

  // A small summary of the journal that callers take before and after an action and compare.
  // last_group is set only when the newest step carries a strength record that can be read; on an
  // empty journal only the step count is filled in.
  JournalMarks journal() const override {
    const auto& steps = agent_.editor.journal.file.steps;
    JournalMarks marks;
    marks.steps = steps.size();
    if (!steps.empty()) {
      marks.last_id = steps.back().n;
      if (const auto& record = steps.back().strength)
        if (auto strength = tandel_core::strength::Strength::from_json(*record)) marks.last_group = strength->group;
    }
    return marks;
  }
  // Swaps the list for an empty one, so a second call returns only problems noted since the first.
  std::vector<std::string> take_journal_problems() override { return std::exchange(agent_.editor.journal_notes, {}); }

  session::TurnReport send(std::string_view text, const std::optional<session::Points>& points,
                           const session::Sink& sink, const anthropic::Cancel& cancel) override {
    return agent_.send_with(text, points, sink, cancel);
  }
  editor::Result<editor::RestoreOutcome> undo(std::optional<std::size_t> count, bool discard) override {
    return agent_.undo(count, discard);
  }
  void snapshot(const tandel_core::agent::lines::Caption& caption) override { (void)agent_.snapshot(caption); }
  // The agent returns a pair. Only its first part is passed on, which Run::render_now treats as an
  // image path relative to the chat's folder.
  editor::Result<std::string> render_now(const tandel_core::agent::lines::Caption& caption) override {
    auto rendered = agent_.render_now(caption);
    if (!rendered) return std::unexpected(std::move(rendered.error()));
    return std::move(rendered->first);
  }
  std::optional<tandel_core::strength::StrengthState> strength_state() const override {
    return agent_.editor.strength_state();
  }
  std::optional<std::uint64_t> strength_turn(const tandel_core::strength::StrengthState& state) const override {
    return agent_.strength_turn(state);
  }
  editor::Result<editor::StrengthOutcome> set_strength(double value) override { return agent_.set_strength(value); }
  // A failed render becomes nullopt and its reason is dropped, so callers can only go without the
  // preview.
  std::optional<std::vector<std::uint8_t>> preview(std::uint32_t side) override {
    auto render = agent_.editor.preview(side);
    if (!render) return std::nullopt;
    return std::move(render->jpeg);
  }
  std::optional<tandel_core::disk::LowDisk> low_disk() override {
    return bridge_->with([](tandel_core::bridge::LiveBridge& live) { return live.low_disk(); });
  }

 private:
  // Members are destroyed in reverse order of declaration, so agent_ goes first, while the bridge
  // and the model it refers to still exist. Keep agent_ declared last.
  std::shared_ptr<tandel_core::bridge::Shared> bridge_;  // the editor points into it
  std::unique_ptr<model::Model> model_;                  // the agent refers to it
  session::Agent agent_;
};

class RealChats final : public Chats {
 public:
  RealChats(tandel_core::bridge::Shared bridge, std::shared_ptr<account::SharedClient> client,
            session::AgentConfig config, std::filesystem::path data_dir)
      : bridge_(std::move(bridge)), client_(std::move(client)), config_(std::move(config)), data_dir_(std::move(data_dir)) {}

  // Pins the photo, then resumes its latest log unless fresh is set, and otherwise starts a new
  // one. Only a failed pin makes the whole call fail. Trouble with the logs leads to a new or an
  // unsaved chat instead.
  std::expected<Opening, Failure> open(const Target& target, bool fresh) override {
    // Each chat gets its own Shared on the heap. The editor keeps pointing to it, and its address
    // stays the same when the pointer is moved into RealChat.
    auto bridge = std::make_shared<tandel_core::bridge::Shared>(bridge_);
    // Without a photo in the target, the one that is current in the editor is pinned.
    auto pinned = target.photo ? editor::Editor::pin(*bridge, *target.photo, data_dir_)
                               : editor::Editor::pin_current(*bridge, data_dir_);
    if (!pinned) return std::unexpected(Failure::from_editor(pinned.error()));
    Opening opening;
    // Has to be read before pinned is moved into the agent below.
    opening.damaged = pinned->journal.damaged;
    // The live model takes the shared client at each call, so a sign-in or
    // sign-out during the chat counts from the next model call on.
    std::unique_ptr<model::Model> model;
    if (client_)
      model = std::make_unique<account::LiveModel>(*client_);
    else
      model = std::make_unique<NoServerModel>();

    std::optional<session::Agent> agent;
    if (!fresh) {
      // Logs are looked up by the photo's uuid. If none is found, or the found one does not open,
      // pinned has not been moved from yet and the branch below can still use it.
      if (auto folder = log::SessionLog::latest_for(data_dir_, pinned->photo().uuid)) {
        if (auto resumed = log::SessionLog::open(*folder))
          agent.emplace(session::Agent::resume(std::move(*pinned), *model, std::move(*resumed), config_));
      }
    }
    // Reached for a fresh chat and for each failed resume, and only here is created set. Run::open
    // prunes again after such an opening.
    if (!agent) {
      // Kept aside because it is needed for both create and unsaved.
      const auto local_id = pinned->photo().photo_id;
      auto made = log::SessionLog::create(data_dir_, local_id);
      if (!made) {
        std::fputs(fmt::format("parvel-window: could not create the chat's folder: {}\n", made.error().text).c_str(),
                   stderr);
        // The chat goes on without a folder, and the log gets the error that caused it. From here
        // on folder() can be empty, which chat_dir and held_images allow for.
        made = log::SessionLog::unsaved(data_dir_, local_id, made.error());
      }
      agent.emplace(session::Agent::make(std::move(*pinned), *model, std::move(*made), config_));
      opening.created = true;
    }
    // Moving the two pointers does not move what they point to, so the agent's references stay
    // valid inside the new chat.
    opening.chat = std::make_unique<RealChat>(std::move(bridge), std::move(model), std::move(*agent));
    return opening;
  }

 private:
  tandel_core::bridge::Shared bridge_;
  std::shared_ptr<account::SharedClient> client_;
  session::AgentConfig config_;
  std::filesystem::path data_dir_;
};

}  // namespace

// A null client is allowed: chats then get a model whose calls fail with a plain message.
std::shared_ptr<Chats> real_chats(tandel_core::bridge::Shared bridge, std::shared_ptr<account::SharedClient> client,
                                  session::AgentConfig config, std::filesystem::path data_dir) {
  return std::make_shared<RealChats>(std::move(bridge), std::move(client), std::move(config), std::move(data_dir));
}

}  // namespace parvel_ui::worker
