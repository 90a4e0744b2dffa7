// The window's plain views: the chat's rows, its pictures, error rows with
// Try again, the status line with Stop, the message box and its footer, and
// the large viewer with the point picker. Plain ImGui over the kit; the
// frame's actions are collected in order and returned.
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/gui/runner.hpp"
#include "parvel_ui/gui/ui.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/picker_window.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/view.hpp"
#include "parvel_ui/words.hpp"
#include "plain_account.hpp"

namespace parvel_ui::view {

namespace l10n = parvel_ui::l10n;
namespace id = parvel_ui::l10n::id;
using Item = state::Item;

// ---- Textures ----

gui::TextureId Textures::full_image(std::string_view path, const images::Picture& picture) {
  // One full-size picture is held at a time, known by its path alone. Other pixels under the same
  // path keep the old texture until another path is asked for or clear() runs.
  if (full_ && full_->path == path) return full_->id;
  // Freed before the upload, so the old and the new full-size texture are not held together.
  if (full_) store_->free(full_->id);
  full_.reset();
  const std::string name = "full:" + std::string(path);
  const gui::TextureId texture = store_->upload(name, picture.view());
  // Nothing is remembered after a failed upload, so the next call tries again, unlike thumb().
  if (!texture) return {};
  full_ = Full{std::string(path), texture, {picture.width, picture.height}};
  return texture;
}

gui::TextureId Textures::thumb(std::string_view path, const images::Picture& picture) {
  // A hit can be the empty texture of an upload that failed, so callers must test the result
  // before drawing it.
  if (auto it = thumbs_.find(path); it != thumbs_.end()) return it->second;
  const gui::TextureId texture = store_->upload("thumb:" + std::string(path), picture.view());
  // An image that cannot be uploaded is not tried again every frame.
  thumbs_.emplace(std::string(path), texture);
  return texture;
}

// Gives every held texture back to the store and forgets the paths, failed ones included, so the
// next frame that needs a picture uploads it afresh.
void Textures::clear() {
  if (full_) store_->free(full_->id);
  full_.reset();
  // Entries of failed uploads hold no texture and are skipped.
  for (const auto& [path, texture] : thumbs_)
    if (texture) store_->free(texture);
  thumbs_.clear();
}

namespace {

constexpr float plain_thumb_side = 160.0F;
constexpr ImGuiWindowFlags plain_whole_window = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                                ImGuiWindowFlags_NoSavedSettings |
                                                ImGuiWindowFlags_NoBringToFrontOnFocus;

// Goes through an integer of pointer width, as ImGui's handle type expects.
ImTextureID plain_texture(gui::TextureId texture) {
  return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture.value));
}

// One text row through the kit's layout (every script, elided glyphs
// collected), wrapped to the room left. Worded texts come already through
// the no-break pass; passing them through it again would turn the Thai word
// marks into wide spaces nothing breaks at.
gui::Job plain_job(gui::Ui& ui, std::string_view text) {
  gui::Job job = ui.job(text);
  // A width of 0 or less is no use for wrapping, so a window squeezed shut still wraps at 1 pixel.
  job.wrap.max_width = std::max(1.0F, ui.available_width());
  return job;
}

void plain_text(gui::Ui& ui, std::string_view text, gui::Color color = gui::Color::grey(208)) {
  // The colour stays on the Ui after the label, so it is put back to the usual grey below;
  // otherwise the next text would inherit it.
  ui.set_text_color(color);
  ui.label(plain_job(ui, text));
  ui.set_text_color(gui::Color::grey(208));
}

// Lays out the same job plain_text draws, so the two agree only while the room is equally wide.
// draw() therefore measures in the window where the text will stand, not inside the transcript.
float plain_text_height(gui::Kit& kit, gui::Ui& ui, std::string_view text) {
  return kit.layouter().layout(plain_job(ui, text))->height;
}

