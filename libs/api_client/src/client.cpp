// The server client: making and copying it, one attempt, the retry loop, the
// streamed model call and the account call.
#include "tandel_api_client/client.hpp"

#include <condition_variable>
#include <cstdlib>
#include <thread>

#include <fmt/format.h>

#include "tandel_base/json.hpp"
#include "tandel_base/try.hpp"
#include "tandel_base/product.hpp"
#include "tandel_base/utf8.hpp"
#include "text.hpp"

namespace tandel_api_client {

namespace {

using anthropic::error::ApiError;
using anthropic::error::HttpError;
using anthropic::error::HttpStage;

// Real time for waits between attempts. `Client::create` falls back to it when the setup brings no
// clock, so a test clock can take its place without touching the retry loop.
class SystemClock final : public Clock {
 public:
  std::chrono::steady_clock::time_point now() override { return std::chrono::steady_clock::now(); }

  bool sleep(nanoseconds duration, const anthropic::Cancel& cancel) override {
    std::mutex mutex;
    std::condition_variable woken;
    // The subscription is declared after the mutex and the condition variable, so it is destroyed
    // before the objects its callback uses. The lock below comes later still and is released
    // first, so ending the subscription never happens with the mutex held.
    const auto wake = cancel.subscribe([&] {
      // Notifying under the mutex closes the gap between the waiter's look at the token and its
      // going to sleep. A cancel landing in that gap would otherwise notify nobody, and the full
      // duration would run.
      std::lock_guard lock(mutex);
      woken.notify_all();
    });
    std::unique_lock lock(mutex);
    // The condition is tested before the first wait, so a token that is already cancelled returns
    // at once, and a spurious wake-up does not shorten the sleep.
    woken.wait_for(lock, duration, [&] { return cancel.is_cancelled(); });
    return !cancel.is_cancelled();
  }
};

// The stage `other` matters: `before_body` is false for it, so a cancel is neither retried nor
// reported as an unreachable server.
Error cancelled_error() {
  return Error(Error::Connection{std::nullopt, HttpError{HttpStage::other, false, "the call was cancelled"}});
}

// Only a missing head becomes a Timeout carrying the limit that ran out. Other kinds keep their
// cause, whose stage and `timed_out` flag steer the retry decisions later.
Error from_failure(const http::Failure& f, nanoseconds limit) {
  if (f.kind == http::Failure::HeadTimeout)
    return Error(Error::Timeout{std::nullopt, limit, std::string(anthropic::error::response_subject)});
  return Error(Error::Connection{std::nullopt, f.cause});
}

}  // namespace

std::shared_ptr<Clock> system_clock() {
  static const auto clock = std::make_shared<SystemClock>();
  return clock;
}

// ---- Newest versions --------------------------------------------------------

Latest parse_latest(std::string_view value) {
  // Reads comma-separated "key=version" pieces; unknown keys, pieces without "=" and unreadable
  // versions are skipped. "mac=1.2.0, linux=2.0.0, mac=1.3.0" gives mac 1.2.0 and leaves windows
  // unset.
  Latest latest;
  std::size_t start = 0;
  for (;;) {
    const auto comma = value.find(',', start);
    const auto piece = value.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    if (const auto eq = piece.find('='); eq != std::string_view::npos) {
      const auto key = text::trim(piece.substr(0, eq));
      if (const auto version = Version::parse_lenient(text::trim(piece.substr(eq + 1)))) {
        // The first readable version of a key wins; an unreadable one does not block a later piece
        // with the same key.
        if (key == "mac" && !latest.mac) latest.mac = version;
        if (key == "windows" && !latest.windows) latest.windows = version;
      }
    }
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return latest;
}

std::optional<std::tuple<std::uint64_t, std::uint64_t, std::uint64_t>> parse_version(std::string_view value) {
  value = text::trim(value);
  if (const auto cut = value.find_first_of("-+"); cut != std::string_view::npos) value = value.substr(0, cut);
  std::uint64_t parts[3] = {};
  std::size_t index = 0, start = 0;
  for (;;) {
    const auto dot = value.find('.', start);
    const auto piece = value.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    // The index test comes before the write below, so a fourth piece cannot run past the array.
    // The empty test refuses "1..3", a trailing dot and empty input.
    if (index == 3 || piece.empty()) return std::nullopt;
    std::uint64_t n = 0;
    for (char c : piece) {
      if (c < '0' || c > '9') return std::nullopt;
      const auto d = static_cast<std::uint64_t>(c - '0');
      // Tests for overflow before multiplying. With n = 1844674407370955161 a next digit of 5
      // still fits and gives exactly UINT64_MAX, while a 6 is refused.
      if (n > (UINT64_MAX - d) / 10) return std::nullopt;
      n = n * 10 + d;
    }
    parts[index++] = n;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (index != 3) return std::nullopt;
  return std::tuple{parts[0], parts[1], parts[2]};
}

// Hands out a copy made under the lock, so the caller never holds a reference to a value that
// another thread is replacing.
std::optional<Latest> LatestSeen::get() const {
  std::lock_guard lock(mutex_);
  return latest_;
}

void LatestSeen::set(Latest latest) {
  std::lock_guard lock(mutex_);
  latest_ = std::move(latest);
}

void Client::note_latest(const http::Headers& headers) const {
  const std::string* value = http::find_header(headers, "x-ziv-tandel-latest");
  if (value == nullptr || !text::visible_ascii(*value)) return;
  Latest latest = parse_latest(*value);
  // A header with no readable version leaves the earlier record alone. One with at least one
  // replaces the whole record, so a header naming only mac also clears an earlier windows version.
  if (!latest.mac && !latest.windows) return;
  latest_->set(std::move(latest));
}

// Uses up the client it is called on and returns it pointing at the other's record, so a version
// noted by either is seen by both. What this client had noted before is not carried over.
Client Client::sharing_latest_with(const Client& other) && {
  latest_ = other.latest_;
  return std::move(*this);
}

// ---- Answer headers ---------------------------------------------------------

std::optional<std::string> request_id(const http::Headers& headers) {
  const std::string* value = http::find_header(headers, "request-id");
  // An id with unprintable characters counts as absent, which keeps it out of error texts.
  if (value == nullptr || !text::visible_ascii(*value)) return std::nullopt;
  return *value;
}

std::optional<nanoseconds> retry_after(const http::Headers& headers) {
  const std::string* value = http::find_header(headers, "retry-after");
  if (value == nullptr || !text::visible_ascii(*value)) return std::nullopt;
  const std::string t(text::trim(*value));
  if (t.empty()) return std::nullopt;
  // Plain decimal only: no sign, no exponent, no "inf" or "nan".
  bool dot = false, digit = false;
  // At most one dot and otherwise digits: "120" and ".5" pass, while "-1", "1e3" and an HTTP date
  // give none.
  for (char c : t) {
    if (c == '.' && !dot) dot = true;
    else if (c >= '0' && c <= '9') digit = true;
    else return std::nullopt;
  }
  // A lone "." gets through the loop, and `strtod` would turn it into zero, meaning a retry with
  // no wait.
  if (!digit) return std::nullopt;
  const double seconds = std::strtod(t.c_str(), nullptr);
  constexpr double ceiling = 86400.0;
  if (!(seconds >= 0.0)) return std::nullopt;
  // Caps the wait at one day: "100000" becomes 86400 seconds. The cap also catches the infinity
  // `strtod` returns for a huge number, which would not fit in nanoseconds.
  const double s = seconds > ceiling ? ceiling : seconds;
  return std::chrono::duration_cast<nanoseconds>(std::chrono::duration<double>(s));
}

// ---- Failures -----------------------------------------------------------------

bool is_timeout(const Error& error) {
  // A timeout has three shapes: no head within the limit, a transport failure flagged as timed
  // out, and a 504 answer.
  if (error.is<Error::Timeout>()) return true;
  if (const auto* c = error.as<Error::Connection>()) return c->cause.timed_out;
  if (const auto* a = error.as<Error::Api>()) return a->error.status == 504;
  return false;
}

namespace {

// True while no part of the body was being read: connecting, sending, or waiting for the head. A
// failure after that point means the server had begun to answer, so it is not retried or called
// unreachable.
bool before_body(const HttpError& cause) {
  return cause.stage == HttpStage::connect || cause.stage == HttpStage::request || cause.stage == HttpStage::response;
}

}  // namespace

bool should_retry(const Error& error) {
  if (const auto* c = error.as<Error::Connection>()) return before_body(c->cause);
  if (const auto* a = error.as<Error::Api>()) {
    const ApiError& e = a->error;
    // An API error without a status can only be judged by its type name.
    if (!e.status) {
      const auto& t = e.error_type;
      return t == "api_error" || t == "timeout_error" || t == "overloaded_error" || t == "rate_limit_error";
    }
    // A 429 is worth repeating only when the server said how long to wait; without that it goes
    // straight back to the caller.
    if (*e.status == 429) return e.retry_after.has_value();
    // 504 is left out because it counts as a timeout, which `send` repeats only for calls that
    // carry a call id.
    return *e.status >= 500 && *e.status <= 599 && *e.status != 504;
  }
  return false;
}

// Applied where `send` gives up, so a connection failure keeps its original form while retries are
// still being decided. Other errors pass through unchanged.
Error unreachable(Error error) {
  if (const auto* c = error.as<Error::Connection>(); c != nullptr && before_body(c->cause))
    return Error(Error::Unreachable{c->cause});
  return error;
}

std::optional<tandel_protocol::InsufficientCredits> insufficient_credits(const Error& error) {
  const auto* a = error.as<Error::Api>();
  // Both the status and the type must match; a 402 of another type stays an ordinary error.
  if (a == nullptr || a->error.status != 402 || a->error.error_type != "insufficient_credits") return std::nullopt;
  tandel_protocol::InsufficientCredits d;
  const auto& extra = a->error.extra;
  if (auto it = extra.find("balance_micro_credits"); it != extra.end()) {
    const auto& v = it->second;
    if (v.is_number_integer()) {
      if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        // An unsigned balance above INT64_MAX becomes 0; a plain cast would turn it into a
        // negative balance.
        d.balance_micro_credits = u <= static_cast<std::uint64_t>(INT64_MAX) ? static_cast<std::int64_t>(u) : 0;
      } else {
        d.balance_micro_credits = v.get<std::int64_t>();
      }
    }
  }
  // The default goes in first and is replaced only by an http or https address, so a missing,
  // non-text or otherwise schemed value still leaves a usable page.
  d.top_up_url = fmt::format("{}/account", tandel_base::product::web_url);
  if (auto it = extra.find("top_up_url"); it != extra.end() && it->second.is_string()) {
    const auto& url = it->second.get_ref<const std::string&>();
    if (url.starts_with("https://") || url.starts_with("http://")) d.top_up_url = url;
  }
  if (auto it = extra.find("reason"); it != extra.end() && it->second.is_string())
    d.reason = tandel_protocol::OutOfCredits::from_text(it->second.get_ref<const std::string&>());
  // Keeps the fields not handled above. The three known names are skipped even when their value
  // was not accepted, so a refused `top_up_url` does not reappear here.
  for (const auto& [k, v] : extra)
    if (k != "balance_micro_credits" && k != "top_up_url" && k != "reason") d.extra.emplace(k, v);
  return d;
}

// ---- The client -----------------------------------------------------------------

bool is_device_token(std::string_view token) {
  const auto prefix = tandel_base::product::token_prefix;
  // The exact length is checked along with the prefix, so the loop below only has to test the
  // characters after it. This judges the token's form, not whether the server accepts it.
  if (token.size() != prefix.size() + tandel_base::product::token_body_length || !token.starts_with(prefix)) return false;
  for (char c : token.substr(prefix.size())) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

std::optional<std::string> token_from_env() {
  const char* value = std::getenv("ZIV_TANDEL_TOKEN");
  // A value that is not UTF-8 is treated like an unset variable, and so is a blank one further
  // down.
  if (value == nullptr || !tandel_base::utf8::valid(value)) return std::nullopt;
  const auto t = text::trim(value);
  if (t.empty()) return std::nullopt;
  return std::string(t);
}

std::expected<Client, Error> Client::create(std::string_view server, std::optional<std::string> token,
                                            ClientPolicy policy, Setup setup) {
  Client c;
  // Checked before the session is made, so a refused address returns early with nothing set up.
  c.base_url_ = TANDEL_TRY(check_url(server));
  auto session = http::Session::make(http::Options{policy.connect_timeout, policy.idle_timeout, setup.ca_file});
  if (!session) return std::unexpected(Error(Error::Connection{std::nullopt, session.error()}));
  c.http_ = std::move(*session);
  // A blank token counts as none, so `attempt` sends no authorization header for it.
  if (token && !text::trim(*token).empty()) c.token_ = std::move(token);
  c.policy_ = policy;
  c.latest_ = std::make_shared<LatestSeen>();
  c.clock_ = setup.clock ? std::move(setup.clock) : system_clock();
  return c;
}

std::expected<Url, Error> Client::endpoint(std::string_view path) const {
  std::string joined = base_url_.text();
  while (!joined.empty() && joined.back() == '/') joined.pop_back();
  joined += path;
  auto url = Url::parse(joined);
  if (!url) return std::unexpected(Error(Error::ServerUrl{joined, url.error()}));
  return std::move(*url);
}

bool Client::has_device_token() const { return token_ && is_device_token(*token_); }

// One round trip without retries. A 2xx comes back with its body still unread; for any other
// status the body is read here and turned into the error that `send` classifies.
std::expected<http::Response, Error> Client::attempt(const Url& url, std::optional<nanoseconds> timeout,
                                                     std::optional<std::string_view> client_header,
                                                     std::optional<std::string_view> call_id, Body body,
                                                     const anthropic::Cancel& cancel) const {
  http::Request request;
  request.url = url.text();
  const auto add = [&](std::string_view name, std::string value) {
    // A value with control characters is left out of the request, since a line break inside it
    // could begin another header.
    if (http::valid_header_value(value)) request.headers.push_back({std::string(name), std::move(value)});
  };
  if (client_header) add("x-ziv-tandel-client", std::string(*client_header));
  if (call_id) add("x-ziv-tandel-call-id", std::string(*call_id));
  if (token_) add("authorization", "Bearer " + *token_);
  if (body) add("content-type", "application/json");
  // Moved only after the content-type test above has looked at it. The pointer is shared, so
  // repeated attempts send the same bytes without copying them.
  request.body = std::move(body);
  request.total_timeout = timeout;
  // Without a caller's limit the whole call is unbounded, as a long stream needs, but the head
  // must still arrive within the default timeout.
  const nanoseconds limit = timeout.value_or(policy_.default_timeout);
  request.head_timeout = limit;

  auto sent = http_->send(request, cancel);
  if (!sent) return std::unexpected(from_failure(sent.error(), limit));
  http::Response response = std::move(*sent);
  // Done before the status is looked at, so error answers also update the newest versions.
  note_latest(response.headers());
  const auto status = response.status();
  if (status >= 200 && status <= 299) return response;

  auto rid = request_id(response.headers());
  auto ra = retry_after(response.headers());
  // Without a caller's limit nothing else bounds the error body.
  std::optional<http::TimePoint> deadline;
  if (!timeout) deadline = std::chrono::steady_clock::now() + policy_.default_timeout;
  auto text = response.read_all(error_body_cap, cancel, deadline);
  // Stays empty when reading the error body fails in transport or runs out of time. The status
  // still makes an API error then, so a 503 with a broken body remains retryable.
  std::string body_text;
  if (text) {
    body_text = std::move(*text);
  } else if (text.error().kind == http::Failure::TooLarge) {
    return std::unexpected(Error::unexpected("the answer is too large", rid));
  } else if (text.error().kind == http::Failure::Cancelled) {
    return std::unexpected(cancelled_error());
  }
  return std::unexpected(Error(ApiError::from_body(status, tandel_base::utf8::sanitize(body_text), std::move(rid), ra)));
}

// Repeats `attempt` under three separate rules: a call still in progress, a timeout of a call with
// an id, and ordinary retryable failures. Each has its own count or window, so waiting on a busy
// call uses up no retries. Every attempt carries the same call id.
std::expected<http::Response, Error> Client::send(std::string_view path, std::optional<nanoseconds> timeout,
                                                  std::string_view client_header,
                                                  std::optional<tandel_base::Uuid> call_id, Body body,
                                                  const anthropic::Cancel& cancel) const {
  const Url url = TANDEL_TRY(endpoint(path));
  std::optional<std::string> id_text;
  if (call_id) id_text = call_id->to_string();
  std::uint32_t retries = 0, timeout_retries = 0, waits = 0;
  std::optional<std::chrono::steady_clock::time_point> first_busy;
  const auto wait = [&](nanoseconds d) { return clock_->sleep(d, cancel); };
  for (;;) {
    auto answer = attempt(url, timeout, client_header, id_text ? std::optional<std::string_view>(*id_text) : std::nullopt,
                          body, cancel);
    if (answer) return answer;
    Error error = std::move(answer).error();
    // Must come before the rules below, or a failure caused by the cancel could be taken for one
    // worth repeating.
    if (cancel.is_cancelled()) return std::unexpected(std::move(error));

    const auto* api = error.as<Error::Api>();
    if (api != nullptr && api->error.status == 409 && api->error.error_type == "call_in_progress") {
      const auto now = clock_->now();
      // The window runs from the first busy answer and is not restarted by other failures in
      // between.
      if (!first_busy) first_busy = now;
      if (now - *first_busy >= policy_.busy_window) return std::unexpected(std::move(error));
      // A longer Retry-After is shortened to the limit here, whereas the ordinary retry below
      // gives up on one.
      nanoseconds d = api->error.retry_after ? std::min(*api->error.retry_after, policy_.longest_retry_after)
                                             : policy_.retry_delay;
      // The first 15 waits keep their delay; from the sixteenth on each lasts at least
      // `busy_slow_delay`.
      if (waits >= 15 && d < policy_.busy_slow_delay) d = policy_.busy_slow_delay;
      ++waits;
      if (!wait(d)) return std::unexpected(cancelled_error());
      continue;
    }
    // A timed-out call may already have been carried out, so this rule needs a call id. Without
    // one, a Timeout or a 504 ends at the last return, while a connection failure flagged as timed
    // out may still be retried below.
    if (call_id && is_timeout(error)) {
      if (timeout_retries < policy_.timeout_retries) {
        ++timeout_retries;
        if (!wait(policy_.retry_delay)) return std::unexpected(cancelled_error());
        continue;
      }
      return std::unexpected(unreachable(std::move(error)));
    }
    if (retries < policy_.retries && should_retry(error)) {
      nanoseconds d = policy_.retry_delay;
      if (api != nullptr && api->error.retry_after) {
        // Retrying sooner than the server asked would be pointless, so a wait beyond the limit
        // returns the error at once.
        if (*api->error.retry_after > policy_.longest_retry_after) return std::unexpected(std::move(error));
        d = *api->error.retry_after;
      }
      // Counts repeats, not attempts: a policy of 2 retries allows up to three attempts under this
      // rule.
      ++retries;
      if (!wait(d)) return std::unexpected(cancelled_error());
      continue;
    }
    return std::unexpected(unreachable(std::move(error)));
  }
}

namespace {

// Feeds a response body into a channel from its own thread. Dropping the body
// stops the thread: the private token wakes its wait, the channel refuses
// further pieces, and the thread is joined.
class PumpedBody final : public anthropic::stream::Body {
 public:
  PumpedBody(http::Response response, std::optional<std::string> rid, const anthropic::Cancel& caller) {
    auto [writer, body] = anthropic::stream::channel();
    inner_ = std::move(body);
    const anthropic::Cancel stop = stop_;
    forward_ = caller.subscribe([stop] { stop.cancel(); });
    // Covers a caller that was cancelled before the subscription existed. The thread then starts
    // with its token already cancelled.
    if (caller.is_cancelled()) stop_.cancel();
    // Started last, once the members are set. The thread owns the response, the writer and the id,
    // and holds a copy of the token instead of `this`, so it touches no member of the object.
    thread_ = std::thread([response = std::move(response), writer = std::move(writer), rid = std::move(rid), stop]() mutable {
      for (;;) {
        auto piece = response.next(stop);
        if (!piece) {
          // On a cancel the reader hears it from its own token; nothing more is queued.
          if (piece.error().kind == http::Failure::Cancelled) return;
          writer.fail(Error(Error::Connection{rid, piece.error().cause}));
          return;
        }
        if (!*piece) {
          writer.end();
          return;
        }
        // A refused piece means the reader is gone; returning destroys the response along with the
        // thread's captures.
        if (!writer.push(std::move(**piece))) return;
      }
    });
  }

  ~PumpedBody() override {
    // The order matters: first cut the link to the caller's token, then wake a pending read, then
    // drop the reading end so a push is refused. Joining before these steps would wait until the
    // body ended by itself.
    forward_ = {};
    stop_.cancel();
    inner_.reset();
    thread_.join();
  }

  std::optional<anthropic::stream::BodyItem> next(std::optional<anthropic::stream::TimePoint> deadline,
                                                  const anthropic::Cancel& cancel) override {
    return inner_->next(deadline, cancel);
  }

 private:
  anthropic::Cancel stop_;
  anthropic::Cancel::Subscription forward_;
  std::unique_ptr<anthropic::stream::Body> inner_;
  std::thread thread_;
};

}  // namespace

std::expected<Streamed, Error> Client::stream(std::string_view path,
                                              const tandel_protocol::AgentMessagesRequest& request,
                                              const anthropic::Cancel& cancel) const {
  Body body = TANDEL_TRY(json(request));
  // No time limit is passed, because the answer may stream for long. Retries end here: once a head
  // has been accepted, a break in the body reaches the reader as an error and the request is not
  // sent again.
  http::Response response =
      TANDEL_TRY(send(path, std::nullopt, request.client.header(), request.call_id, std::move(body), cancel));
  auto rid = request_id(response.headers());
  Streamed s;
  // Copied here because the next line moves the id into the pump, which attaches it to connection
  // errors.
  s.request_id = rid;
  s.body = std::make_unique<PumpedBody>(std::move(response), std::move(rid), cancel);
  return s;
}

std::expected<anthropic::stream::MessageStream, Error> Client::agent_messages(
    const tandel_protocol::AgentMessagesRequest& request, const anthropic::Cancel& cancel) const {
  Streamed s = TANDEL_TRY(stream("/v1/agent/messages", request, cancel));
  // The stream takes over the body, and with it the pump thread, which ends when that body is
  // destroyed.
  return anthropic::stream::MessageStream(std::move(s.body), std::move(s.request_id), policy_.stream_idle_timeout);
}

std::expected<tandel_protocol::MeResponse, Error> Client::me(const tandel_protocol::ClientInfo& client,
                                                             const anthropic::Cancel& cancel) const {
  // The null body makes this a GET. Having no call id, it is not repeated after a 504 or a missing
  // head.
  http::Response response = TANDEL_TRY(send("/v1/me", policy_.call_timeout, client.header(), std::nullopt, nullptr, cancel));
  auto rid = request_id(response.headers());
  // Needs no deadline of its own: the call timeout given to `send` covers the body too.
  auto text = response.read_all(whole_body_cap, cancel);
  if (!text) {
    if (text.error().kind == http::Failure::TooLarge)
      return std::unexpected(Error::unexpected("the answer is too large", rid));
    if (text.error().kind == http::Failure::Cancelled) return std::unexpected(cancelled_error());
    return std::unexpected(Error(Error::Connection{rid, text.error().cause}));
  }
  const std::string body = tandel_base::utf8::sanitize(*text);
  auto me = tandel_protocol::MeResponse::from_text(body);
  // The message quotes at most the first 200 characters of the answer, enough to recognise an
  // unexpected page without filling the log.
  if (!me) return std::unexpected(Error::unexpected(fmt::format("{}: {}", me.error().display(), text::first_chars(body, 200)), rid));
  return std::move(*me);
}

}  // namespace tandel_api_client
