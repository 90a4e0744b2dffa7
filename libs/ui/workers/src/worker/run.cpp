// The "agent" thread's commands: each is carried out on the open chat and
// answered with updates in a fixed order.
#include <algorithm>
#include <cstdio>

#include <fmt/format.h>

#include "parvel_ui/account/client.hpp"
#include "parvel_ui/net.hpp"
#include "parvel_ui/state/slider.hpp"
#include "parvel_ui/worker.hpp"
#include "tandel_core/agent/feedback.hpp"
#include "tandel_base/utf8.hpp"
#include "tandel_reports/time.hpp"
#include "tandel_search/show.hpp"

namespace parvel_ui::worker {

namespace lines = tandel_core::agent::lines;

namespace {

constexpr std::uint32_t run_longest = 480;
// The size asked of the editor for a preview. The returned JPEG is then decoded with run_longest
// as its limit.
constexpr std::uint32_t run_preview_side = 400;

void run_say(const std::string& line) { std::fputs(line.c_str(), stderr); }

// Gives "Some(3)" for step 3 and "None" for no step, for the line printed when a strength change
// is refused.
std::string run_step_word(const std::optional<std::uint32_t>& step) {
  return step ? fmt::format("Some({})", *step) : std::string("None");
}

Item run_note(lines::Note note) { return Item{Item::Note{std::move(note)}}; }

// The search library's show and restore.
class LibraryShower final : public Shower {
 public:
  // The library's error is reduced to its display text here, which Run::show passes to the window
  // unchanged.
  Result show(const tandel_core::bridge::RequestFn& request, const Show& show) override {
    auto shown = tandel_search::show::show(call(request), show.support_dir, show.catalog, show.photo_ids, show.selected,
                                           show.collection, show.now);
    if (!shown) return std::unexpected(shown.error().display());
    return shown->selected;
  }
  Result restore(const tandel_core::bridge::RequestFn& request, const std::filesystem::path& support_dir,
                 const std::string& catalog) override {
    auto back = tandel_search::show::restore(call(request), support_dir, catalog);
    if (!back) return std::unexpected(back.error().display());
    return *back;
  }

 private:
  static tandel_core::search::BridgeCall call(const tandel_core::bridge::RequestFn& request) {
    // Holds request by reference, so the returned call must not outlive it. show and restore use
    // it only as an argument within their own call.
    return [&request](std::string_view method, const tandel_base::json::Value& params,
                      std::chrono::milliseconds timeout) { return request(method, params, timeout); };
  }
};

// Turns started in the log: message entries that start one.
std::uint64_t run_turns(std::span<const log::Entry> entries) {
  // Other entries, and messages that do not start a turn, are not counted. Run::send compares the
  // result with strength_turn to see whether an edit belongs to the turn just run.
  std::uint64_t n = 0;
  for (const auto& entry : entries)
    if (const auto* m = std::get_if<log::Entry::Message>(&entry.kind); m && m->turn_start) ++n;
  return n;
}

}  // namespace

Run::Run(WorkerConfig config, tandel_core::bridge::Shared bridge, std::shared_ptr<account::SharedClient> client, Out out,
         anthropic::Cancel cancel)
    : config_(std::move(config)),
      bridge_(std::move(bridge)),
      client_(std::move(client)),
      out_(std::move(out)),
      cancel_(std::move(cancel)) {
  // Chats and a shower given in the config take precedence over the real ones. This runs in the
  // body, after all the members it reads have been set.
  chats_ = config_.chats ? config_.chats : real_chats(bridge_, client_, config_.agent, config_.data_dir);
  if (!config_.shower) config_.shower = std::make_shared<LibraryShower>();
}

Run::~Run() = default;
Run::Run(Run&&) noexcept = default;

Chats& Run::chats() { return *chats_; }

// Picks the handler by the command's type at compile time. ShowResults and GoBack share one
// handler, which gets the whole command and sorts them out itself. A type missing from this chain
// would be ignored without an update, so add new commands here.
void Run::handle(const Command& command) {
  std::visit(
      [&](const auto& c) {
        using C = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<C, Command::Open>) open(c);
        else if constexpr (std::is_same_v<C, Command::Send>) send(c);
        else if constexpr (std::is_same_v<C, Command::Undo>) undo(c);
        else if constexpr (std::is_same_v<C, Command::RenderNow>) render_now();
        else if constexpr (std::is_same_v<C, Command::ShowResults> || std::is_same_v<C, Command::GoBack>) show(command);
        else if constexpr (std::is_same_v<C, Command::SetStrength>) set_strength(c);
        else if constexpr (std::is_same_v<C, Command::Preview>) preview();
        else if constexpr (std::is_same_v<C, Command::Rate>) rate(c);
      },
      command.kind);
}

