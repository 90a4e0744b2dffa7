// The descriptions store on a real index in memory: what a stored answer
// becomes (document, entities, attributes, tags, the photo's link), what
// replacing, rejecting, pruning and re-reading leave behind, and how pages of
// result items move photo states.
#include "tandel_search/store/descriptions.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "tandel_base/json.hpp"
#include "tandel_catalog_gen/catalog_gen.hpp"
#include "tandel_protocol/describe.hpp"
#include "tandel_protocol/index.hpp"
#include "tandel_search/scan.hpp"
#include "tandel_search/store/index.hpp"

namespace {

namespace store = tandel_search::store;
namespace json = tandel_base::json;
namespace pi = tandel_protocol::index;
using store::StoreOutcome;

// Passed as the storing time by `put` and both item tests, so expected times can be written out:
// 1700604800 is this value plus 604,800 seconds, seven days.
constexpr std::int64_t now = 1'700'000'000;

// Throws on bad JSON, so a mistyped literal fails the test that uses it with the parser's message
// instead of carrying on with an empty value.
json::Value parse(std::string_view text) {
  auto v = json::parse(text);
  if (!v) throw std::runtime_error(v.error().display());
  return std::move(*v);
}

// A v4 answer; `over` replaces members of the default.
json::Value answer(std::string_view over = "{}") {
  json::Value v = parse(R"({
    "caption": "A Red vintage car by the Harbour",
    "subjects": [{"name": "car", "attributes": ["red", "Vintage"], "count": 1},
                 {"name": "Dog", "attributes": [], "count": 2}],
    "scene": ["street", "harbour"],
    "people": {"count": 2, "described": ["mother child", "a dog on a leash"]},
    "activities": ["walking"],
    "text": ["STOP"],
    "style": ["black and white"],
    "time_of_day": "unknown",
    "weather": "rain",
    "terms": ["travel"]})");
  // The merge goes one level deep. Giving `people` replaces its count and its descriptions
  // together, and a key the default lacks, such as `extra`, is added as a new member.
  const json::Value changes = parse(over);
  for (const auto& [k, x] : changes.items()) v[k] = x;
  return v;
}

// Gives each test a fresh in-memory index with three photos and no descriptions. `put` stores one
// answer through the store, `count` and `texts` read the tables back with plain SQL, and
// `expect_consistent` checks the whole index after a change.
class DescriptionStore : public ::testing::Test {
 protected:
  void SetUp() override {
    auto opened = store::Index::open_in_memory("cat1");
    ASSERT_TRUE(opened.has_value()) << opened.error().display();
    index_.emplace(std::move(*opened));
    std::vector<tandel_search::scan::ScannedPhoto> photos;
    // Two pictures and one video. The SQL in the tests picks them by `local_id` 1, 2 and 3, while
    // answers reach them through the key made from the uuid.
    for (const auto& [id, uuid, video] : {std::tuple{1, "u1", false}, {2, "u2", false}, {3, "v3", true}}) {
      tandel_search::scan::ScannedPhoto p;
      p.local_id = p.master_id = id;
      p.uuid = uuid;
      p.is_video = video;
      photos.push_back(p);
    }
    ASSERT_TRUE(index_->upsert_photos(photos).has_value());
  }

  tandel_search::sql::Connection& conn() { return index_->conn; }
  // Must use the catalogue id the index was opened with in `SetUp`; a key made with another id
  // would match none of the three photos.
  static std::string key(std::string_view uuid) { return tandel_search::scan::item_key("cat1", uuid); }

  // A failed call is reported and turned into a default outcome, so the caller's comparison still
  // runs. A refused answer is no failure here: it comes back as a `Rejected` outcome with its
  // code.
  StoreOutcome put(std::string_view uuid, std::string_view version, const json::Value& v) {
    auto r = store::store_description(conn(), key(uuid), version, v, now);
    EXPECT_TRUE(r.has_value()) << r.error().display();
    return r.value_or(StoreOutcome{});
  }

