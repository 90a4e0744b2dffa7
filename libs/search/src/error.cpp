// The photo index's error: texts and conversions.
#include "tandel_search/error.hpp"

#include <sqlite3.h>

#include <fmt/format.h>

#include "tandel_reports/files.hpp"

namespace tandel_search::error {

using tandel_base::IoKind;

// Sorts an SQLite failure in two passes: value and client errors carry no result code worth
// sorting and return from the first switch, so the primary code is consulted for Sqlite errors
// alone. Busy, Damaged and DiskFull keep only their kind; the rest keep a text in detail.
StoreError::StoreError(const sql::Error& e) {
  switch (e.kind) {
    case sql::Error::Value: *this = sqlite("value"); return;
    case sql::Error::Client: *this = sqlite("client"); return;
    case sql::Error::Sqlite: break;
  }
  switch (e.primary()) {
    // Another connection's lock (BUSY) and a conflict within the same connection or a shared cache
    // (LOCKED) become one kind, so a caller cannot tell them apart afterwards.
    case SQLITE_BUSY:
    case SQLITE_LOCKED: kind = Busy; return;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: kind = Damaged; return;
    case SQLITE_FULL: kind = DiskFull; return;
    // The name comes from the primary code and the number from e.code: 19 for both gives
    // "ConstraintViolation (19)". SQLITE_IOERR lands here too, so Io comes only from the IoError
    // constructor below.
    default: *this = sqlite(fmt::format("{} ({})", code_name(e.primary()), e.code)); return;
  }
}

StoreError::StoreError(const tandel_base::IoError& e) {
  // Tested before the general case so that a full disk gives the same kind as SQLITE_FULL above,
  // whichever layer met it first.
  if (tandel_reports::files::is_disk_full(e)) {
    kind = DiskFull;
  } else {
    kind = Io;
    io = e.kind;
  }
}

// Reads detail only for Invalid and Sqlite, and io only for Io; the other kinds have fixed texts.
std::string StoreError::display() const {
  switch (kind) {
    case DiskFull: return "the disk is full";
    case Damaged: return "the photo index is damaged";
    case TooNew: return "the photo index was made by a newer Parvel";
    case NeedsUpdate: return "the photo index needs updating: open the Parvel window once";
    case Busy: return "the photo index is busy";
    case NotACatalogId: return "not a catalog id";
    case Invalid: return fmt::format("not a valid {}", detail);
    case Io: return fmt::format("the photo index's files: {}", io_kind_text(io));
    case Sqlite: return fmt::format("the photo index: SQLite {}", detail);
  }
  // Reached only when kind holds a value outside the cases above.
  return {};
}

// Expects a primary code. An extended one such as 522 (SQLITE_IOERR_SHORT_READ, 10 + 2 * 256)
// would match no case and read "Unknown".
std::string_view code_name(int primary_code) {
  switch (primary_code) {
    case SQLITE_INTERNAL: return "InternalMalfunction";
    case SQLITE_PERM: return "PermissionDenied";
    case SQLITE_ABORT: return "OperationAborted";
    case SQLITE_BUSY: return "DatabaseBusy";
    case SQLITE_LOCKED: return "DatabaseLocked";
    case SQLITE_NOMEM: return "OutOfMemory";
    case SQLITE_READONLY: return "ReadOnly";
    case SQLITE_INTERRUPT: return "OperationInterrupted";
    case SQLITE_IOERR: return "SystemIoFailure";
    case SQLITE_CORRUPT: return "DatabaseCorrupt";
    case SQLITE_NOTFOUND: return "NotFound";
    case SQLITE_FULL: return "DiskFull";
    case SQLITE_CANTOPEN: return "CannotOpen";
    case SQLITE_PROTOCOL: return "FileLockingProtocolFailed";
    case SQLITE_SCHEMA: return "SchemaChanged";
    case SQLITE_TOOBIG: return "TooBig";
    case SQLITE_CONSTRAINT: return "ConstraintViolation";
    case SQLITE_MISMATCH: return "TypeMismatch";
    case SQLITE_MISUSE: return "ApiMisuse";
    case SQLITE_NOLFS: return "NoLargeFileSupport";
    case SQLITE_AUTH: return "AuthorizationForStatementDenied";
    case SQLITE_RANGE: return "ParameterOutOfRange";
    case SQLITE_NOTADB: return "NotADatabase";
    // SQLITE_ERROR has no case either, so a plain SQL error reads "Unknown (1)" once the
    // constructor has added the number.
    default: return "Unknown";
  }
}

std::string_view io_kind_text(IoKind kind) {
  switch (kind) {
    case IoKind::not_found: return "entity not found";
    case IoKind::permission_denied: return "permission denied";
    case IoKind::already_exists: return "entity already exists";
    case IoKind::would_block: return "operation would block";
    case IoKind::invalid_input: return "invalid input parameter";
    case IoKind::invalid_data: return "invalid data";
    case IoKind::interrupted: return "operation interrupted";
    case IoKind::unsupported: return "unsupported";
    case IoKind::write_zero: return "write zero";
    case IoKind::unexpected_eof: return "unexpected end of file";
    case IoKind::timed_out: return "timed out";
    case IoKind::connection_refused: return "connection refused";
    case IoKind::connection_reset: return "connection reset";
    case IoKind::broken_pipe: return "broken pipe";
    case IoKind::storage_full: return "no storage space";
    case IoKind::quota_exceeded: return "filesystem quota exceeded";
    case IoKind::other: return "other error";
  }
  return "other error";
}

}  // namespace tandel_search::error