// Gives the open chat, or opens one again when only the photo reference in reopen_ is left, as
// after recover. With neither, it fails with no_photo_open. The pointer belongs to chat_ and is
// good only while that chat stays open.
std::expected<Chat*, Failure> Run::agent() {
  if (chat_) return chat_.get();
  if (!reopen_) return std::unexpected(Failure::no_photo_open());
  // fresh is false, so the photo's latest log is resumed and the conversation goes on.
  auto opened = worker::open(chats(), config_, Target{reopen_}, false);
  if (!opened) return std::unexpected(std::move(opened.error()));
  log_journal(*opened->chat);
  // Cleared only after a successful opening. After a failure it stays, and the next command tries
  // again.
  reopen_.reset();
  chat_ = std::move(opened->chat);
  return chat_.get();
}

// Passes the open chat, if there is one, so its folders are kept. pruned_ records that a clean-up
// has run, whatever it found.
void Run::run_prune() {
  worker::prune(chats(), config_.data_dir, chat_.get());
  pruned_ = true;
}

// Drops the chat but remembers its photo, so the next agent() call can open it again. The chat is
// moved into a local first: chat_ is then empty even if reading the photo throws, and such an
// exception ends here.
void Run::recover() {
  try {
    auto chat = std::move(chat_);
    if (chat) reopen_ = chat->photo().photo_ref();
  } catch (...) {
  }
}

// Hands the window the pictures that are not on disk, under the same absolute paths the items use.
void Run::send_held_images() {
  if (!chat_) return;
  const auto folder = chat_dir(*chat_);
  for (auto& [name, bytes] : chat_->held_images()) {
    std::string path = absolute(folder, name);
    // A path is handled once per Run. It is marked before decoding, so a picture that fails to
    // decode is not tried again.
    if (!sent_images_.insert(path).second) continue;
    // The bytes are put under shared ownership, so remember and the decode below can use them
    // without a second copy.
    auto shared = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    images::remember(path, shared);
    if (auto picture = images::decode(*shared, run_longest))
      out_.send(Update{Update::Thumbnail{std::move(path), std::move(*picture)}});
  }
  images::forget_saved();
}

// Adds a note if the log has a notice that saving stopped. The notice is taken from the chat, so
// the caller must send the items on or it is lost.
void Run::not_saving_note(std::vector<Item>& items) {
  if (!chat_) return;
  if (auto failure = chat_->take_not_saving()) items.push_back(run_note(lines::Note{lines::Note::NotSaving{failure->disk_full}}));
}

// Needs an open chat. Pass the entry count from before an action to get only what it added: with
// from 5 and 7 entries, the entries at index 5 and 6. With nothing added the result is empty.
std::vector<Item> Run::new_items(std::size_t from) {
  const auto entries = chat_->entries();
  std::vector<Item> items;
  if (from < entries.size())
    items = tandel_core::agent::transcript::from_log(entries.subspan(from), chat_->folder());
  absolute_items(items, chat_dir(*chat_));
  return items;
}

// An original whose state is unknown counts as viewable; only a definite false rules it out. Even
// then a smart preview that is definitely there is enough.
bool Run::viewable() const {
  if (!chat_) return false;
  const auto& photo = chat_->photo();
  return photo.original_available != std::optional<bool>(false) || photo.smart_preview == std::optional<bool>(true);
}

// Best effort: if no render comes back or it cannot be decoded, no update is sent.
void Run::send_preview() {
  if (!chat_) return;
  auto jpeg = chat_->preview(run_preview_side);
  if (!jpeg) return;
  if (auto picture = images::decode(*jpeg, run_longest)) out_.send(Update{Update::Preview{std::move(*picture)}});
}

