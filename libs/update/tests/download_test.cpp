/*
 * Exercises downloading, the sweep of partial files, the run lock and the whole signed update path
 * against a local TLS host. The fixture starts a host inside the test process, points the
 * updater's base and root certificate variables at it and serves one package whose size and digest
 * are known. Its tests then make the host misbehave and check both the error and that the work
 * folder holds no leftovers. The lock and the last test fork real child processes, since they
 * depend on what another process holds or serves.
 */
#include <gtest/gtest.h>

#include <openssl/sha.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "fixture.hpp"
#include "tandel_reports/files.hpp"
#include "tandel_testing/env_guard.hpp"
#include "tandel_testing/temp_dir.hpp"
#include "tandel_testing/update_host.hpp"
#include "tandel_update/download.hpp"
#include "tandel_update/lock.hpp"
#include "tandel_update/signature.hpp"

namespace {

namespace dl = tandel_update::download;
namespace host = tandel_testing::update_host;
using tandel_update::manifest::Artifact;
using tandel_update::manifest::Channel;

// Digests the bytes with OpenSSL directly, so the expected value does not come from the
// downloader's own hashing of the file.
std::string sha256_hex(std::string_view s) {
  unsigned char d[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(s.data()), s.size(), d);
  return dl::hex(std::span<const std::uint8_t>(d, sizeof d));
}

// Counts dotted names too, so a partial file left behind shows up in the total.
std::size_t entries(const std::filesystem::path& p) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(p), {}));
}

// The order of the members matters: they are built from top to bottom, and the variables need the
// server's base and the certificate path. They are destroyed in reverse, so both variables are
// given up before the server stops and the folder goes.
class DownloadTest : public ::testing::Test {
 protected:
  explicit DownloadTest(host::Options options = {}) : server(options) {
    // The temporary stream closes at the end of this statement, so the certificate is fully on
    // disk before a test connects.
    std::ofstream(ca_file) << server.ca_pem();
    package.resize(200000);
    // The values run 3, 10, 17 and so on and wrap at 256, so the body is binary data with zero
    // bytes and not plain text.
    for (std::size_t i = 0; i < package.size(); ++i) package[i] = static_cast<char>(i * 7 + 3);
    server.put(path, package);
    // Describes the package as it really is. The faults change only what the host sends, so each
    // failure comes from the transfer.
    artifact = Artifact{server.base() + path, sha256_hex(package), package.size()};
  }

  tandel_testing::TempDir dir;
  // Has a folder of its own, apart from ca.pem, so that counting its entries counts only what a
  // download left there.
  std::filesystem::path work = [this] {
    std::filesystem::create_directory(dir.path() / "work");
    return dir.path() / "work";
  }();
  std::filesystem::path ca_file = dir.path() / "ca.pem";
  host::Host server;
  tandel_testing::EnvGuard base_env{"ZIV_TANDEL_UPDATER_TEST_DOWNLOAD_BASE", server.base()};
  tandel_testing::EnvGuard ca_env{"ZIV_TANDEL_UPDATER_TEST_CA_FILE", ca_file.string()};
  std::string path = "/mac/1.12.0/Parvel-1.12.0-mac.zip";
  std::string package;
  Artifact artifact;
};

TEST_F(DownloadTest, SavesAVerifiedPackage) {
  const auto saved = dl::net::download(work, artifact);
  ASSERT_TRUE(saved) << saved.error().display();
  EXPECT_EQ(*saved, work / "Parvel-1.12.0-mac.zip");
  EXPECT_EQ(tandel_reports::files::read_whole(*saved).value(), package);
  // Just the final file: no partial remains beside it.
  EXPECT_EQ(entries(work), 1u);
  // A verified leftover is reused; a cut one is not.
  EXPECT_TRUE(dl::verify_file(*saved, artifact));
  ::truncate(saved->c_str(), 10);
  // The cut file is reported by its size, 10 against 200000 bytes, and not as a digest mismatch.
  EXPECT_EQ(dl::verify_file(*saved, artifact).error().display(),
            fmt::format("download: 10 bytes, the manifest says {}", package.size()));
}

TEST_F(DownloadTest, EveryFaultHasItsTextAndLeavesNothing) {
  const auto size = package.size();
  struct Row {
    host::Fault fault;
    int status;
    std::string text;  // prefix of the error's display
  };
  const std::string url = artifact.url;
  // A redirect is an error like 403 or 404, and the text names the address first asked for. Too
  // many bytes and too few have different texts: one byte short reads "199999 bytes, the manifest
  // says 200000". For a changed byte or a dropped connection only the start is fixed, as the rest
  // varies.
  const Row rows[] = {
      {host::Fault::Status, 301, "download: " + url + ": HTTP 301"},
      {host::Fault::Status, 302, "download: " + url + ": HTTP 302"},
      {host::Fault::Status, 403, "download: " + url + ": HTTP 403"},
      {host::Fault::Status, 404, "download: " + url + ": HTTP 404"},
      {host::Fault::LengthAbove, 0, fmt::format("download: more than the manifest's {} bytes", size)},
      {host::Fault::LengthBelow, 0, fmt::format("download: {} bytes, the manifest says {}", size - 1, size)},
      {host::Fault::NoLengthExtra, 0, fmt::format("download: more than the manifest's {} bytes", size)},
      {host::Fault::ShortBody, 0, fmt::format("download: {} bytes, the manifest says {}", size - 1, size)},
      {host::Fault::FlippedByte, 0, "download: SHA-256 "},
      {host::Fault::Drop, 0, "download: "},
  };
  for (const auto& row : rows) {
    server.fault(path, row.fault, row.status);
    const auto r = dl::net::download(work, artifact);
    ASSERT_FALSE(r) << static_cast<int>(row.fault);
    EXPECT_TRUE(r.error().display().starts_with(row.text)) << static_cast<int>(row.fault) << ": " << r.error().display();
    // Runs after every row, so a file left by one fault is caught before the next download.
    EXPECT_EQ(entries(work), 0u) << static_cast<int>(row.fault);
  }
}

