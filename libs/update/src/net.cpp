// The updater's HTTPS client on libcurl: only the download host, only HTTPS,
// no redirects, no compression (the bytes hashed are the bytes sent), the
// built-in roots only, no credentials. Bodies are pulled in pieces so a package
// is never held in memory whole.
#include <curl/curl.h>

#include <cstring>
#include <mutex>

#include <fmt/format.h>

#include "tandel_base/product.hpp"
#include "tandel_update/download.hpp"
#include "tandel_update/source.hpp"

namespace tandel_update::download::net {

namespace {

// Streams HTTPS bodies through libcurl's multi interface, at the pace of whoever reads. get checks
// the URL, sets up the handles and runs step until the final headers are in; Response::read runs
// further steps whenever its buffer is empty. curl calls on_body and on_header back on the same
// thread, and they fill the buffer and flags of the shared Impl. fetch_small gathers a bounded
// body in memory, while download passes the response on to save_verified. Nothing locks Impl, so a
// Response must be used by one thread at a time.
void global_init() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Codes without a case of their own become other; the message made by error_text still tells them
// apart.
tandel_base::IoKind kind_of(CURLcode code) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return tandel_base::IoKind::timed_out;
    case CURLE_PARTIAL_FILE: return tandel_base::IoKind::unexpected_eof;
    case CURLE_RECV_ERROR: return tandel_base::IoKind::connection_reset;
    default: return tandel_base::IoKind::other;
  }
}

}  // namespace

// curl keeps raw pointers to this object and its error buffer. It stays on the heap at one
// address, so moving a Response moves only the unique_ptr and leaves those pointers valid.
struct Response::Impl {
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  std::string url;
  std::string pending;  // body bytes received and not yet read
  // Bytes before offset have been handed out already, so pending.size() == offset means that
  // nothing is waiting.
  std::size_t offset = 0;
  bool headers_done = false;
  bool done = false;
  // Set when on_body turned data away; read must clear it and resume the transfer, or no more body
  // arrives.
  bool paused = false;
  CURLcode result = CURLE_OK;
  char errbuf[CURL_ERROR_SIZE] = {};

  // The easy handle has to leave the multi handle before either is cleaned up. The null tests
  // cover a get that could create only one of them.
  ~Impl() {
    if (multi != nullptr && easy != nullptr) curl_multi_remove_handle(multi, easy);
    if (easy != nullptr) curl_easy_cleanup(easy);
    if (multi != nullptr) curl_multi_cleanup(multi);
  }

  // curl does not fill the buffer for each failure, so the general text for the code is the
  // fallback.
  std::string error_text() const {
    return errbuf[0] != '\0' ? std::string(errbuf) : std::string(curl_easy_strerror(result));
  }

  // One round of the transfer: wait for the socket (bounded), then let curl work.
  void step() {
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    // The transfer's own result, such as a TLS or network error, arrives through this message
    // queue.
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg == CURLMSG_DONE) {
        done = true;
        result = msg->data.result;
      }
    }
    // Waits only when there is nothing to hand out and the transfer can still move. A paused
    // transfer moves only after read resumes it, so waiting on it would just lose up to 100 ms.
    if (!done && pending.size() == offset && !(headers_done && paused)) curl_multi_poll(multi, nullptr, 0, 100, nullptr);
  }

  static std::size_t on_body(char* data, std::size_t size, std::size_t n, void* self_) {
    auto* self = static_cast<Impl*>(self_);
    const std::size_t bytes = size * n;
    // Hold at most about one piece; curl keeps the rest until it is asked for.
    if (self->pending.size() - self->offset >= piece_bytes) {
      self->paused = true;
      // curl delivers this same chunk again after the resume, so none of it may be stored now.
      return CURL_WRITEFUNC_PAUSE;
    }
    // Drops the part already read; otherwise the string would grow to the size of the whole
    // package.
    if (self->offset > 0) {
      self->pending.erase(0, self->offset);
      self->offset = 0;
    }
    self->pending.append(data, bytes);
    return bytes;
  }

  static std::size_t on_header(char* data, std::size_t size, std::size_t n, void* self_) {
    auto* self = static_cast<Impl*>(self_);
    const std::size_t bytes = size * n;
    const std::string_view line(data, bytes);
    // A blank line ends each header block. With a 100 followed by a 200, the first blank line
    // changes nothing and the second sets headers_done.
    if (line == "\r\n" || line == "\n") {
      long status = 0;
      curl_easy_getinfo(self->easy, CURLINFO_RESPONSE_CODE, &status);
      if (status >= 200) self->headers_done = true;  // not an interim 1xx
    }
    // Any other count would make curl abort the transfer.
    return bytes;
  }
};

