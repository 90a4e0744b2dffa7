// The photo-search page's price figures for accounts that buy credit packs:
// the price per thousand photos, what the open catalogue costs, what the
// balance and auto-reload make of it, and the start button.
#include <limits>

#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state/billing.hpp"

namespace parvel_ui::state::billing {
namespace {

namespace id = l10n::id;

}  // namespace

// The price is first raised to at least zero, then the product is tested by division before
// multiplying, so a huge price saturates at the largest 64-bit value instead of overflowing.
// Credits and money both come from the same product m, which keeps the two figures in the sentence
// consistent. The money part never drops below one cent, even for a price of zero.
std::string per_thousand_sentence(std::int64_t price_micro_credits) {
  const std::int64_t per = std::max<std::int64_t>(price_micro_credits, 0);
  const std::int64_t m =
      per > std::numeric_limits<std::int64_t>::max() / price_photos ? std::numeric_limits<std::int64_t>::max()
                                                                    : per * price_photos;
  return l10n::message(id::billing_per_thousand,
                       {{"credits", whole_credits(m)}, {"photos", price_photos}, {"price", money(cents_at_least_one(m))}});
}

std::string catalog_words(const IndexCost& cost) {
  // Paid photos are tested first, so the two sentences at the end are reached only when nothing
  // has to be paid.
  if (cost.paid_photos > 0) {
    const std::int64_t credits = whole_credits(cost.needed_micro_credits);
    // A price that came out as zero cents would read as free although photos are being paid for,
    // hence the floor of one cent. button_words applies the same floor, so the button and this row
    // name the same price.
    const std::string price = money(std::max<std::int64_t>(cost.price_cents, 1));
    // Fewer paid photos than photos means part of the catalogue is free, and the sentence then
    // gives both counts.
    if (cost.paid_photos < cost.photos) {
      return l10n::message(id::billing_catalog_beyond, {{"photos", cost.photos},
                                                        {"paid", cost.paid_photos},
                                                        {"credits", credits},
                                                        {"price", price}});
    }
    return l10n::message(id::billing_catalog_cost, {{"photos", cost.photos}, {"credits", credits}, {"price", price}});
  }
  // An empty catalogue gets its own words; otherwise it would be described as entirely free with a
  // count of zero.
  if (cost.photos == 0) return l10n::message(id::billing_catalog_none);
  return l10n::message(id::billing_catalog_all_free, {{"photos", cost.photos}});
}

// Picks one sentence per outcome. The switch has no default, so a value outside the listed
// outcomes ends in the empty string at the bottom.
std::string credits_line(const IndexCost& cost) {
  const std::int64_t have = whole_credits(cost.balance_micro_credits);
  switch (cost.outcome) {
    case IndexOutcome::Enough: return l10n::message(id::billing_credits_enough, {{"have", have}});
    case IndexOutcome::Reloads:
      return l10n::message(id::billing_credits_reloads,
                           {{"have", have}, {"reloads", cost.reloads_needed}, {"reload", money(cost.reload_cents)}});
    case IndexOutcome::PausesAtLimit: {
      // The pause point is shown to three leading digits only, for example 12 345 as 12 300.
      const std::uint64_t photos = rounded_count(cost.pause_photos);
      // When the reloads left differ from the limit's full number, the sentence counts what is
      // left; when they are equal it names the monthly limit as money.
      if (cost.reloads_left != cost.limit_reloads) {
        return l10n::message(id::billing_credits_pauses_left, {{"have", have},
                                                               {"needed", cost.reloads_needed},
                                                               {"left", cost.reloads_left},
                                                               {"photos", photos}});
      }
      return l10n::message(id::billing_credits_pauses_limit, {{"have", have},
                                                              {"needed", cost.reloads_needed},
                                                              {"limit", money(cost.limit_cents)},
                                                              {"photos", photos}});
    }
    case IndexOutcome::CoversPart: {
      const std::int64_t keep = whole_credits(cost.reserve_micro_credits);
      // With no photo covered, a count of zero would say little, so the sentence only tells the
      // balance and the reserve that is kept back.
      if (cost.covered_photos > 0) {
        return l10n::message(id::billing_credits_covers,
                             {{"have", have}, {"photos", rounded_count(cost.covered_photos)}, {"keep", keep}});
      }
      return l10n::message(id::billing_credits_keeps, {{"have", have}, {"keep", keep}});
    }
  }
  return {};
}

std::string button_words(const IndexCost& cost) {
  if (cost.paid_photos == 0) return l10n::message(id::billing_start_indexing);
  return l10n::message(id::billing_start_indexing_price, {{"price", money(std::max<std::int64_t>(cost.price_cents, 1))}});
}

}  // namespace parvel_ui::state::billing