// Opens a chat and reports it as Opened, then the slider's place if there is one, then Rateable,
// then pictures. The items are finished before Opened goes out, because they are moved into it.
void Run::open(const Command::Open& command) {
  // The old chat is let go before the new one is opened, and reopen_ with it. If the opening
  // fails, later commands fail with no_photo_open instead of acting on the former photo.
  chat_.reset();
  reopen_.reset();
  Target target;
  if (command.photo) target.photo = tandel_core::bridge::PhotoRef{std::nullopt, *command.photo};
  auto opened = worker::open(chats(), config_, target, command.fresh);
  if (!opened) {
    out_.send(Update{Update::OpenFailed{command.photo, std::move(opened.error())}});
    // The first clean-up happens even if no photo could be opened. Later failures do not repeat
    // it.
    if (!pruned_) run_prune();
    return;
  }
  chat_ = std::move(opened->chat);
  std::vector<Item> items = std::move(opened->items);
  const auto folder = chat_dir(*chat_);
  absolute_items(items, folder);
  log_journal(*chat_);
  not_saving_note(items);

  preview_pending_ = false;
  const bool can_view = viewable();
  if (!can_view) items.push_back(run_note(lines::Note{lines::Note::OriginalMissing{}}));
  // The drive is inserted only when space is low, and insert reports whether it was new, so each
  // drive is warned about once per Run.
  if (auto low = chat_->low_disk(); low && warned_drives_.insert(low->drive).second)
    items.push_back(run_note(lines::Note::low_disk(*low, false)));
  // agent() looks at this only once chat_ is empty, so it does no harm while the chat is open.
  reopen_ = chat_->photo().photo_ref();

  std::vector<Item> pictures;
  // The picture items are copied, because items is moved into Opened before the thumbnails are
  // sent.
  for (const auto& item : items)
    if (item.as<Item::Image>() || item.as<Item::Measured>()) pictures.push_back(item);
  const bool has_image = std::any_of(items.begin(), items.end(), [](const Item& i) { return i.as<Item::Image>() != nullptr; });

  std::optional<std::string> saved;
  if (auto dir = chat_->folder()) saved = tandel_base::utf8::sanitize(dir->native());
  // A reopened chat shows the slider under its latest edit where the chat
  // state would have placed it, unless a later turn applied another edit.
  std::optional<Update> place;
  if (auto state = chat_->strength_state()) {
    if (auto turn = chat_->strength_turn(*state)) {
      // The place is worked out from items, so this has to happen before they are moved. If no
      // place is found, no slider update is sent.
      if (auto at = parvel_ui::state::strength_place(items, static_cast<std::size_t>(*turn)))
        place = Update{Update::Strength{RowChange{RowChange::Place{*state, *at}}}};
    }
  }
  out_.send(Update{Update::Opened{chat_->photo(), std::move(items), saved, chat_->journal().steps, chat_->captured()}});
  if (place) out_.send(std::move(*place));
  out_.send(Update{Update::Rateable{rateable(*chat_)}});

  // A chat with images shows those; otherwise the photo itself is rendered. If the photo cannot be
  // viewed, the preview stays pending and send tries again after a turn.
  if (has_image) {
    send_thumbs(pictures, out_);
  } else if (can_view) {
    send_preview();
  } else {
    preview_pending_ = true;
  }
  // A newly created chat triggers another clean-up; a resumed one does not, unless none has run
  // yet.
  if (opened->created || !pruned_) run_prune();
}

