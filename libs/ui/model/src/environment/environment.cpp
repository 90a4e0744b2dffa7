// The build and server tag and the window titles.
#include "parvel_ui/environment.hpp"

#include <fmt/format.h>

#include "parvel_ui/l10n.hpp"
#include "tandel_base/product.hpp"

namespace parvel_ui::environment {
namespace {

std::string_view environment_trimmed(std::string_view address) {
  while (!address.empty() && address.back() == '/') address.remove_suffix(1);
  return address;
}

}  // namespace

std::string without_userinfo(std::string_view address) {
  const std::string_view host = host_of(address);
  const std::size_t host_at = static_cast<std::size_t>(host.data() - address.data());
  const std::size_t scheme = address.find("://");
  const std::size_t start = scheme == std::string_view::npos ? 0 : scheme + 3;
  std::string out(address.substr(0, start));
  out += address.substr(host_at);
  return out;
}

std::string_view host_of(std::string_view address) {
  const std::size_t scheme = address.find("://");
  std::string_view rest = scheme == std::string_view::npos ? address : address.substr(scheme + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  const std::size_t at = rest.rfind('@');
  return at == std::string_view::npos ? rest : rest.substr(at + 1);
}

std::optional<ServerTag> ServerTag::make(Env env, std::string_view server, std::string_view fallback) {
  ServerTag tag;
  tag.dev = env == Env::Dev;
  // Addresses may carry a user name and password; the tooltip shows neither.
  if (tag.dev) {
    tag.tooltip = l10n::message(l10n::id::state_server_tag_dev_tip,
                                {{"folder", env.folder_name()}, {"server", without_userinfo(server)}});
  } else {
    if (environment_trimmed(server) == environment_trimmed(fallback)) return std::nullopt;
    tag.tooltip = l10n::message(l10n::id::state_server_tag_other_tip,
                                {{"server", without_userinfo(server)}, {"default", without_userinfo(fallback)}});
  }
  tag.host = std::string(host_of(server));
  return tag;
}

std::vector<std::string> ServerTag::words() const {
  if (!dev) return {host};
  return {l10n::message(l10n::id::state_server_tag_dev_host, {{"host", host}}),
          l10n::message(l10n::id::state_server_tag_dev)};
}

std::string window_title(Env env) {
  return fmt::format("{} {}", env.folder_name(), tandel_base::product::version);
}
std::string window_title() { return window_title(Env::current()); }

std::string picker_title(Env env) { return "Mark points \u2014 " + window_title(env); }
std::string picker_title() { return picker_title(Env::current()); }

}  // namespace parvel_ui::environment