  // Reads the first column of the first row, so it also serves for single values such as an id or
  // `length(raw)`. A query without a row fails the test.
  std::int64_t count(tandel_search::sql::Sql query) {
    auto stmt = conn().prepare(query);
    EXPECT_TRUE(stmt.has_value());
    EXPECT_TRUE(stmt->step().value_or(false));
    return stmt->int64(0).value_or(-1);
  }

  // Returns the first column of each row, in the query's order. In SQL, joining NULL with `||`
  // gives NULL, so one missing part turns the whole row into "NULL"; queries that must tell the
  // parts apart wrap them in `coalesce`.
  std::vector<std::string> texts(tandel_search::sql::Sql query) {
    std::vector<std::string> out;
    auto stmt = conn().prepare(query);
    EXPECT_TRUE(stmt.has_value());
    while (stmt->step().value_or(false)) {
      auto t = stmt->opt_text(0);
      out.push_back(t && *t ? **t : "NULL");
    }
    return out;
  }

  // Tests call this after their changes because the targeted queries look at a few columns only;
  // `index_mismatch` returns text when it finds a disagreement and nothing otherwise.
  void expect_consistent() {
    const auto mismatch = tandel_catalog_gen::index_mismatch(conn().raw());
    EXPECT_EQ(mismatch, std::nullopt) << *mismatch;
  }

  std::optional<store::Index> index_;
};