// A picture scaled to fit `side`; true when clicked.
bool plain_picture(Textures& textures, std::string_view path, const images::Picture& picture, float side) {
  const gui::TextureId texture = textures.thumb(path, picture);
  // Covers a failed upload and the zero sizes that would break the divisions below. Such a picture
  // draws nothing and counts as not clicked.
  if (!texture || picture.width == 0 || picture.height == 0) return false;
  // Small pictures grow as well: 640 x 480 becomes 160 x 120 for a side of 160, and 80 x 40
  // becomes 160 x 80.
  const float scale = std::min(side / static_cast<float>(picture.width), side / static_cast<float>(picture.height));
  // Both ends of the path are passed because a string_view need not end in a zero byte.
  ImGui::PushID(path.data(), path.data() + path.size());
  const bool clicked = ImGui::ImageButton(plain_texture(texture),
                                          ImVec2(static_cast<float>(picture.width) * scale,
                                                 static_cast<float>(picture.height) * scale),
                                          ImVec2(0, 0), ImVec2(1, 1), 0);
  ImGui::PopID();
  // PopID adds no item, so this still asks about the picture button.
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", l10n::message(id::chat_thumb_tip).c_str());
  return clicked;
}

void plain_image_row(gui::Ui& ui, const state::ChatState& state, Textures& textures, std::string_view path,
                     std::vector<Action>& actions) {
  const auto found = state.images.find(path);
  // An entry without a picture is treated like a path that is not in the map.
  if (found == state.images.end() || !found->second) {
    plain_text(ui, l10n::message(id::chat_image_missing), gui::Color::grey(140));
    return;
  }
  if (plain_picture(textures, path, *found->second, plain_thumb_side))
    actions.push_back(action::OpenImage{std::string(path)});
}

void plain_item(gui::Ui& ui, const state::ChatState& state, Textures& textures, const Item& item,
                std::vector<Action>& actions) {
  // Each kind of row picks its branch at compile time; a kind without a branch draws nothing. Raw
  // texts from the row go through l10n::unbroken here, while results of words:: are passed on as
  // they are, since the no-break pass must run just once.
  std::visit(
      [&](const auto& row) {
        using Row = std::decay_t<decltype(row)>;
        if constexpr (std::is_same_v<Row, Item::Photographer>) {
          plain_text(ui, l10n::unbroken(row.text), gui::Color::grey(240));
        } else if constexpr (std::is_same_v<Row, Item::Reply>) {
          plain_text(ui, l10n::unbroken(row.text));
        } else if constexpr (std::is_same_v<Row, Item::Suggestions>) {
          for (const auto& reply : row.replies) {
            // The reply's address serves as the ID, so two suggestions with the same text remain
            // separate buttons.
            ImGui::PushID(&reply);
            if (ImGui::Button(reply.c_str())) actions.push_back(action::SendReply{reply});
            ImGui::PopID();
          }
        } else if constexpr (std::is_same_v<Row, Item::Edit> || std::is_same_v<Row, Item::Step>) {
          plain_text(ui, words::step(row.line), gui::Color::grey(170));
        } else if constexpr (std::is_same_v<Row, Item::Image>) {
          plain_text(ui, words::caption(row.caption), gui::Color::grey(170));
          plain_image_row(ui, state, textures, row.file, actions);
        } else if constexpr (std::is_same_v<Row, Item::Crop>) {
          plain_text(ui, l10n::unbroken(row.summary), gui::Color::grey(170));
          // The overlay is optional; without it the crop is its summary line alone.
          if (row.overlay) plain_image_row(ui, state, textures, *row.overlay, actions);
        } else if constexpr (std::is_same_v<Row, Item::Measured>) {
          plain_text(ui, words::measure_line_with(row.spots, row.pointed, words::reading), gui::Color::grey(170));
        } else if constexpr (std::is_same_v<Row, Item::Note>) {
          plain_text(ui, words::note(row.note), gui::Color::grey(170));
        } else if constexpr (std::is_same_v<Row, Item::Ended>) {
          plain_text(ui, words::ended(row.ending), gui::Color::grey(170));
        }
      },
      item.kind);
}

void plain_error_row(gui::Ui& ui, const state::ErrorRow& row, std::size_t index, std::vector<Action>& actions) {
  plain_text(ui, row.text.words(), gui::Color{235, 110, 100, 255});
  // Error rows share their button labels, so the index keeps the IDs apart. The same index goes
  // into the actions and names the row within state.errors.
  ImGui::PushID(static_cast<int>(index));
  if (row.credits_link &&
      ImGui::Button(l10n::message(row.packs ? id::chat_error_buy_credits : id::chat_error_get_credits).c_str()))
    actions.push_back(action::OpenErrorLink{index});
  // The buttons share a line only when both are there; after a lone text, SameLine would pull Try
  // again up beside it.
  if (row.credits_link && row.retry) ImGui::SameLine();
  if (row.retry && ImGui::Button(l10n::message(id::chat_error_try_again).c_str()))
    actions.push_back(action::Retry{index});
  ImGui::PopID();
}

