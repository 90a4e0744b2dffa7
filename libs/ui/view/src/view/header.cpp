// The chat window's header: the photo's thumbnail and name, the connection
// line, and the new-chat, undo/revert and settings buttons. One row in a
// 48-point panel, two rows when the window is narrow (stacked).
#include "parvel_ui/view/header.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "parvel_ui/gui/access.hpp"
#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/gui/ui.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/theme.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/text.hpp"
#include "tandel_core/lang/format.hpp"
#include "tandel_reports/time.hpp"

namespace parvel_ui::view {

namespace {

namespace id = parvel_ui::l10n::id;

constexpr gui::FontId header_name_font{gui::Family::InterMedium, 14.0F};
constexpr gui::FontId header_small_font{gui::Family::Proportional, 11.0F};
constexpr gui::Color header_primary = gui::Color::grey(0xe6);
constexpr gui::Color header_hint = gui::Color::grey(0x9a);
constexpr gui::Color header_secondary = gui::Color::grey(0xb5);
constexpr float header_button = 24.0F;
constexpr float header_thumb_width = 48.0F;
constexpr float header_thumb_height = 32.0F;
constexpr const char* header_dot = "\u25CF";

bool header_turn_free(const state::ChatState& state) { return !state.busy; }

// The capture day as the window's language writes it; none without one.
std::optional<std::string> header_day(const state::ChatState& state) {
  // The day is one number, year, month, day: 20240315 divides into 2024, 3 and 15. Zero means that
  // no day is known.
  if (state.session.captured == 0) return std::nullopt;
  const tandel_reports::time::Civil day{state.session.captured / 10000, (state.session.captured / 100) % 100,
                                        state.session.captured % 100};
  return l10n::unbroken(tandel_core::lang::format::day(l10n::current()->language(), day));
}

// The format, with "virtual copy" after it for a virtual copy.
std::string header_format(const state::PhotoInfo& photo) {
  std::string format = photo.file_format;
  if (photo.is_virtual_copy) format += " \u00B7 " + l10n::message(id::header_virtual_copy);
  return format;
}

// A response for a rectangle the caller painted itself.
gui::Response header_area(float x, float y, float width, float height) {
  gui::Response response;
  response.x = x;
  response.y = y;
  response.width = width;
  response.height = height;
  // An empty rectangle is never hovered. The flag keeps tips working over this window while some
  // item is held active.
  response.hovered = width > 0 && ImGui::IsMouseHoveringRect(ImVec2(x, y), ImVec2(x + width, y + height)) &&
                     ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem);
  return response;
}

gui::Response header_label_at(gui::Ui& ui, float x, float y, const gui::Job& job) {
  ImGui::SetCursorScreenPos(ImVec2(x, y));
  // Callers have already fitted the words to the width, so the label neither cuts them nor adds a
  // tip of its own.
  return ui.label(job, {.truncate = false, .tooltip_on_drop = false});
}

// The ids are message keys, long and short; header_text_in looks them up and picks by width.
struct HeaderConnection {
  std::string_view long_id;
  std::string_view short_id;
  gui::Color dot;
};

// No photo selected still means a working connection, so it shares the green dot. A state that
// matches none of the three tests reads as connecting, in grey.
HeaderConnection header_connection(const state::Connection& connection) {
  if (connection.is<state::Connection::Connected>())
    return {id::header_connected, id::header_connected_short, {0x86, 0xb8, 0x6f, 255}};
  if (connection.is<state::Connection::NoPhoto>())
    return {id::header_no_photo_selected, id::header_no_photo_selected_short, {0x86, 0xb8, 0x6f, 255}};
  if (connection.is<state::Connection::Problem>())
    return {id::header_not_connected, id::header_not_connected_short, {0xe8, 0x70, 0x5f, 255}};
  return {id::header_connecting, id::header_connecting_short, header_hint};
}

float header_width_of(gui::Ui& ui, std::string_view text, gui::FontId font) {
  return text_width_ctx(ui.kit().layouter(), text, font);
}

// A Push placed with its top-left corner at (x, y); its rectangle comes back.
gui::Response header_push_at(gui::Ui& ui, const Push& push, float x, float y) {
  ImGui::SetCursorScreenPos(ImVec2(x, y));
  return push.ui(ui);
}

float header_push_width(gui::Ui& ui, const Push& push) { return measure(ui.kit().layouter(), push).width; }

// Measuring and drawing both build the button here, so the width header() reserves is the width
// that is drawn.
Push header_new_chat_push(const std::string& label) {
  Push push;
  push.label = label;
  push.min_size = {0, header_button};
  return push;
}

// The joined pair's two buttons.
struct HeaderPair {
  std::string undo = l10n::message(id::header_undo);
  std::string revert = l10n::message(id::header_revert);
  Push undo_push() const {
    Push push;
    push.label = undo;
    push.min_size = {0, header_button};
    // Rounded on the outer side only, and Revert the other way round, so the two read as one
    // control.
    push.corner_radius = {3, 0, 3, 0};
    return push;
  }
  Push revert_push() const {
    Push push;
    push.label = revert;
    push.min_size = {0, header_button};
    push.corner_radius = {0, 3, 0, 3};
    return push;
  }
  // Less the one point by which undo_revert overlaps the buttons; the two must change together.
  float width(gui::Ui& ui) const { return header_push_width(ui, undo_push()) + header_push_width(ui, revert_push()) - 1; }
};

bool header_may_undo(const state::ChatState& state) {
  // Undo and revert wait until a change of the strength slider has passed through all its stages,
  // from dragging to sending.
  const bool strength_moving = state.slider.sending || state.slider.queued || state.slider.due || state.slider.dragging;
  return header_turn_free(state) && state.session.photo && !state.session.lost && state.session.steps > 0 &&
         !strength_moving;
}

}  // namespace

