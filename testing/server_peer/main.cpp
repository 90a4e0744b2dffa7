// server-peer: the stand-in product server as a program, for tests that spawn
// it and for trying the window by hand. Serves until SIGTERM.
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <algorithm>

#include "tandel_base/json.hpp"
#include "tandel_reports/files.hpp"
#include "tandel_testing/index_service.hpp"
#include "tandel_testing/report_service.hpp"
#include "tandel_testing/server_peer.hpp"
#include "tandel_testing/web_app.hpp"
#include "tandel_testing/web_app_control.hpp"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  std::optional<std::string> token, account, streams;
  // --record FILE: on exit, every request received as one JSON line (method, path, headers, body).
  std::optional<std::string> record;
  // PATH=STATUS[:TYPE[:RETRY_AFTER]]: answer the next call to PATH with STATUS, the
  // error type TYPE ("api_error" when empty) and a Retry-After header.
  std::vector<std::string> scripts;
  // --descriptions FILE: catalog-gen's descriptions, given to photos by item key.
  std::optional<std::string> descriptions;
  // --index-balance MICRO: every account's credits at the index service (out of credits at 0).
  std::optional<std::int64_t> index_balance;
  // --free-index WORD: the free index before any run ("available", "used", "none").
  std::optional<std::string> free_index;
  // The web app: --approve TOKEN hands out TOKEN (with --account's record) after
  // the --token-script answers (pending, slow_down, closed, too_many[:S], bad_shape,
  // held:MS), comma-separated; POST /test/approve approves later, GET /test/counts counts.
  std::optional<std::string> approve, token_script;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--streams") streams = argv[i + 1];
    else if (flag == "--token") token = argv[i + 1];
    else if (flag == "--account") account = argv[i + 1];
    else if (flag == "--record") record = argv[i + 1];
    else if (flag == "--script") scripts.push_back(argv[i + 1]);
    else if (flag == "--descriptions") descriptions = argv[i + 1];
    else if (flag == "--index-balance") index_balance = std::strtoll(argv[i + 1], nullptr, 10);
    else if (flag == "--free-index") free_index = argv[i + 1];
    else if (flag == "--approve") approve = argv[i + 1];
    else if (flag == "--token-script") token_script = argv[i + 1];
    else if (flag == "--port") {
      // The port is chosen by the system; a fixed one is not supported yet.
      std::fprintf(stderr, "server-peer: --port is ignored; the system picks the port\n");
    } else {
      std::fprintf(stderr, "usage: server-peer [--port N] [--streams DIR] [--token T --account FILE] [--script PATH=STATUS[:TYPE[:RETRY_AFTER]]]... [--descriptions FILE] [--index-balance MICRO] [--free-index WORD] [--approve T --account FILE] [--token-script WORDS] [--record FILE]\n");
      return 2;
    }
  }
  // Block SIGTERM before any thread starts, so only sigwait sees it.
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);

  std::string account_text;
  if (account) {
    auto text = tandel_reports::files::read_whole(*account);
    if (!text) {
      std::fprintf(stderr, "server-peer: %s: %s\n", account->c_str(), text.error().display().c_str());
      return 2;
    }
    account_text = std::move(*text);
  }

  tandel_testing::server_peer::ServerPeer peer;
  tandel_testing::server_peer::IndexOptions index_options;
  // The index service tells the account's story: its credits, its price per photo.
  if (account) index_options = tandel_testing::server_peer::with_account(index_options, account_text);
  if (descriptions) index_options.descriptions = *descriptions;
  if (index_balance) index_options.balance_micro_credits = *index_balance;
  if (free_index) index_options.free_index_state = *free_index;
  tandel_testing::server_peer::add_index_service(peer, index_options);
  tandel_testing::server_peer::WebApp web_app(peer);
  tandel_testing::server_peer::add_web_app_control(peer, web_app);
  // After the web app, whose plain report routes these replace.
  tandel_testing::server_peer::add_report_service(peer);
  if (approve && account) web_app.approve(*approve, account_text);
  if (token_script) {
    std::size_t start = 0;
    for (;;) {
      const auto comma = token_script->find(',', start);
      const std::string word = token_script->substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      if (auto answer = tandel_testing::server_peer::token_script_answer(word))
        peer.script("/api/device/token", std::move(*answer));
      else
        std::fprintf(stderr, "server-peer: unknown token-script word %s\n", word.c_str());
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  if (token && account) peer.add_account(*token, account_text);
  if (streams) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(*streams, ec))
      if (e.path().extension() == ".sse") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::vector<std::string> bodies;
    for (const auto& f : files)
      if (auto t = tandel_reports::files::read_whole(f))
        bodies.push_back(f.string().ends_with(".stalled.sse") ? "\x01stalled\n" + *t
                         : f.string().ends_with(".held.sse")  ? "\x01held\n" + *t
                                                              : *t);
    peer.set_streams(std::move(bodies));
  }
  for (const auto& s : scripts)
    if (auto line = tandel_testing::server_peer::script_line(s)) peer.script(std::move(line->first), std::move(line->second));
  std::printf("server-peer: listening on %s\n", peer.url().c_str());
  std::fflush(stdout);
  int sig = 0;
  sigwait(&set, &sig);
  if (record) {
    std::string lines;
    for (const auto& r : peer.requests()) {
      auto headers = tandel_base::json::Value::object();
      for (const auto& [name, value] : r.headers) headers[name] = value;
      tandel_base::json::Value line = {{"method", r.method}, {"path", r.path}, {"headers", headers}, {"body", r.body}};
      lines += tandel_base::json::dump(line) + "\n";
    }
    if (auto written = tandel_reports::files::write_atomic(*record, lines); !written) {
      std::fprintf(stderr, "server-peer: %s: %s\n", record->c_str(), written.error().display().c_str());
      return 1;
    }
  }
  return 0;
}
