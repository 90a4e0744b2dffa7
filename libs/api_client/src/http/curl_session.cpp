// The HTTP layer on libcurl. Each call gets its own easy handle driven by its
// own multi handle on the caller's thread, so a cancel wakes exactly that wait
// (curl_multi_wakeup) and nothing outlives the call; connections are kept in
// the session's share handle, which every copy of a client uses under a lock.
#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <mutex>

#include "tandel_api_client/http.hpp"

namespace tandel_api_client::http {

namespace {

// The longest a single poll sleeps; cancels and deadlines wake it sooner.
constexpr int max_poll_ms = 1000;
// Larger reads than curl's default 16 KiB, for long streamed answers.
constexpr long receive_buffer = 256 * 1024;

// libcurl has to be initialised before its handles are made. call_once lets concurrent
// Session::make calls share a single initialisation, with the later ones waiting for it to finish.
void global_init() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The size test must stay first, because std::equal is given no end for the second range and would
// read past a shorter b.
bool equal_nocase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

// Line ends are stripped at the back because libcurl hands over header lines with their CR LF;
// on_header relies on this to see the blank line that ends a head as empty.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
  return s;
}

}  // namespace

// Returns the first match when a header is repeated. The pointer leads into the given list and is
// valid only while that list is unchanged.
const std::string* find_header(const Headers& headers, std::string_view name) {
  for (const auto& h : headers)
    if (equal_nocase(h.name, name)) return &h.value;
  return nullptr;
}

// A CR or LF in a value would start a header line of its own, so control characters other than tab
// are refused. The cast matters: with a signed char, bytes from 0x80 up would be negative and be
// refused as well. An empty value passes.
bool valid_header_value(std::string_view value) {
  return std::none_of(value.begin(), value.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && u != '\t') || u == 0x7f;
  });
}

// The share handle keeps this object's address for its lock callbacks, so it must not move once
// make has set it up. Transfers hold a shared_ptr to it, which keeps the share alive until the
// last one is gone.
struct Session::Impl {
  Options options;
  CURLSH* share = nullptr;
  std::array<std::mutex, CURL_LOCK_DATA_LAST> locks;

  ~Impl() {
    // The cleanup calls the lock callbacks, which is possible here because the mutexes are
    // destroyed only after the destructor's body.
    if (share) curl_share_cleanup(share);
  }
};

namespace {

// There is one mutex for each kind of shared data. The access mode is ignored, so readers exclude
// each other too; the unlock callback is not told the mode and could not tell the two apart.
void lock_share(CURL*, curl_lock_data data, curl_lock_access, void* user) {
  static_cast<Session::Impl*>(user)->locks[data].lock();
}
void unlock_share(CURL*, curl_lock_data data, void* user) { static_cast<Session::Impl*>(user)->locks[data].unlock(); }

}  // namespace

// State of one request, from send until its Response is dropped. libcurl holds raw pointers to
// this object and to its error buffer, so it lives behind a unique_ptr and only that pointer is
// moved.
struct Transfer {
  std::shared_ptr<Session::Impl> session;
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  curl_slist* list = nullptr;
  // libcurl does not copy the POST data, so the string has to be held for as long as the transfer
  // may still send it.
  std::shared_ptr<const std::string> body;
  std::string buffer;  // body bytes received and not yet taken
  std::uint16_t status = 0;
  Headers headers;
  bool head_done = false;
  bool done = false;
  CURLcode result = CURLE_OK;
  // There is no limit until read_all sets one. The count beside it covers all body bytes so far,
  // including those next has already taken out of the buffer.
  std::size_t cap = SIZE_MAX;
  std::size_t received = 0;
  bool too_large = false;
  char errbuf[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    // Removing an unfinished transfer closes its connection rather than keep it.
    if (multi && easy) curl_multi_remove_handle(multi, easy);
    // The order matters: the easy handle leaves the multi handle before it is freed, and the
    // header list goes last because libcurl only points to it.
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
    if (list) curl_slist_free_all(list);
  }

  // Returning a count other than the one given makes libcurl abort with a write error. With a cap
  // of 10, 8 bytes received and a piece of 5, the total of 13 passes the cap and the piece is not
  // stored.
  static size_t on_body(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    t->received += n;
    if (t->received > t->cap) {
      t->too_large = true;
      return 0;
    }
    t->buffer.append(data, n);
    return n;
  }