// ---- The thumbnail's texture ----

gui::TextureId HeaderTexture::get(const std::shared_ptr<const images::Picture>& preview) {
  // Without a preview the texture held so far is kept, not freed; it goes with the next new
  // preview or with release().
  if (!preview) return {};
  // Pictures are told apart by address. That holds because shown_ shares ownership: while it is
  // kept, no new picture can get the same address.
  if (preview == shown_) return id_;
  // A new preview: the texture of the one before is no longer shown.
  release();
  shown_ = preview;
  // The address also makes the store's name for the texture; the one before has been freed by now,
  // so the store holds one for this header at a time.
  const auto identity = reinterpret_cast<std::uintptr_t>(preview.get());
  id_ = store_->upload("header:" + std::to_string(identity), preview->view());
  return id_;
}

// Can be called again without harm, since the id is emptied after it is freed. The shared picture
// is let go as well.
void HeaderTexture::release() {
  if (id_) store_->free(id_);
  id_ = {};
  shown_.reset();
}

// ---- Wording ----

float header_column(float available) { return std::clamp(available - 24.0F, 0.0F, 440.0F); }

HeaderPlace header_place(float available, bool stacked) {
  // Wide starts at 444 points available, where the column reaches 420. In one row it decides
  // whether the thumbnail is drawn.
  return {available, header_column(available) >= 420.0F, stacked};
}

// Ordered from longest to shortest, because header_text_in takes the first that fits. Without a
// known day there is just the format.
std::vector<std::string> header_details(const state::ChatState& state) {
  if (!state.session.photo) return {};
  const std::string format = header_format(*state.session.photo);
  std::vector<std::string> details;
  if (auto day = header_day(state)) details.push_back(format + " \u00B7 " + *day);
  details.push_back(format);
  return details;
}

