// The strength slider and undo from the chat state through the worker to the
// stand-in plug-in, with the real editor and its journal: the arrow keys one
// press a second apart (a press whose strength rounds to the photo's current
// setting moves the slider on without a journal step, and the photo changes
// once the rounded setting differs); undo through strength steps; a photo
// changed by hand in Lightroom; a turn whose latest edit has no strength; a
// strength Lightroom fails to apply; photos whose original is missing.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "parvel_ui/account/client.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/worker.hpp"
#include "tandel_core/glossary.hpp"
#include "tandel_testing/plugin_peer.hpp"
#include "tandel_testing/server_peer.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace {

namespace w = parvel_ui::worker;
namespace st = parvel_ui::state;
using Update = w::Update;

std::string strength_sse(std::string_view type, std::string_view data) {
  return fmt::format("event: {}\ndata: {}\n\n", type, data);
}

// One model answer: a sentence, then either a call of the tool with this input or the turn's end.
std::string strength_answer(std::string_view id, std::string_view text, std::optional<std::string_view> tool_input,
                            std::string_view tool = "apply_develop_settings") {
  std::string out = strength_sse(
      "message_start",
      fmt::format(R"({{"type":"message_start","message":{{"id":"{}","type":"message","role":"assistant","model":"m-1","content":[],"stop_reason":null,"stop_sequence":null,"usage":{{"input_tokens":1200,"output_tokens":1}}}}}})",
                  id));
  out += strength_sse("content_block_start",
                      R"({"type":"content_block_start","index":0,"content_block":{"type":"text","text":""}})");
  out += strength_sse("content_block_delta",
                      fmt::format(R"({{"type":"content_block_delta","index":0,"delta":{{"type":"text_delta","text":"{}"}}}})", text));
  out += strength_sse("content_block_stop", R"({"type":"content_block_stop","index":0})");
  if (tool_input) {
    out += strength_sse(
        "content_block_start",
        fmt::format(
            R"({{"type":"content_block_start","index":1,"content_block":{{"type":"tool_use","id":"toolu_{}","name":"{}","input":{{}}}}}})",
            id, tool));
    out += strength_sse("content_block_delta",
                        fmt::format(R"({{"type":"content_block_delta","index":1,"delta":{{"type":"input_json_delta","partial_json":{}}}}})",
                                    tandel_base::json::dump(tandel_base::json::Value(std::string(*tool_input)))));
    out += strength_sse("content_block_stop", R"({"type":"content_block_stop","index":1})");
  }
  out += strength_sse("message_delta",
                      fmt::format(R"({{"type":"message_delta","delta":{{"stop_reason":"{}","stop_sequence":null}},"usage":{{"output_tokens":30}}}})",
                                  tool_input ? "tool_use" : "end_turn"));
  out += strength_sse("message_stop", R"({"type":"message_stop"})");
  return out;
}

// The window's chat state and the agent worker's commands, run in step on
// this thread: what the state asks for is carried out at once and every
// answer goes back into the state, as the frame loop would have it.
struct StrengthLoop {
  tandel_testing::TempDir home, data;
  std::optional<tandel_testing::plugin_peer::Peer> plugin;
  tandel_testing::server_peer::ServerPeer server;
  std::optional<tandel_core::bridge::Shared> bridge;
  std::optional<w::Run> run;
  w::UpdateReceiver updates;
  st::Instant now = st::Instant{} + std::chrono::hours(1);
  st::ChatState state{[this] { return now; }};
  std::string setting_key;
  int strength_commands = 0;  // SetStrength commands carried out
  std::vector<std::string> rows;  // what the worker told the slider's row, in order

  // One turn that applies the adjustment.
  StrengthLoop(std::string_view adjustment, std::string key)
      : StrengthLoop({strength_answer("msg_1", "On it.", fmt::format(R"({{"adjustments":[{}]}})", adjustment)),
                      strength_answer("msg_2", "Done.", std::nullopt)},
                     std::move(key)) {}

