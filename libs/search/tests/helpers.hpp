// Small builders shared by the photo index's tests.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tandel_search/scan.hpp"
#include "tandel_search/store/index.hpp"

namespace tandel_search::testing {

// Makes scanned photos and an in-memory index for tests, and reads or plants rows beneath the
// index's own methods through plain SQL. A photo's id doubles as its master id and, unless a uuid
// is passed, gives the uuid too (7 becomes uuid-7). The two query helpers fold a failed prepare, a
// failed step and a missing row into one answer, so a test can compare values without handling
// errors.
inline scan::ScannedPhoto photo(std::int64_t local_id, std::string uuid = {}) {
  scan::ScannedPhoto p;
  p.local_id = local_id;
  p.master_id = local_id;
  p.uuid = uuid.empty() ? "uuid-" + std::to_string(local_id) : std::move(uuid);
  return p;
}

inline store::Index memory_index(std::string_view id = "cat") {
  auto index = store::Index::open_in_memory(id);
  EXPECT_TRUE(index.has_value()) << (index ? "" : index.error().display());
  return std::move(*index);
}

// One value of a single-row query, for looking into the tables.
inline std::optional<std::string> query_text(sql::Connection& conn, sql::Sql sql,
                                             std::optional<std::int64_t> arg = std::nullopt) {
  auto stmt = conn.prepare(sql);
  if (!stmt || (arg && !stmt->bind(1, *arg))) return std::nullopt;
  auto row = stmt->step();
  // SQL NULL gives the same nullopt as a missing row or a failed query.
  if (!row || !*row || stmt->is_null(0)) return std::nullopt;
  if (auto t = stmt->text(0)) return *t;
  if (auto i = stmt->int64(0)) return std::to_string(*i);
  return std::nullopt;
}

// Failure comes back as -1, so this suits counts, where -1 cannot be a real answer.
inline std::int64_t query_int(sql::Connection& conn, sql::Sql sql) {
  auto stmt = conn.prepare(sql);
  if (!stmt) return -1;
  auto row = stmt->step();
  if (!row || !*row) return -1;
  return stmt->int64(0).value_or(-1);
}

// A description row as the descriptions store leaves one (no full-text rows).
inline std::int64_t put_description(sql::Connection& conn, const std::string& item_key, int parsed,
                                    std::optional<std::int64_t> people = std::nullopt,
                                    std::optional<std::int64_t> has_text = std::nullopt,
                                    const std::string& raw = "{}", const std::string& version = "v4") {
  // The caption stays NULL and stored_at is fixed at 100; the rowid returned below is that of this
  // connection's last insert.
  auto r = conn.execute(
      "INSERT INTO description (item_key, describe_version, raw, parsed, caption, people_count, has_text, "
      "stored_at) VALUES (?1, ?2, ?3, ?4, NULL, ?5, ?6, 100)",
      item_key, version, raw, parsed, people, has_text);
  EXPECT_TRUE(r.has_value());
  return conn.last_insert_rowid();
}

}  // namespace tandel_search::testing
