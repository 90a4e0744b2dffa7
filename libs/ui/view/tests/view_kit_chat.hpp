// Chat states for the view tests' headless frames: a builder that starts from
// an idle, signed-in chat on a photo and adds what a test needs, item by
// item, with a clock that stands still.
//
//   view_chat::ChatFixture chat;
//   chat.says("warmer").answers("Done.").suggests({"More", "Less"}).running("Thinking");
//   headless.frame([&](gui::Ui& ui) { view::footer(ui, chat.state, actions); });
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "parvel_ui/state.hpp"

namespace view_chat {

namespace state = parvel_ui::state;

class ChatFixture {
 public:
  ChatFixture() : state([this] { return now; }) {
    on_photo(7, "IMG_0001.CR3");
    state.connection = state::Connection{state::Connection::Connected{}};
    signed_in("photographer@example.com", "Studio Mac");
  }
  // The clock reads `now` of this object.
  ChatFixture(const ChatFixture&) = delete;
  ChatFixture& operator=(const ChatFixture&) = delete;

  ChatFixture& on_photo(std::int64_t id, std::string file_name) {
    state::PhotoInfo photo;
    photo.photo_id = id;
    photo.uuid = "uuid-" + std::to_string(id);
    photo.file_name = std::move(file_name);
    state.session.photo = std::move(photo);
    return *this;
  }
  ChatFixture& without_photo() {
    state.session.photo.reset();
    state.connection = state::Connection{state::Connection::NoPhoto{}};
    return *this;
  }

  // Transcript items, in order.
  ChatFixture& says(std::string text) { return item(state::Item{state::Item::Photographer{std::move(text)}}); }
  ChatFixture& answers(std::string text) { return item(state::Item{state::Item::Reply{std::move(text)}}); }
  ChatFixture& suggests(std::vector<std::string> replies) {
    return item(state::Item{state::Item::Suggestions{std::move(replies)}});
  }
  ChatFixture& edits(bool applied = true) {
    ++state.session.steps;
    return item(state::Item{state::Item::Edit{{}, applied}});
  }
  ChatFixture& shows(std::string file, std::uint32_t width = 0, std::uint32_t height = 0) {
    state::Item::Image image;
    image.file = std::move(file);
    image.width = width;
    image.height = height;
    return item(state::Item{std::move(image)});
  }
  ChatFixture& item(state::Item item) {
    if (item.as<state::Item::Photographer>()) state.session.turn_start = state.session.transcript.items().size();
    state.session.transcript.push(std::move(item));
    return *this;
  }

  // A turn under way, with its status words.
  ChatFixture& running(std::string words) {
    state.busy = state::Busy{state::Busy::Turn{std::move(words), false}};
    return *this;
  }
  ChatFixture& idle() {
    state.busy.reset();
    return *this;
  }

  ChatFixture& signed_in(std::string email, std::string device) {
    state.account.status = state::Account{state::Account::SignedIn{std::move(email), std::move(device)}};
    return *this;
  }
  ChatFixture& signed_out(std::optional<std::string> note = std::nullopt) {
    state.account.status = state::Account{state::Account::SignedOut{std::move(note)}};
    return *this;
  }

  // An error row drawn after the items so far.
  ChatFixture& error(state::ErrorRow row) {
    row.at = state.session.transcript.items().size();
    state.errors.push_back(std::move(row));
    return *this;
  }
  // The latest turn offered for rating; `reasons` opens the thumbs-down box.
  ChatFixture& rating(std::uint8_t rated = 2, std::optional<std::string> reasons = std::nullopt) {
    state::FeedbackRow row;
    row.chat = "chat-1";
    row.turn = 1;
    row.rated = rated;
    row.reasons = std::move(reasons);
    state.ratings.row = std::move(row);
    return *this;
  }
  ChatFixture& settings(state::SettingsPage page) {
    state.settings_page = page;
    return *this;
  }
  ChatFixture& confirm(state::Confirm confirm) {
    state.confirm = std::move(confirm);
    return *this;
  }

  state::Instant now = state::Instant{} + std::chrono::hours(1);
  state::ChatState state;
};

}  // namespace view_chat
