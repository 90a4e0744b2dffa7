// The web app's page addresses in the window's language, the one-time sign-in
// link test, and opening a page in the browser, signed in when possible.
#include <algorithm>
#include <iterator>

#include <fmt/format.h>

#include "spawn.hpp"
#include "tandel_api_client/device.hpp"
#include "tandel_api_client/reports.hpp"
#include "tandel_protocol/reports.hpp"
#include "text.hpp"

namespace tandel_api_client::device {

namespace {

// The tag to write, or none for English and blank tags.
std::optional<std::string_view> language(std::optional<std::string_view> lang) {
  // Only the bare two letters, in either case, count as English; a longer tag such as "en-GB" is
  // kept and written out.
  if (!lang) return std::nullopt;
  const auto tag = text::trim(*lang);
  if (tag.empty()) return std::nullopt;
  if (tag.size() == 2 && (tag[0] == 'e' || tag[0] == 'E') && (tag[1] == 'n' || tag[1] == 'N')) return std::nullopt;
  return tag;
}

std::string_view base_without_slashes(std::string_view base) {
  base = text::trim(base);
  while (base.ends_with('/')) base.remove_suffix(1);
  return base;
}

bool link_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

}  // namespace

std::string web_page(std::string_view base, std::string_view path) {
  while (path.starts_with('/')) path.remove_prefix(1);
  return fmt::format("{}/{}", base_without_slashes(base), path);
}

std::string localized_path(std::string_view path, std::optional<std::string_view> lang) {
  path = text::trim(path);
  while (path.starts_with('/')) path.remove_prefix(1);
  const std::string plain = fmt::format("/{}", path);
  const auto tag = language(lang);
  if (!tag) return plain;
  // The root page gets no trailing slash: with "de", "/" becomes "/de" and "reports" becomes
  // "/de/reports".
  return fmt::format("/{}{}", *tag, plain == "/" ? std::string() : plain);
}

std::string with_lang(std::string_view address, std::optional<std::string_view> lang) {
  const auto tag = language(lang);
  if (!tag) return std::string(address);
  std::optional<std::string_view> fragment;
  // The fragment comes off before the query is looked for, because a question mark after the #
  // belongs to the fragment.
  if (const auto hash = address.find('#'); hash != std::string_view::npos) {
    fragment = address.substr(hash + 1);
    address = address.substr(0, hash);
  }
  std::string_view query;
  if (const auto q = address.find('?'); q != std::string_view::npos) {
    query = address.substr(q + 1);
    address = address.substr(0, q);
  }
  std::string joined;
  std::size_t start = 0;
  // The bound includes the size itself, so a query ending in & yields one last empty part, which
  // is dropped, and then the loop breaks.
  while (start <= query.size()) {
    const auto amp = query.find('&', start);
    const auto part = query.substr(start, amp == std::string_view::npos ? std::string_view::npos : amp - start);
    // The equals sign matters: "language=x" is another parameter and stays.
    if (!part.empty() && part != "lang" && !part.starts_with("lang=")) {
      joined.append(part);
      joined += '&';
    }
    if (amp == std::string_view::npos) break;
    start = amp + 1;
  }
  joined += fmt::format("lang={}", *tag);
  std::string out = fmt::format("{}?{}", address, joined);
  if (fragment) fmt::format_to(std::back_inserter(out), "#{}", *fragment);
  return out;
}

std::string localized_url(std::string_view base, std::string_view address, std::optional<std::string_view> lang) {
  base = base_without_slashes(base);
  if (address != base && !(address.starts_with(base) && address.substr(base.size()).starts_with('/')))
    return std::string(address);
  const std::string_view rest = address.substr(base.size());
  const auto cut = rest.find_first_of("?#");
  const std::string_view path = rest.substr(0, cut);
  const std::string_view tail = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut);
  // These two keep their path and take the language in the query instead; is_link_to expects
  // "/link/" directly after the base path.
  if (path == "/activate" || path.starts_with("/link/")) return with_lang(address, lang);
  return fmt::format("{}{}{}", base, localized_path(path, lang), tail);
}

// Accepts a link only if it has the base's origin, then the base's path, then "/link/" and exactly
// 43 link characters. Anything that fails to parse gives false.
bool is_link_to(std::string_view base, std::string_view address) {
  const auto b = Url::parse(text::trim(base));
  const auto a = Url::parse(address);
  if (!b || !a) return false;
  const auto web = [](const Url& u) { return u.scheme == "http" || u.scheme == "https"; };
  if (!web(*a) || !web(*b) || a->host.empty() || a->origin() != b->origin()) return false;
  // The parser drops a fragment, so look at the text for one.
  if (address.find_first_of("?#") != std::string_view::npos) return false;
  std::string_view base_path = b->path_and_query;
  base_path = base_path.substr(0, base_path.find('?'));
  while (base_path.ends_with('/')) base_path.remove_suffix(1);
  std::string_view path = a->path_and_query;
  if (!path.starts_with(base_path)) return false;
  path.remove_prefix(base_path.size());
  // This also stops a base path that matches half a segment: base "/app" against "/apple/link/..."
  // leaves "le/link/...".
  if (!path.starts_with("/link/")) return false;
  path.remove_prefix(6);
  return path.size() == 43 && std::all_of(path.begin(), path.end(), link_char);
}

std::expected<void, std::string> open_in_browser(const std::string& address, const std::string& program) {
  // The address is checked before the program sees it, so only https, or http to this computer, is
  // passed on.
  if (auto checked = check_url(address); !checked) return std::unexpected(checked.error().display());
  auto finished = spawn::run(program, {address}, std::nullopt);
  if (!finished) return std::unexpected(fmt::format("{}: {}", program, finished.error()));
  if (!spawn::succeeded(finished->wait_status))
    return std::unexpected(fmt::format("{} exited with {}", program, spawn::describe(finished->wait_status)));
  return {};
}

OpenedPage open_web_page_in(const Opener& opener, const Client* client, const tandel_protocol::ClientInfo& client_info,
                            std::string_view base, std::string_view path, std::optional<std::string_view> lang) {
  // The ordinary page is worked out first and is what opens whenever no sign-in link can be used.
  OpenedPage result{web_page(base, localized_path(path, lang)), {}, std::nullopt};
  std::string_view trimmed = text::trim(path);
  while (trimmed.starts_with('/')) trimmed.remove_prefix(1);
  const std::string link_path = fmt::format("/{}", trimmed);

  std::optional<std::string> address;
  // If one of these conditions fails, no link is requested and the reason stays empty; it is set
  // only when a link was asked for and could not be used.
  if (client != nullptr && client->has_device_token() && is_web_link_path(link_path)) {
    auto link = client->web_link(client_info, link_path);
    if (!link) {
      result.reason = link.error().display();
    } else if (!is_link_to(base, link->url)) {
      result.reason = fmt::format("the server's link is not a sign-in link on {}", text::trim(base));
    } else {
      // The language is added after the check, because is_link_to refuses any address with a
      // question mark.
      address = with_lang(link->url, lang);
    }
  }
  result.opened = opener(address ? *address : result.page);
  return result;
}

}  // namespace tandel_api_client::device
