// The indexer whole: the stand-in plug-in program serving a generated
// catalogue, the stand-in server program describing each upload, the real
// shared bridge and API client, and a clock moved on by each wait the indexer
// returns, so that no minute is slept.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <fmt/format.h>

#include <fstream>
#include <cstdlib>
#include <functional>
#include <optional>

#include "tandel_catalog_gen/catalog_gen.hpp"
#include "tandel_core/bridge/shared.hpp"
#include "tandel_core/search/query.hpp"
#include "tandel_search/indexer/indexer.hpp"
#include "tandel_search/local.hpp"
#include "tandel_search/store/catalogs.hpp"
#include "tandel_testing/plugin_peer_process.hpp"
#include "tandel_testing/fake_clock.hpp"
#include "tandel_testing/fake_machine.hpp"
#include "tandel_testing/server_peer_process.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace tandel_search::indexer {
namespace {

using namespace std::chrono_literals;
namespace gen = tandel_catalog_gen;
namespace cs = tandel_core::search;

// Every thumbnail is rendered and prepared for real, about a second a photo in
// the sanitized build: 120 by default, more through TANDEL_E2E_PHOTOS (2000 for
// the full run).
std::uint64_t end_to_end_photos() {
  const char* n = std::getenv("TANDEL_E2E_PHOTOS");
  return n ? std::strtoull(n, nullptr, 10) : 120;
}

class IndexerEndToEnd : public ::testing::Test {
 protected:
  IndexerEndToEnd() {
    photos = gen::generate({.photos = end_to_end_photos(), .seed = 40});
    EXPECT_TRUE(gen::write_catalog(photos, catalog).has_value());
    EXPECT_TRUE(gen::write_descriptions(photos, descriptions).has_value());
    server.emplace(TANDEL_SERVER_PEER, std::vector<std::string>{"--descriptions", descriptions.string()});
    EXPECT_FALSE(server->url().empty());
    settings.enabled = true;
    settings.speed = settings::Speed::fast;
  }

  void connect_bridge() {
    auto live = tandel_core::bridge::LiveBridge::create(home / "Library/Application Support/Parvel/bridge.json");
    ASSERT_TRUE(live.has_value());
    shared = std::make_shared<tandel_core::bridge::Shared>(std::move(*live));
  }

  Indexer build() {
    tandel_api_client::ClientPolicy policy;
    policy.retries = 0;
    policy.timeout_retries = 0;
    policy.retry_delay = 1ms;
    policy.call_timeout = 10s;
    auto client = tandel_api_client::Client::create(server->url(), "tndl_" + std::string(43, 'e'), policy);
    EXPECT_TRUE(client.has_value());
    Hooks hooks;
    hooks.note = [this](std::string_view s) { notes.emplace_back(s); };
    hooks.report = [this](std::string_view kind, std::string_view, std::vector<ReportField> fields) {
      reports.emplace_back(kind);
      report_fields.push_back(std::move(fields));
    };
    hooks.before_set_aside = [](std::string_view) {};
    Options options;
    options.settings_dir = support.path();
    return Indexer(std::make_shared<link::SharedWire>(shared),
                   std::make_unique<server::ApiServer>(std::move(*client), "ziv-tandel-window", "1.11.3"),
                   std::make_unique<tandel_testing::FakeMachine>(machine),
                   std::make_unique<tandel_testing::FakeIndexClock>(clock), std::move(hooks), options, settings);
  }

  // The next answer of the server program to a path: "PATH=STATUS[:TYPE[:RETRY_AFTER]]".
  void script(const std::string& line) {
    httplib::Client http(server->url());
    auto res = http.Post("/testing/script", line, "text/plain");
    ASSERT_TRUE(res && res->status == 200) << line;
  }

  // Steps until `done` holds, moving the clock by each returned wait.
  bool run_until(Indexer& indexer, const std::function<bool()>& done, int most_steps = 40'000) {
    for (int i = 0; i < most_steps; ++i) {
      const Step step = indexer.step_action();
      clock.advance(step.wait);
      if (done()) return true;
    }
    return false;
  }

