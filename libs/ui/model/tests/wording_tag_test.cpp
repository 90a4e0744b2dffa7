// The build and server tag, its host and tooltip, and the window titles.
#include <gtest/gtest.h>

#include "parvel_ui/environment.hpp"
#include "parvel_ui/l10n.hpp"

namespace {

namespace l10n = parvel_ui::l10n;
namespace environment = parvel_ui::environment;
using environment::Env;
using environment::ServerTag;

struct WordingTag : ::testing::Test {
  void SetUp() override { l10n::testing::reset(); }
  void TearDown() override { l10n::testing::reset(); }
};

TEST_F(WordingTag, HostOf) {
  const std::pair<std::string_view, std::string_view> rows[] = {
      {"https://user:pw@localhost:8787/v1/path?q=1#f", "localhost:8787"},
      {"user:pw@localhost:8787/v1/path?q=1", "localhost:8787"},
      {"api.example.test", "api.example.test"},
      {"http://a@b@host.test/x@y", "host.test"},
      {"https://host.test?x=/y", "host.test"},
      {"", ""},
  };
  for (const auto& [address, host] : rows) EXPECT_EQ(environment::host_of(address), host) << address;
}

TEST_F(WordingTag, ReleaseBuild) {
  const std::string_view own = "https://api.parvel.test";
  EXPECT_EQ(ServerTag::make(Env::Prod, "https://api.parvel.test///", own), std::nullopt);
  EXPECT_EQ(ServerTag::make(Env::Prod, own, "https://api.parvel.test/"), std::nullopt);

  auto tag = ServerTag::make(Env::Prod, "http://localhost:8787/", own);
  ASSERT_TRUE(tag);
  EXPECT_EQ(tag->host, "localhost:8787");
  EXPECT_FALSE(tag->dev);
  EXPECT_EQ(tag->tooltip, "Server http://localhost:8787/, not this build’s own (https://api.parvel.test)");
  EXPECT_EQ(tag->words(), std::vector<std::string>{"localhost:8787"});
}

TEST_F(WordingTag, CredentialsNeverShow) {
  auto prod = ServerTag::make(Env::Prod, "https://alice:s3cret@staging.test:8443/v1?x=1", "https://api.parvel.test");
  ASSERT_TRUE(prod);
  EXPECT_EQ(prod->host, "staging.test:8443");
  EXPECT_EQ(prod->tooltip, "Server https://staging.test:8443/v1?x=1, not this build’s own (https://api.parvel.test)");
  auto dev = ServerTag::make(Env::Dev, "alice:s3cret@localhost:8787", "https://bob:pw@api.parvel.test");
  ASSERT_TRUE(dev);
  EXPECT_EQ(dev->tooltip, "Development build: settings in “Parvel Dev”, server localhost:8787");
  for (const auto* tag : {&*prod, &*dev}) {
    for (const std::string& text : tag->words()) EXPECT_EQ(text.find("s3cret"), std::string::npos);
    EXPECT_EQ(tag->tooltip.find("s3cret"), std::string::npos);
  }
}

TEST_F(WordingTag, DevelopmentBuild) {
  auto tag = ServerTag::make(Env::Dev, "https://api.parvel.test/", "https://api.parvel.test");
  ASSERT_TRUE(tag);
  EXPECT_TRUE(tag->dev);
  EXPECT_EQ(tag->words(), (std::vector<std::string>{"Dev · api.parvel.test", "Dev"}));
  EXPECT_EQ(tag->tooltip, "Development build: settings in “Parvel Dev”, server https://api.parvel.test/");
}

TEST_F(WordingTag, Titles) {
  EXPECT_EQ(environment::window_title(Env::Prod), "Parvel 1.11.3");
  EXPECT_EQ(environment::window_title(Env::Dev), "Parvel Dev 1.11.3");
  EXPECT_EQ(environment::picker_title(Env::Dev), "Mark points — Parvel Dev 1.11.3");
  EXPECT_FALSE(environment::web_host().empty());
  EXPECT_EQ(environment::web_host().find('/'), std::string_view::npos);
}

}  // namespace