void plain_transcript(gui::Ui& ui, const state::ChatState& state, Textures& textures, std::vector<Action>& actions) {
  const auto& items = state.transcript.items();
  // An error's position is the number of items above it: 0 stands before the first row, 1 after
  // it. With 3 items, position 3 follows the last one, and position 5 is left to the loop at the
  // end. So each error is drawn exactly once.
  auto errors_at = [&](std::size_t position) {
    for (std::size_t i = 0; i < state.errors.size(); ++i)
      if (state.errors[i].at == position) plain_error_row(ui, state.errors[i], i, actions);
  };
  errors_at(0);
  for (std::size_t i = 0; i < items.size(); ++i) {
    ImGui::PushID(static_cast<int>(i));
    plain_item(ui, state, textures, items[i], actions);
    ImGui::PopID();
    errors_at(i + 1);
  }
  // Rows placed past the end (the transcript was cut) are still shown.
  for (std::size_t i = 0; i < state.errors.size(); ++i)
    if (state.errors[i].at > items.size()) plain_error_row(ui, state.errors[i], i, actions);
}

void plain_points_bar(const state::ChatState& state, std::vector<Action>& actions) {
  // With no points kept, Mark points shows only while nothing is running; when busy the bar draws
  // nothing. draw() reserves height by the same cases, so change both together.
  if (state.kept_points.empty()) {
    if (!state.busy && ImGui::Button(l10n::message(id::chat_points_mark).c_str()))
      actions.push_back(action::MarkPoints{});
    return;
  }
  const std::string waiting = l10n::message(id::chat_points_waiting_short, {{"n", state.kept_points.size()}});
  ImGui::TextUnformatted(waiting.c_str());
  ImGui::SameLine();
  if (ImGui::SmallButton(l10n::message(id::chat_points_remove).c_str())) actions.push_back(action::DropPoints{});
}

void plain_message_box(state::ChatState& state, std::vector<Action>& actions) {
  // Only a running turn turns Send into Stop; any other kind of busy leaves Send in place.
  const bool turn = state.busy && state.busy->is<state::Busy::Turn>();
  const float button = 64.0F;
  // Leaves room for the 64-pixel button and the gap before it: 400 pixels with spacing 8 give the
  // box 328. In a narrow window the box stops shrinking at 80.
  ImGui::SetNextItemWidth(std::max(80.0F, ImGui::GetContentRegionAvail().x - button - ImGui::GetStyle().ItemSpacing.x));
  const std::string hint = l10n::message(state.account.may_send() ? id::chat_hint : id::chat_hint_signed_out);
  // ImGui edits the draft's own storage. The size it is told includes the closing zero, hence
  // capacity plus one; text that outgrows it comes to the callback.
  bool enter = ImGui::InputTextWithHint(
      "##message", hint.c_str(), state.draft.data(), state.draft.capacity() + 1,
      ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CallbackResize,
      [](ImGuiInputTextCallbackData* data) {
        if (data->EventFlag == ImGuiInputTextFlags_CallbackResize) {
          // Resizing may move the string's storage, so ImGui must be handed the new pointer or it
          // would go on writing to the old one.
          auto* text = static_cast<std::string*>(data->UserData);
          text->resize(static_cast<std::size_t>(data->BufTextLen));
          data->Buf = text->data();
        }
        return 0;
      },
      &state.draft);
  // The box keeps the keyboard after Enter, so a next message can be typed at once.
  if (enter) ImGui::SetKeyboardFocusHere(-1);
  ImGui::SameLine();
  if (turn) {
    if (ImGui::Button(l10n::message(id::chat_stop).c_str(), ImVec2(button, 0))) actions.push_back(action::Stop{});
  } else if (ImGui::Button(l10n::message(id::chat_send).c_str(), ImVec2(button, 0))) {
    // Send takes the same path as Enter, so one frame queues at most one Submit. Enter queues it
    // during a turn too, when the button reads Stop.
    enter = true;
  }
  if (enter) actions.push_back(action::Submit{});
}

// Joins the first cost text and the first server tag text with three spaces; further entries of
// either list are not used. When both are missing the line is empty, and draw() then neither
// reserves nor draws a footer.
std::string plain_footer_line(const state::ChatState& state) {
  const auto costs = state.cost_words();
  std::string line = costs.empty() ? std::string() : costs.front();
  if (state.server_tag) {
    const auto tag = state.server_tag->words();
    if (!tag.empty()) line += line.empty() ? tag.front() : "   " + tag.front();
  }
  return line;
}

