// The footer row's two width-sharing controls: the points control at its
// left and the photo-search line between it and the cost figure.
#include <imgui.h>
#include <imgui_internal.h>

#include "parvel_ui/gui/access.hpp"
#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/theme.hpp"
#include "parvel_ui/view/footer.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/text.hpp"

namespace parvel_ui::view {

namespace {

constexpr gui::FontId points_cost_font{gui::Family::Proportional, 11.0F};

// What the points control needs beyond its words: 31 for the button with its icon, and 24 more
// once points are kept, for the cross beside it.
float points_extra(std::size_t n) { return n == 0 ? 31.0F : 55.0F; }

// Marking needs an open photo. After that, kept points or any image in the transcript are enough,
// even during a run; with neither, the control is enabled only while the session is not busy. The
// scan goes from the newest item back and stops at the first image.
bool points_enabled(const state::ChatState& s) {
  if (!s.session.photo) return false;
  if (s.points.kept_image) return true;
  const auto& items = s.session.transcript.items();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (it->as<state::Item::Image>()) return true;
    if (const auto* measured = it->as<state::Item::Measured>(); measured && measured->render) return true;
  }
  return !s.busy;
}

// Must agree with the buttons footer_line draws: 31 beyond the words with the icon, or a 24 square
// for the icon alone. Otherwise the room that was reserved would not match the button.
float search_width(gui::Ui& ui, const search::Line& line) {
  if (const auto* words = std::get_if<search::Line::Words>(&line.kind))
    return text_width_ctx(ui.kit().layouter(), words->text, push_font) + 31;
  return 24;
}

}  // namespace

// Longest wording first, and never an empty list: points_shortest takes the last entry as the
// narrowest the control can become.
std::vector<std::string> points_choices(std::size_t n) {
  if (n == 0) return {l10n::message(l10n::id::chat_points_mark)};
  const l10n::Args args{{"n", n}};
  return {l10n::message(l10n::id::chat_points_waiting, args), l10n::message(l10n::id::chat_points_waiting_short, args)};
}

float points_shortest(gui::Ui& ui, std::size_t n) {
  return text_width_ctx(ui.kit().layouter(), points_choices(n).back(), push_font) + points_extra(n);
}

// Draws the marking button and, once points are kept, a cross joined to its right side. The words
// are chosen after points_extra is set aside, so the cross has its place from the start.
void points_control(gui::Ui& ui, const state::ChatState& s, Actions& actions) {
  const std::size_t n = s.points.kept.size();
  const auto choices = points_choices(n);
  const std::string label(
      widest_fitting(ui.kit().layouter(), choices, push_font, ui.available_width() - points_extra(n)));
  // This guard lasts to the end of the function, so it covers the cross as well as the main
  // button.
  kit::Disabled disabled(ui, !points_enabled(s));
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const Push button{.label = label,
                    .icon = Icon::Diamond,
                    .corner_radius = n == 0 ? std::array<std::uint8_t, 4>{3, 3, 3, 3}
                                            : std::array<std::uint8_t, 4>{3, 0, 3, 0}};
  const auto pressed = button.ui(ui);
  if (pressed.clicked && ui.enabled()) actions.emplace_back(action::MarkPoints{});
  if (n == 0) return;
  // The two borders overlap by a point.
  ImGui::SetCursorScreenPos(ImVec2(at.x + pressed.width - 1, at.y));
  const std::string remove = l10n::message(l10n::id::chat_points_remove);
  const Push cross{.label = remove,
                   .icon = Icon::CrossSmall,
                   .icon_only = true,
                   .min_size = {24, 24},
                   .corner_radius = {0, 3, 0, 3}};
  const auto dropped = cross.ui(ui);
  kit::tip_when_hovered(ui, dropped, remove);
  if (dropped.clicked && ui.enabled()) actions.emplace_back(action::DropPoints{});
}

namespace search {

std::vector<std::string> footer_words(const parvel_ui::search::SearchView& view) { return view.footer_words(); }

std::optional<Line> footer_choice(gui::Ui& ui, const state::ChatState& s) {
  return footer_choice(ui, s, footer_words(s.search));
}

// Tries the wordings in the given order and takes the first that fits beside the points control at
// its shortest and the cost figure. If none fits it falls back to the icon, then to nothing.
std::optional<Line> footer_choice(gui::Ui& ui, const state::ChatState& s, const std::vector<std::string>& words) {
  if (words.empty()) return std::nullopt;
  // The first wording is kept as the full text, so a shortened line or a bare icon can still tell
  // everything in its tip.
  const std::string& tip = words.front();
  const auto cost = s.cost_words();
  const float c = cost.empty() ? 0.0F : text_width_ctx(ui.kit().layouter(), cost.back(), points_cost_font);
  const float room = kit::available_width(ui) - points_shortest(ui, s.points.kept.size()) - 12 - c;
  const float h = theme::STYLE.item_spacing.x;
  for (const auto& w : words) {
    Line line{Line::Words{w, tip}};
    // With a spacing of 8, words 100 wide need 16 + 12 + 131 = 159, while the icon needs 52. A
    // room of 100 therefore gives the icon and a room of 40 gives nothing. reserve repeats this
    // sum, so the two must stay equal.
    if (room >= 2 * h + 12 + search_width(ui, line)) return line;
  }
  Line icon{Line::IconOnly{tip}};
  if (room >= 2 * h + 12 + search_width(ui, icon)) return icon;
  return std::nullopt;
}

float reserve(gui::Ui& ui, const std::optional<Line>& line) {
  if (!line) return 0;
  return 2 * theme::STYLE.item_spacing.x + 12 + search_width(ui, *line);
}

void footer_line(gui::Ui& ui, const Line& line, Actions& actions) {
  gui::Response response;
  std::string tip;
  if (const auto* words = std::get_if<Line::Words>(&line.kind)) {
    const Push push{.label = words->text, .icon = Icon::Magnifier, .quiet = true};
    // Inside a right-to-left row the place has to be claimed before the button is drawn, so its
    // width is measured first. Outside such a row the button goes at the current cursor.
    if (auto* row = kit::RightToLeft::current()) row->place(measure(ui.kit().layouter(), push).width, 24);
    response = push.ui(ui);
    // Its name is the whole state, whichever shorter words the row had room for.
    ui.kit().access().record({response.id, gui::AccessKind::Button, ui.enabled(), words->tip, {}, false, response.x,
                              response.y, response.width, response.height});
    // When the full words are already visible the tip explains the button instead; otherwise it
    // carries the words that had to be left out.
    tip = words->text == words->tip ? l10n::message(l10n::id::search_footer_tip)
                                    : l10n::message(l10n::id::search_footer_tip_words, {{"words", words->tip}});
  } else {
    const auto& icon = std::get<Line::IconOnly>(line.kind);
    const Push push{.label = icon.tip, .icon = Icon::Magnifier, .icon_only = true, .quiet = true, .min_size = {24, 24}};
    if (auto* row = kit::RightToLeft::current()) row->place(24, 24);
    response = push.ui(ui);
    tip = l10n::message(l10n::id::search_footer_tip_words, {{"words", icon.tip}});
  }
  kit::tip_when_hovered(ui, response, std::move(tip));
  if (response.clicked) actions.emplace_back(action::OpenSettings{state::SettingsPage::Search});
}

}  // namespace search

}  // namespace parvel_ui::view