  // libcurl calls this once for each header line. A status line starts a new head and drops the
  // headers of the one before, so those of an interim 1xx answer do not mix with the final ones.
  static size_t on_header(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    std::string_view line(data, n);
    if (line.starts_with("HTTP/")) {
      t->headers.clear();
      const auto sp = line.find(' ');
      unsigned status = 0;
      if (sp != std::string_view::npos)
        for (size_t i = sp + 1; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) status = status * 10 + (line[i] - '0');
      // "HTTP/1.1 404 Not Found" is read digit by digit as 4, 40, 404. The clamp to 999 keeps the
      // narrowing cast from turning an overlong number into a plausible status.
      t->status = static_cast<std::uint16_t>(std::min(status, 999u));
      return n;
    }
    if (trim(line).empty()) {
      // The blank line after a 1xx head does not count, so send goes on waiting for the final
      // answer.
      if (t->status >= 200) t->head_done = true;
      return n;
    }
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return n;
    Header h;
    for (char c : line.substr(0, colon)) h.name.push_back(lower(c));
    h.value = std::string(trim(line.substr(colon + 1)));
    t->headers.push_back(std::move(h));
    return n;
  }

  enum class Outcome { Ready, Done, Timeout, Cancelled };

  // Runs the transfer on the calling thread until ready() holds or a stop condition is met. The
  // body and header callbacks run inside curl_multi_perform, so the state they fill needs no lock.
  // A timeout or cancel only stops the waiting; the handles are torn down by the destructor.
  template <class Ready>
  Outcome drive(Ready ready, std::optional<TimePoint> deadline, const anthropic::Cancel& cancel) {
    CURLM* m = multi;
    // curl_multi_wakeup may be called from another thread. A wakeup that comes between the cancel
    // check and the poll is not lost, as it makes the next poll return at once. The subscription
    // has to live as long as the loop.
    const auto wake = cancel.subscribe([m] { curl_multi_wakeup(m); });
    for (;;) {
      int running = 0;
      curl_multi_perform(multi, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg == CURLMSG_DONE) {
          done = true;
          result = msg->data.result;
        }
      }
      // Ready is tested first so that data which arrived together with the end of the transfer, or
      // with a cancel, is still delivered. A short answer that finishes in one pass therefore
      // counts as Ready in send.
      if (ready()) return Outcome::Ready;
      if (done) return Outcome::Done;
      if (cancel.is_cancelled()) return Outcome::Cancelled;
      int wait_ms = max_poll_ms;
      if (deadline) {
        const auto rest = *deadline - std::chrono::steady_clock::now();
        if (rest <= std::chrono::nanoseconds::zero()) return Outcome::Timeout;
        // Rounding up keeps the last fraction of a millisecond from becoming a wait of 0, which
        // would spin: 0.4 ms left polls for 1 ms, while 2.5 s left is cut to max_poll_ms.
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(rest).count();
        wait_ms = static_cast<int>(std::min<long long>(ms, max_poll_ms));
      }
      curl_multi_poll(multi, nullptr, 0, wait_ms, nullptr);
    }
  }

  // The stage is worked out from the result code, and where that is not enough, from whether the
  // head had arrived. libcurl may leave the error buffer empty, in which case its general text for
  // the code is used.
  HttpError failure(CURLcode code) const {
    HttpError e;
    e.timed_out = code == CURLE_OPERATION_TIMEDOUT;
    e.text = errbuf[0] != '\0' ? std::string(errbuf) : std::string(curl_easy_strerror(code));
    // Stays 0 until the connection is ready to carry the request, which is how a timeout while
    // connecting is told from one while waiting for the answer.
    curl_off_t pretransfer = 0;
    curl_easy_getinfo(easy, CURLINFO_PRETRANSFER_TIME_T, &pretransfer);
    switch (code) {
      case CURLE_COULDNT_RESOLVE_HOST:
      case CURLE_COULDNT_RESOLVE_PROXY:
      case CURLE_COULDNT_CONNECT:
      case CURLE_SSL_CONNECT_ERROR:
      case CURLE_PEER_FAILED_VERIFICATION:
      case CURLE_SSL_CERTPROBLEM:
      case CURLE_SSL_CACERT_BADFILE:
      case CURLE_SSL_CIPHER:
      case CURLE_SSL_ENGINE_NOTFOUND:
        e.stage = HttpStage::connect;
        break;
      case CURLE_UNSUPPORTED_PROTOCOL:
      case CURLE_URL_MALFORMAT:
      case CURLE_OUT_OF_MEMORY:
        e.stage = HttpStage::other;
        break;
      case CURLE_SEND_ERROR:
        e.stage = head_done ? HttpStage::body : HttpStage::request;
        break;
      default:
        if (head_done) e.stage = HttpStage::body;
        else if (code == CURLE_OPERATION_TIMEDOUT && pretransfer == 0) e.stage = HttpStage::connect;
        else e.stage = HttpStage::response;
    }
    return e;
  }
};

