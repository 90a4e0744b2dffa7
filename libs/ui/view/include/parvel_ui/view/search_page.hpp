// Settings › Photo search: the enable page while search is off, the page
// while it is on, and the money and credit figures they show. The figures
// are pure functions of the snapshot and the account's credits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "parvel_ui/view/action.hpp"

namespace parvel_ui::gui {
class Ui;
}
namespace parvel_ui::state {
class ChatState;
}
namespace parvel_ui::account {
struct Credits;
}
namespace parvel_ui::search {
struct Snapshot;
}

namespace parvel_ui::view::search {

// ---- figures ----

// Price per photo when neither the server nor the account names one.
inline constexpr std::int64_t fallback_price_micro_credits = 17'000;

// Micro-credits as whole cents at 1.5 cents a credit, to the nearest cent;
// nothing below 0.
std::int64_t cents_of(std::int64_t micro_credits);
// count × price, held at the largest amount when it does not fit.
std::int64_t saturating_times(std::uint64_t count, std::int64_t price);
// Whole credits, rounded; 0 below one micro-credit.
std::int64_t whole_credits(std::int64_t micro_credits);
// Cents as words: "99¢" up to 99 cents, whole dollars ("$2") above.
std::string money(std::int64_t cents);

// What the "Indexing with credits" section works from.
struct CreditFigures {
  std::optional<std::uint64_t> waiting;  // photos held back for credits
  std::int64_t price_per_photo = fallback_price_micro_credits;
  bool credits_short = false;  // the balance does not cover them beyond what is kept
  std::int64_t kept = 0;       // micro-credits indexing leaves for editing
};
std::optional<std::uint64_t> waiting_count(const parvel_ui::search::Snapshot& snapshot);
std::int64_t price_per_photo(const parvel_ui::search::Snapshot& snapshot, const account::Credits* credits);
bool credits_short(const parvel_ui::search::Snapshot& snapshot, std::optional<std::uint64_t> waiting,
                   std::int64_t price_per_photo);
std::int64_t kept(const parvel_ui::search::Snapshot& snapshot, const account::Credits* credits);
CreditFigures credit_figures(const parvel_ui::search::Snapshot& snapshot, const account::Credits* credits);

// The caption of the credit-pack account: credits and money per 1,000 photos
// and the credits kept.
std::string packs_caption(std::int64_t price_per_photo, std::int64_t kept);
// The caption of the Keep indexing switch: credits per 1,000 photos.
std::string plan_caption(std::int64_t price_per_photo);
// The price of indexing `count` waiting photos, at least 1 cent.
std::string waiting_price(std::uint64_t count, std::int64_t price_per_photo);

// The progress row: words, fraction and percentage; none when the total is 0.
struct Progress {
  std::string words;
  float fraction = 0;
  std::uint64_t percent = 0;  // floored
};
std::optional<Progress> progress_of(const parvel_ui::search::Snapshot& snapshot);

// ---- views ----

// The Search page: the enable page, or `on` while search is on.
void page(gui::Ui& ui, const state::ChatState& state, Actions& actions);
// The page while search is on.
void on(gui::Ui& ui, const state::ChatState& state, Actions& actions);
// The "Indexing with credits" section, or nothing.
void with_credits(gui::Ui& ui, const state::ChatState& state, Actions& actions);
// One full-width button: Buy credits for a credit-pack account, else Subscribe.
void subscribe_or_buy(gui::Ui& ui, bool packs, Actions& actions);

}  // namespace parvel_ui::view::search
