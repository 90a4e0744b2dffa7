// Display and constructors of the bridge's error record.
#include "tandel_core/bridge/error.hpp"

#include <fmt/format.h>

#include "bridge_client/client_error.hpp"

namespace tandel_core::bridge {

// Without a code the error keeps `code` empty, so display() gives the bare message and has_code()
// finds nothing to match.
BridgeError BridgeError::make(std::optional<std::string_view> code, std::string message) {
  BridgeError e;
  e.message = std::move(message);
  if (code) e.code = std::string(*code);
  return e;
}

// Both codes come out of the handshake: NO_BRIDGE when the port file could not be used, NO_ANSWER
// when connecting or the hello failed. LiveBridge::connected() remembers exactly these errors for
// callers already waiting.
bool BridgeError::no_plugin() const { return has_code(codes::NO_BRIDGE) || has_code(codes::NO_ANSWER); }

bool BridgeError::ends_attempts() const { return has_code(codes::PHOTO_MISMATCH) || no_plugin(); }

// The result carries no code, so no_plugin() and ends_attempts() are both false for a call that
// broke off after a good handshake; callers tell such failures apart by `kind`.
BridgeError BridgeError::from_client(const bridge_client::client::ClientError& error) {
  using Kind = bridge_client::client::ClientError::Kind;
  BridgeError e = make(std::nullopt, error.display());
  switch (error.kind) {
    case Kind::Socket:
      // `io` may be absent, hence the check before it is read. Any socket error other than a
      // refused connection keeps the default kind.
      if (error.io && error.io->kind == tandel_base::IoKind::connection_refused) e.kind = BridgeErrorKind::Refused;
      break;
    case Kind::Closed: e.kind = BridgeErrorKind::Closed; break;
    case Kind::Timeout: e.kind = BridgeErrorKind::TimedOut; break;
    case Kind::Connect:
    case Kind::BadResponse: break;
  }
  return e;
}

std::string BridgeError::display() const {
  if (code) return fmt::format("{}: {}", *code, message);
  return message;
}

// The PHOTO_MISMATCH code makes ends_attempts() true, so the error counts as final.
BridgeError photo_mismatch(std::string_view method, std::int64_t photo_id, std::string_view answered_uuid) {
  return BridgeError::make(codes::PHOTO_MISMATCH, fmt::format("{}: photo {} answered as another photo ({}; another catalog?)",
                                                              method, photo_id, answered_uuid));
}

BridgeError photo_not_in_chat(std::int64_t photo_id) {
  return BridgeError::make(codes::PHOTO_MISMATCH,
                           fmt::format("photo {} is not this chat's photo in the catalog Lightroom has open", photo_id));
}

// With method "develop.get", code "X" and message "m", display() reads "X: develop.get: m".
BridgeError from_answer(std::string_view method, std::string_view code, std::string_view message, bool retried) {
  BridgeError e = BridgeError::make(code, fmt::format("{}: {}", method, message));
  e.retried = retried;
  return e;
}

}  // namespace tandel_core::bridge
