// The agent worker: the "agent" thread that carries out the chat's commands,
// the "poll" thread that reads Lightroom's selection, and the "requests"
// thread that picks up request files, all answering the UI over one channel.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "parvel_ui/worker/channel.hpp"
#include "parvel_ui/worker/chat.hpp"
#include "parvel_ui/worker/config.hpp"
#include "parvel_ui/worker/types.hpp"

namespace parvel_ui::account {
class SharedClient;
}

namespace parvel_ui::worker {

using Repaint = std::shared_ptr<const std::function<void()>>;
using UpdateSender = Channel<Update>::Sender;
using UpdateReceiver = Channel<Update>::Receiver;
using CommandSender = Channel<Command>::Sender;
using CommandReceiver = Channel<Command>::Receiver;
// Called after each read of the selection: the time it took and the photo read.
using Observer = std::function<void(std::chrono::nanoseconds, std::optional<std::int64_t>)>;

// The sending side one thread owns.
class Out {
 public:
  Out(UpdateSender sender, Repaint repaint);

  // Files a failed command's report, queues the update, asks for a repaint;
  // false when the UI is gone.
  bool send(Update update);
  bool news() const { return news_->load(); }
  void clear_news() { news_->store(false); }

 private:
  UpdateSender sender_;
  Repaint repaint_;
  std::shared_ptr<std::atomic<bool>> news_;
};

// The text of a caught exception.
std::string panic_text(std::exception_ptr error);

class Worker {
 public:
  static Worker spawn(WorkerConfig config, tandel_core::bridge::Shared bridge,
                      std::shared_ptr<account::SharedClient> client, Repaint repaint);
  Worker(Worker&&) noexcept = default;
  Worker& operator=(Worker&&) noexcept = default;
  ~Worker();

  // Queues a command. A `Send` clears the cancel token first: a Stop pressed
  // after this (while the turn still waits behind other commands) ends it.
  bool send(Command command);
  // Stop: the running or next queued turn ends.
  void cancel() const;
  std::optional<Update> try_recv() { return updates_.try_recv(); }
  // Waits for the next update until the deadline (tests).
  std::optional<Update> recv_until(std::chrono::steady_clock::time_point deadline);
  void on_poll(Observer observer);
  void set_paused(bool paused) { paused_->store(paused); }
  // Stops every thread and waits for them (tests; the window never joins).
  void join();

 private:
  Worker() = default;
  CommandSender commands_;
  UpdateReceiver updates_;
  anthropic::Cancel cancel_;
  std::shared_ptr<std::atomic<bool>> alive_;
  std::shared_ptr<std::atomic<bool>> paused_;
  struct Watch {
    std::mutex mutex;
    std::shared_ptr<const Observer> observer;
  };
  std::shared_ptr<Watch> observer_;
  std::vector<std::thread> threads_;

  void stop();
};

// ---- The "agent" thread's state and commands ----

class Run {
 public:
  Run(WorkerConfig config, tandel_core::bridge::Shared bridge, std::shared_ptr<account::SharedClient> client,
      Out out, anthropic::Cancel cancel);
  ~Run();
  Run(Run&&) noexcept;

  void handle(const Command& command);
  // After each command that returned: the log's unsaved pictures.
  void send_held_images();
  // After a caught exception: the chat is dropped, its photo remembered.
  void recover();
  void run_prune();
  bool pruned() const { return pruned_; }
  Out& out() { return out_; }

 private:
  std::expected<Chat*, Failure> agent();
  Chats& chats();
  void open(const Command::Open& command);
  void send(const Command::Send& command);
  void undo(const Command::Undo& command);
  void render_now();
  void show(const Command& command);
  void set_strength(const Command::SetStrength& command);
  void preview();
  void rate(const Command::Rate& command);
  void send_preview();
  bool viewable() const;
  std::vector<Item> new_items(std::size_t from);
  void not_saving_note(std::vector<Item>& items);

  WorkerConfig config_;
  tandel_core::bridge::Shared bridge_;
  std::shared_ptr<account::SharedClient> client_;
  Out out_;
  anthropic::Cancel cancel_;
  std::shared_ptr<Chats> chats_;
  std::unique_ptr<Chat> chat_;
  std::optional<tandel_core::bridge::PhotoRef> reopen_;
  std::set<std::string, std::less<>> warned_drives_;
  std::set<std::string, std::less<>> sent_images_;
  bool pruned_ = false;
  bool preview_pending_ = false;
};

// ---- Chats, ratings and clean-up ----

struct Opened {
  std::unique_ptr<Chat> chat;
  std::vector<Item> items;
  bool created = false;
};

std::expected<Opened, Failure> open(Chats& chats, const WorkerConfig& config, const Target& target, bool fresh);
void log_journal(Chat& chat);
// True when the rating was queued or kept.
bool rate(Chat& chat, const std::optional<std::filesystem::path>& queue_dir, std::uint32_t turn, bool down,
          std::optional<std::string> text);
std::optional<Rateable> rateable(const Chat& chat);
std::filesystem::path chat_dir(const Chat& chat);
void prune(Chats& chats, const std::filesystem::path& data_dir, const Chat* chat);

// The folder joined with the path, as text; the path unchanged without a folder.
std::string absolute(const std::optional<std::filesystem::path>& folder, std::string_view path);
void absolute_items(std::vector<Item>& items, const std::optional<std::filesystem::path>& folder);
void absolute_event(AgentEvent& event, const std::optional<std::filesystem::path>& folder);
void send_thumbs(const std::vector<Item>& items, Out& out);
void send_measure_thumbs(const std::optional<std::string>& render, const std::vector<tandel_core::agent::log::Measurement>& spots,
                         std::set<std::string, std::less<>>& seen, Out& out);

// The window's real chats: the editor, session log and agent of each photo.
std::shared_ptr<Chats> real_chats(tandel_core::bridge::Shared bridge, std::shared_ptr<account::SharedClient> client,
                                  tandel_core::agent::session::AgentConfig config, std::filesystem::path data_dir);

}  // namespace parvel_ui::worker
