// The update check. Redirects are followed here, not by the HTTP client, so
// each new address is checked before it is asked: at most two, each to https
// or to the manifest's own origin. Only "accept" is sent.
#include "tandel_api_client/updates.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <fmt/format.h>

#include "tandel_api_client/client.hpp"
#include "tandel_api_client/device.hpp"
#include "tandel_api_client/http.hpp"
#include "tandel_api_client/url.hpp"
#include "tandel_base/json.hpp"
#include "tandel_base/utf8.hpp"
#include "tandel_update/version.hpp"
#include "text.hpp"

namespace tandel_api_client::updates {

namespace json = tandel_base::json;

namespace {

// Fetches the update manifest and returns the version it offers this machine. manifest_url picks
// the address, latest_at follows redirects and reads the body, and parse_manifest checks the
// content for the Mac and its processor. The result is a version, an empty optional when nothing
// is on offer here, or an error text. Whether that version is newer is a separate question for
// is_newer.
std::string failure_text(const http::Failure& f) { return f.cause.text; }

// The redirect's target as an absolute address.
std::expected<Url, std::string> resolve(const Url& from, std::string_view location) {
  // The "//" form must be tested before "/", which it also starts with. It borrows the scheme,
  // while a single slash borrows the whole origin. Other text is parsed as it stands, so a bare
  // file name is not joined to the current path.
  location = text::trim(location);
  if (location.starts_with("//")) return Url::parse(fmt::format("{}:{}", from.scheme, location));
  if (location.starts_with('/')) return Url::parse(fmt::format("{}{}", from.origin(), location));
  return Url::parse(location);
}

}  // namespace

std::expected<std::optional<std::string>, std::string> latest_for_this_platform(std::string_view web_base) {
  return latest_at(manifest_url(web_base));
}

std::expected<std::optional<std::string>, std::string> latest_at(std::string_view manifest_address,
                                                                 const CheckSetup& setup) {
  auto checked = check_url(manifest_address);
  if (!checked) return std::unexpected(checked.error().display());
  const Url first = std::move(*checked);
  // Errors name this first address even after a redirect, so the reader sees the one that was set.
  const std::string shown = first.text();
  auto session = http::Session::make(http::Options{setup.connect_timeout, std::chrono::seconds(20), setup.ca_file});
  if (!session) return std::unexpected(session.error().display());

  // One deadline covers every address and the body, so redirects do not extend the check.
  const auto deadline = std::chrono::steady_clock::now() + setup.whole_timeout;
  Url at = first;
  // Counts the addresses asked, the first included. Two redirects bring it to 3, and a third is
  // refused.
  int addresses = 1;
  for (;;) {
    http::Request request;
    request.url = at.text();
    request.headers.push_back({"accept", "application/json"});
    // Once the deadline has passed the difference is zero or negative; the floor of 1 ms keeps
    // both timeouts positive.
    const auto left = std::max<std::chrono::nanoseconds>(deadline - std::chrono::steady_clock::now(), std::chrono::milliseconds(1));
    request.total_timeout = left;
    request.head_timeout = left;
    auto sent = (*session)->send(request, anthropic::Cancel::never());
    if (!sent) return std::unexpected(fmt::format("{}: {}", shown, failure_text(sent.error())));
    http::Response response = std::move(*sent);
    const auto status = response.status();
    const std::string* location = http::find_header(response.headers(), "location");
    // A 3xx answer without a location is no redirect to follow; it falls through to the status
    // test and is reported, for example as HTTP 304.
    if (status >= 300 && status <= 399 && location != nullptr) {
      if (addresses >= 3) return std::unexpected(fmt::format("{}: too many redirects", shown));
      auto next = resolve(at, *location);
      // Compares with the first address, not the current one. From a plain http manifest, a hop to
      // another https host may lead back to the manifest's origin, but not on to plain http at
      // that other host.
      if (!next || !(next->scheme == "https" || next->origin() == first.origin()))
        return std::unexpected(fmt::format("{}: a redirect to an address that is not https://", shown));
      at = std::move(*next);
      ++addresses;
      continue;
    }
    if (status < 200 || status > 299) return std::unexpected(fmt::format("{}: HTTP {}", shown, status));
    // Refuses a declared oversize before reading any of the body. A missing or odd header is
    // simply passed over, because read_all applies the same cap to the bytes that arrive.
    if (const std::string* length = http::find_header(response.headers(), "content-length")) {
      const auto t = text::trim(*length);
      // Up to 19 digits fit an unsigned 64-bit number, so the conversion cannot overflow.
      if (!t.empty() && t.size() <= 19 &&
          std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
          std::strtoull(std::string(t).c_str(), nullptr, 10) > manifest_cap)
        return std::unexpected(fmt::format("{}: the manifest is too large", shown));
    }
    auto body = response.read_all(manifest_cap, anthropic::Cancel::never(), deadline);
    if (!body) {
      if (body.error().kind == http::Failure::TooLarge)
        return std::unexpected(fmt::format("{}: the manifest is too large", shown));
      return std::unexpected(fmt::format("{}: {}", shown, failure_text(body.error())));
    }
    auto parsed = parse_manifest(*body);
    if (!parsed) return std::unexpected(fmt::format("{}: {}", shown, parsed.error()));
    return parsed;
  }
}

// An override that is blank after trimming counts as none, and the address is then built from the
// web base.
std::string manifest_url_from(std::string_view web_base, std::optional<std::string_view> override_address) {
  if (override_address) {
    const auto t = text::trim(*override_address);
    if (!t.empty()) return std::string(t);
  }
  return device::web_page(web_base, "/download/latest.json");
}

std::string manifest_url(std::string_view web_base) {
  const char* value = std::getenv("ZIV_TANDEL_UPDATE_MANIFEST");
  // A value that is not valid UTF-8 is treated like an unset variable.
  if (value == nullptr || !tandel_base::utf8::valid(value)) return manifest_url_from(web_base, std::nullopt);
  return manifest_url_from(web_base, std::string_view(value));
}

std::expected<std::optional<std::string>, std::string> parse_manifest(std::string_view bytes) {
  return parse_manifest_for(bytes, "mac", this_mac());
}

// Keeps "nothing for this platform" apart from "not a manifest": the first is an empty optional,
// the second an error.
std::expected<std::optional<std::string>, std::string> parse_manifest_for(std::string_view bytes,
                                                                          std::string_view platform_key,
                                                                          std::optional<Arch> arch) {
  auto value = json::parse(bytes);
  if (!value) return std::unexpected(fmt::format("not a manifest: {}", value.error().display()));
  if (!value->is_object()) return std::unexpected("not a manifest: no mac object");
  // A mac object is required whatever the platform key, as the sign that this is a manifest at
  // all. After that, a missing entry for another platform just means no version there.
  const auto mac = value->find("mac");
  if (mac == value->end() || !mac->is_object()) return std::unexpected("not a manifest: no mac object");
  const auto platform = value->find(platform_key);
  if (platform == value->end()) return std::optional<std::string>{};
  const json::Value* version = nullptr;
  if (platform->is_object())
    if (auto v = platform->find("version"); v != platform->end() && v->is_string()) version = &*v;
  if (version == nullptr) return std::unexpected(fmt::format("the manifest has no {}.version", platform_key));
  const auto trimmed = text::trim(version->get_ref<const std::string&>());
  // Allows digits and dots only, so 1.2.3-beta is refused here before parse_version is asked.
  const bool plain = !trimmed.empty() && std::all_of(trimmed.begin(), trimmed.end(), [](char c) {
    return (c >= '0' && c <= '9') || c == '.';
  });
  if (!plain || !parse_version(trimmed))
    return std::unexpected(fmt::format("{}.version {} is not X.Y.Z", platform_key, tandel_update::quoted(trimmed)));
  // Runs after the version check, so a malformed version is an error even on a Mac the build does
  // not support.
  if (platform_key == "mac" && !mac_runs_on(*platform, arch)) return std::optional<std::string>{};
  return std::optional<std::string>(std::string(trimmed));
}

// Tells whether the manifest's processor list includes this one. The names are views into
// platform, which has to stay unchanged meanwhile.
bool mac_runs_on(const json::Value& platform, std::optional<Arch> arch) {
  std::vector<std::string_view> names;
  if (platform.is_object()) {
    if (auto list = platform.find("arch"); list != platform.end() && list->is_array() && !list->empty()) {
      // One item that is not text discards the whole list, so no part of a malformed list is used.
      bool all_texts = true;
      for (const auto& item : *list) all_texts = all_texts && item.is_string();
      if (all_texts)
        for (const auto& item : *list) names.push_back(item.get_ref<const std::string&>());
    }
  }
  // A missing, empty or discarded list stands for arm64 alone, so an Intel Mac is offered a build
  // only when the list names it.
  if (names.empty()) names.push_back("arm64");
  // With an unknown processor no build can be matched, so none is offered.
  if (!arch) return false;
  const auto wanted = tandel_update::arch::manifest_name(*arch);
  return std::find(names.begin(), names.end(), wanted) != names.end();
}

// A failed lookup is printed and becomes nullopt, which mac_runs_on answers with false. The check
// then ends with no version on offer instead of an error.
std::optional<Arch> this_mac() {
  auto arch = tandel_update::arch::this_mac();
  if (!arch) {
    std::fprintf(stderr, "parvel-window: this Mac's processor: %s\n", arch.error().c_str());
    return std::nullopt;
  }
  return *arch;
}

// Equal versions are not newer, and if either text does not parse the answer is false, so no
// update is announced on a guess.
bool is_newer(std::string_view current, std::string_view candidate) {
  const auto a = parse_version(current);
  const auto b = parse_version(candidate);
  return a && b && *b > *a;
}

}  // namespace tandel_api_client::updates
