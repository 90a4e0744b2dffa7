// Settings › Account: one body per account state, the identity block every
// state starts with, the signed-in body with its credits line and facts, the
// web app's account pages and Sign out.
#include "parvel_ui/view/account_page.hpp"

#include <imgui.h>

#include <algorithm>
#include <variant>

#include "parvel_ui/account/account.hpp"
#include "parvel_ui/elide.hpp"
#include "parvel_ui/gui/access.hpp"
#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/mark.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/state/wording.hpp"
#include "parvel_ui/view/banners.hpp"
#include "parvel_ui/view/controls.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/text.hpp"
#include "tandel_api_client/settings.hpp"

namespace parvel_ui::view::account {

namespace {

namespace id = l10n::id;
using state::Account;

constexpr gui::FontId account_title_font{gui::Family::InterMedium, 13.0F};
constexpr gui::FontId account_amount_font{gui::Family::InterMedium, 22.0F};
constexpr gui::FontId account_piece_font{gui::Family::Proportional, 12.0F};
// The box identity reserves for the mark. Its text starts 12 to the right of it, at 35 + 12 = 47
// from the left edge.
constexpr float account_mark_width = 35, account_mark_height = 32;
// Used both as the pieces' line height and in the baseline sum of account_credits_line; the two
// have to agree or the pieces leave the amount's baseline.
constexpr float account_piece_line = 19;
constexpr gui::Color account_amber{217, 164, 65, 255};

void account_space(float height) { kit::vertical_space(height); }

// A text-only push button, 24 high; the accent one wears the page's accent
// fills. True when clicked.
bool account_button(gui::Ui& ui, const std::string& label, const std::string* tip, bool accent) {
  std::optional<kit::PushColours> colours;
  if (accent) colours.emplace(gui::Color::grey(94), gui::Color::grey(118), gui::Color::grey(82), gui::Color::grey(230));
  const auto response = Push{.label = label}.ui(ui);
  if (tip) kit::tip_when_hovered(ui, response, *tip);
  // A click inside a disabled part of the page counts as no click, so callers can act on the
  // result without checking again.
  return response.clicked && ui.enabled();
}

// Buttons left to right, 8 apart, on one 24-pt line.
class AccountButtons {
 public:
  // Takes the cursor position at construction as the row's top left corner, so the cursor must
  // already be where the row belongs.
  explicit AccountButtons(gui::Ui& ui) : ui_(ui) {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    left_ = x_ = at.x;
    y_ = at.y;
  }
  // Draws the button at once and returns its click. The width is measured from the same label that
  // is drawn, so the next button lands 8 past this one: after a button 60 wide at x = 0 it starts
  // at 68. The row does not wrap.
  bool add(const std::string& label, const std::string* tip, bool accent) {
    ImGui::SetCursorScreenPos(ImVec2(x_, y_));
    const float width = measure(ui_.kit().layouter(), Push{.label = label}).width;
    x_ += width + 8;
    return account_button(ui_, label, tip, accent);
  }
  // Gives the row its height in the layout when the object goes out of scope. Whatever is drawn
  // below must therefore come after the end of that scope.
  ~AccountButtons() {
    ImGui::SetCursorScreenPos(ImVec2(left_, y_));
    ImGui::Dummy(ImVec2(0, 24));
  }
  // A copy would reserve the same 24 points a second time when destroyed.
  AccountButtons(const AccountButtons&) = delete;
  AccountButtons& operator=(const AccountButtons&) = delete;