  // The model's answers in order, the last one again for every later call.
  StrengthLoop(std::vector<std::string> streams, std::string key) : setting_key(std::move(key)) {
    tandel_testing::plugin_peer::Options options;
    options.home = home.path();
    plugin.emplace(options);
    auto photo = tandel_testing::plugin_peer::sample_photo(1);
    photo.settings[setting_key] = 0;  // so that the edit may set it
    plugin->add_photo(std::move(photo));
    plugin->select(1);
    server.set_streams(std::move(streams));
    auto live = tandel_core::bridge::LiveBridge::create(plugin->port_file());
    if (!live) throw std::runtime_error("no bridge to the stand-in plug-in");
    bridge.emplace(std::move(*live));
    auto client = tandel_api_client::Client::create(server.url(), "tndl_token");
    if (!client) throw std::runtime_error("no client of the stand-in server");
    w::WorkerConfig config;
    config.data_dir = data.path();
    config.agent.client = tandel_protocol::ClientInfo::make("ziv-tandel-window", "1.11.3");
    config.agent.glossary = std::make_shared<tandel_core::glossary::Glossary>();
    auto [sender, receiver] = w::Channel<Update>::make();
    updates = std::move(receiver);
    run.emplace(std::move(config), *bridge, std::make_shared<parvel_ui::account::SharedClient>(std::move(*client)),
                w::Out(std::move(sender), nullptr), anthropic::Cancel{});
    state.account.status = st::Account{st::Account::SignedIn{"a@b.c", "Mac"}};
  }

  void carry_out(std::optional<w::Command> first) {
    std::deque<w::Command> todo;
    if (first) todo.push_back(std::move(*first));
    while (!todo.empty()) {
      if (std::holds_alternative<w::Command::SetStrength>(todo.front().kind)) ++strength_commands;
      run->handle(todo.front());
      todo.pop_front();
      while (auto u = updates.try_recv()) {
        if (const auto* row = u->as<Update::Strength>()) rows.push_back(row_word(row->change));
        for (auto& next : state.update(std::move(*u))) todo.push_back(std::move(next));
      }
    }
  }

  static std::string row_word(const w::RowChange& change) {
    using R = w::RowChange;
    if (const auto* c = change.as<R::Place>()) return fmt::format("Place {}", st::slider_percent(c->state.strength));
    if (const auto* c = change.as<R::Latest>()) return fmt::format("Latest {}", st::slider_percent(c->state.strength));
    if (const auto* c = change.as<R::Refresh>()) return fmt::format("Refresh {}", st::slider_percent(c->state.strength));
    return "Hide";
  }

  // What the row shows now: its percent, or "none" without a row.
  std::string row_shown() const { return state.slider.row ? fmt::format("{} %", on_show()) : "none"; }

  // The Undo button; the Revert button, then Revert in its dialog.
  void undo() { carry_out(state.undo()); }
  void revert() {
    state.revert();
    ASSERT_TRUE(state.confirm && state.confirm->is<st::Confirm::Revert>());
    answer_confirm();
  }
  // Yes in the confirm dialog on show, as the window carries it out.
  void answer_confirm() {
    auto confirm = std::exchange(state.confirm, std::nullopt);
    ASSERT_TRUE(confirm.has_value());
    ASSERT_FALSE(state.busy);
    state.busy = st::Busy{st::Busy::Restoring{}};
    if (confirm->is<st::Confirm::Revert>()) return carry_out(w::Command{w::Command::Undo{true, false}});
    const auto* anyway = std::get_if<st::Confirm::UndoAnyway>(&confirm->kind);
    ASSERT_NE(anyway, nullptr);
    carry_out(w::Command{w::Command::Undo{anyway->revert, true}});
  }

  // Changes the photo's setting in Lightroom, as the photographer does by hand.
  void set_by_hand(double value) {
    plugin->edit([&](std::map<std::int64_t, tandel_testing::plugin_peer::Photo>& photos, std::optional<std::int64_t>&) {
      photos.at(1).settings[setting_key] = value;
    });
  }

  // The photo's setting in the plug-in now.
  double setting() const {
    const auto photo = plugin->photo(1);
    if (!photo || !photo->settings.contains(setting_key)) return -1000;
    return photo->settings[setting_key].get<double>();
  }

