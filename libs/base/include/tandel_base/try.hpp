// Early return on failure for std::expected, so the happy path reads straight through:
//
//   auto text = TANDEL_TRY(read_file(path));      // value, or return the error
//   TANDEL_TRY_VOID(write_file(path, text));      // for expected<void, E>
//
// The error is converted to the caller's error type through std::unexpected, so
// a function returning expected<T, E> may TRY calls whose error converts to E.
// Where the conversion is a function, map the error first:
//
//   auto bytes = TANDEL_TRY(tandel_base::map_error(bridge.read(), from_bridge));
#pragma once

#include <expected>
#include <functional>
#include <type_traits>
#include <utility>

namespace tandel_base {

// std::expected::transform_error, which GCC 12's library does not have yet.
template <class T, class E, class F>
auto map_error(std::expected<T, E>&& result, F&& f) -> std::expected<T, std::decay_t<std::invoke_result_t<F, E&&>>> {
  using Out = std::expected<T, std::decay_t<std::invoke_result_t<F, E&&>>>;
  if (!result.has_value()) return Out(std::unexpect, std::invoke(std::forward<F>(f), std::move(result).error()));
  if constexpr (std::is_void_v<T>) return Out();
  else return Out(std::in_place, std::move(result).value());
}

}  // namespace tandel_base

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
