// The `rarray` table function: an eponymous virtual table with the columns
// value and a hidden pointer; the pointer constraint takes the bound list.
#include "sql/rarray.hpp"

#include <sqlite3.h>

#include <memory>

namespace tandel_search::sql::rarray {

namespace {

// Serves a bound list to SQL as the rows of a table. bind() puts the list behind a shared pointer
// and hands SQLite a pointer to that holder, tagged with this type name. The planner callback
// turns an equality on the hidden column into the filter argument, x_filter copies the shared
// pointer into the cursor, and the cursor then walks the list by row index. Binding and filtering
// must use the same tag, because SQLite gives back null for a pointer of another type.
constexpr const char* pointer_type = "rarray";

using Shared = std::shared_ptr<const Array>;

struct Table {
  sqlite3_vtab base{};
};

// The base must stay the first member, since SQLite hands back its address and the callbacks cast
// it to the whole cursor. Sharing the list keeps it alive while a cursor reads it, even after the
// holder is gone.
struct Cursor {
  sqlite3_vtab_cursor base{};
  Shared array;
  std::size_t row = 0;

  std::size_t size() const {
    if (!array) return 0;
    return std::visit([](const auto& v) { return v.size(); }, array->values);
  }
};

// The declared order fixes the column numbers used below: value is 0, pointer is 1.
int x_connect(sqlite3* db, void*, int, const char* const*, sqlite3_vtab** out, char**) {
  int rc = sqlite3_declare_vtab(db, "CREATE TABLE x(value, pointer HIDDEN)");
  if (rc != SQLITE_OK) return rc;
  auto* table = new (std::nothrow) Table();
  if (table == nullptr) return SQLITE_NOMEM;
  *out = &table->base;
  return SQLITE_OK;
}

int x_disconnect(sqlite3_vtab* vtab) {
  delete reinterpret_cast<Table*>(vtab);
  return SQLITE_OK;
}

int x_open(sqlite3_vtab*, sqlite3_vtab_cursor** out) {
  auto* cursor = new (std::nothrow) Cursor();
  if (cursor == nullptr) return SQLITE_NOMEM;
  *out = &cursor->base;
  return SQLITE_OK;
}

int x_close(sqlite3_vtab_cursor* cur) {
  delete reinterpret_cast<Cursor*>(cur);
  return SQLITE_OK;
}

int x_filter(sqlite3_vtab_cursor* cur, int idx_num, const char*, int argc, sqlite3_value** argv) {
  auto* cursor = reinterpret_cast<Cursor*>(cur);
  // SQLite may filter one cursor many times, as in the inner loop of a join, so the old list and
  // position go first. An argument without a matching pointer leaves no list and therefore no
  // rows.
  cursor->array.reset();
  cursor->row = 0;
  if (idx_num == 1 && argc == 1) {
    if (auto* p = static_cast<Shared*>(sqlite3_value_pointer(argv[0], pointer_type))) cursor->array = *p;
  }
  return SQLITE_OK;
}

int x_next(sqlite3_vtab_cursor* cur) {
  ++reinterpret_cast<Cursor*>(cur)->row;
  return SQLITE_OK;
}

int x_eof(sqlite3_vtab_cursor* cur) {
  auto* cursor = reinterpret_cast<Cursor*>(cur);
  return cursor->row >= cursor->size() ? 1 : 0;
}

int x_column(sqlite3_vtab_cursor* cur, sqlite3_context* ctx, int column) {
  auto* cursor = reinterpret_cast<Cursor*>(cur);
  if (column != 0 || !cursor->array) {
    sqlite3_result_null(ctx);
    return SQLITE_OK;
  }
  if (const auto* ints = std::get_if<std::vector<std::int64_t>>(&cursor->array->values)) {
    sqlite3_result_int64(ctx, (*ints)[cursor->row]);
  } else {
    const auto& text = std::get<std::vector<std::string>>(cursor->array->values)[cursor->row];
    // SQLITE_TRANSIENT makes SQLite copy the text, so the result does not depend on the cursor
    // still holding the list.
    sqlite3_result_text64(ctx, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }
  return SQLITE_OK;
}

int x_rowid(sqlite3_vtab_cursor* cur, sqlite_int64* rowid) {
  *rowid = static_cast<sqlite_int64>(reinterpret_cast<Cursor*>(cur)->row) + 1;
  return SQLITE_OK;
}

// The list comes only through an equality on the hidden column; without one
// the table is empty.
int x_best_index(sqlite3_vtab*, sqlite3_index_info* info) {
  for (int i = 0; i < info->nConstraint; ++i) {
    const auto& c = info->aConstraint[i];
    if (c.iColumn == 1 && c.op == SQLITE_INDEX_CONSTRAINT_EQ) {
      // Refusing this plan makes the planner look for an order in which the pointer is known,
      // instead of running with an empty list.
      if (!c.usable) return SQLITE_CONSTRAINT;
      info->aConstraintUsage[i].argvIndex = 1;
      // SQLite must not test the equality again: x_column returns NULL for the hidden column, so a
      // second test would drop the rows.
      info->aConstraintUsage[i].omit = 1;
      info->idxNum = 1;
      info->estimatedCost = 1;
      info->estimatedRows = 100;
      return SQLITE_OK;
    }
  }
  info->idxNum = 0;
  info->estimatedCost = 1e12;
  info->estimatedRows = 1;
  return SQLITE_OK;
}

sqlite3_module make_module() {
  sqlite3_module m{};
  m.iVersion = 0;
  m.xCreate = nullptr;  // eponymous only
  m.xConnect = x_connect;
  m.xBestIndex = x_best_index;
  m.xDisconnect = x_disconnect;
  m.xDestroy = x_disconnect;
  m.xOpen = x_open;
  m.xClose = x_close;
  m.xFilter = x_filter;
  m.xNext = x_next;
  m.xEof = x_eof;
  m.xColumn = x_column;
  m.xRowid = x_rowid;
  return m;
}

// SQLite keeps the address it gets at registration, so the table of callbacks needs static
// lifetime.
const sqlite3_module module = make_module();

void drop(void* p) { delete static_cast<Shared*>(p); }

}  // namespace

int register_module(sqlite3* db) { return sqlite3_create_module_v2(db, "rarray", &module, nullptr, nullptr); }

int bind(sqlite3_stmt* stmt, int index, Array array) {
  auto* holder = new (std::nothrow) Shared(std::make_shared<const Array>(std::move(array)));
  if (holder == nullptr) return SQLITE_NOMEM;
  // SQLite calls `drop` on failure too.
  return sqlite3_bind_pointer(stmt, index, holder, pointer_type, drop);
}

}  // namespace tandel_search::sql::rarray
