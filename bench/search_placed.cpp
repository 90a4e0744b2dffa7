// Whole photo searches on an index of 100k generated photos, beside their
// floor in the same run: the same full-text statements with the same query
// texts and the same filter statement, run directly with rows read into
// vectors and no matching logic. Also the one bare ranked MATCH of the term.
// Counters: p50_us and p99_us of single searches.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>

#include "tandel_base/json.hpp"
#include "tandel_catalog_gen/catalog_gen.hpp"
#include "tandel_core/search/query.hpp"
#include "tandel_protocol/index.hpp"
#include "tandel_search/matcher.hpp"
#include "tandel_search/scan.hpp"
#include "tandel_search/store/descriptions.hpp"
#include "tandel_search/text.hpp"

namespace {

namespace cs = tandel_core::search;
namespace matcher = tandel_search::matcher;
namespace sql = tandel_search::sql;
using tandel_search::store::Index;
using Columns = matcher::FtsQuery::Columns;

// Times seven kinds of photo search on one shared in-memory index, each beside a hand-run floor.
// Before main runs, registered walks query_classes and ties each class name to a side;
// search_class later looks the query up again by that name and calls Index::search_placed,
// floor_search or bare_ranked. floor_search collects ids from the full-text statements of
// floor_term, hands them as a list to one photo filter statement, then runs the place statements.
// Its rows end up in plain vectors and only their number is used, so the floor carries the cost of
// the statements and query texts alone.
constexpr std::uint64_t photo_count = 100'000;

// The lambda runs once, on the first call, and later calls share the result. search_class calls
// this ahead of its timed loop, so the build is not in the samples. A failed step aborts, as times
// from a half-filled index would mean nothing.
Index& bench_index() {
  static Index index = [] {
    auto opened = Index::open_in_memory("bench");
    if (!opened) std::abort();
    const auto feed = tandel_catalog_gen::index_feed(tandel_catalog_gen::generate({.photos = photo_count, .seed = 7}), "bench");
    const auto& rows = feed.photos;
    const auto& items = feed.results;
    // Batches hold 2000 rows and the last one takes what is left: 4500 rows would go in as 2000,
    // 2000 and 500.
    for (std::size_t i = 0; i < rows.size(); i += 2000) {
      std::span<const tandel_search::scan::ScannedPhoto> batch(rows.data() + i, std::min<std::size_t>(2000, rows.size() - i));
      if (!opened->upsert_photos(batch)) std::abort();
    }
    for (std::size_t i = 0; i < items.size(); i += 2000) {
      std::span<const tandel_protocol::index::ResultItem> batch(items.data() + i, std::min<std::size_t>(2000, items.size() - i));
      if (!opened->store_known(batch, 1'700'000'000)) std::abort();
    }
    return std::move(*opened);
  }();
  return index;
}

// The middle member, the synonyms, stays empty, so the subject is the only name floor_term starts
// from.
cs::Term term_named(std::string subject, std::vector<std::string> attributes = {}) {
  return cs::Term{std::move(subject), {}, std::move(attributes)};
}

// The map sorts by key, so the leading digits set the order of registration. Each call builds the
// same map afresh, which lets search_class find a query by the name it was registered under.
std::map<std::string, cs::Query> query_classes() {
  std::map<std::string, cs::Query> out;
  out["1_rare_term"].all = {term_named("butterfly")};
  out["2_common_term"].all = {term_named("dog")};
  out["3_term_with_attributes"].all = {term_named("car", {"red", "old"})};
  out["4_two_any_terms"].any = {term_named("boat"), term_named("harbour")};
  out["5_text_entry"].text = {"market"};
  out["6_filters_only"].rating_min = 4;
  // The second lookup of the key extends the same query, so rating and flag apply together.
  out["6_filters_only"].flag = cs::Flag::Picked;
  out["7_place"].all = {term_named("beach")};
  out["7_place"].place = {"Lisbon"};
  return out;
}

// The vectors do not run in parallel: floor_ids adds only ids, floor_ranked ids and values,
// floor_entities ids and texts. One object may collect rows from many statements, so an index into
// one vector says nothing about another.
struct FloorRows {
  std::vector<std::int64_t> ids;
  std::vector<double> values;
  std::vector<std::string> texts;
};

// An empty optional means there is nothing to match, and no statement runs.
void floor_ids(Index& index, const std::optional<matcher::FtsQuery>& q, FloorRows& out) {
  if (!q) return;
  auto stmt = index.conn.cached("SELECT rowid FROM doc_fts WHERE doc_fts MATCH ?1");
  if (!stmt || !(*stmt)->bind(1, q->text())) std::abort();
  while ((*stmt)->step().value_or(false)) out.ids.push_back((*stmt)->int64(0).value_or(0));
}

// bm25 takes its weights in the column order of doc_fts, so a change to those columns must be
// carried over here. There is no ORDER BY: scores are computed and read, but not sorted.
void floor_ranked(Index& index, const std::optional<matcher::FtsQuery>& q, FloorRows& out) {
  if (!q) return;
  auto stmt = index.conn.cached(
      "SELECT rowid, bm25(doc_fts, 8.0, 1.0, 2.0, 2.0, 2.0, 0.25, 0.5, 2.0, 1.0) FROM doc_fts WHERE doc_fts MATCH ?1");
  if (!stmt || !(*stmt)->bind(1, q->text())) std::abort();
  while ((*stmt)->step().value_or(false)) {
    out.ids.push_back((*stmt)->int64(0).value_or(0));
    out.values.push_back((*stmt)->real(1).value_or(0));
  }
}

void floor_entities(Index& index, const std::optional<matcher::FtsQuery>& q, FloorRows& out) {
  if (!q) return;
  auto stmt = index.conn.cached(
      "SELECT e.id, e.description_id, e.name FROM entity_fts f JOIN entity e ON e.id = f.rowid\n"
      "             WHERE entity_fts MATCH ?1");
  if (!stmt || !(*stmt)->bind(1, q->text())) std::abort();
  while ((*stmt)->step().value_or(false)) {
    // Column 1 is the description's id, not the entity's, so the ids fit the photo filter. A
    // description with two matching entities appears twice.
    out.ids.push_back((*stmt)->int64(1).value_or(0));
    out.texts.push_back((*stmt)->text(2).value_or(""));
  }
}

// The statements one term runs, with the same query texts.
std::vector<std::int64_t> floor_term(Index& index, const cs::Term& term, FloorRows& out) {
  namespace text = tandel_search::text;
  std::vector<std::string> names{term.subject};
  names.insert(names.end(), term.synonyms.begin(), term.synonyms.end());
  const auto name_forms = text::with_compound_forms(names);
  const bool with_attributes = !term.attributes.empty();
  // Without attributes the document queries use the name forms themselves. With them each
  // attribute goes before each name: "car" with "red" and "old" gives "red car" and "old car",
  // whose compound forms are then added.
  std::vector<std::string> qualified = name_forms;
  if (with_attributes) {
    qualified.clear();
    for (const auto& a : term.attributes)
      for (const auto& n : names) qualified.push_back(a + " " + n);
    qualified = text::with_compound_forms(qualified);
  }
  // Forms are grouped by word count, and each group gets its own entity query, or one per
  // attribute if there are any.
  std::map<std::size_t, std::vector<std::string>> groups;
  for (const auto& f : name_forms) groups[matcher::word_count(f)].push_back(f);
  for (const auto& [count, forms] : groups) {
    if (with_attributes) {
      for (const auto& a : term.attributes) floor_entities(index, matcher::FtsQuery::names_with(forms, text::compound_forms(a)), out);
    } else {
      floor_entities(index, matcher::FtsQuery::names(forms), out);
    }
  }
  // A plain term with one group runs at most eight statements: one on entities, this one, the
  // ranked one, four on single column sets and the weak one.
  FloorRows strong;
  floor_ids(index, matcher::FtsQuery::in(with_attributes ? Columns::StrongWithAttributes : Columns::StrongPlain, qualified), strong);
  floor_ranked(index, matcher::FtsQuery::in(with_attributes ? Columns::RankingWithAttributes : Columns::RankingPlain, qualified), out);
  for (const Columns c : {Columns::Caption, Columns::SceneLike, Columns::Text, Columns::SubjectsPeople})
    floor_ids(index, matcher::FtsQuery::in(c, qualified), out);
  // The weak rows are read for their cost and then dropped; they do not join the returned ids.
  FloorRows weak;
  floor_ranked(index, matcher::FtsQuery::in(with_attributes ? Columns::WeakWithAttributes : Columns::WeakPlain, qualified), weak);
  // Repeated ids are left in, since they end in an IN list, where repeats change nothing.
  strong.ids.insert(strong.ids.end(), out.ids.begin(), out.ids.end());
  return strong.ids;
}

std::size_t floor_search(Index& index, const cs::Query& query) {
  FloorRows out;
  // No value means that no term or text was asked for, and the filter covers all described photos.
  // An empty list means that nothing matched, and the filter then returns no rows.
  std::optional<std::vector<std::int64_t>> candidates;
  for (const auto* list : {&query.all, &query.any})
    for (const auto& t : *list) {
      auto ids = floor_term(index, t, out);
      if (!candidates) candidates.emplace();
      candidates->insert(candidates->end(), ids.begin(), ids.end());
    }
  for (const auto& entry : query.text) {
    FloorRows ids;
    floor_ids(index, matcher::FtsQuery::in(Columns::TextCaption, tandel_search::text::compound_forms(entry)), ids);
    candidates = std::move(ids.ids);
  }
  sql::Composed statement;
  statement += "SELECT p.description_id, p.local_id, p.captured FROM photo p";
  if (candidates) statement += " WHERE p.description_id IN rarray(?) AND p.is_video = 0";
  else
    statement +=
        " WHERE p.state = 'described' AND p.description_id IS NOT NULL\n"
        "                  AND p.description_id NOT IN (SELECT id FROM description WHERE parsed IN (0, 2))";
  if (query.rating_min) statement += " AND p.rating >= ?";
  if (query.flag) statement += " AND p.pick = ?";
  auto stmt = index.conn.prepare(statement);
  if (!stmt) std::abort();
  // Placeholders are numbered as their clauses were added, so the binds must keep that order. With
  // filters only, rating is 1 and flag is 2; with candidates the list takes 1 and the others move
  // up.
  int at = 0;
  if (candidates) (void)stmt->bind(++at, sql::IntList(candidates->begin(), candidates->end()));
  if (query.rating_min) (void)stmt->bind(++at, static_cast<std::int64_t>(*query.rating_min));
  // Picked is the one flag query_classes sets, and it is bound as 1.
  if (query.flag) (void)stmt->bind(++at, std::int64_t{1});
  std::vector<std::int64_t> descriptions, locals;
  std::vector<std::optional<std::string>> captured;
  while (stmt->step().value_or(false)) {
    descriptions.push_back(stmt->int64(0).value_or(0));
    locals.push_back(stmt->int64(1).value_or(0));
    captured.push_back(stmt->opt_text(2).value_or(std::nullopt));
  }
  if (!query.place.empty()) {
    floor_ids(index, matcher::FtsQuery::in(Columns::Described, tandel_search::text::with_compound_forms(query.place)), out);
    auto names = index.conn.cached("SELECT DISTINCT name FROM photo_place");
    sql::TextList matching;
    while ((*names)->step().value_or(false)) {
      auto n = (*names)->text(0).value_or("");
      // Names are compared in C++ and only an exact match with the first place is kept, then
      // passed as a list to the next statement.
      if (n == query.place.front()) matching.push_back(n);
    }
    auto placed = index.conn.prepare("SELECT DISTINCT local_id FROM photo_place WHERE name IN rarray(?1)");
    (void)placed->bind(1, std::move(matching));
    while (placed->step().value_or(false)) out.ids.push_back(placed->int64(0).value_or(0));
  }
  // This sum gives the caller a value that depends on the rows read; it is not a count of matches.
  return descriptions.size() + out.ids.size();
}

// Needs a term in all or any, which the registration checks. Only the first term's subject is
// used: the class with "red" and "old" ranks plain "car" here.
std::size_t bare_ranked(Index& index, const cs::Query& query) {
  const auto& term = query.all.empty() ? query.any.front() : query.all.front();
  FloorRows out;
  floor_ranked(index, matcher::FtsQuery::in(Columns::RankingPlain, tandel_search::text::with_compound_forms({term.subject})), out);
  return out.ids.size();
}

enum Side { Project, Floor, BareMatch };

void search_class(benchmark::State& state, const std::string& name, Side side) {
  Index& index = bench_index();
  const cs::Query query = query_classes().at(name);
  std::vector<double> us;
  std::size_t matches = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (side == Project) {
      auto r = index.search_placed(query, cs::LocationFields{});
      if (!r) state.SkipWithError("search failed");
      else matches = r->count;
    } else if (side == Floor) {
      benchmark::DoNotOptimize(floor_search(index, query));
    } else {
      benchmark::DoNotOptimize(bare_ranked(index, query));
    }
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  // The percentiles are read by position, so the samples must be sorted. With 100 samples p50 is
  // index 50 and p99 is index 99, the slowest one.
  std::sort(us.begin(), us.end());
  state.counters["p50_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
  if (side == Project) state.counters["matches"] = static_cast<double>(matches);
}

// Initialising this constant registers the benchmarks before main starts: two for each of the
// seven classes and a third for five of them, 19 in all.
const bool registered = [] {
  for (const auto& [name, query] : query_classes()) {
    // The lambda copies the name, because the map it comes from is gone once the loop ends.
    benchmark::RegisterBenchmark(("search/" + name + "/project").c_str(),
                                 [name](benchmark::State& s) { search_class(s, name, Project); })
        ->Iterations(100)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("search/" + name + "/floor").c_str(),
                                 [name](benchmark::State& s) { search_class(s, name, Floor); })
        ->Iterations(100)->Unit(benchmark::kMicrosecond);
    // The text and filter classes have no term for bare_ranked to take.
    if (!query.all.empty() || !query.any.empty())
      benchmark::RegisterBenchmark(("search/" + name + "/bare_ranked_match").c_str(),
                                   [name](benchmark::State& s) { search_class(s, name, BareMatch); })
          ->Iterations(100)->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