  static bool up_to_date(Indexer& indexer) {
    const auto status = indexer.status();
    const auto* on = std::get_if<cs::SearchStatus::On>(&status.kind);
    if (on == nullptr || on->activity.kind != cs::Activity::UpToDate) return false;
    const store::Counts c = indexer.counts();
    return c.total > 0 && c.state(store::PhotoState::Described) == c.total;
  }

  std::size_t noted(std::string_view start) const {
    return static_cast<std::size_t>(
        std::count_if(notes.begin(), notes.end(), [&](const std::string& n) { return n.starts_with(start); }));
  }

  // The catalogue's photos the index describes: with a uuid, not missing, not videos.
  std::uint64_t indexable() const {
    std::uint64_t n = 0;
    for (const auto& p : photos) n += (p.description && !p.missing && !p.is_video) ? 1 : 0;
    return n;
  }

  std::string only_catalog_id() {
    auto known = store::last_used_catalog(support.path());
    return known ? known->id : std::string();
  }

  // What LocalSearch finds for the first subject of photo `p`'s description.
  std::optional<cs::SearchResult> find_like(const gen::Photo& p) {
    auto value = tandel_base::json::parse(*p.description);
    if (!value || !value->contains("subjects") || (*value)["subjects"].empty()) return std::nullopt;
    auto index = store::Index::open_read_only(support.path(), only_catalog_id());
    if (!index) return std::nullopt;
    local::StatusHandle status(cs::SearchStatus{cs::SearchStatus::On{}});
    local::LocalSearch service(status);
    service.set_index(std::move(*index));
    cs::Query query;
    query.all.push_back(cs::Term{(*value)["subjects"][0]["name"].get<std::string>(), {}, {}});
    query.limit = 5000;
    auto found = service.search(query);
    if (!found) return std::nullopt;
    return *found;
  }