// Runs one turn. Events are passed on while it runs; afterwards come a pending preview, the
// slider's state if the journal changed, TurnDone and Rateable. If no chat can be had, TurnDone
// alone is sent, with the text, the failure and zeros.
void Run::send(const Command::Send& command) {
  auto got = agent();
  if (!got) {
    out_.send(Update{Update::TurnDone{command.text, TurnEnd{TurnEnd::Failed{std::move(got.error())}}, 0, 0}});
    return;
  }
  Chat& chat = **got;
  // The cancel token was cleared when this Send was queued (Worker::send): a
  // Stop pressed since then ends this turn before its first call.
  chat.resume_saving();
  const auto folder = chat_dir(chat);
  // A copy, because the file name in it may have to be changed below.
  std::optional<Points> points = command.points;
  if (points) {
    // The window knows images by absolute path, the chat by a path within its folder. With folder
    // "/data/c1", "/data/c1/r1.jpg" becomes "r1.jpg"; a path that does not start with the folder
    // is left as it is. The slash keeps "/data/c10" from matching.
    const std::string prefix = tandel_base::utf8::sanitize(folder.native()) + "/";
    if (points->file.starts_with(prefix)) points->file = points->file.substr(prefix.size());
  }
  const JournalMarks before = chat.journal();

  // Collects the images of this turn. It saves decoding a render twice and tells afterwards
  // whether the turn showed a picture at all.
  std::set<std::string, std::less<>> turn_images;
  const bool pending = preview_pending_;
  auto sink = [&](AgentEvent event) {
    if (std::holds_alternative<AgentEvent::Measured>(event.kind)) {
      absolute_event(event, folder);
      const auto& measured = std::get<AgentEvent::Measured>(event.kind);
      // The pictures go out before the event that names them, so the window has them when the row
      // appears. ImageShown below keeps the same order.
      send_measure_thumbs(measured.render, measured.spots, turn_images, out_);
      out_.send(Update{Update::Event{std::move(event)}});
    } else if (std::holds_alternative<AgentEvent::ImageShown>(event.kind)) {
      absolute_event(event, folder);
      const auto& shown = std::get<AgentEvent::ImageShown>(event.kind);
      // Marks the path, so a later measurement with the same file as its render does not send it
      // again.
      turn_images.insert(shown.file);
      std::error_code ec;
      // Bytes are remembered only when there is no file to read them from later, as in an unsaved
      // chat.
      if (shown.bytes && !std::filesystem::exists(shown.file, ec)) images::remember(shown.file, shown.bytes);
      if (shown.bytes) {
        if (auto picture = images::decode(*shown.bytes, run_longest))
          out_.send(Update{Update::ShownImage{shown.file, std::move(*picture)}});
      }
      out_.send(Update{Update::Event{std::move(event)}});
    } else if (std::holds_alternative<AgentEvent::Restoring>(event.kind)) {
      out_.send(Update{Update::ShowStarted{}});
    } else if (const auto* restored = std::get_if<AgentEvent::Restored>(&event.kind)) {
      out_.send(Update{Update::ShowDone{restored->selected_photo, std::nullopt}});
    } else {
      out_.send(Update{Update::Event{std::move(event)}});
    }
  };
  auto turn = [&] { return chat.send(command.text, points, sink, cancel_); };
  // With a runtime configured the turn runs inside its block_on; otherwise directly on this
  // thread. Either way it is finished when this line is done, so the sink's references to local
  // variables stay valid.
  const tandel_core::agent::session::TurnReport report = config_.runtime ? config_.runtime->block_on(turn) : turn();

  if (pending) {
    // Asked again because the photo may have become viewable during the turn. If it has not,
    // preview_pending_ stays set for the next turn.
    const bool can_view = viewable();
    if (can_view && turn_images.empty()) send_preview();
    if (can_view) preview_pending_ = false;
  }
  log_journal(chat);
  const JournalMarks after = chat.journal();
  // Both marks are compared: a turn that takes back one step and adds another ends with the same
  // count, and then only last_id can show the change.
  if (after.steps != before.steps || after.last_id != before.last_id) {
    const auto turns = run_turns(chat.entries());
    auto state = chat.strength_state();
    // The slider goes to the latest row only if the adjustable edit was made in this turn. If the
    // log now holds 4 turns and the edit belongs to turn 3, the slider is hidden.
    if (state && chat.strength_turn(*state) == std::optional<std::uint64_t>(turns))
      out_.send(Update{Update::Strength{RowChange{RowChange::Latest{*state}}}});
    else
      out_.send(Update{Update::Strength{RowChange{RowChange::Hide{}}}});
  }
  out_.send(Update{Update::TurnDone{command.text, report.end, report.turn.cost, after.steps}});
  out_.send(Update{Update::Rateable{rateable(chat)}});
}