namespace {

Failure cancelled() { return Failure{Failure::Cancelled, HttpError{HttpStage::other, false, "the call was cancelled"}}; }

}  // namespace

Response::Response(std::unique_ptr<Transfer> t) : transfer_(std::move(t)) {}
// These are defaulted here and not in the class because destroying the unique_ptr needs the
// complete Transfer type.
Response::Response(Response&&) noexcept = default;
Response& Response::operator=(Response&&) noexcept = default;
Response::~Response() = default;

std::uint16_t Response::status() const { return transfer_->status; }
const Headers& Response::headers() const { return transfer_->headers; }

// Gives whatever body bytes are at hand, and waits only when there are none. An empty optional
// marks a clean end; a failed transfer reports its error only after the bytes received before it
// were handed out.
std::expected<std::optional<std::string>, Failure> Response::next(const anthropic::Cancel& cancel,
                                                                  std::optional<TimePoint> deadline) {
  Transfer& t = *transfer_;
  if (t.buffer.empty() && !t.done) {
    switch (t.drive([&] { return !t.buffer.empty(); }, deadline, cancel)) {
      case Transfer::Outcome::Cancelled: return std::unexpected(cancelled());
      case Transfer::Outcome::Timeout:
        return std::unexpected(Failure{Failure::Transport, HttpError{HttpStage::body, true, "the answer's body stalled"}});
      default: break;
    }
  }
  if (!t.buffer.empty()) {
    std::string piece;
    piece.swap(t.buffer);
    return std::optional<std::string>(std::move(piece));
  }
  if (t.result != CURLE_OK) return std::unexpected(Failure{Failure::Transport, t.failure(t.result)});
  return std::optional<std::string>();
}

// Drives the transfer to its end with a condition that never holds, then returns the bytes not yet
// taken. Bytes taken earlier through next are not in the result but do count towards the cap.
std::expected<std::string, Failure> Response::read_all(std::size_t cap, const anthropic::Cancel& cancel,
                                                       std::optional<TimePoint> deadline) {
  Transfer& t = *transfer_;
  t.cap = cap;
  const auto too_large = [] { return Failure{Failure::TooLarge, HttpError{HttpStage::body, false, "the answer is too large"}}; };
  // Body bytes may have arrived during send, before this cap was set, so the count so far is
  // checked before any more is read.
  if (t.received > cap) return std::unexpected(too_large());
  if (!t.done) {
    switch (t.drive([] { return false; }, deadline, cancel)) {
      case Transfer::Outcome::Cancelled: return std::unexpected(cancelled());
      case Transfer::Outcome::Timeout:
        return std::unexpected(Failure{Failure::Transport, HttpError{HttpStage::body, true, "reading the answer timed out"}});
      default: break;
    }
  }
  // Must come before the result check: the abort in on_body also leaves a write error, which would
  // otherwise be reported as a transport failure.
  if (t.too_large) return std::unexpected(too_large());
  if (t.result != CURLE_OK) return std::unexpected(Failure{Failure::Transport, t.failure(t.result)});
  std::string all;
  all.swap(t.buffer);
  return all;
}

