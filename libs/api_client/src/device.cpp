// Device sign-in against the web app: the code, the polling loop, the revoke,
// and this computer's name. The token and the token answers' bodies never go
// into an error text.
#include "tandel_api_client/device.hpp"

#include <fmt/format.h>

#include "spawn.hpp"
#include "tandel_base/json.hpp"
#include "tandel_base/try.hpp"
#include "tandel_base/utf8.hpp"
#include "text.hpp"

namespace tandel_api_client::device {

namespace json = tandel_base::json;
using tandel_protocol::DeviceCode;
using tandel_protocol::DeviceToken;
using tandel_protocol::OAuthError;

namespace {

// Web-app answers are small; anything past this is not one.
constexpr std::size_t answer_cap = std::size_t{1} << 20;
// Output past this cap makes unix_device_name give no name at all, rather than a cut one.
constexpr std::size_t name_output_cap = std::size_t{64} << 10;

bool is_2xx(std::uint16_t s) { return s >= 200 && s <= 299; }
bool is_3xx(std::uint16_t s) { return s >= 300 && s <= 399; }

// Cancelled and TooLarge keep an outcome of their own; whatever else goes through transport and
// becomes Unreachable, the one kind of error after which wait_for_token polls again.
SignInError from_failure(const http::Failure& f) {
  if (f.kind == http::Failure::Cancelled) return SignInError::of(SignInError::Cancelled);
  if (f.kind == http::Failure::TooLarge) return SignInError::failed("the answer is too large");
  return transport(f);
}

// Only the line number of the parse error goes into the text, because the same helper serves the
// answer that carries the token.
SignInError another_shape(const json::Error& e) {
  return SignInError::failed(fmt::format("an answer of another shape (line {})", e.line));
}

// A refused request; a redirect is refused too, as we follow none.
SignInError refused(const PostAnswer& a) {
  if (is_3xx(a.status)) return SignInError::failed(fmt::format("HTTP {}", a.status));
  return SignInError::failed(OAuthError::read(a.body).words(a.status));
}

}  // namespace

std::string SignInError::display() const {
  switch (kind) {
    case Unreachable: return fmt::format("the web app is out of reach: {}", why);
    case Expired: return "the sign-in code expired";
    case Denied: return "the sign-in was refused";
    case Invalid: return "the sign-in code is not valid";
    case TooMany:
      // The wait is rounded up so that nobody is told to come back too early: 1200 ms reads as "2
      // s".
      return wait ? fmt::format("too many requests; try again in {} s",
                                std::chrono::ceil<std::chrono::seconds>(*wait).count())
                  : "too many requests";
    case Failed: return fmt::format("the sign-in failed: {}", why);
    case Cancelled: return "the sign-in was cancelled";
  }
  return "the sign-in failed";
}

// The timeout test comes first, so a connection attempt that ran out of time also reads "no answer
// in time"; "no connection" is left for connect failures such as a refused port or a failed TLS
// handshake.
SignInError transport(const http::Failure& failure) {
  if (failure.kind == http::Failure::HeadTimeout || failure.cause.timed_out) return SignInError::unreachable("no answer in time");
  if (failure.cause.stage == anthropic::error::HttpStage::connect) return SignInError::unreachable("no connection");
  return SignInError::unreachable(failure.cause.text);
}

// The address is checked before the HTTP session is made, and either failure returns without an
// object. The trimmed address text is kept beside the checked one because page builds the endpoint
// addresses from the text.
std::expected<DeviceAuth, anthropic::error::Error> DeviceAuth::create(std::string_view web_base,
                                                                      tandel_protocol::ClientInfo client_info,
                                                                      Setup setup) {
  using anthropic::error::Error;
  DeviceAuth a;
  a.web_base_ = TANDEL_TRY(check_url(web_base));
  a.web_text_ = std::string(text::trim(web_base));
  auto session = http::Session::make(http::Options{setup.connect_timeout, std::chrono::seconds(20), setup.ca_file});
  if (!session) return std::unexpected(Error(Error::Connection{std::nullopt, session.error()}));
  a.http_ = std::move(*session);
  a.client_info_ = std::move(client_info);
  a.whole_timeout_ = setup.whole_timeout;
  // A clock from the setup replaces the system one for both the sleeps and the deadline in
  // wait_for_token.
  a.clock_ = setup.clock ? std::move(setup.clock) : system_clock();
  return a;
}

// Slashes are stripped on both sides of the joint so that exactly one remains: a base ending in
// "/app/" and the path "/api/device/code" give "/app/api/device/code".
std::string DeviceAuth::page(std::string_view path) const {
  std::string_view base = text::trim(web_text_);
  while (base.ends_with('/')) base.remove_suffix(1);
  while (path.starts_with('/')) path.remove_prefix(1);
  return fmt::format("{}/{}", base, path);
}

std::expected<Url, SignInError> DeviceAuth::url(std::string_view path) const {
  auto url = Url::parse(page(path));
  if (!url) return std::unexpected(SignInError::failed(url.error()));
  return std::move(*url);
}

// The writer does the JSON escaping, so the result can be placed unquoted after "client": in the
// request bodies.
std::string DeviceAuth::client_object() const {
  std::string out;
  json::Writer w(out);
  w.begin_object().member("name", client_info_.name).member("version", client_info_.version).end_object();
  return out;
}

// An answer of any HTTP status comes back as a PostAnswer, and the caller judges the status. The
// error side is for exchanges that gave no complete answer, or could not be started.
std::expected<PostAnswer, SignInError> DeviceAuth::post(std::string_view path, std::optional<std::string> body,
                                                        std::optional<std::string_view> token,
                                                        const anthropic::Cancel& cancel) const {
  const Url url = TANDEL_TRY(this->url(path));
  http::Request request;
  request.url = url.text();
  if (body) {
    request.headers.push_back({"content-type", "application/json"});
    request.body = std::make_shared<const std::string>(std::move(*body));
  } else {
    // A POST without a body and without a content type.
    request.headers.push_back({"content-type", ""});
    // The body must be an empty string and not a null pointer: Session::send chooses POST by the
    // pointer, and null would turn this request into a GET.
    request.body = std::make_shared<const std::string>();
  }
  if (token) {
    std::string value = fmt::format("Bearer {}", *token);
    // Session::send silently leaves out a header whose value is not valid, so without this check
    // the request would go out with no authorization. The error text does not quote the token.
    if (!http::valid_header_value(value)) return std::unexpected(SignInError::failed("the token is not a header value"));
    request.headers.push_back({"authorization", std::move(value)});
  }
  // The total limit also covers reading the body, so an answer whose head came quickly but whose
  // body trickles is still cut off.
  request.total_timeout = whole_timeout_;
  request.head_timeout = whole_timeout_;
  auto sent = http_->send(request, cancel);
  if (!sent) return std::unexpected(from_failure(sent.error()));
  PostAnswer answer;
  answer.status = sent->status();
  answer.retry_after = retry_after(sent->headers());
  auto text = sent->read_all(answer_cap, cancel);
  if (!text) return std::unexpected(from_failure(text.error()));
  answer.body = std::move(*text);
  return answer;
}

std::expected<DeviceCode, SignInError> DeviceAuth::request_code(const anthropic::Cancel& cancel) const {
  const std::string body = fmt::format("{{\"client\":{}}}", client_object());
  const PostAnswer a = TANDEL_TRY(post("/api/device/code", body, std::nullopt, cancel));
  // Handled before the general refusal so that the server's retry time reaches the caller and
  // display can show it.
  if (a.status == 429) return std::unexpected(SignInError{SignInError::TooMany, {}, a.retry_after});
  if (!is_2xx(a.status)) return std::unexpected(refused(a));
  auto code = DeviceCode::from_text(a.body);
  if (!code) return std::unexpected(another_shape(code.error()));
  // The page address comes from the server, so it has to pass the same check as the configured
  // base; if it does not, the code is withheld and the sign-in fails.
  if (auto checked = check_url(code->sign_in_page()); !checked)
    return std::unexpected(SignInError::failed(fmt::format("the sign-in page: {}", checked.error().display())));
  return std::move(*code);
}

namespace {

struct Pending {};
struct SlowDown {};
// An empty wait means that no retry time was read from the answer; the loop then falls back to its
// own interval.
struct TooManyWait {
  std::optional<nanoseconds> wait;
};
using Outcome = std::variant<DeviceToken, Pending, SlowDown, TooManyWait, SignInError>;

}  // namespace

// Polls until a token, a final refusal, a cancel or the deadline. It blocks the calling thread,
// sleeping before each request, the first one included.
std::expected<DeviceToken, SignInError> DeviceAuth::wait_for_token(const DeviceCode& code, std::string_view device_name,
                                                                   const anthropic::Cancel& cancel) const {
  using namespace std::chrono;
  // The body is built once and copied into each poll. The device code and the name go through
  // write_string, which quotes and escapes them; a blank name leaves out the "device_name" member.
  std::string body = fmt::format("{{\"client\":{},\"device_code\":", client_object());
  json::write_string(body, code.device_code);
  if (const auto name = text::trim(device_name); !name.empty()) {
    body += ",\"device_name\":";
    json::write_string(body, name);
  }
  body += '}';

  // Sorts one poll into an Outcome. Pending, SlowDown and TooManyWait keep the loop going, while a
  // SignInError ends it unless it is Unreachable.
  const auto request_token = [&]() -> Outcome {
    auto answer = post("/api/device/token", body, std::nullopt, cancel);
    if (!answer) return answer.error();
    const PostAnswer& a = *answer;
    if (is_2xx(a.status)) {
      auto token = DeviceToken::from_text(a.body);
      if (!token) return another_shape(token.error());
      if (!is_device_token(token->token)) return SignInError::failed("the token it sent is not of the expected shape");
      return std::move(*token);
    }
    if (a.status == 429) return TooManyWait{a.retry_after};
    // A redirect is refused before its body is read as an OAuth error, so nothing in that body can
    // keep the polling going.
    if (is_3xx(a.status)) return refused(a);
    const OAuthError e = OAuthError::read(a.body);
    if (e.error == "authorization_pending") return Pending{};
    if (e.error == "slow_down") return SlowDown{};
    if (e.error == "expired_token") return SignInError::of(SignInError::Expired);
    if (e.error == "access_denied") return SignInError::of(SignInError::Denied);
    if (e.error == "invalid_grant") return SignInError::of(SignInError::Invalid);
    return SignInError::failed(e.words(a.status));
  };

  // The server's numbers are clamped while still whole seconds, so a huge value cannot overflow
  // the conversion to nanoseconds. An expires_in of 0 gives Expired before any request is sent.
  constexpr std::uint64_t longest_deadline = 86400, longest_interval = 3600;
  const auto start = clock_->now();
  const nanoseconds to_deadline = seconds(std::min(code.expires_in, longest_deadline));
  // With an interval of 5 s (if min_interval is no longer), an expires_in of 600 and instant
  // answers, the last poll goes out at 595 s; the next check finds 595 + 5 >= 600 and returns
  // Expired without sleeping.
  nanoseconds interval = std::max<nanoseconds>(seconds(std::min(code.interval, longest_interval)), min_interval);
  nanoseconds wait = interval;
  int failures = 0;
  for (;;) {
    // Past the deadline nothing more is sent.
    if (clock_->now() - start + wait >= to_deadline) return std::unexpected(SignInError::of(SignInError::Expired));
    if (!clock_->sleep(wait, cancel)) return std::unexpected(SignInError::of(SignInError::Cancelled));
    if (cancel.is_cancelled()) return std::unexpected(SignInError::of(SignInError::Cancelled));
    Outcome outcome = request_token();
    // A cancel that arrives during the request wins over its outcome, even over a token.
    if (cancel.is_cancelled()) return std::unexpected(SignInError::of(SignInError::Cancelled));
    if (auto* t = std::get_if<DeviceToken>(&outcome)) return std::move(*t);
    if (std::holds_alternative<Pending>(outcome)) {
      failures = 0;
      wait = interval;
    } else if (std::holds_alternative<SlowDown>(outcome)) {
      failures = 0;
      // The longer interval stays for the rest of the sign-in, whereas a 429 below stretches only
      // the next wait.
      interval += slow_down_step;
      wait = interval;
    } else if (auto* many = std::get_if<TooManyWait>(&outcome)) {
      failures = 0;
      // A retry time shorter than the interval does not speed up the polling: with an interval of
      // 5 s, a wait of 2 s still gives 5 s and one of 30 s gives 30 s.
      wait = many->wait ? std::max(interval, *many->wait) : interval;
    } else {
      SignInError& e = std::get<SignInError>(outcome);
      // Two Unreachable results in a row are tolerated and the third is returned. Any answer that
      // keeps the loop going resets the count, so only consecutive failures add up.
      if (e.kind != SignInError::Unreachable || failures >= 2) return std::unexpected(std::move(e));
      ++failures;
      wait = interval;
    }
  }
}

std::expected<void, SignInError> DeviceAuth::revoke(std::string_view token, const anthropic::Cancel& cancel) const {
  const PostAnswer a = TANDEL_TRY(post("/api/device/revoke", std::nullopt, token, cancel));
  // A 401 counts as done: the server no longer accepts this token, which is what revoking is meant
  // to reach, so a repeated revoke succeeds too.
  if (is_2xx(a.status) || a.status == 401) return {};
  return std::unexpected(refused(a));
}

// ---- This computer's name ------------------------------------------------------

std::optional<std::string> unix_device_name(const std::string& program, const std::vector<std::string>& args) {
  auto finished = spawn::run(program, args, name_output_cap);
  if (!finished || finished->overflowed || !spawn::succeeded(finished->wait_status)) return std::nullopt;
  // The name ends up in a JSON body, so output that is not UTF-8 is dropped rather than repaired.
  // The trim below removes the newline that such programs print.
  if (!tandel_base::utf8::valid(finished->output)) return std::nullopt;
  const auto name = text::trim(finished->output);
  if (name.empty()) return std::nullopt;
  return std::string(name);
}

// The macOS computer name is preferred; where scutil is absent, fails or prints nothing usable,
// the host name is tried. Without either the result is empty.
std::optional<std::string> device_name(const NamePrograms& programs) {
  if (auto name = unix_device_name(programs.scutil, {"--get", "ComputerName"})) return name;
  return unix_device_name(programs.hostname, {});
}

}  // namespace tandel_api_client::device