  std::uint32_t on_show() const {
    return st::slider_percent(state.slider.shown.value_or(state.slider.row->state.strength));
  }

  // One press of an arrow key on the focused slider, then a second with nothing to do.
  void press(int by) {
    state.key_strength(now, (static_cast<int>(on_show()) + by) / 100.0);
    for (int ms = 0; ms < 1000; ms += 100) {
      now += std::chrono::milliseconds(100);
      frame();
    }
  }

  // The frame loop's slider timer.
  void frame() {
    if (!state.slider.due || now < *state.slider.due) return;
    state.slider.due.reset();
    std::optional<w::Command> asked;
    if (state.slider.shown) asked = state.ask_strength(*state.slider.shown);
    if (asked) return carry_out(std::move(asked));
    if (!state.slider.waiting() && !state.slider.dragging && std::exchange(state.slider.preview_due, false))
      carry_out(w::Command{w::Command::Preview{}});
  }
};

TEST(WorkerStrength, ArrowKeysASecondApartMoveTheSliderAndChangeThePhotoOnceTheSettingDoes) {
  struct Press {
    int by;
    std::uint32_t shown;  // percent on the row afterwards
    double setting;       // the photo's setting afterwards
    bool step;            // a journal step was added
  };
  struct Case {
    const char* name;
    const char* adjustment;
    const char* key;
    std::optional<double> start;  // released here before the presses
    std::uint32_t from;           // percent on the row before the presses
    double edited;
    std::vector<Press> presses;
  };
  const Case cases[] = {
      {"exposure +0.50",
       R"({"name":"Exposure","value":0.5})",
       "Exposure2012",
       0.96,
       96,
       0.5,
       {{-1, 95, 0.48, false},
        {-1, 94, 0.47, true},
        {-1, 93, 0.47, false},
        {-1, 92, 0.46, true},
        {+1, 93, 0.47, true},
        {+1, 94, 0.47, false},
        {+1, 95, 0.48, true},
        {+1, 96, 0.48, false}}},
      {"clarity +20",
       R"({"name":"Clarity","value":20})",
       "Clarity2012",
       std::nullopt,
       100,
       20,
       {{-1, 99, 20, false},
        {-1, 98, 20, false},
        {-1, 97, 19, true},
        {+1, 98, 20, true},
        {+1, 99, 20, false},
        {+1, 100, 20, false},
        {+1, 101, 20, false},
        {+1, 102, 20, false},
        {+1, 103, 21, true}}},
      // +5.00 is as far as exposure goes: the edit stops at 125 %.
      {"exposure +4.00 at its ceiling",
       R"({"name":"Exposure","value":4})",
       "Exposure2012",
       1.5,
       125,
       4,
       {{+1, 125, 5, false}, {+1, 125, 5, false}, {-1, 124, 4.96, true}, {+1, 125, 5, true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StrengthLoop loop(c.adjustment, c.key);
    auto& s = loop.state;
    loop.carry_out(s.open(1, false));
    ASSERT_TRUE(s.session.photo);
    loop.carry_out(s.send_text("Make it so"));
    ASSERT_EQ(s.session.steps, 1u);
    ASSERT_TRUE(s.slider.row) << "no slider under the edit";
    ASSERT_EQ(loop.on_show(), 100u);
    ASSERT_DOUBLE_EQ(loop.setting(), c.edited);
    if (c.start) {
      loop.carry_out(s.release_strength(*c.start));
      ASSERT_EQ(loop.on_show(), c.from);
      ASSERT_EQ(s.session.steps, 2u);
    }

    std::vector<double> applied_settings{loop.setting()};
    std::vector<std::uint32_t> applied_percents{st::slider_percent(s.slider.row->state.strength)};
    for (std::size_t i = 0; i < c.presses.size(); ++i) {
      const auto& p = c.presses[i];
      SCOPED_TRACE(fmt::format("press {} to {} %", i + 1, p.shown));
      const auto steps = s.session.steps;
      const int sent = loop.strength_commands;
      loop.press(p.by);
      EXPECT_EQ(loop.strength_commands, sent + 1);
      EXPECT_EQ(loop.on_show(), p.shown);
      EXPECT_DOUBLE_EQ(loop.setting(), p.setting);
      EXPECT_EQ(s.session.steps, steps + (p.step ? 1 : 0));
      EXPECT_TRUE(s.may_send());  // a value at rest holds nothing up
      EXPECT_TRUE(s.errors.empty());
      if (p.step) {
        applied_settings.push_back(loop.setting());
        ASSERT_TRUE(s.slider.row);
        applied_percents.push_back(st::slider_percent(s.slider.row->state.strength));
      }
    }

    // Undo takes back the last real change only, a strength step: the slider
    // stays at the strength before; revert restores the photo.
    ASSERT_GE(applied_settings.size(), 2u);
    const auto steps = s.session.steps;
    loop.carry_out(s.undo());
    EXPECT_EQ(s.session.steps, steps - 1);
    EXPECT_DOUBLE_EQ(loop.setting(), applied_settings[applied_settings.size() - 2]);
    EXPECT_FALSE(s.slider.resting);
    EXPECT_FALSE(s.slider.shown);
    EXPECT_EQ(loop.row_shown(), fmt::format("{} %", applied_percents[applied_percents.size() - 2]));
    loop.carry_out(w::Command{w::Command::Undo{true, false}});
    EXPECT_EQ(s.session.steps, 0u);
    EXPECT_DOUBLE_EQ(loop.setting(), 0);
  }
}

// The photo's edit, then three strength steps, undone one step at a time:
// after each strength step the slider stays under the edit at the strength
// before, and the photo goes back with it; after the edit itself it goes.
TEST(WorkerStrength, UndoTakesBackOneStrengthStepAtATimeAndTheSliderStaysOnItsEdit) {
  StrengthLoop loop(R"({"name":"Exposure","value":0.5})", "Exposure2012");
  auto& s = loop.state;
  loop.carry_out(s.open(1, false));
  loop.carry_out(s.send_text("Brighten it"));
  ASSERT_EQ(s.session.steps, 1u);
  ASSERT_TRUE(s.slider.row);
  const auto place = s.slider.row->place;
  for (const double strength : {1.5, 0.5, 1.2}) loop.carry_out(s.release_strength(strength));
  ASSERT_EQ(s.session.steps, 4u);
  ASSERT_DOUBLE_EQ(loop.setting(), 0.6);

  struct Back {
    std::uint64_t steps;
    const char* row;    // what the worker told the row
    const char* shown;  // what the row shows
    double setting;
  };
  const Back backs[] = {{3, "Refresh 50", "50 %", 0.25},
                        {2, "Refresh 150", "150 %", 0.75},
                        {1, "Refresh 100", "100 %", 0.5},
                        {0, "Hide", "none", 0}};
  for (const auto& b : backs) {
    SCOPED_TRACE(b.row);
    loop.rows.clear();
    loop.undo();
    EXPECT_EQ(loop.rows, std::vector<std::string>{b.row});
    EXPECT_EQ(s.session.steps, b.steps);
    EXPECT_EQ(loop.row_shown(), b.shown);
    EXPECT_DOUBLE_EQ(loop.setting(), b.setting);
    EXPECT_TRUE(s.errors.empty());
    if (!s.slider.row) continue;
    EXPECT_EQ(s.slider.row->place, place);  // still under the edit
    EXPECT_TRUE(s.slider_live());
  }
}

// After an undo of a strength step the slider goes on scaling the edit, and
// Revert takes the edit and every strength step back and hides it.
TEST(WorkerStrength, AfterAnUndoTheSliderScalesTheEditAgainAndRevertHidesIt) {
  StrengthLoop loop(R"({"name":"Exposure","value":0.5})", "Exposure2012");
  auto& s = loop.state;
  loop.carry_out(s.open(1, false));
  loop.carry_out(s.send_text("Brighten it"));
  loop.carry_out(s.release_strength(1.5));
  ASSERT_DOUBLE_EQ(loop.setting(), 0.75);
  loop.undo();
  ASSERT_EQ(loop.row_shown(), "100 %");

  loop.rows.clear();
  loop.carry_out(s.release_strength(0.8));
  EXPECT_EQ(loop.rows, std::vector<std::string>{"Refresh 80"});
  EXPECT_DOUBLE_EQ(loop.setting(), 0.4);
  EXPECT_EQ(s.session.steps, 2u);
  EXPECT_EQ(loop.row_shown(), "80 %");

  loop.rows.clear();
  loop.revert();
  EXPECT_EQ(loop.rows, std::vector<std::string>{"Hide"});
  EXPECT_EQ(loop.row_shown(), "none");
  EXPECT_DOUBLE_EQ(loop.setting(), 0);
  EXPECT_EQ(s.session.steps, 0u);
  EXPECT_TRUE(s.errors.empty());
}

bool strength_has_note(std::span<const w::Item> items, auto is_kind) {
  return std::any_of(items.begin(), items.end(), [&](const w::Item& item) {
    const auto* note = item.as<w::Item::Note>();
    return note && is_kind(note->note.kind);
  });
}

// The photographer changed the photo in Lightroom after the agent's edit:
// the strength is refused with the chat's note and the slider goes, the
// change made by hand stays; Undo asks first, and "Undo anyway" takes back
// the edit and the change made by hand.
TEST(WorkerStrength, APhotoChangedByHandRefusesTheStrengthAndAsksBeforeTheUndo) {
  StrengthLoop loop(R"({"name":"Exposure","value":0.5})", "Exposure2012");
  auto& s = loop.state;
  loop.carry_out(s.open(1, false));
  loop.carry_out(s.send_text("Brighten it"));
  ASSERT_TRUE(s.slider.row);
  loop.set_by_hand(0.9);

  const std::size_t before = s.session.transcript.items().size();
  loop.rows.clear();
  loop.carry_out(s.release_strength(1.5));
  EXPECT_EQ(loop.rows, std::vector<std::string>{"Hide"});
  EXPECT_EQ(loop.row_shown(), "none");
  EXPECT_DOUBLE_EQ(loop.setting(), 0.9);
  EXPECT_EQ(s.session.steps, 1u);
  const auto items = std::span<const w::Item>(s.session.transcript.items()).subspan(before);
  EXPECT_TRUE(strength_has_note(items, [](const auto& kind) {
    return std::holds_alternative<tandel_core::agent::lines::Note::HandEdit>(kind);
  })) << "no note that the photo was changed by hand";
  EXPECT_TRUE(s.errors.empty());
  EXPECT_TRUE(s.may_send());

  loop.undo();
  ASSERT_TRUE(s.confirm && s.confirm->is<st::Confirm::UndoAnyway>());
  const auto& anyway = std::get<st::Confirm::UndoAnyway>(s.confirm->kind);
  EXPECT_EQ(anyway.keys, std::vector<std::string>{"Exposure2012"});
  EXPECT_FALSE(anyway.revert);
  EXPECT_FALSE(s.busy);
  EXPECT_DOUBLE_EQ(loop.setting(), 0.9);
  EXPECT_EQ(s.session.steps, 1u);
  loop.answer_confirm();
  EXPECT_EQ(s.session.steps, 0u);
  EXPECT_DOUBLE_EQ(loop.setting(), 0);
  EXPECT_EQ(loop.row_shown(), "none");
  EXPECT_TRUE(s.errors.empty());
}

// A crop after a slider edit: the latest edit has no strength, so the slider
// under the earlier edit goes.
TEST(WorkerStrength, ATurnWhoseLatestEditHasNoStrengthHidesTheSlider) {
  StrengthLoop loop({strength_answer("msg_1", "On it.", R"({"adjustments":[{"name":"Exposure","value":0.5}]})"),
                     strength_answer("msg_2", "Brighter.", std::nullopt),
                     strength_answer("msg_3", "Cropping.",
                                     R"({"action":"apply","left":0.1,"top":0.1,"right":0.9,"bottom":0.9})", "crop"),
                     strength_answer("msg_4", "Cropped.", std::nullopt)},
                    "Exposure2012");
  auto& s = loop.state;
  loop.carry_out(s.open(1, false));
  loop.carry_out(s.send_text("Brighten it"));
  loop.carry_out(s.release_strength(1.5));
  ASSERT_EQ(s.session.steps, 2u);
  ASSERT_EQ(loop.row_shown(), "150 %");

  loop.rows.clear();
  loop.carry_out(s.send_text("Crop it a little"));
  EXPECT_EQ(s.session.steps, 3u);
  const auto photo = loop.plugin->photo(1);
  ASSERT_TRUE(photo.has_value());
  EXPECT_LT(photo->cropped_width(), photo->width) << "the crop was not applied";
  EXPECT_EQ(loop.rows, std::vector<std::string>{"Hide"});
  EXPECT_EQ(loop.row_shown(), "none");
  EXPECT_DOUBLE_EQ(loop.setting(), 0.75);
  EXPECT_TRUE(s.errors.empty());
}

// Lightroom fails to apply a strength: the error row says so, the edit stays
// as it was with its slider, and the same strength asked for again applies.
TEST(WorkerStrength, AStrengthLightroomFailsToApplyShowsItsErrorRow) {
  namespace peer = tandel_testing::plugin_peer;
  StrengthLoop loop(R"({"name":"Exposure","value":0.5})", "Exposure2012");
  auto& s = loop.state;
  loop.carry_out(s.open(1, false));
  loop.carry_out(s.send_text("Brighten it"));
  ASSERT_TRUE(s.slider.row);
  loop.plugin->next("develop.apply", [](peer::Peer&, const peer::Call& call) {
    return peer::Script{peer::fail(call, "INTERNAL", "the develop settings could not be applied")};
  });

  loop.rows.clear();
  loop.carry_out(s.release_strength(1.5));
  EXPECT_DOUBLE_EQ(loop.setting(), 0.5);
  EXPECT_EQ(s.session.steps, 1u);
  ASSERT_EQ(s.errors.size(), 1u);
  const auto* failed = s.errors[0].text.as<st::ErrorText::ActionFailed>();
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->action, st::FailedAction::Strength);
  EXPECT_TRUE(s.errors[0].text.words().starts_with("Could not change the strength: ")) << s.errors[0].text.words();
  EXPECT_TRUE(loop.rows.empty());
  EXPECT_EQ(loop.row_shown(), "100 %");
  EXPECT_TRUE(s.slider_live());

  loop.carry_out(s.release_strength(1.5));
  EXPECT_DOUBLE_EQ(loop.setting(), 0.75);
  EXPECT_EQ(s.session.steps, 2u);
  EXPECT_EQ(loop.row_shown(), "150 %");
}

// A photo whose original is missing opens with its preview when Lightroom
// has a smart preview of it; without one the chat says the original is
// missing and no preview is asked for.
TEST(WorkerStrength, APhotoWithOnlyASmartPreviewOpensWithItsPreview) {
  namespace peer = tandel_testing::plugin_peer;
  struct Case {
    const char* what;
    bool smart_preview;
    bool note;  // the chat says the original is missing
  };
  const Case cases[] = {{"a smart preview", true, false}, {"no smart preview", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StrengthLoop loop(R"({"name":"Exposure","value":0.5})", "Exposure2012");
    auto& s = loop.state;
    loop.plugin->on("photo.current", [smart = c.smart_preview](peer::Peer& p, const peer::Call& call) {
      auto info = p.photo(1)->info();
      info["originalAvailable"] = false;
      info["smartPreview"] = smart;
      return peer::Script{peer::ok(call, info)};
    });
    loop.carry_out(s.open(1, false));
    ASSERT_TRUE(s.session.photo);
    EXPECT_EQ(strength_has_note(s.session.transcript.items(), [](const auto& kind) {
      return std::holds_alternative<tandel_core::agent::lines::Note::OriginalMissing>(kind);
    }), c.note);
    EXPECT_EQ(loop.plugin->count("photo.thumbnail") > 0, !c.note);
    EXPECT_EQ(s.session.preview != nullptr, !c.note);
  }
}

}  // namespace