// Undoes one step, or everything when revert is set. The answer is Undone, UndoRefused when the
// photo was changed meanwhile, or UndoFailed.
void Run::undo(const Command::Undo& command) {
  auto got = agent();
  if (!got) {
    out_.send(Update{Update::UndoFailed{std::move(got.error())}});
    return;
  }
  Chat& chat = **got;
  // Undoing a strength step leaves its edit the latest one: the slider stays
  // on it, at the strength before.
  std::optional<std::uint32_t> undone_group;
  // Read before the undo, which removes the very step whose group is needed.
  const JournalMarks marks = chat.journal();
  if (!command.revert && marks.steps > 0) undone_group = marks.last_group;
  const std::size_t count = chat.entries().size();
  // An empty count is how a full revert is asked for.
  auto undone = chat.undo(command.revert ? std::nullopt : std::optional<std::size_t>(1), command.discard);
  log_journal(chat);
  if (undone) {
    auto state = chat.strength_state();
    // If the undone step had group 5 and the edit now on top has id 5, the slider is refreshed;
    // with another id, or after a revert, it is hidden.
    if (undone_group && state && state->id == *undone_group)
      out_.send(Update{Update::Strength{RowChange{RowChange::Refresh{*state}}}});
    else
      out_.send(Update{Update::Strength{RowChange{RowChange::Hide{}}}});
    // Taken after the undo and before new_items, so that what it adds to the log is among the
    // items sent.
    chat.snapshot(command.revert ? lines::Caption{lines::Caption::AfterRevert{}} : lines::Caption{lines::Caption::AfterUndo{}});
    auto items = new_items(count);
    send_thumbs(items, out_);
    not_saving_note(items);
    out_.send(Update{Update::Undone{std::move(items), chat.journal().steps}});
    return;
  }
  if (const auto* changed = undone.error().as<tandel_core::editor::EditorError::Changed>()) {
    out_.send(Update{Update::UndoRefused{changed->keys, command.revert}});
    return;
  }
  std::vector<Item> note;
  not_saving_note(note);
  // UndoFailed has no room for items, so the notes go ahead as events. The cast cannot give null,
  // because not_saving_note adds nothing but notes.
  for (auto& item : note) out_.send(Update{Update::Event{AgentEvent{AgentEvent::Noted{item.as<Item::Note>()->note}}}});
  out_.send(Update{Update::UndoFailed{Failure::from_editor(undone.error())}});
}

// The entry count is taken before the render, so that new_items finds just the entries it added.
// Their thumbnails go out before Rendered.
void Run::render_now() {
  auto got = agent();
  if (!got) {
    out_.send(Update{Update::RenderFailed{std::move(got.error())}});
    return;
  }
  Chat& chat = **got;
  const std::size_t count = chat.entries().size();
  auto rendered = chat.render_now(lines::Caption{lines::Caption::PhotoNow{}});
  if (!rendered) {
    out_.send(Update{Update::RenderFailed{Failure::from_editor(rendered.error())}});
    return;
  }
  auto items = new_items(count);
  send_thumbs(items, out_);
  not_saving_note(items);
  out_.send(Update{Update::Rendered{std::move(items), absolute(chat_dir(chat), *rendered)}});
}

// Works without an open chat. ShowStarted is sent only when a support folder is set, and ShowDone
// follows in each case, with the selected photo or an error text.
void Run::show(const Command& command) {
  if (!config_.support_dir) {
    out_.send(Update{Update::ShowDone{std::nullopt, std::string("no settings folder")}});
    return;
  }
  out_.send(Update{Update::ShowStarted{}});
  Shower::Result result = bridge_.with_requests([&](const tandel_core::bridge::RequestFn& request) {
    if (const auto* c = command.as<Command::ShowResults>()) {
      Shower::Show show{*config_.support_dir, c->catalog, c->photo_ids, c->selected,
                        tandel_core::bridge::search_collection(), static_cast<std::int64_t>(tandel_reports::time::now())};
      return config_.shower->show(request, show);
    }
    // handle sends only ShowResults and GoBack here, so what is not the first must be a GoBack and
    // the pointer is not null.
    return config_.shower->restore(request, *config_.support_dir, command.as<Command::GoBack>()->catalog);
  });
  if (result)
    out_.send(Update{Update::ShowDone{*result, std::nullopt}});
  else
    out_.send(Update{Update::ShowDone{std::nullopt, std::move(result.error())}});
}

