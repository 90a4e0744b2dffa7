// The usage text, printed by --help and after every usage error.
#include "parvel_window/window.hpp"

namespace parvel_window {

const std::string_view usage_text =
    R"(usage: parvel-window [options]

The Parvel window: chat with the editing agent about the photo selected in Lightroom
Classic (or the one asked for by File > Plug-in Extras > Open Parvel). The model is
reached through Parvel's server; the window holds no API key.

options:
  --server URL     Parvel's server (default: ZIV_TANDEL_SERVER, else server.json next
                   to the bridge's port file, else the build's default: a server on
                   this computer in a dev build, Parvel's own server in a
                   release); https:// unless it is on this computer. The token: ZIV_TANDEL_TOKEN, else server.json
                   (written by Sign in, `parvel login` or `parvel server`). Sign in
                   uses ZIV_TANDEL_WEB, else server.json's `web`, else
                   Parvel's web app
  --model ID       model, if the server allows it (default: the server's)
  --effort LEVEL   low | medium | high | xhigh | max (default: the server's, low)
  --port-file PATH, --data-dir PATH   as for parvel
  --print-env      print the environment this build was compiled for, dev or prod, and
                   quit (the app's packaging checks the bundle with it)
  --self-check     load the fonts, the images and the settings the window needs, open no
                   window, print the version and quit: 0 when all is well (the release
                   gate runs it)

A dev build is Parvel Dev: the repo's plug-in's settings folder
(~/Library/Application Support/Parvel Dev), its own server.json and sign-in, and a tag
under the message box with the server in use. ZIV_TANDEL_ENV=prod or =dev picks the other
folder at run time.

A release build with Parvel's updater installed asks it to check at start and when the
server names a newer version, and quits for a staged update at a quiet moment (a new
selection in Lightroom, or at start), to reopen at once. Without an updater, or one that has
not worked for 3 days, it asks the web app 10 s after it starts and once a day whether a newer
version is out ({web}/download/latest.json, or ZIV_TANDEL_UPDATE_MANIFEST) and offers the
download. Settings › General's Check for new versions and Install updates automatically
turn the check and the installs off (the second sets the updater's channel to off; the
download is then offered instead). ZIV_TANDEL_UPDATE_CHECK=off switches all of that off, over
the switches; =on switches the web app's check on in a development build (which never uses an
updater).

The window opens free; Settings › Window docks it to Lightroom's window (beside it, or over
its panel column).)";

}  // namespace parvel_window