TEST_F(DescriptionStore, AnswerBecomesDocumentEntitiesAndTags) {
  EXPECT_EQ(put("u1", "v4", answer()), (StoreOutcome{StoreOutcome::Indexed, {}}));

  // `parsed` is 1 for an answer that was read, 0 for one kept unread and 2 for one that could not
  // be read. The caption keeps its capitals and spelling here; only the search copy below is
  // folded.
  EXPECT_EQ(texts("SELECT describe_version || ' ' || parsed || ' ' || caption || ' ' || people_count || ' ' || "
                  "has_text || ' ' || stored_at FROM description"),
            std::vector<std::string>{"v4 1 A Red vintage car by the Harbour 2 1 1700000000"});
  // Object members in byte order, no blanks: the JSON core's compact form.
  EXPECT_EQ(texts("SELECT substr(raw, 1, 42) FROM description"),
            std::vector<std::string>{R"({"activities":["walking"],"caption":"A Red)"});
  // The search copy is lower-cased and `harbour` becomes `harbor`. Attributes stand before their
  // subject's name, and `qxsepqx` stands between list items, so the phrase "car dog" finds nothing
  // across two neighbours. The unknown time of day adds nothing to `conditions`, which leaves
  // `rain`.
  EXPECT_EQ(texts("SELECT caption || '|' || subjects || '|' || scene || '|' || activities || '|' || style || '|' || "
                  "text || '|' || people || '|' || conditions || '|' || terms FROM doc_fts"),
            std::vector<std::string>{"a red vintage car by the harbor|red vintage car qxsepqx dog|street qxsepqx "
                                     "harbor|walking|black and white|stop|mother child qxsepqx a dog on a "
                                     "leash|rain|travel"});
  // Subjects first; then the people items, whose entities share the item's position.
  EXPECT_EQ(texts("SELECT position || ' ' || name || ' ' || count FROM entity ORDER BY id"),
            (std::vector<std::string>{"0 car 1", "1 dog 2", "2 mother 1", "2 child 1", "3 dog 1"}));
  // A people item naming two persons gives each the other as an attribute: `mother child` yields
  // mother with `child` and child with `mother`. In `a dog on a leash` the words after the name
  // become one attribute.
  EXPECT_EQ(texts("SELECT e.name || ':' || a.position || ':' || a.value FROM attribute a JOIN entity e ON "
                  "e.id = a.entity_id ORDER BY e.id, a.position"),
            (std::vector<std::string>{"car:0:red", "car:1:vintage", "mother:0:child", "child:0:mother",
                                      "dog:0:on a leash"}));
  // There is one full-text row per entity, in entity order, and an entity without attributes still
  // gets its row with an empty `attrs`.
  EXPECT_EQ(texts("SELECT name || '|' || attrs FROM entity_fts ORDER BY rowid"),
            (std::vector<std::string>{"car|red qxsepqx vintage", "dog|", "mother|child", "child|mother",
                                      "dog|on a leash"}));
  // Only scenes, activities and styles turn into tags here; the sign's text, the weather and the
  // terms are found through the document alone.
  EXPECT_EQ(texts("SELECT kind || ':' || value FROM tag ORDER BY rowid"),
            (std::vector<std::string>{"scene:street", "scene:harbor", "activity:walking", "style:black and white"}));
  // The photo row carries its own copies of the people count and the text flag beside the link, so
  // storing an answer has to update both tables.
  EXPECT_EQ(texts("SELECT description_id || ' ' || people_count || ' ' || has_text FROM photo WHERE local_id = 1"),
            std::vector<std::string>{"1 2 1"});
  EXPECT_EQ(count("SELECT COUNT(*) FROM doc_fts WHERE doc_fts MATCH 'cars'"), 1);  // the tokenizer stems
  expect_consistent();
}

TEST_F(DescriptionStore, ReplacingLeavesNothingOfTheFirstAnswer) {
  // `lighthouse` and `man` occur in this answer and in neither of the others, so any later match
  // for them can only be a leftover.
  put("u1", "v4", answer(R"({"caption": "lighthouse at dusk", "subjects": [{"name": "lighthouse",
      "attributes": ["tall"], "count": 1}], "people": {"count": 1, "described": ["old man"]}})"));
  // Stored between the two answers for u1, so the highest description id belongs to another photo.
  // A plain SQLite rowid is one above the largest present, so the replacement cannot receive the
  // old id by chance.
  put("u2", "v4", answer());
  const auto first = count("SELECT description_id FROM photo WHERE local_id = 1");

  put("u1", "v4", answer(R"({"caption": "a kite", "subjects": [], "people": {"count": 0, "described": []},
      "scene": [], "activities": [], "style": []})"));

  // A replacement is a new row with a new id, not an update in place, so ids remembered from
  // before the call no longer lead to the photo's answer.
  EXPECT_NE(count("SELECT description_id FROM photo WHERE local_id = 1"), first);
  EXPECT_EQ(count("SELECT COUNT(*) FROM description"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM doc_fts WHERE doc_fts MATCH 'lighthouse'"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM entity_fts WHERE entity_fts MATCH 'lighthouse OR man'"), 0);
  // What is left belongs to u2's answer alone.
  EXPECT_EQ(count("SELECT COUNT(*) FROM entity WHERE description_id = (SELECT description_id FROM photo WHERE "
                  "local_id = 1)"),
            0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM tag WHERE description_id = (SELECT description_id FROM photo WHERE "
                  "local_id = 1)"),
            0);
  // These are u2's car, dog, mother, child and second dog. The kite answer has no subjects or
  // people and adds none, yet it still has a document, hence two rows in `doc_fts`.
  EXPECT_EQ(count("SELECT COUNT(*) FROM entity"), 5);
  EXPECT_EQ(count("SELECT COUNT(*) FROM doc_fts"), 2);
  expect_consistent();
}