// The tip holds what the narrow lines may have dropped: the whole file name, the format, the day
// and the photo's id. An unknown day is left out.
std::optional<std::string> header_tip(const state::ChatState& state) {
  if (!state.session.photo) return std::nullopt;
  const state::PhotoInfo& photo = *state.session.photo;
  std::vector<std::string> tip_items = {photo.file_name, photo.file_format};
  if (photo.is_virtual_copy) tip_items.push_back(l10n::message(id::header_virtual_copy));
  if (auto day = header_day(state)) tip_items.push_back(l10n::message(id::header_taken, {{"date", *day}}));
  tip_items.push_back(l10n::message(id::header_photo_id, {{"id", std::to_string(photo.photo_id)}}));
  std::string tip;
  for (const auto& said : tip_items) {
    if (!tip.empty()) tip += " \u00B7 ";
    tip += said;
  }
  return tip;
}

// Holds at most two pages, Window before Search; settings_tip relies on both the number and the
// order.
std::vector<state::SettingsPage> pages_needing_look(const state::ChatState& state) {
  std::vector<state::SettingsPage> pages;
  if (std::holds_alternative<parvel_ui::dock::DockStatus::NeedsPermission>(state.dock.status.kind))
    pages.push_back(state::SettingsPage::Window);
  // A search that is unavailable or switched off asks for nothing, even without a plan.
  if (state.search.available && state.search.settings.enabled && state.search_needs_plan())
    pages.push_back(state::SettingsPage::Search);
  return pages;
}

// The Settings shortcut as this system writes it: Command on a Mac, Control
// elsewhere (the key binding is the same Command or Control key).
#if defined(__APPLE__)
constexpr std::string_view settings_tip_keys = id::header_settings_tip_mac;
#else
constexpr std::string_view settings_tip_keys = id::header_settings_tip_other;
#endif

std::string settings_tip(const state::ChatState& state) {
  const auto pages = pages_needing_look(state);
  const std::string settings = l10n::message(settings_tip_keys);
  // Anything but Window is named as Search, which is right only while pages_needing_look returns
  // no third kind of page.
  auto name = [](state::SettingsPage page) {
    return l10n::message(page == state::SettingsPage::Window ? id::settings_page_window : id::settings_page_search);
  };
  if (pages.empty()) return settings;
  if (pages.size() == 1) return l10n::message(id::header_settings_tip_look, {{"settings", settings}, {"page", name(pages[0])}});
  return l10n::message(id::header_settings_tip_looks,
                       {{"settings", settings}, {"first", name(pages[0])}, {"second", name(pages[1])}});
}

// ---- The header's widgets ----