TEST_F(DownloadTest, StallEndsAtTheTimeOut) {
  server.fault(path, host::Fault::Stall);
  const auto start = std::chrono::steady_clock::now();
  // The time-out is passed as 2 seconds to keep the test short. The limit of 20 below leaves room
  // for a slow machine and still catches a download that hangs.
  const auto r = dl::net::download(work, artifact, std::chrono::seconds(2));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, dl::DownloadError::Io) << r.error().display();
  EXPECT_EQ(entries(work), 0u);
}

TEST_F(DownloadTest, RefusedAddressesSendNothing) {
  // Each address comes close to the base: another name for the same machine, the base followed
  // directly by "evil", which a plain prefix comparison would let through, and http in place of
  // https.
  for (const std::string& url : {"https://localhost:" + std::to_string(server.port()) + path, server.base() + "evil" + path,
                                 "http://127.0.0.1:" + std::to_string(server.port()) + path}) {
    const auto r = dl::net::fetch_small(url, 100);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().display(), "download: not the downloads bucket: " + url);
  }
  // No request counted means the addresses were refused before anything was asked of the host.
  EXPECT_EQ(server.total_requests(), 0u);
}

TEST_F(DownloadTest, SmallFilesAndTheirLimits) {
  // One byte above the 1024 allowed for a signature.
  server.put("/update/stable.json.sig", std::string(1025, ' '));
  server.put("/update/stable.json", "{}");
  EXPECT_EQ(dl::net::fetch_manifest(Channel::Stable).error().display(), "download: more than the manifest's 1024 bytes");
  EXPECT_EQ(server.requests("/update/stable.json"), 0u);  // the signature comes first
  // Not a real signature, yet the fetch succeeds: fetching only brings the two texts, and checking
  // them is left to signature::open.
  server.put("/update/stable.json.sig", "sig");
  const auto f = dl::net::fetch_manifest(Channel::Stable);
  ASSERT_TRUE(f) << f.error().display();
  EXPECT_EQ(f->manifest, "{}");
  // The signature is still served, so this error belongs to the manifest, and its text names the
  // manifest's URL.
  server.fault("/update/stable.json", host::Fault::Status, 404);
  EXPECT_EQ(dl::net::fetch_manifest(Channel::Stable).error().display(),
            "download: " + server.base() + "/update/stable.json: HTTP 404");
}

// Runs the same set-up with a host whose certificate does not come from the CA written to ca.pem.
class ForeignCertificateTest : public DownloadTest {
 protected:
  ForeignCertificateTest() : DownloadTest(host::Options{.foreign_certificate = true}) {}
};

TEST_F(ForeignCertificateTest, AnotherCAsCertificateIsRefused) {
  const auto r = dl::net::download(work, artifact);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, dl::DownloadError::Other) << r.error().display();
  EXPECT_EQ(entries(work), 0u);
  // The TLS handshake fails before any HTTP request is sent, so the host counts none.
  EXPECT_EQ(server.total_requests(), 0u);
}

TEST(SweepPartials, OnlyDottedRegularPartials) {
  tandel_testing::TempDir dir;
  const auto p = dir.path();
  std::ofstream(p / ".x.partial") << "1";
  std::ofstream(p / "x.partial") << "1";
  std::filesystem::create_directory(p / ".y.partial");
  // The link points to a regular file, so a sweep that followed links would take it for a partial
  // and remove it.
  std::filesystem::create_symlink(p / "x.partial", p / ".z.partial");
  EXPECT_EQ(dl::sweep_partials(p).value(), 1u);
  EXPECT_FALSE(std::filesystem::exists(p / ".x.partial"));
  EXPECT_TRUE(std::filesystem::exists(p / "x.partial"));
  EXPECT_TRUE(std::filesystem::is_symlink(p / ".z.partial"));
  // A last path segment that starts with a dot is not taken as a file name.
  EXPECT_EQ(dl::destination(p, "https://h/a/.hidden").error().display(), "download: no file name in https://h/a/.hidden");
}

