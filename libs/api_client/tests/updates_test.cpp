// The window's update check: reading the manifest for this computer, the
// manifest's address, fetching it with its size cap and redirect rule, and
// comparing versions.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support.hpp"
#include "tandel_api_client/updates.hpp"
#include "tandel_base/json.hpp"
#include "tandel_testing/web_app.hpp"

namespace tandel_api_client::updates {
namespace {

using R = std::expected<std::optional<std::string>, std::string>;

using tandel_testing::server_peer::Answer;
using tandel_testing::server_peer::ServerPeer;
using tandel_testing::server_peer::WebApp;

TEST(Manifest, ReadsTheReleaseForThisProcessor) {
  const std::optional<std::string> none;
  struct Case {
    const char* manifest;
    // The same manifest read for each processor. An empty optional means a valid manifest with
    // nothing for that processor, which is not an error.
    R arm, intel;
  };
  // A missing, empty or non-list "arch" counts as arm64 only, so the bare string "x86_64" still
  // gives arm a release and intel none. A proper list is taken at its word and by exact case:
  // "ARM64" matches neither. The version is trimmed, then must be three plain numbers.
  const Case cases[] = {
      {R"({"mac":{"version":" 1.12.0 ","arch":["arm64","x86_64"]}})", "1.12.0", "1.12.0"},
      {R"({"mac":{"version":"1.12.0"}})", "1.12.0", none},
      {R"({"mac":{"version":"1.12.0","arch":[]}})", "1.12.0", none},
      {R"({"mac":{"version":"1.12.0","arch":["arm64",5]}})", "1.12.0", none},
      {R"({"mac":{"version":"1.12.0","arch":"x86_64"}})", "1.12.0", none},
      {R"({"mac":{"version":"1.12.0","arch":["x86_64"]}})", none, "1.12.0"},
      {R"({"mac":{"version":"1.12.0","arch":["ARM64"]}})", none, none},
      {R"({"mac":{"version":"1.12.0-beta"}})", std::unexpected(R"(mac.version "1.12.0-beta" is not X.Y.Z)"),
       std::unexpected(R"(mac.version "1.12.0-beta" is not X.Y.Z)")},
      {R"({"mac":{"version":"v1.12.0"}})", std::unexpected(R"(mac.version "v1.12.0" is not X.Y.Z)"),
       std::unexpected(R"(mac.version "v1.12.0" is not X.Y.Z)")},
      {R"({"mac":{"version":"1.2"}})", std::unexpected(R"(mac.version "1.2" is not X.Y.Z)"),
       std::unexpected(R"(mac.version "1.2" is not X.Y.Z)")},
      {R"({"mac":{}})", std::unexpected("the manifest has no mac.version"),
       std::unexpected("the manifest has no mac.version")},
      {R"({"mac":{"version":12}})", std::unexpected("the manifest has no mac.version"),
       std::unexpected("the manifest has no mac.version")},
      {R"([1])", std::unexpected("not a manifest: no mac object"), std::unexpected("not a manifest: no mac object")},
      {R"({"windows":{}})", std::unexpected("not a manifest: no mac object"),
       std::unexpected("not a manifest: no mac object")},
      {R"({"mac":"1.12.0"})", std::unexpected("not a manifest: no mac object"),
       std::unexpected("not a manifest: no mac object")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parse_manifest_for(c.manifest, "mac", Arch::Arm64), c.arm) << c.manifest;
    EXPECT_EQ(parse_manifest_for(c.manifest, "mac", Arch::X86_64), c.intel) << c.manifest;
  }
  // With the processor unknown, no mac release is offered, even from a manifest without a list.
  EXPECT_EQ(parse_manifest_for(R"({"mac":{"version":"1.12.0"}})", "mac", std::nullopt), R(none));
  // Only the prefix is fixed; what follows describes the syntax error.
  EXPECT_TRUE(parse_manifest_for("{", "mac", Arch::Arm64).error().starts_with("not a manifest: "));
  // Another platform key: its own member, no processor rule.
  EXPECT_EQ(parse_manifest_for(R"({"mac":{},"win":{"version":"2.0.0"}})", "win", std::nullopt), R("2.0.0"));
  // A missing "win" member means no release, whereas a missing "mac" object is an error.
  EXPECT_EQ(parse_manifest_for(R"({"mac":{}})", "win", std::nullopt), R(none));
  EXPECT_FALSE(mac_runs_on(*tandel_base::json::parse(R"({"arch":["arm64"]})"), std::nullopt));
}

TEST(Manifest, AddressAndVersions) {
  EXPECT_EQ(manifest_url_from(" https://app.example.com/ ", std::nullopt), "https://app.example.com/download/latest.json");
  // A blank override counts as none; a real one is trimmed and replaces the whole address, path
  // included.
  EXPECT_EQ(manifest_url_from("https://app.example.com", " \t"), "https://app.example.com/download/latest.json");
  EXPECT_EQ(manifest_url_from("https://app.example.com", " https://cdn.example.com/m.json "),
            "https://cdn.example.com/m.json");
  ::setenv("ZIV_TANDEL_UPDATE_MANIFEST", "   ", 1);
  EXPECT_EQ(manifest_url("https://app.example.com"), "https://app.example.com/download/latest.json");
  ::setenv("ZIV_TANDEL_UPDATE_MANIFEST", "https://cdn.example.com/m.json", 1);
  EXPECT_EQ(manifest_url("https://app.example.com"), "https://cdn.example.com/m.json");
  ::unsetenv("ZIV_TANDEL_UPDATE_MANIFEST");

  struct Case {
    const char* current;
    const char* candidate;
    bool newer;
  };
  // Parts are compared as numbers: 10 is above 3, though as text "10" sorts before "3". If either
  // side is not X.Y.Z, as with "1.12" or "x", the answer is false and no update is offered.
  const Case cases[] = {
      {"1.11.3", "1.11.10", true}, {"1.11.3", "1.11.3", false}, {"1.11.3", "1.12", false},
      {"1.11.3", "2.0.0", true},   {"2.0.0", "1.99.99", false}, {"x", "1.0.0", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_newer(c.current, c.candidate), c.newer) << c.current << " " << c.candidate;
}

// A manifest of exactly `size` bytes.
std::string manifest_of(std::size_t size) {
  std::string m = R"({"mac":{"version":"1.12.0","arch":["arm64","x86_64"]},"pad":")";
  // The 2 leaves room for the closing quote and brace. The head is 61 characters, so 65536 needs
  // 65473 of padding; a size under 63 would wrap around in the unsigned subtraction.
  m.append(size - m.size() - 2, 'p');
  return m + "\"}";
}

TEST(Fetch, CapsTheManifest) {
  ServerPeer peer;
  WebApp web(peer);
  const std::string at = peer.url() + "/download/latest.json";
  // A declared length can be refused up front, but a chunked body gives none, so the cap has to
  // hold for the bytes received as well.
  for (bool chunked : {false, true}) {
    SCOPED_TRACE(chunked ? "chunked" : "declared");
    // 65536 bytes is the largest manifest accepted; one byte more is refused.
    Answer fits = Answer::json(200, manifest_of(65536));
    fits.chunked = chunked;
    peer.script("/download/latest.json", fits);
    EXPECT_EQ(latest_at(at), R(std::optional<std::string>("1.12.0")));
    Answer over = Answer::json(200, manifest_of(65537));
    over.chunked = chunked;
    peer.script("/download/latest.json", over);
    EXPECT_EQ(latest_at(at).error(), at + ": the manifest is too large");
  }
  // The manifest may lie on another host, so the request must carry neither the token nor the
  // client header.
  const auto r = peer.requests().back();
  EXPECT_EQ(r.header("accept"), "application/json");
  EXPECT_FALSE(r.header("authorization"));
  EXPECT_FALSE(r.header("x-ziv-tandel-client"));

  peer.script("/download/latest.json", Answer::json(404, ""));
  EXPECT_EQ(latest_at(at).error(), at + ": HTTP 404");
  peer.script("/download/latest.json", Answer::json(200, "[]"));
  EXPECT_EQ(latest_at(at).error(), at + ": not a manifest: no mac object");
  // Plain http is accepted for the loopback address of the test server, but not for another host.
  EXPECT_FALSE(latest_at("http://example.com/m.json"));
}

TEST(Fetch, FollowsAtMostTwoCheckedRedirects) {
  ServerPeer peer;
  WebApp web(peer);
  const std::string at = peer.url() + "/download/latest.json";
  const auto redirect = [](std::string to) { return Answer::json(302, "").with("location", std::move(to)); };
  web.serve("/m.json", R"({"mac":{"version":"1.13.0","arch":["arm64","x86_64"]}})", "application/json");

  // Two redirects are still followed, one given as a path and one as a full address.
  peer.script("/download/latest.json", redirect("/r1"));
  peer.script("/r1", redirect(peer.url() + "/m.json"));
  EXPECT_EQ(latest_at(at), R(std::optional<std::string>("1.13.0")));

  peer.script("/download/latest.json", redirect("/r1"));
  peer.script("/r1", redirect("/r2"));
  // This is the third redirect, so the fetch stops before /m.json, whose count stays at the 1 from
  // the first chain.
  peer.script("/r2", redirect("/m.json"));
  EXPECT_EQ(latest_at(at).error(), at + ": too many redirects");
  EXPECT_EQ(peer.count("/m.json"), 1u);

  // A second port on the same machine: being loopback is not enough for a redirect target over
  // plain http when the port differs from the original address.
  const int other = peer.add_listener();
  peer.script("/download/latest.json", redirect("http://127.0.0.1:" + std::to_string(other) + "/m.json"));
  EXPECT_EQ(latest_at(at).error(), at + ": a redirect to an address that is not https://");
  EXPECT_EQ(peer.count("/m.json"), 1u);
}

}  // namespace
}  // namespace tandel_api_client::updates