Response::Response(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Response::~Response() = default;
Response::Response(Response&&) noexcept = default;
Response& Response::operator=(Response&&) noexcept = default;

// curl reports -1 when the server gave no length, as with a chunked body; that becomes an empty
// optional, not 0.
std::optional<std::uint64_t> Response::content_length() const {
  curl_off_t length = -1;
  if (curl_easy_getinfo(impl_->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK || length < 0)
    return std::nullopt;
  return static_cast<std::uint64_t>(length);
}

// Returns as soon as some bytes are there, so the count may be below out.size(). For a non-empty
// out, 0 means the body has ended.
std::expected<std::size_t, IoError> Response::read(std::span<char> out) {
  Impl& r = *impl_;
  while (r.pending.size() == r.offset && !r.done) {
    if (r.paused) {
      r.paused = false;
      curl_easy_pause(r.easy, CURLPAUSE_CONT);
      // curl_easy_pause may call on_body before it returns, so the buffer can be filled already
      // and no step is needed.
      if (r.pending.size() != r.offset) break;
    }
    r.step();
  }
  // Buffered bytes go out before an error does: if a transfer breaks after 100 bytes, those are
  // returned first and a later call reports the failure.
  if (r.pending.size() == r.offset) {
    if (r.result != CURLE_OK) return std::unexpected(IoError::make(kind_of(r.result), r.error_text()));
    return 0;
  }
  const std::size_t n = std::min(out.size(), r.pending.size() - r.offset);
  std::memcpy(out.data(), r.pending.data() + r.offset, n);
  r.offset += n;
  return n;
}

std::expected<Client, DownloadError> client(std::chrono::seconds timeout) {
  global_init();
  const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
  if (info == nullptr || (info->features & CURL_VERSION_SSL) == 0)
    return std::unexpected(DownloadError::other("the HTTP library has no TLS"));
  return Client{timeout};
}

std::expected<Response, DownloadError> get(const Client& client, std::string_view url) {
  // The added slash makes the match end at a path boundary; without it, a host whose name merely
  // starts with the base's would pass.
  const std::string base = source::download_base() + "/";
  if (!url.starts_with(base)) return std::unexpected(DownloadError::other(fmt::format("not the downloads bucket: {}", url)));

  auto r = std::make_unique<Response::Impl>();
  r->url = std::string(url);
  r->multi = curl_multi_init();
  r->easy = curl_easy_init();
  if (r->multi == nullptr || r->easy == nullptr)
    return std::unexpected(DownloadError::other(fmt::format("{}: cannot start the HTTP library", url)));

  static const std::string agent = fmt::format("parvel-updater/{}", tandel_base::product::version);
  const std::string_view roots = source::ca_bundle();
  // CURL_BLOB_COPY makes curl take its own copy, so this local may go when get returns while the
  // transfer goes on.
  curl_blob blob{const_cast<char*>(roots.data()), roots.size(), CURL_BLOB_COPY};
  CURL* e = r->easy;
  curl_easy_setopt(e, CURLOPT_URL, r->url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  // A 3xx answer thus comes back as it is and fails the status check below.
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  // Keeps curl from using signals for its timeouts; they would affect the whole process and its
  // other threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // This limit covers the whole transfer, body included, so the caller has to choose it with the
  // expected size in mind.
  curl_easy_setopt(e, CURLOPT_TIMEOUT, static_cast<long>(client.timeout.count()));
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, static_cast<long>(connect_timeout.count()));
  curl_easy_setopt(e, CURLOPT_USERAGENT, agent.c_str());
  curl_easy_setopt(e, CURLOPT_NETRC, static_cast<long>(CURL_NETRC_IGNORED));
  curl_easy_setopt(e, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_NONE));
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  // Only the built-in roots: no CA file or folder of the system.
  curl_easy_setopt(e, CURLOPT_CAINFO, nullptr);
  curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
  curl_easy_setopt(e, CURLOPT_CAINFO_BLOB, &blob);
  curl_easy_setopt(e, CURLOPT_BUFFERSIZE, static_cast<long>(piece_bytes));
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, r->errbuf);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Response::Impl::on_body);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, r.get());
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Response::Impl::on_header);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, r.get());
  curl_multi_add_handle(r->multi, e);

  while (!r->headers_done && !r->done) r->step();
  // A failure after the headers is not reported here; read returns it once the buffered bytes are
  // used up.
  if (!r->headers_done && r->result != CURLE_OK)
    return std::unexpected(DownloadError::other(fmt::format("{}: {}", url, r->error_text())));
  long status = 0;
  curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
  if (status != 200)
    return std::unexpected(DownloadError{.kind = DownloadError::Http, .text = std::string(url), .status = status});
  return Response(std::move(r));
}

