// A visitor made of lambdas, for std::visit over the records' variants.
#pragma once

namespace tandel_core::detail {

template <class... F>
struct overloaded : F... {
  using F::operator()...;
};
template <class... F>
overloaded(F...) -> overloaded<F...>;

}  // namespace tandel_core::detail