namespace {

// The two lines, centred in `room` points of height.
void header_text_in(gui::Ui& ui, const state::ChatState& state, float room) {
  gui::Layouter& layouter = ui.kit().layouter();
  const ImVec2 at = ImGui::GetCursorScreenPos();
  // The width ends at the right edge header() has set, just before the buttons.
  const float width = std::max(0.0F, ui.available_width());

  // The first line: the name and its detail, or "No photo".
  gui::Job first;
  gui::Job detail;
  bool with_detail = false;
  if (state.session.photo) {
    const std::string& name = state.session.photo->file_name;
    const float name_width = header_width_of(ui, name, header_name_font);
    for (const auto& candidate : header_details(state)) {
      // The detail is shown only beside the complete name: a name of 120 and a detail of 70 need
      // 198 points. The name is never shortened to make room for it.
      if (name_width + 8 + header_width_of(ui, candidate, header_small_font) <= width) {
        detail = gui::Job::simple(candidate, header_small_font, header_hint);
        with_detail = true;
        break;
      }
    }
    // Beside a detail the name is known to fit; alone it may still be too long and is cut to the
    // width.
    const std::string shown = with_detail ? name : fit_one_line(layouter, name, header_name_font, width);
    first = gui::Job::simple(shown, header_name_font, header_primary);
  } else {
    first = gui::Job::simple(fit_one_line(layouter, l10n::message(id::header_no_photo), header_name_font, width),
                             header_name_font, header_hint);
  }

  // The second line: the connection's dot and words, long when they fit.
  const HeaderConnection connection = header_connection(state.connection);
  const float dot_width = header_width_of(ui, header_dot, header_small_font);
  std::string words = l10n::message(connection.long_id);
  if (dot_width + 4 + header_width_of(ui, words, header_small_font) > width)
    words = l10n::message(connection.short_id);
  // Even the short words can be too wide, so they are cut to what the dot and its gap of 4 leave.
  words = fit_one_line(layouter, words, header_small_font, std::max(0.0F, width - dot_width - 4));

  const auto first_galley = layouter.layout(first);
  const auto second_height = layouter.layout(gui::Job::simple(words, header_small_font, header_secondary))->height;
  const float block = first_galley->height + 1 + second_height;
  // A block taller than the room starts at the top instead of rising above it.
  const float top = at.y + std::max(0.0F, std::floor((room - block) / 2));

  const gui::Response name = header_label_at(ui, at.x, top, first);
  float line_width = name.width;
  if (with_detail) {
    const float detail_height = layouter.layout(detail)->height;
    const gui::Response shown =
        header_label_at(ui, at.x + name.width + 8, top + first_galley->height - detail_height - 1, detail);
    line_width = shown.x + shown.width - at.x;
  }
  // One tip area covers name, gap and detail, so the tip doesn't vanish between the two labels.
  if (auto tip = header_tip(state)) kit::tip_when_hovered(ui, header_area(at.x, top, line_width, name.height), *tip);

  const float second_top = top + first_galley->height + 1;
  const gui::Response dot =
      header_label_at(ui, at.x, second_top, gui::Job::simple(header_dot, header_small_font, connection.dot));
  const gui::Response said = header_label_at(ui, at.x + dot.width + 4, second_top,
                                             gui::Job::simple(words, header_small_font, header_secondary));
  // The line itself says only that there is no connection; the problem's own words are in the tip.
  if (const auto* problem = std::get_if<state::Connection::Problem>(&state.connection.kind))
    kit::tip_when_hovered(ui, header_area(at.x, second_top, said.x + said.width - at.x, said.height), problem->words);
  ImGui::SetCursorScreenPos(ImVec2(at.x, top + block));
}

}  // namespace

// For a caller without a fixed row height: the lines are centred in the height that is left.
void header_text(gui::Ui& ui, const state::ChatState& state) {
  header_text_in(ui, state, std::max(0.0F, ImGui::GetContentRegionAvail().y));
}

// The box, its border and its access record are drawn with or without a preview, so the layout
// doesn't change when one arrives.
void header_thumb(gui::Ui& ui, const state::ChatState& state, HeaderTexture& texture) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const ImRect box(at, ImVec2(at.x + header_thumb_width, at.y + header_thumb_height));
  ImGui::ItemSize(box);
  ImGui::ItemAdd(box, 0);
  ImDrawList* list = ImGui::GetWindowDrawList();
  list->AddRectFilled(box.Min, box.Max, IM_COL32(0x22, 0x22, 0x22, 255), 3.0F);
  // The sizes are divided by below, so a picture without width or height is passed over.
  if (state.session.preview && state.session.preview->width > 0 && state.session.preview->height > 0) {
    const gui::TextureId id = texture.get(state.session.preview);
    if (id) {
      const float w = static_cast<float>(state.session.preview->width);
      const float h = static_cast<float>(state.session.preview->height);
      // The smaller ratio shows the whole picture: 1000 by 1500 gives about 0.0213, so it is 21.3
      // by 32 with 13.3 points free on either side.
      const float scale = std::min(header_thumb_width / w, header_thumb_height / h);
      const float ppp = std::max(ui.kit().pixels_per_point(), 1e-3F);
      // Edges are rounded to whole screen pixels so the picture isn't blurred: at 2 pixels per
      // point, 13.33 becomes 13.5. The lower limit on ppp prevents a division by zero.
      auto snap = [ppp](float v) { return std::round(v * ppp) / ppp; };
      const float x0 = snap(at.x + (header_thumb_width - w * scale) / 2);
      const float y0 = snap(at.y + (header_thumb_height - h * scale) / 2);
      const float x1 = snap(at.x + (header_thumb_width + w * scale) / 2);
      const float y1 = snap(at.y + (header_thumb_height + h * scale) / 2);
      list->AddImageRounded(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(id.value)), ImVec2(x0, y0),
                            ImVec2(x1, y1), ImVec2(0, 0), ImVec2(1, 1), IM_COL32_WHITE, 3.0F);
    }
  }
  // Moved in by half a point, so the one point stroke lies wholly inside the box.
  list->PathRect(ImVec2(box.Min.x + 0.5F, box.Min.y + 0.5F), ImVec2(box.Max.x - 0.5F, box.Max.y - 0.5F), 3.0F);
  list->PathStroke(IM_COL32(0x14, 0x14, 0x14, 255), ImDrawFlags_Closed, 1.0F);
  ui.kit().access().record({ImGui::GetID("header thumbnail"), gui::AccessKind::Image, true, "header thumbnail", {},
                            false, at.x, at.y, header_thumb_width, header_thumb_height});
}

