// Which build this is and which server it talks to: the tag under the message
// box, the window titles, and the product's web site host.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge_client/portfile.hpp"

namespace parvel_ui::environment {

using bridge_client::portfile::Env;

struct ServerTag {
  std::string host;     // the server's host, and port when given
  std::string tooltip;  // already worded
  bool dev = false;

  // The tag for a build of `env` talking to `server`, whose own address is
  // `fallback`; none for a release build on its own server.
  static std::optional<ServerTag> make(Env env, std::string_view server, std::string_view fallback);

  // The tag's forms, longest first.
  std::vector<std::string> words() const;
};

// The host (and port) of an address, without scheme, user, path, query or fragment.
std::string_view host_of(std::string_view address);

// The address as a person may see it: a user name or password before the host is
// left out, everything else kept.
std::string without_userinfo(std::string_view address);

// "Parvel " and the version, or "Parvel Dev " and the version in a development build.
std::string window_title(Env env);
std::string window_title();
// "Mark points — " and the window title.
std::string picker_title(Env env);
std::string picker_title();

// The product's web site host, from the build's web address.
std::string_view web_host();

}  // namespace parvel_ui::environment
