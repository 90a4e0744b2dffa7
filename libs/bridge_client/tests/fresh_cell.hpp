// Process-wide once-cells start and end each test empty, as in a process of
// its own, so a test binary can run in any order in one process.
#pragma once

namespace bridge_client {

template <class Cell>
class FreshCell {
 public:
  explicit FreshCell(Cell& cell) : cell_(cell) { cell_.reset_for_test(); }
  ~FreshCell() { cell_.reset_for_test(); }
  FreshCell(const FreshCell&) = delete;
  FreshCell& operator=(const FreshCell&) = delete;

 private:
  Cell& cell_;
};

}  // namespace bridge_client