void new_chat_button(gui::Ui& ui, const state::ChatState& state, Actions& actions) {
  const std::string label = l10n::message(id::header_new_chat);
  // A new chat needs a photo, no turn under way and no points picker open.
  const bool enabled = header_turn_free(state) && state.session.photo && !state.points.picker;
  kit::Disabled disabled(ui, !enabled);
  const gui::Response response = header_new_chat_push(label).ui(ui);
  kit::tip_when_hovered(ui, response, l10n::message(id::header_new_chat_tip));
  if (response.clicked && enabled) actions.push_back(action::NewChat{});
}

void undo_revert(gui::Ui& ui, const state::ChatState& state, Actions& actions) {
  const HeaderPair pair;
  const bool enabled = header_may_undo(state);
  kit::Disabled disabled(ui, !enabled);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const gui::Response undo = header_push_at(ui, pair.undo_push(), at.x, at.y);
  // Joined: the Revert button overlaps the Undo button by one point.
  const gui::Response revert = header_push_at(ui, pair.revert_push(), undo.x + undo.width - 1, at.y);
  // Tips are given before the check on enabled, so that disabled buttons still explain themselves.
  kit::tip_when_hovered(ui, undo, l10n::message(id::header_undo_tip));
  kit::tip_when_hovered(ui, revert, l10n::message(id::header_revert_tip));
  if (!enabled) return;
  if (undo.clicked) actions.push_back(action::Undo{});
  if (revert.clicked) actions.push_back(action::Revert{});
}

// Returns the button's rectangle, which header() passes on to its caller.
zoom::Rect settings_buttons(gui::Ui& ui, const state::ChatState& state, Actions& actions) {
  const std::string name = l10n::message(id::header_settings);
  const bool open = state.settings_page.has_value();
  Push push;
  push.label = name;
  push.id = "settings";  // the focus given back on closing finds it in any language
  push.icon = Icon::Gear;
  push.icon_only = true;
  push.min_size = {header_button, header_button};
  gui::Response response;
  if (open) {
    // The lighter colours show that the settings are open; they end with this block.
    kit::PushColours highlight({0x5e, 0x5e, 0x5e, 255}, {0x76, 0x76, 0x76, 255}, {0x52, 0x52, 0x52, 255},
                               header_primary);
    response = push.ui(ui);
  } else {
    response = push.ui(ui);
  }
  kit::tip_when_hovered(ui, response, settings_tip(state));
  if (!pages_needing_look(state).empty()) {
    ImDrawList* list = ImGui::GetWindowDrawList();
    // The dark disc is 2 points wider all round than the white one, which sets the mark off from
    // the gear at the button's upper right corner.
    const ImVec2 centre(response.x + response.width - 1, response.y + 1);
    list->AddCircleFilled(centre, 5.0F, IM_COL32(0x33, 0x33, 0x33, 255));
    list->AddCircleFilled(centre, 3.0F, IM_COL32_WHITE);
  }
  if (response.clicked) {
    // The same button opens and closes: it opens at the list of pages, whichever page needs a
    // look.
    if (open) {
      actions.push_back(action::CloseSettings{});
    } else {
      actions.push_back(action::OpenSettings{state::SettingsPage::List});
    }
  }
  return {response.x, response.y, response.x + response.width, response.y + response.height};
}

