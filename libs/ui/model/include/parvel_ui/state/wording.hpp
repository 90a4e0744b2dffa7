// The window's sentences for failures, sign-in ages and running out of
// credits, in the photographer's language. Pure functions of their inputs and
// the active catalogue.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tandel_core/failure.hpp"
#include "tandel_protocol/me.hpp"

namespace parvel_ui::account {
struct Credits;
}

namespace parvel_ui::state {

// The plain sentence for a failure; only "lightroom" and "other" show its detail.
std::string plain_error(const tandel_core::failure::Failure& failure);
// The sentence of a stale render, by the plug-in's code.
std::string stale_image_words(const std::optional<std::string>& code);
std::string disk_full();
std::string restart_lightroom();

// How long ago this computer signed in ("just now", "5 minutes ago", "on 3 May 2026").
std::string signed_in_words(std::int64_t signed_in_at, std::int64_t now);
// Micro-credits formatted in the active language, unbroken.
std::string credits_figure(std::int64_t micro_credits);

// The out-of-credits sentence for an account that buys credit packs, followed
// by where Buy credits goes; ending with "then try again" when asked.
std::string packs_words(const tandel_protocol::OutOfCredits& reason, const tandel_protocol::AutoReload* auto_reload,
                        std::string_view site, bool then_try_again);
// The chat row of an out-of-credits answer, with the account's credits as
// they were when known.
std::string out_of_credits(const tandel_protocol::InsufficientCredits& details, const account::Credits* credits);

}  // namespace parvel_ui::state
