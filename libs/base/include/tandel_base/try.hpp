// Early return on failure for std::expected, so the happy path reads straight through:
//
//   auto text = TANDEL_TRY(read_file(path));      // value, or return the error
//   TANDEL_TRY_VOID(write_file(path, text));      // for expected<void, E>
//
// The error is converted to the caller's error type through std::unexpected, so
// a function returning expected<T, E> may TRY calls whose error converts to E.
#pragma once

#include <expected>
#include <utility>

#define TANDEL_TRY(...)                                              \
  ({                                                                 \
    auto&& tandel_try_result_ = (__VA_ARGS__);                       \
    if (!tandel_try_result_.has_value())                             \
      return std::unexpected(std::move(tandel_try_result_).error()); \
    std::move(tandel_try_result_).value();                           \
  })

#define TANDEL_TRY_VOID(...)                                         \
  do {                                                               \
    auto&& tandel_try_result_ = (__VA_ARGS__);                       \
    if (!tandel_try_result_.has_value())                             \
      return std::unexpected(std::move(tandel_try_result_).error()); \
  } while (0)
