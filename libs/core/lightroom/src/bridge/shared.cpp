// The shared handle: every operation of the live bridge under its one lock.
#include "tandel_core/bridge/shared.hpp"

#include "bridge_client/portfile.hpp"

namespace tandel_core::bridge {

// Gives callers one handle whose methods each run a LiveBridge operation inside with or try_with.
// The forwarders use with, while call and forget_low_disk use try_with, and call turns its empty
// result into a BUSY error. Each method takes the bridge for itself alone, so another caller's
// operation may run between two calls in a row. The search collection's name is built from the
// current plug-in name and needs no bridge.
std::string search_collection() {
  return std::string(bridge_client::portfile::Env::current().plugin_name()) + " Search";
}

// For callers with no use for the handshake count; the local variable only receives what the other
// overload writes.
Result<Value> Shared::call(std::string_view method, Value params, Duration timeout) {
  std::optional<std::uint64_t> answered_on;
  return call(method, std::move(params), timeout, answered_on);
}

Result<Value> Shared::call(std::string_view method, Value params, Duration timeout,
                           std::optional<std::uint64_t>& answered_on) {
  // params is moved away inside the lambda, so the lambda can send the request only once.
  auto r = try_with([&](LiveBridge& b) {
    auto out = b.call(method, std::move(params), timeout);
    // Read after the call, which may itself bring about a handshake, and within the same hold, so
    // that no other caller's handshake is counted in between.
    answered_on = b.handshakes();
    return out;
  });
  // An empty result means the bridge was in use and nothing was sent. The count is cleared so that
  // a value from an earlier call is not taken for this one's.
  if (!r) {
    answered_on.reset();
    return std::unexpected(BridgeError::make(codes::BUSY, std::string(messages::BUSY)));
  }
  return std::move(*r);
}

// Pastes the method name into a lambda that captures by reference, so the caller's arguments are
// used in place and the result type follows from the LiveBridge method.
#define TANDEL_FORWARD(name, ...) \
  with([&](LiveBridge& b) { return b.name(__VA_ARGS__); })

Result<PhotoInfo> Shared::current_photo() { return TANDEL_FORWARD(current_photo); }
Result<PhotoInfo> Shared::photo(const PhotoRef& p) { return TANDEL_FORWARD(photo, p); }
Result<capture::Metadata> Shared::metadata(const PhotoRef& p) { return TANDEL_FORWARD(metadata, p); }
Result<Value> Shared::develop_get(const PhotoRef& p) { return TANDEL_FORWARD(develop_get, p); }
Result<std::pair<Value, std::optional<ai_status::AiStatus>>> Shared::develop_get_ai_status(const PhotoRef& p) {
  return TANDEL_FORWARD(develop_get_ai_status, p);
}
Result<Applied> Shared::develop_apply(const PhotoRef& p, const Value& s, std::string_view h) {
  return TANDEL_FORWARD(develop_apply, p, s, h);
}
Result<Applied> Shared::develop_apply_ai(const PhotoRef& p, const Value& s, std::string_view h) {
  return TANDEL_FORWARD(develop_apply_ai, p, s, h);
}
Result<Duration> Shared::update_ai(const PhotoRef& p, std::string_view h) { return TANDEL_FORWARD(update_ai, p, h); }
Result<Render> Shared::preview(const PhotoRef& p, std::uint32_t n) { return TANDEL_FORWARD(preview, p, n); }
Result<Render> Shared::preview_with(const PhotoRef& p, const Value& s, std::string_view h, std::uint32_t n) {
  return TANDEL_FORWARD(preview_with, p, s, h, n);
}
Result<Render> Shared::render(const PhotoRef& p, std::uint32_t n) { return TANDEL_FORWARD(render, p, n); }
Result<Render> Shared::render_cached(const PhotoRef& p, std::uint32_t n) { return TANDEL_FORWARD(render_cached, p, n); }
Result<Render> Shared::render_exact(const PhotoRef& p, std::uint32_t n) { return TANDEL_FORWARD(render_exact, p, n); }
Result<std::vector<std::uint8_t>> Shared::full_size(const PhotoRef& p, std::uint32_t n) {
  return TANDEL_FORWARD(full_size, p, n);
}
// This is a separate hold from the render or preview that noted the blank, so another caller's
// operation may come in between.
std::optional<BlankPreview> Shared::take_blank_preview() { return TANDEL_FORWARD(take_blank_preview); }
bool Shared::take_preview_trouble() { return TANDEL_FORWARD(take_preview_trouble); }
Result<Features> Shared::features() { return TANDEL_FORWARD(features); }
Result<std::optional<std::string>> Shared::lightroom_language() { return TANDEL_FORWARD(lightroom_language); }
std::optional<disk::LowDisk> Shared::low_disk() { return TANDEL_FORWARD(low_disk); }
// A turn starts with it: waiting here behind the poll's handshake for a
// plug-in that is gone would leave the turn's first read a handshake of its
// own to wait out after that one, instead of the failure it found.
void Shared::forget_low_disk() {
  // The flag is raised first so that it stands even when try_with finds the bridge in use and
  // gives up; the lambda itself forgets nothing.
  inner_->forget_low_disk.store(true);
  (void)try_with([](LiveBridge&) { return true; });
}
void Shared::set_accept_blank(bool accept) { TANDEL_FORWARD(set_accept_blank, accept); }
Result<Value> Shared::request(std::string_view m, Value params, Duration t) {
  return TANDEL_FORWARD(request, m, std::move(params), t);
}

#undef TANDEL_FORWARD

}  // namespace tandel_core::bridge
