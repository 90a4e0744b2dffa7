// Mapping of errno values to I/O error kinds and texts.
#include "tandel_base/io_error.hpp"

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace tandel_base {

IoKind kind_of_errno(int err) {
  switch (err) {
    case ENOENT: return IoKind::not_found;
    case EACCES:
    case EPERM: return IoKind::permission_denied;
    case EEXIST: return IoKind::already_exists;
    case EAGAIN: return IoKind::would_block;
    case EINVAL: return IoKind::invalid_input;
    case EINTR: return IoKind::interrupted;
    case ENOTSUP: return IoKind::unsupported;
    case ENOSYS: return IoKind::unsupported;
    case ETIMEDOUT: return IoKind::timed_out;
    case ECONNREFUSED: return IoKind::connection_refused;
    case ECONNRESET: return IoKind::connection_reset;
    case EPIPE: return IoKind::broken_pipe;
    case ENOSPC: return IoKind::storage_full;
    case EDQUOT: return IoKind::quota_exceeded;
    default: return IoKind::other;
  }
}

IoError IoError::from_errno(int err) {
  char buf[256];
  const char* msg = strerror_r(err, buf, sizeof buf);
  return IoError{kind_of_errno(err), fmt::format("{} (os error {})", msg, err), err};
}

IoError IoError::last() { return from_errno(errno); }

}  // namespace tandel_base