// The picture fitted into a box of the room's width and `height`, its
// aspect kept and centred; the cursor continues under the box.
ImVec2 plain_fitted(const images::Picture& picture, float width, float height) {
  // The tighter side decides: 1000 x 2000 in a box of 600 x 400 has ratios 0.6 and 0.2, so it is
  // drawn 200 x 400 with 200 pixels free on each side.
  const float scale = std::min(width / static_cast<float>(picture.width), height / static_cast<float>(picture.height));
  // No side falls under one pixel, however extreme the shape.
  const ImVec2 size(std::max(1.0F, static_cast<float>(picture.width) * scale),
                    std::max(1.0F, static_cast<float>(picture.height) * scale));
  const ImVec2 box = ImGui::GetCursorPos();
  ImGui::SetCursorPos(ImVec2(box.x + std::max(0.0F, (width - size.x) / 2), box.y + std::max(0.0F, (height - size.y) / 2)));
  return size;
}

void plain_below_box(ImVec2 box, float height) {
  // Counts from the box's corner, not from the picture, whose cursor was shifted for centring. The
  // rows below thus stay put when pictures of other shapes are shown.
  ImGui::SetCursorPos(ImVec2(box.x, box.y + height));
  ImGui::Dummy(ImVec2(0, 0));
}

// The picture with its points; a click adds one, a right click on a point removes it.
void plain_picker_image(const state::ChatState& state, Textures& textures, float width, float height,
                        std::vector<Action>& actions) {
  const auto& picker = *state.picker;
  const auto found = state.images.find(picker.path);
  if (found == state.images.end() || !found->second || found->second->width == 0) {
    ImGui::TextUnformatted(l10n::message(id::viewer_image_not_loaded).c_str());
    return;
  }
  const images::Picture& picture = *found->second;
  const gui::TextureId texture = textures.full_image(picker.path, picture);
  // Must be read before plain_fitted moves the cursor.
  const ImVec2 box = ImGui::GetCursorPos();
  const ImVec2 size = plain_fitted(picture, width, height);
  // Taken after centring, so it is the picture's own top left corner on the screen; both the marks
  // and the clicks are reckoned from it.
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  ImGui::Image(plain_texture(texture), size);
  // Refers to the last item, so it must come before plain_below_box adds its Dummy.
  const bool hovered = ImGui::IsItemHovered();
  plain_below_box(box, height);
  ImDrawList* list = ImGui::GetWindowDrawList();
  const ImVec2 mouse = ImGui::GetIO().MousePos;
  std::optional<std::size_t> under;
  for (std::size_t i = 0; i < picker.points.size(); ++i) {
    // From fraction to screen: (0.5, 0.1) on a picture of 200 x 400 at (300, 80) is (400, 120).
    const ImVec2 at(origin.x + static_cast<float>(picker.points[i].first) * size.x,
                    origin.y + static_cast<float>(picker.points[i].second) * size.y);
    list->AddCircle(at, 7.0F, IM_COL32(255, 255, 255, 255), 0, 2.0F);
    const std::string label = std::to_string(i + 1);
    list->AddText(ImVec2(at.x + 9.0F, at.y - 9.0F), IM_COL32(255, 255, 255, 255), label.c_str());
    // The reach is a square of 8 pixels each way, slightly more than the circle's radius of 7. A
    // later point replaces an earlier one, so the topmost mark is the one removed.
    if (std::abs(mouse.x - at.x) <= 8.0F && std::abs(mouse.y - at.y) <= 8.0F) under = i;
  }
  if (!hovered) return;
  // A right click off the points does nothing, and neither does a left click on one. A left click
  // on free picture adds a point until state::max_points is reached.
  if (under && ImGui::IsMouseClicked(ImGuiMouseButton_Right)) {
    actions.push_back(action::UnmarkPoint{*under});
  } else if (!under && ImGui::IsMouseClicked(ImGuiMouseButton_Left) && picker.points.size() < state::max_points) {
    // Turns the click back into fractions, held to 0 to 1 so that one on the border is not stored
    // outside the picture.
    actions.push_back(action::MarkPoint{std::clamp((mouse.x - origin.x) / size.x, 0.0F, 1.0F),
                                          std::clamp((mouse.y - origin.y) / size.y, 0.0F, 1.0F)});
  }
}

