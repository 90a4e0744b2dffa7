// In the test build every l10n::message call is checked: the names given must
// be exactly English's variables plus those its comment names, so each wording
// test also checks the arguments it passes.
#include <gtest/gtest.h>

#include "parvel_ui/l10n.hpp"

namespace {

class ArgumentCheck : public ::testing::Environment {
 public:
  void SetUp() override {
    parvel_ui::l10n::testing::on_wrong_arguments([](const std::string& sentence) { ADD_FAILURE() << sentence; });
  }
};

[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new ArgumentCheck);

}  // namespace
