// The window's network runtime, shared by every thread that talks to the
// product's server. Calls block the thread that makes them; a caller that
// runs a whole job (a chat turn) runs it through `block_on`.
#pragma once

#include <expected>
#include <memory>
#include <type_traits>
#include <utility>

#include "tandel_base/io_error.hpp"

namespace parvel_ui::net {

class Net {
 public:
  [[nodiscard]] static std::expected<std::shared_ptr<Net>, tandel_base::IoError> make();

  // Runs the job to its end on the calling thread (its callbacks run there too).
  template <class F>
  std::invoke_result_t<F> block_on(F&& job) {
    return std::forward<F>(job)();
  }

 private:
  Net() = default;
};

}  // namespace parvel_ui::net