HeaderDrawn header(gui::Ui& ui, const HeaderPlace& place, const state::ChatState& state, Actions& actions,
                   HeaderTexture& texture) {
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  const float column = header_column(place.width);
  const float left = origin.x + std::floor((place.width - column) / 2);
  const float right = left + column;
  // Read before anything is drawn, since each item moves the cursor and changes what is left.
  const float height = std::max(0.0F, ImGui::GetContentRegionAvail().y);
  HeaderDrawn drawn;
  drawn.header = {left, origin.y, right, origin.y + height};

  // Stacked, the first row is as high as the thumbnail. The 24 point buttons then start 4 points
  // down; in a single row of 48 they start at 12.
  const float first_height = place.stacked ? 32.0F : height;
  const float button_top = origin.y + std::floor((first_height - header_button) / 2);
  // From the right edge: the settings button, then (in one row) the pair and
  // new chat. Placed first and drawn from the left, so that the keyboard's
  // focus order runs as the row reads.
  float x = right - header_button;
  const float settings_x = x;
  x -= 4;
  const HeaderPair pair;
  if (!place.stacked) {
    x -= pair.width(ui);
    const float pair_x = x;
    const std::string new_chat = l10n::message(id::header_new_chat);
    // The width is taken off before drawing, so that new chat can be drawn first although it
    // stands furthest from the edge.
    x -= theme::STYLE.item_spacing.x + header_push_width(ui, header_new_chat_push(new_chat));
    ImGui::SetCursorScreenPos(ImVec2(x, button_top));
    new_chat_button(ui, state, actions);
    ImGui::SetCursorScreenPos(ImVec2(pair_x, button_top));
    undo_revert(ui, state, actions);
    x -= 4;
  }
  ImGui::SetCursorScreenPos(ImVec2(settings_x, button_top));
  drawn.settings = settings_buttons(ui, state, actions);

  // From the left: the thumbnail (always when stacked) and the text lines.
  float text_left = left;
  // In one row the thumbnail gives way to the text when the column is narrower than 420; stacked,
  // the buttons below have left it room.
  if (place.stacked || place.wide) {
    ImGui::SetCursorScreenPos(ImVec2(left, origin.y + std::floor((first_height - header_thumb_height) / 2)));
    header_thumb(ui, state, texture);
    text_left = left + header_thumb_width + 10;
  }
  {
    // If the buttons reach past the text's start, the width becomes zero rather than negative.
    kit::RightEdge edge(std::max(text_left, x));
    ImGui::SetCursorScreenPos(ImVec2(text_left, origin.y));
    header_text_in(ui, state, first_height);
  }

  if (place.stacked) {
    // Below the first row's 32 points and a gap of 8: new chat at the left, the pair flush with
    // the right edge.
    const float second = origin.y + 32 + 8;
    ImGui::SetCursorScreenPos(ImVec2(left, second));
    new_chat_button(ui, state, actions);
    ImGui::SetCursorScreenPos(ImVec2(right - pair.width(ui), second));
    undo_revert(ui, state, actions);
  }
  // Everything above was placed by hand, so the cursor is put at the panel's lower left for
  // whatever comes next.
  ImGui::SetCursorScreenPos(ImVec2(origin.x, origin.y + height));
  return drawn;
}

}  // namespace parvel_ui::view
