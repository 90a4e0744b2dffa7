// The index service's answers as the indexer takes them: an upload answer, a
// results page or an index status, read by the protocol's readers and applied
// by an indexer over fakes with an open catalogue in memory. Answer keys "k0"
// to "k7" stand for the keys of the catalogue's eight photos, so that answers
// reach real photos and their descriptions are stored.
#include <cctype>
#include <memory>
#include <string>

#include "indexer/indexer_fixture.hpp"
#include "tandel_search/scan.hpp"

namespace {

namespace ix = tandel_search::indexer;
namespace idx = tandel_protocol::index;

constexpr int answer_photos = 8;

void answer_keys(std::string& key, const std::vector<std::string>& keys) {
  if (key.size() == 2 && key[0] == 'k' && std::isdigit(static_cast<unsigned char>(key[1])) != 0) {
    key = keys[static_cast<std::size_t>(key[1] - '0') % keys.size()];
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int which = data[0] % 3;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  tandel_testing::FakeIndexServer server;
  tandel_testing::FakeIndexClock clock;
  ix::Hooks hooks;
  hooks.note = [](std::string_view) {};
  hooks.report = [](std::string_view, std::string_view, std::vector<ix::ReportField>) {};
  hooks.before_set_aside = [](std::string_view) {};
  ix::Options options;
  options.settings_dir = "/nonexistent/indexer-answers";
  tandel_search::settings::SearchSettings settings;
  settings.enabled = true;
  settings.speed = tandel_search::settings::Speed::fast;
  ix::Indexer indexer(std::make_shared<tandel_testing::FakeWire>(),
                      std::make_unique<tandel_testing::FakeIndexServer>(server),
                      std::make_unique<tandel_testing::FakeMachine>(),
                      std::make_unique<tandel_testing::FakeIndexClock>(clock), std::move(hooks), options, settings);
  ix::IndexerState& st = ix::IndexerPeek::state(indexer);

  auto index = tandel_search::store::Index::open_in_memory("fuzzcat");
  if (!index) return 0;
  std::vector<tandel_search::scan::ScannedPhoto> rows;
  std::vector<std::string> keys;
  for (int id = 1; id <= answer_photos; ++id) {
    tandel_search::scan::ScannedPhoto p;
    p.local_id = p.master_id = id;
    p.uuid = "uuid-" + std::to_string(id);
    keys.push_back(tandel_search::scan::item_key("fuzzcat", p.uuid));
    rows.push_back(std::move(p));
  }
  if (!index->upsert_photos(rows) || !index->set_scanned()) return 0;
  for (int id = 1; id <= answer_photos; ++id) {
    ix::thumb::Thumb t;
    t.jpeg = {0xFF, 0xD8, static_cast<std::uint8_t>(id)};
    t.sha256 = ix::thumb::sha256_hex(t.jpeg);
    (void)index->mark_prepared(id, t.sha256);
    st.pending.push_back(ix::Pending{keys[static_cast<std::size_t>(id - 1)], std::move(t), clock.now()});
  }
  ix::Catalog catalog;
  catalog.id = "fuzzcat";
  catalog.info = {"/Pictures/Fuzz.lrcat", answer_photos};
  catalog.index = std::move(*index);
  st.catalog = std::move(catalog);
  st.run = ix::RunInfo{tandel_base::Uuid::v4(), idx::RunState::from("started")};

  ix::Action action = ix::Action::Upload;
  if (which == 0) {
    auto answer = idx::UploadResponse::from_text(text);
    if (!answer) return 0;
    for (auto& item : answer->items) answer_keys(item.key, keys);
    server.state->upload.push_back(std::move(*answer));
  } else if (which == 1) {
    auto page = idx::ResultsPage::from_text(text);
    if (!page) return 0;
    for (auto& item : page->items) answer_keys(item.key, keys);
    server.state->results.push_back(std::move(*page));
    action = ix::Action::Results;
  } else {
    auto status = idx::IndexStatus::from_text(text);
    if (!status) return 0;
    server.state->status.push_back(std::move(*status));
    st.refusal = ix::Refusal::NoCredits;
    action = ix::Action::Status;
  }
  ix::IndexerPeek::run(indexer, action, clock.now());
  // What the window reads afterwards, and one more step over the new state.
  (void)indexer.status();
  (void)indexer.step_action();
  return 0;
}