TEST(RunLock, AForkedHolderBlocksUntilItExits) {
  tandel_testing::TempDir dir;
  const auto path = dir.path() / "updater.lock";
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  // The holder is a separate process, so the test can kill it without any of its clean-up code
  // running.
  const pid_t child = ::fork();
  if (child == 0) {
    auto held = tandel_update::lock::RunLock::try_acquire(path);
    // Two layers: the outer one says whether the attempt worked, the inner one whether the lock
    // was obtained.
    const char c = held && *held ? 'y' : 'n';
    (void)::write(ready[1], &c, 1);
    ::sleep(30);  // until killed; the test never waits this long
    ::_exit(0);
  }
  char c = 0;
  // Waits for the child's answer, so the second attempt cannot run before the lock is taken.
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  auto second = tandel_update::lock::RunLock::try_acquire(path);
  ASSERT_TRUE(second);
  // A lock held elsewhere is a normal, empty result and not an error.
  EXPECT_FALSE(second->has_value());
  // The file names the holder's process id, and the parent's failed attempt has not overwritten
  // it.
  EXPECT_EQ(tandel_reports::files::read_whole(path).value(), fmt::format("{}\n", child));
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  // The child has been killed and reaped by now, so its lock is gone and this attempt gets it.
  auto third = tandel_update::lock::RunLock::try_acquire(path);
  ASSERT_TRUE(third);
  EXPECT_TRUE(third->has_value());
  ::close(ready[0]);
  ::close(ready[1]);
}

// The whole path against the host as a separate process: sign, serve, fetch, open, download.
TEST(UpdateHostProcess, SignedManifestAndPackageOverTls) {
  tandel_testing::TempDir dir;
  const auto root = dir.path() / "site";
  std::filesystem::create_directories(root / "update");
  std::filesystem::create_directories(root / "mac/1.12.0");
  std::filesystem::create_directories(dir.path() / "work");
  const std::string package(5000, 'z');
  std::ofstream(root / "mac/1.12.0/Parvel-1.12.0-mac.zip") << package;

  const auto ca = dir.path() / "ca.pem";
  // The shell runs this with exec, which replaces the shell, so the child's id is the host's own
  // and the signal at the end reaches it directly.
  const std::string cmd = fmt::format("{} --dir {} --ca {}", TANDEL_UPDATE_HOST_PROGRAM, root.string(), ca.string());
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], 1);
    ::execl("/bin/sh", "sh", "-c", ("exec " + cmd).c_str(), nullptr);
    ::_exit(127);
  }
  ::close(out[1]);
  // The host prints its address once it listens, so reading this line both waits for it and gives
  // the port. If the program ends early, the read meets the end of the pipe and the prefix check
  // fails.
  std::string line;
  char ch;
  while (::read(out[0], &ch, 1) == 1 && ch != '\n') line += ch;
  ::close(out[0]);
  const std::string prefix = "update-host: listening on ";
  ASSERT_TRUE(line.starts_with(prefix)) << line;
  const std::string base = line.substr(prefix.size());

  const auto key = host::make_key_pair();
  tandel_testing::EnvGuard base_env("ZIV_TANDEL_UPDATER_TEST_DOWNLOAD_BASE", base);
  tandel_testing::EnvGuard ca_env("ZIV_TANDEL_UPDATER_TEST_CA_FILE", ca.string());
  auto j = update_test::valid_manifest(base);
  // The fixture's digest and size are placeholders; the download is checked against these, so they
  // must match the 5000 bytes served.
  j["mac"]["app"]["sha256"] = sha256_hex(package);
  j["mac"]["app"]["size"] = package.size();
  j["windows"]["setup"]["url"] = base + "/windows/1.12.0/Parvel-1.12.0.exe";
  // Dumped once, because the signature covers these exact bytes: the same string has to be both
  // served and signed.
  const std::string manifest = j.dump(2);
  std::ofstream(root / "update/stable.json") << manifest;
  std::ofstream(root / "update/stable.json.sig") << host::sign(key, manifest);

  const auto fetched = dl::net::fetch_manifest(Channel::Stable);
  ASSERT_TRUE(fetched) << fetched.error().display();
  {
    tandel_testing::EnvGuard keys("ZIV_TANDEL_UPDATER_TEST_KEYS", std::nullopt);  // the production table
    const auto refused = tandel_update::signature::open(fetched->manifest, fetched->signature, Channel::Stable);
    ASSERT_FALSE(refused);
    // The same manifest and signature open further down with the test key, so only the key table
    // makes the difference here.
    EXPECT_EQ(refused.error().kind, tandel_update::signature::OpenError::UnknownKey);
  }
  tandel_testing::EnvGuard keys("ZIV_TANDEL_UPDATER_TEST_KEYS", key.table_entry());
  const auto m = tandel_update::signature::open(fetched->manifest, fetched->signature, Channel::Stable);
  ASSERT_TRUE(m) << m.error().display();
  const auto saved = dl::net::download(dir.path() / "work", m->mac->app);
  ASSERT_TRUE(saved) << saved.error().display();
  EXPECT_TRUE(dl::verify_file(*saved, m->mac->app));

  ::kill(child, SIGTERM);
  int status = 0;
  ::waitpid(child, &status, 0);
  // The host must end by itself with status 0 on SIGTERM; a process killed by the signal would
  // fail WIFEXITED.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