// Changes the strength of the newest edit. Each way out after agent() succeeds sends StrengthDone
// or StrengthFailed, so the window is not left waiting, and a slider update goes before
// StrengthDone where there is one.
void Run::set_strength(const Command::SetStrength& command) {
  auto got = agent();
  if (!got) {
    out_.send(Update{Update::StrengthFailed{std::move(got.error())}});
    return;
  }
  Chat& chat = **got;
  auto state = chat.strength_state();
  // The window may name an edit that is no longer the newest. Such a request is refused and the
  // slider is put right, so the value is not applied to a different edit.
  if (!state || state->id != command.step) {
    run_say(fmt::format("parvel-window: a strength for edit {} refused: the newest edit is {}\n",
                        run_step_word(command.step), run_step_word(state ? std::optional(state->id) : std::nullopt)));
    if (state)
      out_.send(Update{Update::Strength{RowChange{RowChange::Refresh{*state}}}});
    else
      out_.send(Update{Update::Strength{RowChange{RowChange::Hide{}}}});
    out_.send(Update{Update::StrengthDone{{}, chat.journal().steps, false}});
    return;
  }
  const std::size_t count = chat.entries().size();
  auto applied = chat.set_strength(command.value);
  log_journal(chat);
  if (applied) {
    out_.send(Update{Update::Strength{RowChange{RowChange::Refresh{applied->state}}}});
    std::vector<Item> items;
    not_saving_note(items);
    out_.send(Update{Update::StrengthDone{std::move(items), chat.journal().steps, true}});
    return;
  }
  const auto& error = applied.error();
  // The photo was changed outside the chat, so the slider no longer fits and is hidden. Entries
  // the attempt added to the log are sent along.
  if (error.as<tandel_core::editor::EditorError::Changed>()) {
    out_.send(Update{Update::Strength{RowChange{RowChange::Hide{}}}});
    auto items = new_items(count);
    not_saving_note(items);
    out_.send(Update{Update::StrengthDone{std::move(items), chat.journal().steps, false}});
    return;
  }
  if (const auto* refusal = error.as<tandel_core::editor::EditorError::Refusal>();
      refusal && std::holds_alternative<tandel_core::strength::Refusal::NoChange>(refusal->kind)) {
    // No journal step for it; the slider may still stay on that value.
    if (auto now = chat.strength_state()) out_.send(Update{Update::Strength{RowChange{RowChange::Refresh{*now}}}});
    // The last flag is what sets this apart from the other answers that applied nothing.
    out_.send(Update{Update::StrengthDone{{}, chat.journal().steps, false, true}});
    return;
  }
  std::vector<Item> note;
  not_saving_note(note);
  for (auto& item : note) out_.send(Update{Update::Event{AgentEvent{AgentEvent::Noted{item.as<Item::Note>()->note}}}});
  out_.send(Update{Update::StrengthFailed{Failure::from_editor(error)}});
}

// Unlike the other commands this does not open a chat again: without one it simply does nothing.
void Run::preview() {
  if (chat_) send_preview();
}

// Uses chat_ directly, not agent(): a rating is only for the chat now open, and none is opened for
// it.
void Run::rate(const Command::Rate& command) {
  if (!chat_) {
    run_say("parvel-window: a rating with no chat open, not taken\n");
    // Nothing is stored: the row must not go on showing the rating as kept.
    out_.send(Update{Update::Rateable{std::nullopt}});
    return;
  }
  const auto latest = tandel_core::agent::feedback::latest_answered(chat_->entries());
  // A rating is taken only for the latest answered turn of this very chat. A click that arrives
  // after a new turn or a change of chat fails the test and gets the current state back.
  if (command.chat == chat_->session_id() && latest.answered && latest.turn == command.turn) {
    // On failure the window gets the stored state instead of Rated, so its row shows what was
    // really kept.
    if (worker::rate(*chat_, config_.queue_dir, command.turn, command.down, command.text))
      out_.send(Update{Update::Rated{command.turn, command.down}});
    else
      out_.send(Update{Update::Rateable{rateable(*chat_)}});
    return;
  }
  run_say("parvel-window: a rating for another chat or turn, not taken\n");
  out_.send(Update{Update::Rateable{rateable(*chat_)}});
}

}  // namespace parvel_ui::worker