// Height of the readings and the button row under the picture.
float plain_picker_controls_height(const state::ChatState& state) {
  // Kept in step with plain_picker_buttons: a line for each reading and one button row. An added
  // row there needs its height here, or it is pushed out of the window.
  return static_cast<float>(state.picker->readings.size()) * ImGui::GetTextLineHeightWithSpacing() +
         ImGui::GetFrameHeightWithSpacing() + ImGui::GetStyle().ItemSpacing.y;
}

float plain_button_width(const std::string& label) {
  // Foretells the width ImGui will give the button, so the row can be set to the right before it
  // is drawn.
  return ImGui::CalcTextSize(label.c_str()).x + ImGui::GetStyle().FramePadding.x * 2.0F;
}

// The readings, then Clear all and Done at the right end of one row.
void plain_picker_buttons(const state::ChatState& state, std::vector<Action>& actions) {
  const auto& picker = *state.picker;
  for (std::size_t i = 0; i < picker.readings.size(); ++i) {
    // Numbered from 1 like the marks on the picture, so reading 2 belongs to the circle labelled
    // 2.
    const std::string line = words::reading(picker.readings[i], std::to_string(i + 1));
    ImGui::TextUnformatted(line.c_str());
  }
  const std::string done = l10n::message(id::picker_done);
  const std::string clear = l10n::message(id::picker_clear_all);
  const float spacing = ImGui::GetStyle().ItemSpacing.x;
  float row = plain_button_width(done);
  // Uses the same test as the drawing below, so the sum fits the buttons that really appear.
  if (!picker.points.empty()) row += plain_button_width(clear) + spacing;
  // The offset is the room the row leaves over, or 0 when the row is too wide, so the buttons
  // never start left of the margin.
  const float start = ImGui::GetCursorPosX() + std::max(0.0F, ImGui::GetContentRegionAvail().x - row);
  ImGui::SetCursorPosX(start);
  if (!picker.points.empty()) {
    if (ImGui::Button(clear.c_str())) actions.push_back(action::ClearPoints{});
    ImGui::SameLine();
  }
  if (ImGui::Button(done.c_str())) actions.push_back(action::PickerDone{});
}

void plain_viewer(const state::ChatState& state, Textures& textures, std::vector<Action>& actions) {
  if (ImGui::Button(l10n::message(id::viewer_back).c_str())) actions.push_back(action::CloseViewer{});
  // A picker in its own window is not drawn here: the chat shows instead.
  const bool picking_here = state.picker.has_value();
  if (!state.picker) {
    // Mark points joins Back on one line, and only while no picker is open.
    ImGui::SameLine();
    if (ImGui::Button(l10n::message(id::viewer_mark_points).c_str())) actions.push_back(action::OpenPicker{});
  }
  const ImVec2 room = ImGui::GetContentRegionAvail();
  if (picking_here) {
    // The picture gets what the readings and buttons leave: 500 pixels of room less 78 for
    // controls is 422. It shrinks as readings are added, but not below 60.
    plain_picker_image(state, textures, room.x, std::max(60.0F, room.y - plain_picker_controls_height(state)),
                       actions);
    plain_picker_buttons(state, actions);
    return;
  }
  // Reads state.viewer unchecked; draw() comes here only when it is set.
  const auto found = state.images.find(*state.viewer);
  if (found == state.images.end() || !found->second || found->second->width == 0) {
    ImGui::TextUnformatted(l10n::message(id::viewer_image_not_loaded).c_str());
    return;
  }
  const images::Picture& picture = *found->second;
  const ImVec2 size = plain_fitted(picture, room.x, room.y);
  ImGui::Image(plain_texture(textures.full_image(*state.viewer, picture)), size);
}

}  // namespace