  tandel_testing::TempDir home;
  tandel_testing::TempDir support;
  std::filesystem::path catalog = home / "Main.lrcat";
  std::filesystem::path descriptions = home / "descriptions.jsonl";
  std::vector<gen::Photo> photos;
  std::optional<tandel_testing::ServerPeerProcess> server;
  std::shared_ptr<tandel_core::bridge::Shared> shared;
  tandel_testing::FakeIndexClock clock;
  tandel_testing::FakeMachine machine;
  settings::SearchSettings settings;
  std::vector<std::string> notes;
  std::vector<std::string> reports;
  std::vector<std::vector<ReportField>> report_fields;
};

TEST_F(IndexerEndToEnd, DescribesEveryPhotoAndRebuildsADamagedIndexFromTheServer) {
  std::optional<tandel_testing::PluginPeerProcess> plugin(
      std::in_place, TANDEL_PLUGIN_PEER, std::vector<std::string>{"--home", home.path().string(), "--catalog", catalog.string()});
  ASSERT_TRUE(plugin->started());
  connect_bridge();
  {
    Indexer indexer = build();
    ASSERT_TRUE(run_until(indexer, [&] { return up_to_date(indexer); })) << fmt::format("{}", fmt::join(notes, "\n"));
    EXPECT_EQ(indexer.counts().total, indexable());
    EXPECT_EQ(indexer.counts().searchable + indexer.counts().unparsed, indexable());
    indexer.finish();
  }
  // Every photo is found by what it shows.
  const gen::Photo* sample = nullptr;
  for (const auto& p : photos) {
    if (p.description && !p.missing && p.description->find("\"subjects\":[{") != std::string::npos) {
      sample = &p;
      break;
    }
  }
  ASSERT_NE(sample, nullptr);
  auto found = find_like(*sample);
  ASSERT_TRUE(found.has_value());
  EXPECT_NE(std::find(found->matches.begin(), found->matches.end(), sample->photo_id), found->matches.end());

  // The index file damaged on disk: set aside at opening, and everything back.
  const std::string id = only_catalog_id();
  ASSERT_FALSE(id.empty());
  {
    std::fstream file(support / "search" / id / "index.sqlite", std::ios::in | std::ios::out | std::ios::binary);
    ASSERT_TRUE(file.is_open());
    file.seekp(0);
    file << std::string(100, 'x');
  }
  std::filesystem::remove(support / "search" / id / "index.sqlite-wal");
  std::filesystem::remove(support / "search" / id / "index.sqlite-shm");
  notes.clear();
  reports.clear();
  {
    Indexer indexer = build();
    ASSERT_TRUE(indexer.adopt_known());
    ASSERT_EQ(reports, (std::vector<std::string>{"index_damaged"}));
    EXPECT_EQ(report_fields[0][0], (ReportField{"phase", std::string("open")}));
    ASSERT_TRUE(run_until(indexer, [&] { return up_to_date(indexer); })) << fmt::format("{}", fmt::join(notes, "\n"));
    EXPECT_EQ(indexer.counts().total, indexable());
    EXPECT_EQ(only_catalog_id(), id);

    // The catalogue file moved: Lightroom opens it from its new place, and the
    // indexer recognises it by its photos and keeps the same index.
    plugin.reset();
    const auto port_file = home / "Library/Application Support/Parvel/bridge.json";
    std::filesystem::remove(port_file);
    const auto moved = home / "Moved.lrcat";
    std::filesystem::rename(catalog, moved);
    catalog = moved;
    plugin.emplace(TANDEL_PLUGIN_PEER, std::vector<std::string>{"--home", home.path().string(), "--catalog", catalog.string()});
    for (int i = 0; i < 1000 && !std::filesystem::exists(port_file); ++i) ::usleep(10'000);  // the program starting
    ASSERT_TRUE(run_until(indexer, [&] { return noted("catalog known by its photos") == 1 && up_to_date(indexer); }))
        << fmt::format("{}", fmt::join(notes, "\n"));
    EXPECT_EQ(only_catalog_id(), id);
    EXPECT_EQ(store::last_used_catalog(support.path())->last_path, moved.string());

    // Photos added and removed in Lightroom are in the index after the next check.
    auto changed = gen::generate({.photos = end_to_end_photos() + 10, .seed = 40});
    changed.erase(changed.begin(), changed.begin() + 3);
    ASSERT_TRUE(gen::write_catalog(changed, catalog).has_value());
    photos = changed;
    clock.advance(600s);
    ASSERT_TRUE(run_until(indexer, [&] { return indexer.counts().total == indexable() && up_to_date(indexer); }))
        << fmt::format("{}", fmt::join(notes, "\n"));
    EXPECT_GE(noted("the catalog's change: "), 1u);

    // The server asks to wait: nothing goes to it before the wait is over.
    script("/v1/index/results=429:rate_limit_error:7");
    indexer.want_status();
    ASSERT_TRUE(run_until(indexer, [&] { return noted("Results: the server: asked to wait 7 s") == 1; }, 2000))
        << fmt::format("{}", fmt::join(notes, "\n"));
    const auto paused = indexer.status();
    const auto* on = std::get_if<cs::SearchStatus::On>(&paused.kind);
    ASSERT_NE(on, nullptr);
    EXPECT_EQ(on->activity, cs::Activity::paused(cs::PauseReason::ServerWait));

    // Signed out: the indexer stops its server work and asks the window to sign out.
    script("/v1/index/results=401:authentication_error");
    ASSERT_TRUE(run_until(indexer, [&] { return indexer.wants_sign_out(); }, 2000))
        << fmt::format("{}", fmt::join(notes, "\n"));
    EXPECT_TRUE(std::holds_alternative<cs::SearchStatus::NotSignedIn>(indexer.status().kind));
  }
}

}  // namespace
}  // namespace tandel_search::indexer
