// Our own `rarray` table function: one statement parameter carries a whole list
// of integers or texts, bound as a pointer, so "x IN rarray(?1)" keeps one
// statement text for lists of any length.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tandel_search::sql::rarray {

struct Array {
  std::variant<std::vector<std::int64_t>, std::vector<std::string>> values;
};

// Registers the eponymous module "rarray" on the connection.
int register_module(sqlite3* db);
// Binds the list to the parameter; the statement owns it until rebound or finalized.
int bind(sqlite3_stmt* stmt, int index, Array array);

}  // namespace tandel_search::sql::rarray
