// The I/O error of every file-system and socket operation: a kind, a display
// text and, when a system call failed, its raw error number.
#pragma once

#include <optional>
#include <string>

namespace tandel_base {

enum class IoKind {
  not_found,
  permission_denied,
  already_exists,
  would_block,
  invalid_input,
  invalid_data,
  interrupted,
  unsupported,
  write_zero,
  unexpected_eof,
  timed_out,
  connection_refused,
  connection_reset,
  broken_pipe,
  storage_full,
  quota_exceeded,
  other,
};

struct IoError {
  IoKind kind = IoKind::other;
  std::string text;        // display text
  std::optional<int> raw;  // errno of the failed system call

  // From errno: the kind it maps to and the system's text with " (os error N)".
  static IoError from_errno(int err);
  // The error of the last failed system call.
  static IoError last();
  static IoError make(IoKind kind, std::string text) { return IoError{kind, std::move(text), std::nullopt}; }

  const std::string& display() const { return text; }
};

IoKind kind_of_errno(int err);

}  // namespace tandel_base
