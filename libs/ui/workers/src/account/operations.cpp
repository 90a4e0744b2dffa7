// The account thread's operations. Each runs on the account thread, blocking
// it on the network runtime; the sign-in's waits are raced against its token.
// The token itself never goes into a message or a log line.
#include "parvel_ui/account/operations.hpp"

#include <algorithm>
#include <string_view>

#include <fmt/format.h>

#include "parvel_ui/l10n.hpp"
#include "tandel_api_client/settings.hpp"
#include "tandel_reports/feedback_queue.hpp"

namespace parvel_ui::account {

namespace device = tandel_api_client::device;
namespace settings = tandel_api_client::settings;
namespace id = l10n::id;
using device::SignInError;
using tandel_api_client::Client;
using A = AccountUpdate;

namespace {

// Checks the account, signs in by device code and signs out, turning each outcome into an
// AccountUpdate for the window. A sign-in asks for a code, opens the page, waits for the approval,
// saves the token, then replaces the shared client and asks the server who is signed in. A
// sign-out revokes the device tokens first and then forgets them locally. A 401 from the server
// counts as a refused account; other errors count as an unreachable server, which does not undo a
// sign-in.
bool account_refused(const anthropic::error::Error& error) {
  const auto* api = error.as<anthropic::error::Error::Api>();
  return api && api->error.status == 401;
}

// A missing or negative time gives none, since the cast to unsigned would turn a negative one into
// a huge number.
std::optional<std::uint64_t> account_seconds(std::optional<std::int64_t> at) {
  if (!at || *at < 0) return std::nullopt;
  return static_cast<std::uint64_t>(*at);
}

template <class F>
auto account_blocking(const AccountSetup& setup, F&& job) {
  // Without a network runtime the job simply runs on the calling thread; either way the result is
  // there when this returns.
  if (setup.net) return setup.net->block_on(std::forward<F>(job));
  return std::forward<F>(job)();
}

// The catalogues end their sentences with "." or, in Japanese and Chinese,
// with "。"; a sentence set inside another, or a reason set before a
// sentence's own full stop, loses them.
std::string account_without_full_stops(std::string text) {
  // Loops until neither ending is left, so "Busy..." becomes "Busy". The ideographic stop takes
  // several bytes in UTF-8, hence the cut by its size and not by one character.
  for (;;) {
    if (text.ends_with('.')) {
      text.pop_back();
    } else if (text.ends_with("\u3002")) {
      text.resize(text.size() - std::string_view("\u3002").size());
    } else {
      return text;
    }
  }
}

}  // namespace

std::string sign_in_words(const SignInError& error) {
  switch (error.kind) {
    case SignInError::Unreachable: return l10n::message(id::account_sign_in_unreachable, {{"why", error.why}});
    case SignInError::Expired: return l10n::message(id::account_sign_in_expired);
    case SignInError::Denied: return l10n::message(id::account_sign_in_denied);
    case SignInError::Invalid: return l10n::message(id::account_sign_in_invalid);
    case SignInError::TooMany: {
      if (!error.wait) return l10n::message(id::account_sign_in_too_many_later);
      const auto secs = std::chrono::duration_cast<std::chrono::seconds>(*error.wait).count();
      // Rounds up to whole minutes and never below one: 61 seconds give (61 + 59) / 60 = 2, while
      // 0 or a negative wait gives 59 / 60 = 0, raised to 1.
      const std::int64_t minutes = std::max<std::int64_t>((std::max<std::int64_t>(secs, 0) + 59) / 60, 1);
      return l10n::message(id::account_sign_in_too_many, {{"minutes", minutes}});
    }
    case SignInError::Failed:
      return l10n::message(id::account_sign_in_failed, {{"why", account_without_full_stops(error.why)}});
    case SignInError::Cancelled: return l10n::message(id::account_sign_in_cancelled);
  }
  // Reached only by a kind outside the cases above, which is worded like a plain failure.
  return l10n::message(id::account_sign_in_failed, {{"why", account_without_full_stops(error.why)}});
}

Account::Account(AccountSetup setup)
    : setup_(std::move(setup)), signed_in_at_(setup_.connection.signed_in_at), token_(setup_.connection.token) {}

std::string Account::language() const { return setup_.language ? setup_.language() : std::string("en"); }

AccountUpdate Account::check() {
  const auto client = setup_.client.get();
  if (!client) return A{A::Unreachable{"no server is configured"}};
  auto me = account_blocking(setup_, [&] { return client->me(setup_.client_info); });
  if (me) {
    std::optional<std::string> device_name;
    if (me->device) device_name = me->device->name;
    return A{A::Checked{me->email, std::move(device_name), me->principal, Credits::of(*me),
                        account_seconds(signed_in_at_)}};
  }
  // Only a refusal tells the window that the account is out; run() repeats the check after the
  // Unreachable below, but not after this.
  if (account_refused(me.error())) return A{A::Unauthorized{}};
  return A{A::Unreachable{me.error().display()}};
}

// A quiet refresh: with no client, or on an error other than a refusal, it returns none and run()
// sends nothing, so a passing network fault does not disturb the window.
std::optional<AccountUpdate> Account::credits() {
  const auto client = setup_.client.get();
  if (!client) return std::nullopt;
  auto me = account_blocking(setup_, [&] { return client->me(setup_.client_info); });
  if (me) return A{A::Credits{Credits::of(*me)}};
  if (account_refused(me.error())) return A{A::Unauthorized{}};
  return std::nullopt;
}

// Returns false only when an update could not be delivered, which makes run() end the thread. A
// failed sign-in is reported through SignInFailed and a cancelled one ends without an update; both
// return true if the window still listens.
bool Account::sign_in(const Out& out, const anthropic::Cancel& cancel) {
  const settings::Connection connection = setup_.connection;
  const auto failed = [&](std::string words) { return out.send(A{A::SignInFailed{std::move(words)}}); };

  auto auth = device::DeviceAuth::create(connection.web, setup_.client_info, setup_.web_setup);
  if (!auth) return failed(auth.error().display());

  // The code.
  auto code = account_blocking(setup_, [&] { return auth->request_code(cancel); });
  // The token is looked at first, so a code that arrives just as the photographer cancels is
  // dropped and no page opens.
  if (cancel.is_cancelled() || (!code && code.error().kind == SignInError::Cancelled)) return true;
  if (!code) return failed(sign_in_words(code.error()));

  // The page, in the photographer's language; the banner tells what to do when
  // the browser could not be asked.
  const std::string lang = language();
  // The same localized page goes to the browser and into the Code update, so the address shown by
  // hand matches the one opened.
  std::string page = device::with_lang(code->sign_in_page(), lang);
  std::optional<std::string> browser_error;
  if (setup_.open) {
    // A browser that fails does not end the sign-in: the error travels with the code, and the
    // approval can still be given by hand.
    if (auto opened = setup_.open(page); !opened) browser_error = opened.error();
  } else {
    browser_error = "no browser";
  }
  // With nobody left to show the code to, waiting for an approval would be pointless.
  if (!out.send(A{A::Code{std::move(browser_error), code->user_code, code->verification_uri, page}})) return false;

  const std::string name = (setup_.device_name ? setup_.device_name() : device::device_name()).value_or("");

  // The approval.
  auto token = account_blocking(setup_, [&] { return auth->wait_for_token(*code, name, cancel); });
  if (cancel.is_cancelled() || (!token && token.error().kind == SignInError::Cancelled)) return true;
  if (!token) return failed(sign_in_words(token.error()));

  // Saved for later runs; a sign-in that cannot be saved lasts for this one.
  std::optional<std::string> warning;
  // Stays empty when nothing was saved or the saved record holds no time; the current time then
  // stands in.
  std::optional<std::int64_t> at;
  if (!setup_.settings_path) {
    warning = l10n::message(id::account_nowhere_to_save);
  } else {
    auto saved = settings::ServerSettings::update(
        *setup_.settings_path, [&](settings::ServerSettings& record) { connection.store(record, token->token); });
    if (!saved) warning = l10n::message(id::account_not_saved, {{"error", saved.error()}});
    else if (saved->signed_in_at) at = settings::unix_seconds(*saved->signed_in_at);
  }
  if (!at) at = settings::unix_now();

  auto client = Client::create(connection.server, token->token, setup_.policy, setup_.client_setup);
  if (!client) return failed(client.error().display());
  // The shared client is replaced before the account is asked for, so other holders of the shared
  // client get the new token from here on. The local client goes on being used below.
  setup_.client.set(client->clone());
  token_ = token->token;
  signed_in_at_ = at;

  // Email and device name from the token's answer are the fallback for when the account request
  // fails or leaves them out.
  std::optional<std::string> token_email = token->user ? token->user->email : std::nullopt;
  std::optional<std::string> token_device;
  if (token->device) token_device = token->device->name;

  auto me = account_blocking(setup_, [&] { return client->me(setup_.client_info); });
  // Revokes before forgetting, and drops the results of both, because the one message about the
  // refusal is what the window gets.
  if (!me && account_refused(me.error())) {
    // The server does not take the web app's token: undo the sign-in whole.
    (void)account_blocking(setup_, [&] { return auth->revoke(token->token); });
    (void)forget_token();
    return failed(l10n::message(id::account_server_refuses, {{"server", connection.server}, {"web", connection.web}}));
  }
  if (!me) {
    // The sign-in stands although the account could not be read. The flag makes run() check again
    // after its delay, and that check brings the credits missing here.
    recheck = true;
    return out.send(A{A::SignedIn{std::move(token_email), std::move(token_device), std::move(warning), std::nullopt,
                                  account_seconds(at)}});
  }
  std::optional<std::string> me_device;
  if (me->device) me_device = me->device->name;
  return out.send(A{A::SignedIn{me->email ? me->email : std::move(token_email),
                                me_device ? std::move(me_device) : std::move(token_device), std::move(warning),
                                Credits::of(*me), account_seconds(at)}});
}

// Nothing here stops the sign-out: each step that fails adds a sentence, and the window gets
// SignedOut with the sentences joined by spaces, or with none.
AccountUpdate Account::sign_out() {
  std::vector<std::string> problems;

  // Device tokens only: a shared token given by the environment is never revoked.
  std::vector<std::string> tokens;
  const auto take = [&](const std::optional<std::string>& token) {
    // A token both in memory and in the settings file is taken once, so it is not revoked twice.
    if (token && tandel_api_client::is_device_token(*token) && std::ranges::find(tokens, *token) == tokens.end())
      tokens.push_back(*token);
  };
  take(token_);
  // The file can hold another token than memory does, for instance when this run's sign-in could
  // not be saved. It must be read before forget_token() runs the sign-out update on it.
  if (setup_.settings_path)
    if (auto file = settings::ServerSettings::read(*setup_.settings_path); file && *file) take((*file)->token);

  if (!tokens.empty()) {
    const std::string web = setup_.connection.web;
    auto auth = device::DeviceAuth::create(web, setup_.client_info, setup_.web_setup);
    const std::string page = device::web_page(web, "/account/devices");
    for (const auto& token : tokens) {
      // If the device client could not be created, every token gets that error as its result, so
      // the photographer still hears of each token left unrevoked.
      std::expected<void, SignInError> revoked =
          auth ? account_blocking(setup_, [&] { return auth->revoke(token); })
               : std::expected<void, SignInError>(std::unexpected(SignInError::failed(auth.error().display())));
      if (revoked) continue;
      const std::string why = revoked.error().kind == SignInError::Unreachable
                                  ? l10n::message(id::account_site_unreachable)
                                  : account_without_full_stops(sign_in_words(revoked.error()));
      problems.push_back(l10n::message(id::account_not_revoked, {{"why", why}, {"page", page}}));
    }
  }

  for (auto& p : forget_token()) problems.push_back(std::move(p));
  if (problems.empty()) return A{A::SignedOut{std::nullopt}};
  std::string joined;
  for (const auto& p : problems) {
    if (!joined.empty()) joined += ' ';
    joined += p;
  }
  return A{A::SignedOut{l10n::message(id::account_signed_out_problems, {{"problems", joined}})}};
}

// Clears the token in memory, then the queued ratings and the settings file, then the shared
// client. It carries on past a failed step and returns a sentence for each reported one, which
// sign_out() shows and sign_in() drops.
std::vector<std::string> Account::forget_token() {
  std::vector<std::string> problems;
  token_.reset();
  signed_in_at_.reset();
  if (const auto& path = setup_.settings_path) {
    // Ratings queued under this sign-in are not sent under the next one.
    if (path->has_parent_path()) tandel_reports::feedback_queue::FeedbackQueue::in_support(path->parent_path()).clear();
    if (auto done = settings::ServerSettings::update(*path, settings::sign_out); !done)
      problems.push_back(l10n::message(id::account_not_removed, {{"error", done.error()}}));
  }
  // The shared client becomes one without a token rather than none, so later calls still reach the
  // configured server, only signed out.
  auto client = Client::create(setup_.connection.server, std::nullopt, setup_.policy, setup_.client_setup);
  if (!client) problems.push_back(client.error().display());
  else setup_.client.set(std::move(*client));
  return problems;
}

}  // namespace parvel_ui::account