 private:
  gui::Ui& ui_;
  float left_, x_, y_;
};

// Serves both measuring in identity and drawing in caption, so the height reserved and the height
// drawn come from the same settings. The wrap width is kept at 1 or more for very narrow pages.
gui::Job account_caption_job(std::string_view text, float width) {
  auto job = view::text(prose(text), caption_font, gui::Color::grey(154));
  job.line_height = 15;
  job.wrap.max_width = std::max(1.0F, width);
  return job;
}

// The font's ascent in points, and the height the painter gives its glyphs.
struct AccountMetrics {
  float ascent = 0, glyphs = 0;
};
// Scales the metrics from the size the font was loaded at to the size asked for. ImGui's Descent
// is negative, so subtracting it adds the part below the baseline: size 22 from a font loaded at
// 44 with ascent 36 and descent -8 gives an ascent of 18 and glyphs 22 high. Without a usable
// font, the ascent is taken as 0.8 of the size.
AccountMetrics account_metrics(gui::Ui& ui, gui::FontId font) {
  const ImFont* f = ui.kit().font(font);
  if (!f || f->FontSize <= 0) return {font.size * 0.8F, font.size};
  return {font.size * f->Ascent / f->FontSize, font.size * (f->Ascent - f->Descent) / f->FontSize};
}

// The credits line: the pieces around the amount on one baseline, the
// amount large. Recorded as one label with the whole text.
void account_credits_line(gui::Ui& ui, const std::string& whole, const CreditsLine& line, bool positive) {
  gui::Kit& kit = ui.kit();
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const gui::Color amount_colour = positive ? gui::Color::grey(240) : account_amber;
  const auto amount = kit.layouter().layout(view::text(line.amount, account_amount_font, amount_colour));
  auto piece_job = [](const std::string& s) {
    auto job = view::text(s, account_piece_font, gui::Color::grey(181));
    job.line_height = account_piece_line;
    return job;
  };
  const auto big = account_metrics(ui, account_amount_font);
  const auto small = account_metrics(ui, account_piece_font);
  // The amount's row is the taller; the pieces' baseline is put on its baseline.
  const float height = std::max(amount->height, account_piece_line);
  // Takes the amount's glyphs as resting on the bottom of the row. With a row 27 high, glyphs 22
  // and ascent 17.6, the baseline is at 27 - 22 + 17.6 = 22.6. A piece with glyphs 12 and ascent
  // 9.6 is centred in its 19-point line, so its top goes to 22.6 - (3.5 + 9.6) = 9.5.
  const float baseline = at.y + height - big.glyphs + big.ascent;
  const float piece_top = baseline - ((account_piece_line - small.glyphs) / 2 + small.ascent);
  ImDrawList* list = ImGui::GetWindowDrawList();
  float x = at.x;
  if (!line.before.empty()) {
    const auto g = kit.layouter().layout(piece_job(line.before));
    gui::paint(kit, list, x, piece_top, *g);
    x += g->width;
  }
  gui::paint(kit, list, x, at.y + height - amount->height, *amount);
  x += amount->width;
  if (!line.after.empty()) {
    // The gap belongs to the trailing piece, so a line that ends with the amount gets no extra
    // width.
    x += 4;
    const auto g = kit.layouter().layout(piece_job(line.after));
    gui::paint(kit, list, x, piece_top, *g);
    x += g->width;
  }
  // Recorded after painting because x now marks the right end of the last piece, which gives the
  // label its width.
  kit.access().record({ImGui::GetID("credits line"), gui::AccessKind::Label, ui.enabled(), whole, {}, false, at.x, at.y,
                       x - at.x, height});
  // Painting into the draw list does not move the layout, so the line's area is claimed here.
  ImGui::Dummy(ImVec2(x - at.x, height));
}

void account_signed_out(gui::Ui& ui, const Account::SignedOut& out, Actions& actions) {
  const std::string reason = out.note ? *out.note : l10n::message(id::settings_account_sign_in_to_start);
  identity(ui, l10n::message(id::settings_account_signed_out), reason);
  account_space(12);
  {
    // The inner braces end the row before the space and caption that follow, so its destructor
    // reserves the height first.
    AccountButtons row(ui);
    const std::string in_tip = l10n::message(id::settings_account_sign_in_tip);
    const std::string up_tip = l10n::message(id::settings_account_sign_up_tip);
    if (row.add(l10n::message(id::settings_account_sign_in), &in_tip, true)) actions.emplace_back(action::SignIn{});
    if (row.add(l10n::message(id::settings_account_sign_up), &up_tip, false)) actions.emplace_back(action::SignUp{});
  }
  account_space(8);
  caption(ui, l10n::message(id::settings_account_both_open));
}

// An empty code means none has arrived yet, and the words then say it is being asked for. Cancel
// is offered in both cases.
void account_signing_in(gui::Ui& ui, const Account::SigningIn& in, Actions& actions) {
  const std::string words = in.progress.code.empty()
                                ? l10n::message(id::settings_account_asking_code)
                                : l10n::message(id::settings_account_check_code, {{"code", in.progress.code}});
  identity(ui, l10n::message(id::settings_account_signing_in), words);
  account_space(12);
  AccountButtons row(ui);
  if (row.add(l10n::message(id::settings_account_cancel), nullptr, false)) actions.emplace_back(action::CancelSignIn{});
}

// Returns the first row with exactly this key, or null. The pointer leads into the caller's vector
// and is good only while that vector lives unchanged.
const state::AccountRow* account_row(const std::vector<state::AccountRow>& rows, std::string_view key) {
  for (const auto& row : rows) {
    if (row.key == key) return &row;
  }
  return nullptr;
}

}  // namespace

// Splits at the first occurrence of the amount: "You have 12 credits" with "12" gives "You have ",
// "12" and " credits". If the amount does not occur in the text, nothing goes before it and the
// whole text follows it, so neither is lost.
CreditsLine credits_line(std::string_view text, std::string_view amount) {
  const std::size_t at = amount.empty() ? std::string_view::npos : text.find(amount);
  if (at == std::string_view::npos) return {"", std::string(amount), std::string(text)};
  return {std::string(text.substr(0, at)), std::string(amount), std::string(text.substr(at + amount.size()))};
}

// Rows are found by key, and either fact may be missing. Device and date share one message when
// both exist, one stands alone otherwise, and with neither the caption keeps its default value.
SignedInIdentity signed_in_identity(const std::vector<state::AccountRow>& rows) {
  SignedInIdentity shown;
  const auto* email = account_row(rows, "Email");
  shown.title = email ? email->value : l10n::message(id::settings_account_signed_in);
  const auto* device = account_row(rows, "Device");
  const auto* since = account_row(rows, "Signed in");
  if (device && since) {
    shown.caption =
        l10n::message(id::settings_account_device_since, {{"device", prose(device->value)}, {"when", since->value}});
  } else if (device) {
    shown.caption = prose(device->value);
  } else if (since) {
    shown.caption = l10n::message(id::settings_account_since, {{"when", since->value}});
  }
  return shown;
}

void caption(gui::Ui& ui, std::string_view text) { ui.label(account_caption_job(text, ui.available_width())); }

void identity(gui::Ui& ui, std::string_view title, std::optional<std::string_view> words) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float width = ui.available_width();
  const float text_left = at.x + account_mark_width + 12;
  const float text_width = std::max(0.0F, at.x + width - text_left);
  const float caption_height =
      words ? ui.kit().layouter().layout(account_caption_job(*words, text_width))->height : 0.0F;
  // The 19 is the title's line height set further down; the two must change together.
  const float block = 19 + caption_height;
  const float height = std::max(account_mark_height, block);
  paint_mark(ui, mark::Mark::Small, at.x, at.y + std::round((height - account_mark_height) / 2));
  ImGui::SetCursorScreenPos(ImVec2(text_left, at.y + (height - block) / 2));
  ImGui::BeginGroup();
  {
    auto job = view::text(title, account_title_font, gui::Color::grey(230));
    job.line_height = 19;
    elide::show(ui, job, true);
    if (words) caption(ui, *words);
  }
  ImGui::EndGroup();
  // Goes back to the corner and claims the full area, so what follows starts below the taller of
  // mark and text.
  ImGui::SetCursorScreenPos(at);
  ImGui::Dummy(ImVec2(width, height));
}