TEST_F(DescriptionStore, SizeAndVersionLimits) {
  // {"pad":"…"} is 10 bytes around the padding.
  const auto padded = [](std::size_t bytes) { return json::Value{{"pad", std::string(bytes - 10, 'x')}}; };
  // The limit is measured on the compact dump, so the padding has to land exactly on it: 65,526
  // letters plus 10 bytes make 65,536.
  ASSERT_EQ(json::dump(padded(65536)).size(), 65536u);

  put("u1", "v4", answer());
  // One byte over the limit is refused before anything is touched: the v4 answer stored above
  // stays linked, parsed and searchable.
  EXPECT_EQ(put("u1", "v9", padded(65537)), (StoreOutcome{StoreOutcome::Rejected, "result_too_large"}));
  EXPECT_EQ(count("SELECT parsed FROM description JOIN photo ON photo.description_id = description.id"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM doc_fts"), 1);

  // Exactly at the limit is accepted. Version v9 is not one the store reads, so the raw text is
  // kept with `parsed` 0, and since it replaces the v4 answer, that answer's document goes as
  // well.
  EXPECT_EQ(put("u1", "v9", padded(65536)), (StoreOutcome{StoreOutcome::Unparsed, {}}));
  EXPECT_EQ(count("SELECT length(raw) FROM description"), 65536);
  EXPECT_EQ(count("SELECT COUNT(*) FROM doc_fts"), 0);

  // Versions are compared with case, so `V4` is unknown and merely left unread. A version of 1 to
  // 64 characters is stored; an empty one or one of 65 is refused. A v4 answer with a wrong type,
  // an unknown member or a null value is stored as unreadable.
  const struct {
    std::string version;
    json::Value value;
    StoreOutcome outcome;
    const char* row;  // parsed and the photo's copies, or NULL when nothing was stored
  } cases[] = {
      {"v3", answer(), {StoreOutcome::Unparsed, {}}, "0 NULL NULL"},
      {"v4", answer(R"({"caption": 5})"), {StoreOutcome::Unreadable, {}}, "2 NULL NULL"},
      {"v4", json::Value(), {StoreOutcome::Unreadable, {}}, "2 NULL NULL"},
      {"v4", answer(R"({"extra": 1})"), {StoreOutcome::Unreadable, {}}, "2 NULL NULL"},
      {"V4", answer(), {StoreOutcome::Unparsed, {}}, "0 NULL NULL"},
      {std::string(64, 'v'), answer(), {StoreOutcome::Unparsed, {}}, "0 NULL NULL"},
      {"", answer(), {StoreOutcome::Rejected, "bad_describe_version"}, "NULL"},
      {std::string(65, 'v'), answer(), {StoreOutcome::Rejected, "bad_describe_version"}, "NULL"},
  };
  for (const auto& c : cases) {
    // Clears the previous case's answer, so a rejected case shows "NULL" rather than an older row.
    // The first pass has nothing to delete, and that counts as success too.
    ASSERT_TRUE(store::delete_description(conn(), key("u2")).has_value());
    EXPECT_EQ(put("u2", c.version, c.value), c.outcome) << c.version;
    // The LEFT JOIN keeps the photo's row when no description exists; `d.parsed` is then NULL and
    // makes the whole text NULL, which `texts` prints as "NULL".
    EXPECT_EQ(texts("SELECT d.parsed || ' ' || coalesce(p.people_count, 'NULL') || ' ' || coalesce(p.has_text, "
                    "'NULL') FROM photo p LEFT JOIN description d ON d.id = p.description_id WHERE p.local_id = 2"),
              std::vector<std::string>{c.row})
        << c.version;
    expect_consistent();
  }
}

TEST_F(DescriptionStore, BlankItemsOfADocument) {
  // The protocol refuses blank words, so the document is given directly.
  put("u1", "v0", json::Value::object());
  const auto id = count("SELECT id FROM description");
  tandel_protocol::describe::Description d;
  // The blank attribute is kept as an empty value in the attribute table, which is why the joined
  // list begins with a comma: ",blue".
  d.subjects = {{" Boat ", {"  ", "Blue"}, 1}};
  d.scene = {" ", "!!", "Harbour "};
  ASSERT_TRUE(store::index_description(conn(), id, d).has_value());
  EXPECT_EQ(texts("SELECT name || '|' || (SELECT group_concat(value, ',') FROM attribute WHERE entity_id = entity.id) "
                  "FROM entity"),
            std::vector<std::string>{"boat|,blue"});
  // The blank scene is dropped, while `!!` stays as a tag. Having no word in it, it gives the
  // full-text column below nothing, where only `harbor` remains.
  EXPECT_EQ(texts("SELECT value FROM tag ORDER BY rowid"), (std::vector<std::string>{"!!", "harbor"}));
  EXPECT_EQ(texts("SELECT subjects || '|' || scene || '|' || conditions FROM doc_fts"),
            std::vector<std::string>{"blue  boat|harbor|"});
}

TEST_F(DescriptionStore, ResultItemsMoveStatesAndCount) {
  // Marks the key as removed, so a later answer for it must be counted as removed and not stored.
  ASSERT_TRUE(conn().execute("INSERT INTO removed_key (item_key, removed_at) VALUES (?1, ?2)", key("gone"), now)
                  .has_value());
  ASSERT_TRUE(conn().execute("UPDATE photo SET state = 'submitted' WHERE local_id = 2").has_value());
  const auto item = [](std::string k, std::string state, std::optional<std::string> version,
                       std::optional<json::Value> result, std::optional<std::string> error = std::nullopt) {
    pi::ResultItem i;
    i.key = std::move(k);
    i.cursor = "c";
    i.state = pi::ResultState::from(std::move(state));
    i.describe_version = std::move(version);
    i.result = std::move(result);
    i.error = std::move(error);
    return i;
  };
  // Items are handled in order and a bad one does not stop the page. The second u1 item relies on
  // this: its failure arrives after the good answer and must not undo the described state.
  const std::vector<pi::ResultItem> items{
      item("not a key!", "succeeded", "v4", answer()),
      item(key("u1"), "succeeded", "v4", answer()),
      item(key("u1"), "failed", std::nullopt, std::nullopt, "Boom: too large!"),  // described stays described
      item(key("u2"), "failed", std::nullopt, std::nullopt),
      item(key("v3"), "succeeded", "v3", answer()),  // a video's state is never changed
      item(key("elsewhere"), "succeeded", "v4", answer(R"({"caption": 1})")),
      item(key("gone"), "succeeded", "v4", answer()),
      item(key("u1"), "succeeded", std::nullopt, answer()),
      item(key("u1"), "succeeded", "v4", std::nullopt),
      item(key("u1"), "queued", "v4", answer()),
  };
  auto tally = store::store_items(conn(), items, now);
  ASSERT_TRUE(tally.has_value()) << tally.error().display();
  // Without `unlinked` the figures add up to the ten items, so `unlinked` is counted on top of
  // another figure. The four skipped are the malformed key, the missing version, the missing
  // result and the state `queued`.
  EXPECT_EQ(*tally, (store::ItemTally{.indexed = 1, .unparsed = 1, .unreadable = 1, .failed = 2, .unlinked = 2,
                                      .removed = 1, .skipped = 4}));
  EXPECT_EQ(texts("SELECT local_id || ' ' || state || ' ' || coalesce(error, 'NULL') || ' ' || next_try_at FROM "
                  "photo ORDER BY local_id"),
            (std::vector<std::string>{"1 described NULL 0", "2 failed failed 1700604800", "3 skipped NULL 0"}));
  // The three are for u1, v3 and `elsewhere`: an answer whose key belongs to no photo is stored
  // all the same, until pruning takes it away.
  EXPECT_EQ(count("SELECT COUNT(*) FROM description"), 3);
  expect_consistent();

  // A rejected answer marks the photo failed for seven days with its code.
  ASSERT_TRUE(conn().execute("UPDATE photo SET state = 'submitted' WHERE local_id = 2").has_value());
  const std::vector<pi::ResultItem> big{
      item(key("u2"), "succeeded", "v4", json::Value{{"pad", std::string(70000, 'x')}})};
  tally = store::store_items(conn(), big, now);
  ASSERT_TRUE(tally.has_value());
  // A refused answer is counted as skipped, not failed, although the photo's state does become
  // failed.
  EXPECT_EQ(tally->skipped, 1u);
  EXPECT_EQ(texts("SELECT state || ' ' || error || ' ' || next_try_at FROM photo WHERE local_id = 2"),
            std::vector<std::string>{"failed result_too_large 1700604800"});
}

TEST_F(DescriptionStore, FailedItemsKeepAShortCode) {
  // Blanks and signs such as `!` and `?` are dropped from the error while the colon stays, so
  // "Boom: too large!" becomes "Boom:toolarge". The result is cut at 64 characters, and when
  // nothing is left the code is `failed`.
  const struct {
    std::optional<std::string> error;
    std::string code;
  } cases[] = {
      {std::nullopt, "failed"},
      {"Boom: too large!", "Boom:toolarge"},
      {"???", "failed"},
      {std::string(100, 'e'), std::string(64, 'e')},
  };
  for (const auto& c : cases) {
    pi::ResultItem i;
    i.key = key("u2");
    i.state = pi::ResultState::from("failed");
    i.error = c.error;
    // The same photo fails in every case, so a later failure has to overwrite the code left by the
    // one before.
    ASSERT_TRUE(store::store_items(conn(), std::vector{i}, now).has_value());
    EXPECT_EQ(texts("SELECT error FROM photo WHERE local_id = 2"), std::vector<std::string>{c.code});
  }
}

TEST_F(DescriptionStore, PruneDropsOnlyOrphans) {
  put("u1", "v4", answer());
  // No photo has these two uuids, so the rows are orphans from the start. One is parsed and one is
  // not, and pruning must take both.
  put("nobody", "v4", answer());
  put("nobody-either", "v3", answer());
  auto pruned = index_->prune_orphan_descriptions();
  ASSERT_TRUE(pruned.has_value());
  EXPECT_EQ(*pruned, 2u);
  EXPECT_EQ(count("SELECT COUNT(*) FROM description"), 1);
  expect_consistent();
  // A second run finds nothing more to drop and leaves the linked answer and its document alone.
  pruned = index_->prune_orphan_descriptions();
  ASSERT_TRUE(pruned.has_value());
  EXPECT_EQ(*pruned, 0u);
  EXPECT_EQ(count("SELECT COUNT(*) FROM doc_fts"), 1);
}

TEST_F(DescriptionStore, StoredAnswersAreReadAgainPageByPage) {
  // More than one page of answers marked for reading again, as after the
  // migration that sets every parsed answer back to 0.
  for (int i = 0; i < 2001; ++i) put(fmt::format("p{}", i), "v4", answer());
  put("u1", "v3", answer());
  // Only the flag is reset; the documents and entities of the first reading are still there.
  // Reading again must replace them, or the counts below would come out doubled.
  ASSERT_TRUE(conn().execute("UPDATE description SET parsed = 0 WHERE parsed = 1").has_value());
  // Written past the store, which takes parsed JSON and so could not produce this raw text. The
  // INSERT names only `description`, yet the last check finds the row through the photo, so the
  // link has to exist by then.
  ASSERT_TRUE(conn()
                  .execute("INSERT INTO description (item_key, describe_version, raw, parsed, stored_at) VALUES "
                           "(?1, 'v4', 'not json', 0, 5)",
                           key("u2"))
                  .has_value());
  ASSERT_TRUE(index_->read_newly_known().has_value());

  EXPECT_EQ(count("SELECT COUNT(*) FROM description WHERE parsed = 1"), 2001);
  EXPECT_EQ(count("SELECT COUNT(*) FROM doc_fts"), 2001);
  EXPECT_EQ(count("SELECT COUNT(*) FROM entity"), 2001 * 5);
  // This v3 row is still at 0 after the pass, so the paging cannot take "no zeros left" as its
  // end.
  EXPECT_EQ(texts("SELECT describe_version || ' ' || parsed FROM description WHERE item_key = (SELECT item_key FROM "
                  "photo WHERE local_id = 1)"),
            std::vector<std::string>{"v3 0"});
  // Text that is not JSON is replaced by `null` and marked unreadable, and the row keeps its own
  // `stored_at` of 5.
  EXPECT_EQ(texts("SELECT raw || ' ' || parsed || ' ' || stored_at FROM description JOIN photo ON "
                  "photo.description_id = description.id WHERE local_id = 2"),
            std::vector<std::string>{"null 2 5"});
  expect_consistent();
}

}  // namespace