std::vector<Action> draw(gui::Frame& frame, state::ChatState& state, Textures& textures) {
  std::vector<Action> actions;
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos(viewport->Pos);
  ImGui::SetNextWindowSize(viewport->Size);
  // End is called on this path too, because ImGui pairs it with Begin whatever Begin returns.
  if (!ImGui::Begin("##chat", nullptr, plain_whole_window)) {
    ImGui::End();
    return actions;
  }
  gui::Ui ui(frame.kit());

  // With the picker in its own window, state.viewer may still be set, yet the chat is drawn here
  // and offers the short picking row in place of the points bar.
  const bool picker_apart = state.picker && state.separate_windows;
  if (state.viewer && !picker_apart) {
    plain_viewer(state, textures, actions);
    ImGui::End();
    return actions;
  }

  // The rows under the transcript vary (status, points, wrapped footer): the
  // transcript takes what they leave, each row with the spacing above it.
  const auto status = state.status_at(state.now());
  // Status and footer are worked out once and used both for measuring and for drawing, so the
  // reserved height fits the text shown.
  const std::string footer = plain_footer_line(state);
  const float spacing = ImGui::GetStyle().ItemSpacing.y;
  float bottom = 0.0F;
  auto below = [&](float height) { bottom += height + spacing; };
  if (status) below(plain_text_height(frame.kit(), ui, *status));
  // These cases mirror the drawing after the transcript. While busy with no points and no separate
  // picker, that row is absent and nothing is reserved.
  if (picker_apart || !state.kept_points.empty()) {
    below(ImGui::GetTextLineHeight());  // a text with small buttons
  } else if (!state.busy) {
    below(ImGui::GetFrameHeight());  // Mark points
  }
  below(ImGui::GetFrameHeight());  // the message box
  if (!footer.empty()) below(plain_text_height(frame.kit(), ui, footer));
  // Holds only while plain_account_shown is true in just the cases where plain_account draws its
  // row, and the row is one frame high.
  if (plain_account_shown(state)) below(ImGui::GetFrameHeight());  // the account line
  // A negative height tells ImGui to leave that much free at the bottom of the window.
  ImGui::BeginChild("##transcript", ImVec2(0, -bottom));
  // The greeting needs an empty chat, no errors and nothing running, so it goes as soon as the
  // first request starts.
  if (state.transcript.items().empty() && state.errors.empty() && !state.busy)
    plain_text(ui, l10n::message(id::chat_welcome_hello));
  plain_transcript(ui, state, textures, actions);
  // Follow the newest row while the reader is at the end.
  if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - 4.0F) ImGui::SetScrollHereY(1.0F);
  ImGui::EndChild();

  if (status) plain_text(ui, *status, gui::Color::grey(170));
  if (picker_apart) {
    ImGui::TextUnformatted(l10n::message(id::chat_picking).c_str());
    ImGui::SameLine();
    if (ImGui::SmallButton(l10n::message(id::chat_picking_show).c_str())) actions.push_back(action::ShowPicker{});
    ImGui::SameLine();
    // Queues the same action as Done in the picker itself.
    if (ImGui::SmallButton(l10n::message(id::chat_picking_done).c_str())) actions.push_back(action::PickerDone{});
  } else {
    plain_points_bar(state, actions);
  }
  // The draft is edited in place, which is why draw() takes the state as mutable.
  plain_message_box(state, actions);
  if (!footer.empty()) plain_text(ui, footer, gui::Color::grey(140));
  plain_account(ui, state, actions);
  ImGui::End();
  return actions;
}

PickerDrawn draw_picker(gui::Frame& frame, const state::ChatState& state, Textures& textures,
                        const gui::ViewportInput& window) {
  (void)frame;
  PickerDrawn drawn;
  if (!state.picker) {
    // Tells the caller to let the window go; the rest of the result stays at its defaults.
    drawn.open = false;
    return drawn;
  }
  // A close is answered by the window's lifecycle, which closes the viewer
  // and its picker: it keeps no points, unlike Done.
  if (window.close_requested) drawn.open = false;
  // Without an outer rectangle no place is reported, so the caller can tell an unknown place from
  // a real one.
  if (window.outer) drawn.kept = picker_window::Kept{window.outer->x, window.outer->y, window.outer->w, window.outer->h};
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos(viewport->Pos);
  ImGui::SetNextWindowSize(viewport->Size);
  // Drawing goes on in the frame that asks to close, so the result can carry actions along with
  // open set to false.
  if (ImGui::Begin("##picker", nullptr, plain_whole_window)) {
    const ImVec2 room = ImGui::GetContentRegionAvail();
    // Readings and buttons keep their full height, and the picture takes the rest of this window,
    // at least 60 pixels.
    plain_picker_image(state, textures, room.x, std::max(60.0F, room.y - plain_picker_controls_height(state)),
                       drawn.actions);
    plain_picker_buttons(state, drawn.actions);
  }
  ImGui::End();
  return drawn;
}

}  // namespace parvel_ui::view