// The first button opens the same page in all cases and only its wording changes. Packs billing
// says buy, whatever the balance; unknown credits or a balance above zero name the account; a
// known balance of zero or less without packs keeps the initial get-credits wording.
void web_pages(gui::Ui& ui, const state::ChatState& s, Actions& actions) {
  const auto& credits = s.account.credits;
  std::string_view label = id::settings_account_get_credits, tip = id::settings_account_get_credits_tip;
  if (credits && credits->billing.word == tandel_protocol::Billing::Packs) {
    label = id::settings_account_buy_credits;
    tip = id::settings_account_buy_credits_tip;
  } else if (!credits || credits->balance_micro_credits > 0) {
    label = id::settings_account_account;
    tip = id::settings_account_account_tip;
  }
  AccountButtons row(ui);
  const std::string first_tip = l10n::message(tip);
  if (row.add(l10n::message(label), &first_tip, true)) actions.emplace_back(action::OpenWebPage{"/account"});
  const std::string devices_tip = l10n::message(id::settings_account_devices_tip);
  if (row.add(l10n::message(id::settings_account_devices), &devices_tip, false))
    actions.emplace_back(action::OpenWebPage{"/account/devices"});
}

void signed_in(gui::Ui& ui, const state::ChatState& s, Actions& actions) {
  const auto now = tandel_api_client::settings::unix_now();
  // A negative time is turned into 0 before the cast, which would otherwise wrap it into a huge
  // unsigned number.
  const auto rows = s.account_rows(now > 0 ? static_cast<std::uint64_t>(now) : 0);
  const SignedInIdentity shown = signed_in_identity(rows);
  identity(ui, shown.title, shown.caption);
  if (s.account.credits) {
    const std::int64_t balance = s.account.credits->balance_micro_credits;
    controls::section_rule(ui);
    controls::section_title(ui, l10n::message(id::settings_account_credits));
    const std::string amount = state::credits_figure(balance);
    const std::string whole = l10n::message(id::settings_account_credits_left, {{"credits", amount}});
    // The amount was put into the whole sentence just above, so credits_line can find it again
    // wherever the language places it. A balance of zero or less turns it amber.
    account_credits_line(ui, whole, credits_line(whole, amount), balance > 0);
    std::vector<controls::ValueRow> facts;
    for (const auto& row : rows) {
      // The first three keys are already in the identity block and Credits is the large line
      // above; Version is left out of this list. A row with any other key appears among the facts
      // without a change here.
      if (row.key == "Email" || row.key == "Device" || row.key == "Signed in" || row.key == "Credits" ||
          row.key == "Version")
        continue;
      // Literal values are shown exactly as they are; the others go through prose first.
      facts.push_back({row.label, row.literal ? row.value : prose(row.value), std::nullopt});
    }
    if (!facts.empty()) {
      account_space(8);
      controls::value_rows(ui, facts);
    }
    // The exact opposite of the test that colours the amount, so the note appears together with
    // the amber figure.
    if (balance <= 0) {
      account_space(8);
      controls::paragraph(ui, s.out_of_credits_note());
    }
  }
  account_space(12);
  web_pages(ui, s, actions);
  controls::section_rule(ui);
  const std::string sign_out = l10n::message(id::settings_account_sign_out);
  const std::string sign_out_caption = l10n::message(id::settings_account_sign_out_caption);
  // The button is measured and placed inside the callback, just before it is drawn, and its click
  // comes back as the row's result.
  const bool clicked = controls::row(ui, true, "", std::optional<std::string_view>(sign_out_caption), true,
                                     [&](gui::Ui& u) {
                                       const PushSize size = measure(u.kit().layouter(), Push{.label = sign_out});
                                       controls::place(size.width, size.height);
                                       return account_button(u, sign_out, nullptr, false);
                                     });
  if (clicked) actions.emplace_back(action::AskSignOut{});
}