Session::Session(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Session::~Session() = default;

std::expected<std::shared_ptr<Session>, HttpError> Session::make(Options options) {
  global_init();
  auto impl = std::make_unique<Impl>();
  impl->options = std::move(options);
  impl->share = curl_share_init();
  if (impl->share == nullptr) return std::unexpected(HttpError{HttpStage::other, false, "the HTTP client could not be set up"});
  // Moving the unique_ptr into the session does not change this address, so the callbacks stay
  // valid. On a failed option the early return frees the share through the Impl destructor.
  Impl* raw = impl.get();
  if (curl_share_setopt(raw->share, CURLSHOPT_LOCKFUNC, lock_share) != CURLSHE_OK ||
      curl_share_setopt(raw->share, CURLSHOPT_UNLOCKFUNC, unlock_share) != CURLSHE_OK ||
      curl_share_setopt(raw->share, CURLSHOPT_USERDATA, raw) != CURLSHE_OK ||
      curl_share_setopt(raw->share, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT) != CURLSHE_OK ||
      curl_share_setopt(raw->share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS) != CURLSHE_OK)
    return std::unexpected(HttpError{HttpStage::other, false, "the HTTP client's connection cache could not be set up"});
  return std::shared_ptr<Session>(new Session(std::move(impl)));
}

// Returns once the final head has arrived; the body is read afterwards through the Response. A
// non-null body, even an empty one, makes the request a POST, and a null one a GET.
std::expected<Response, Failure> Session::send(const Request& request, const anthropic::Cancel& cancel) {
  if (cancel.is_cancelled()) return std::unexpected(cancelled());
  auto t = std::make_unique<Transfer>();
  t->session = impl_;
  t->body = request.body;
  t->multi = curl_multi_init();
  t->easy = curl_easy_init();
  const auto setup_failed = [] {
    return Failure{Failure::Transport, HttpError{HttpStage::other, false, "the request could not be set up"}};
  };
  if (!t->multi || !t->easy) return std::unexpected(setup_failed());
  CURL* e = t->easy;
  const Options& o = impl_->options;
  bool ok = true;
  // The first failing option clears ok and the later ones are skipped, so one check before the
  // start is enough. curl_easy_setopt is variadic and does not convert its argument, hence the
  // explicit long and curl_off_t values.
  const auto set = [&](CURLoption option, auto value) { ok = ok && curl_easy_setopt(e, option, value) == CURLE_OK; };
  set(CURLOPT_URL, request.url.c_str());
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  set(CURLOPT_FOLLOWLOCATION, 0L);  // a redirect would carry the token elsewhere
  set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  set(CURLOPT_TCP_NODELAY, 1L);
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_VERBOSE, 0L);
  set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::chrono::ceil<std::chrono::milliseconds>(o.connect_timeout).count()));
  set(CURLOPT_MAXAGE_CONN, static_cast<long>(std::chrono::ceil<std::chrono::seconds>(o.idle_timeout).count()));
  set(CURLOPT_SHARE, impl_->share);
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  if (o.ca_file) set(CURLOPT_CAINFO, o.ca_file->c_str());
  set(CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  set(CURLOPT_ERRORBUFFER, t->errbuf);
  set(CURLOPT_WRITEFUNCTION, &Transfer::on_body);
  set(CURLOPT_WRITEDATA, t.get());
  set(CURLOPT_HEADERFUNCTION, &Transfer::on_header);
  set(CURLOPT_HEADERDATA, t.get());
  set(CURLOPT_BUFFERSIZE, receive_buffer);
  // libcurl takes 0 as no limit at all, so a zero or negative timeout is raised to 1 ms.
  if (request.total_timeout)
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(std::max<long long>(1, std::chrono::ceil<std::chrono::milliseconds>(*request.total_timeout).count())));
  for (const auto& h : request.headers) {
    // An invalid value drops its header without an error, so a caller that depends on the header
    // has to check the value first, as DeviceAuth::post does.
    if (!valid_header_value(h.value)) continue;
    // An empty value sends no header and also stops libcurl from adding its own of that name; post
    // uses this to keep the default form content type off a POST without a body.
    std::string line = h.name + ": " + h.value;
    // On failure the append returns null and leaves the old list intact, so the result is stored
    // only when it is set and the destructor can still free the rest.
    curl_slist* next = curl_slist_append(t->list, line.c_str());
    if (!next) return std::unexpected(setup_failed());
    t->list = next;
  }
  // No "Expect: 100-continue" round trip before a body.
  if (curl_slist* next = curl_slist_append(t->list, "Expect:")) t->list = next;
  set(CURLOPT_HTTPHEADER, t->list);
  // The size is given explicitly, so the body may hold NUL bytes and an empty one is sent with
  // length 0.
  if (t->body) {
    set(CURLOPT_POST, 1L);
    set(CURLOPT_POSTFIELDS, t->body->data());
    set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body->size()));
  } else {
    set(CURLOPT_HTTPGET, 1L);
  }
  if (!ok || curl_multi_add_handle(t->multi, e) != CURLM_OK) return std::unexpected(setup_failed());

  const auto deadline = std::chrono::steady_clock::now() + request.head_timeout;
  Transfer& tr = *t;
  switch (tr.drive([&] { return tr.head_done; }, deadline, cancel)) {
    case Transfer::Outcome::Ready: return Response(std::move(t));
    case Transfer::Outcome::Cancelled: return std::unexpected(cancelled());
    case Transfer::Outcome::Timeout:
      return std::unexpected(Failure{Failure::HeadTimeout, HttpError{HttpStage::response, true, "no answer in time"}});
    case Transfer::Outcome::Done: break;
  }
  if (tr.result == CURLE_OK)
    return std::unexpected(Failure{Failure::Transport, HttpError{HttpStage::response, false, "the answer had no head"}});
  // A timeout while still connecting stays a Transport failure with the connect stage, which lets
  // callers tell it from a server that accepted the connection but did not answer.
  HttpError error = tr.failure(tr.result);
  // The request's own limit passing before the head is the head wait running out.
  if (error.timed_out && error.stage != HttpStage::connect)
    return std::unexpected(Failure{Failure::HeadTimeout, std::move(error)});
  return std::unexpected(Failure{Failure::Transport, std::move(error)});
}

}  // namespace tandel_api_client::http
