// The one error of every operation of the photo index, with its fixed English
// texts, and the conversions from the SQLite layer's and the file system's errors.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "tandel_base/io_error.hpp"
#include "tandel_search/sql.hpp"

namespace tandel_search::error {

struct StoreError {
  enum Kind { DiskFull, Damaged, TooNew, NeedsUpdate, Busy, NotACatalogId, Invalid, Io, Sqlite };

  Kind kind = Sqlite;
  std::string detail;  // Invalid: the refused value's word; Sqlite: the short text
  tandel_base::IoKind io = tandel_base::IoKind::other;

  StoreError() = default;
  StoreError(Kind k) : kind(k) {}
  static StoreError invalid(std::string_view word) { return StoreError(Invalid, std::string(word)); }
  static StoreError sqlite(std::string_view text) { return StoreError(Sqlite, std::string(text)); }
  static StoreError io_kind(tandel_base::IoKind kind) {
    StoreError e(Io);
    e.io = kind;
    return e;
  }

  // The binding's error: busy and locked are Busy, corrupt and not-a-database
  // Damaged, full DiskFull; a value that does not read is Sqlite "value", a
  // misuse of the binding Sqlite "client".
  StoreError(const sql::Error& e);
  // A full disk or quota is DiskFull, anything else Io with its kind.
  StoreError(const tandel_base::IoError& e);

  std::string display() const;
  bool operator==(const StoreError&) const = default;

 private:
  StoreError(Kind k, std::string d) : kind(k), detail(std::move(d)) {}
};

// Name of SQLite's primary result code as the error text shows it ("DatabaseBusy").
std::string_view code_name(int primary_code);
// The kind's description, as the text of an Io error ends ("entity not found").
std::string_view io_kind_text(tandel_base::IoKind kind);

}  // namespace tandel_search::error

namespace tandel_search {
using error::StoreError;
template <class T>
using StoreResult = std::expected<T, StoreError>;
}  // namespace tandel_search