// Draws the body that fits the account's current state. Clicks are appended to actions and nothing
// is carried out here.
void page(gui::Ui& ui, const state::ChatState& s, Actions& actions) {
  account_space(8);
  std::visit(
      [&]<class K>(const K& kind) {
        if constexpr (std::is_same_v<K, Account::Unknown>) {
          identity(ui, l10n::message(id::settings_account_checking), std::nullopt);
        } else if constexpr (std::is_same_v<K, Account::Unreachable>) {
          identity(ui, l10n::message(id::settings_account_unreachable),
                   l10n::message(id::settings_account_unreachable_retry));
        } else if constexpr (std::is_same_v<K, Account::Anonymous>) {
          identity(ui, l10n::message(id::settings_account_open), l10n::message(id::settings_account_open_caption));
        } else if constexpr (std::is_same_v<K, Account::SignedIn>) {
          // The signed-in body gets the whole chat state, since its credits and rows are not part
          // of this alternative.
          signed_in(ui, s, actions);
        } else if constexpr (std::is_same_v<K, Account::SignedOut>) {
          account_signed_out(ui, kind, actions);
        } else {
          // This last branch is for SigningIn. A new alternative in the variant would also land
          // here and fail to compile unless it converts to SigningIn, so it needs a branch of its
          // own above.
          account_signing_in(ui, kind, actions);
        }
      },
      s.account.status.kind);
}

}  // namespace parvel_ui::view::account