std::expected<std::string, DownloadError> fetch_small(std::string_view url, std::size_t limit) {
  auto c = client(small_timeout);
  if (!c) return std::unexpected(std::move(c).error());
  auto response = get(*c, url);
  if (!response) return std::unexpected(std::move(response).error());
  std::string body;
  char buf[4096];
  while (body.size() <= limit) {
    // Asks for at most one byte past the limit, which is enough to tell "full" from "too long".
    // With a limit of 10, a body of 10 ends on a read of 0 and passes, while one of 11 leaves 11
    // bytes and is refused.
    const std::size_t want = std::min(sizeof buf, limit + 1 - body.size());
    auto n = response->read(std::span<char>(buf, want));
    if (!n) {
      if (n.error().kind == tandel_base::IoKind::interrupted) continue;
      return std::unexpected(DownloadError::other(fmt::format("{}: {}", url, n.error().display())));
    }
    if (*n == 0) break;
    body.append(buf, *n);
  }
  if (body.size() > limit) return std::unexpected(DownloadError::too_large(limit));
  return body;
}

// Returns both texts as received and unverified. The signature is over the manifest's exact bytes,
// so they must not be altered on the way to that check.
std::expected<Fetched, DownloadError> fetch_manifest(manifest::Channel channel) {
  Fetched out;
  auto sig = fetch_small(channel.signature_url(), signature_limit);
  if (!sig) return std::unexpected(std::move(sig).error());
  out.signature = std::move(*sig);
  auto body = fetch_small(channel.manifest_url(), manifest_limit);
  if (!body) return std::unexpected(std::move(body).error());
  out.manifest = std::move(*body);
  return out;
}

std::expected<std::filesystem::path, DownloadError> download(const std::filesystem::path& folder,
                                                             const Artifact& artifact, std::chrono::seconds timeout) {
  (void)sweep_partials(folder);
  auto c = client(timeout);
  if (!c) return std::unexpected(std::move(c).error());
  auto response = get(*c, artifact.url);
  if (!response) return std::unexpected(std::move(response).error());
  // A declared length that differs is refused before any body is saved: for a size of 1000, 1200
  // is too large and 800 is a mismatch. With no declared length this test is skipped.
  if (const auto length = response->content_length()) {
    if (*length > artifact.size) return std::unexpected(DownloadError::too_large(artifact.size));
    if (*length < artifact.size)
      return std::unexpected(DownloadError{.kind = DownloadError::SizeMismatch, .got = *length, .expected = artifact.size});
  }
  return save_verified(*response, folder, artifact);
}

}  // namespace tandel_update::download::net
