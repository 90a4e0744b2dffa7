// update-host: serves a folder of channel manifests, signatures and packages
// over HTTPS on 127.0.0.1 until SIGTERM or SIGINT.
//   update-host --dir DIR --ca FILE     (FILE receives the CA to trust, PEM)
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "tandel_reports/files.hpp"
#include "tandel_testing/update_host.hpp"

int main(int argc, char** argv) {
  std::string dir, ca;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--dir") == 0) dir = argv[i + 1];
    else if (std::strcmp(argv[i], "--ca") == 0) ca = argv[i + 1];
  }
  if (dir.empty() || ca.empty()) {
    std::fputs("usage: update-host --dir DIR --ca FILE\n", stderr);
    return 2;
  }
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);  // before the server's threads start

  tandel_testing::update_host::Host host;
  host.serve_folder(dir);
  if (auto w = tandel_reports::files::write_atomic(ca, host.ca_pem()); !w) {
    std::fprintf(stderr, "update-host: cannot write %s: %s\n", ca.c_str(), w.error().display().c_str());
    return 1;
  }
  std::printf("update-host: listening on %s\n", host.base().c_str());
  std::fflush(stdout);
  int sig = 0;
  sigwait(&set, &sig);
  return 0;
}
