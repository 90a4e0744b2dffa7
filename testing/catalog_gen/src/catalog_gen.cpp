// The catalogue generator: seeded photos and their descriptions, written as
// a SQLite stand-in catalogue and a file of JSON lines.
#include "tandel_catalog_gen/catalog_gen.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string_view>

#include <fmt/format.h>
#include <sqlite3.h>

#include "tandel_base/json.hpp"
#include "tandel_protocol/describe.hpp"
#include "tandel_reports/files.hpp"
#include "tandel_search/geo.hpp"

namespace tandel_catalog_gen {

namespace {

namespace describe = tandel_protocol::describe;

// splitmix64: small, fast and the same on every platform (the standard
// distributions are not).
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  // The state steps by an odd constant and wraps in unsigned arithmetic, so it passes through all
  // 2^64 values before repeating; the shifts and multiplications only scramble the value returned.
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  // The top 53 bits fill a double's mantissa exactly, so the result lies in [0, 1) and is never
  // 1.0; below() and Zipf rely on that.
  double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
  // Truncation gives 0 to n - 1: with n = 6 a unit of 0.5 gives 3. For n = 0 it gives 0, which is
  // no valid index, so callers check that a list is not empty first.
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(unit() * static_cast<double>(n)); }
  bool chance(double p) { return unit() < p; }
  template <class T, std::size_t N>
  const T& pick(const std::array<T, N>& a) {
    return a[below(N)];
  }

 private:
  // The whole state of the generator. Adding, removing or reordering a draw anywhere shifts the
  // values that come after it, and so changes the catalogue of a given seed.
  std::uint64_t state_;
};

// Rank r (0 first) with weight 1 / (r + 1)^s: a few words are everywhere,
// most are rare, as in real keyword lists and descriptions.
class Zipf {
 public:
  // Builds the running sums of the weights, scaled to end at 1. With n = 3 and s = 1 the weights
  // 1, 0.5 and 0.333 give about 0.545, 0.818 and 1, so a draw of 0.6 falls on rank 1.
  Zipf(std::size_t n, double s) : cdf_(n) {
    double total = 0;
    for (std::size_t r = 0; r < n; ++r) cdf_[r] = total += 1.0 / std::pow(static_cast<double>(r + 1), s);
    for (auto& c : cdf_) c /= total;
  }
  std::size_t operator()(Rng& rng) const {
    const auto it = std::lower_bound(cdf_.begin(), cdf_.end(), rng.unit());
    // The last sum is the total divided by itself, exactly 1, and a draw stays below that, so the
    // search finds an entry; the bound keeps the index in range regardless.
    return std::min(static_cast<std::size_t>(it - cdf_.begin()), cdf_.size() - 1);
  }

 private:
  std::vector<double> cdf_;
};

// The order matters here: the index is a Zipf rank, so "dog" is the commonest subject and
// "butterfly" the rarest. The lists after it, up to the keyword stems, are drawn evenly.
constexpr std::array<std::string_view, 60> subjects{
    "dog",      "person",  "car",       "tree",      "building", "sky",      "mountain", "beach",    "flower",
    "cat",      "bird",    "boat",      "bicycle",   "street",   "bridge",   "church",   "horse",    "lake",
    "river",    "forest",  "lighthouse", "castle",   "train",    "bus",      "cake",     "table",    "window",
    "door",     "statue",  "fountain",  "market",    "tent",     "surfboard", "kite",    "balloon",  "umbrella",
    "guitar",   "camera",  "coffee cup", "sea lion", "t-shirt",  "hot-air balloon", "waterfall", "cliff", "wave",
    "sunflower", "tractor", "windmill", "harbour",   "sailboat", "motorcycle", "bench", "lamp post", "rock",
    "cow",      "sheep",   "deer",      "fox",       "owl",      "butterfly"};
constexpr std::array<std::string_view, 30> attributes{
    "red",    "blue",   "old",     "vintage", "small",  "large",  "wooden",  "white",    "black",  "green",
    "rusty",  "yellow", "grey",    "colourful", "shiny", "wet",   "snowy",   "tall",     "narrow", "bright",
    "dark",   "striped", "broken", "new",     "stone",  "golden", "misty",   "crowded",  "empty",  "tiny"};
constexpr std::array<std::string_view, 24> scenes{
    "beach",       "city street", "forest",   "mountain",  "harbour",  "market",   "kitchen",   "park",
    "wedding venue", "desert",    "lake shore", "countryside", "old town", "airport", "stadium", "garden",
    "museum",      "restaurant",  "snowfield", "riverbank", "village",  "highway",  "beach bar", "concert hall"};
constexpr std::array<std::string_view, 16> activities{
    "walking", "cycling", "swimming", "eating",  "dancing", "playing", "hiking", "surfing",
    "running", "reading", "fishing",  "singing", "skiing",  "cooking", "sailing", "climbing"};
constexpr std::array<std::string_view, 12> styles{
    "portrait", "landscape", "macro", "black and white", "street photography", "aerial",
    "long exposure", "silhouette", "minimalist", "documentary", "close-up", "panorama"};
constexpr std::array<std::string_view, 16> people_texts{
    "elderly man with a cane, wearing a hat",
    "two women sitting on a bench",
    "a blurred figure in the background",
    "young girl holding a balloon",
    "mother child",
    "groom in a grey suit",
    "bride, white dress, smiling",
    "a man",
    "three children playing in the sand",
    "teenager on a skateboard",
    "partial arm",
    "a surfer",
    "woman wearing a red jacket",
    "boy with a dog",
    "tall young smiling bearded man",
    "player in a blue shirt"};
constexpr std::array<std::string_view, 12> texts{
    "STOP", "EXIT", "Café de Flore", "Bäckerei", "OPEN", "Rua Augusta", "No parking", "SALE 50%",
    "Platform 9", "Hotel", "ΑΘΗΝΑ", "東京"};
constexpr std::array<std::string_view, 20> terms{
    "travel", "summer", "family",  "holiday", "nature",   "urban",  "wildlife", "food",  "architecture", "sport",
    "winter", "autumn", "spring",  "wedding", "friends",  "night",  "sunset",   "coast", "rural",        "festival"};
// Some camera and lens names hold _ or %, which SQL's LIKE reads as wildcards, so a search that
// does not escape them matches too much.
constexpr std::array<std::string_view, 14> cameras{
    "Canon EOS R5", "NIKON Z 7_2", "X100_V", "ILCE-7RM4", "Pixel 7 Pro", "iPhone 13", "X-T4",
    "DC-S5", "E-M1MarkII", "GFX 100S", "Canon EOS 5D Mark IV", "Q2_Monochrom", "Zoom 100%", "GR III"};
constexpr std::array<std::string_view, 12> lenses{
    "RF24-105mm F4 L IS USM", "NIKKOR Z 24-70mm f/4 S", "XF23mmF2 R WR", "FE 35mm F1.8", "50mm_f1.8",
    "Macro 100% 2.8", "EF70-200mm f/2.8L", "12-40mm F2.8_PRO", "iPhone 13 back camera 5.1mm f/1.6",
    "GF45-100mmF4", "Summilux 28 ASPH_", "GR LENS 18.3mm F2.8"};
constexpr std::array<std::string_view, 6> formats{"RAW", "DNG", "JPG", "TIFF", "HEIC", "PSD"};
// The padded " red " and the upper-case "PURPLE" are separate values from "Red" and "Purple" and
// are written as they stand.
constexpr std::array<std::string_view, 10> labels{"Red", "Yellow", "Green", "Blue", "Purple",
                                                  " red ", "Orange", "Grey", "none", "PURPLE"};
constexpr std::array<std::string_view, 10> sublocations{
    "Old Town", "Harbour Front", "Main Square", "North Beach", "Castle Hill",
    "Market Hall", "Riverside", "Station", "University", "Botanical Garden"};
// Drawn by rank like the subjects, so the first stems are the most frequent keywords.
constexpr std::array<std::string_view, 24> keyword_stems{
    "Travel", "Family", "Sunset", "Client_A", "Client_B", "100%", "Portfolio", "Print", "Instagram", "Best of",
    "Wedding", "Street", "Landscape", "Portrait", "Kids", "Holiday", "Archive", "To edit", "Black & White",
    "Film", "Drone", "Events", "Pets", "Favourites"};

// 1461 days of 86400 seconds: the four years 2001 to 2004, with one leap day.
constexpr double year_2005 = 126230400.0;  // seconds since 2001-01-01
// 7305 days, the years 2005 to 2024 with their five leap days, so capture times end before
// 2025-01-01.
constexpr double twenty_years = 631152000.0;

// Shapes two draws as an upper-case version 4 uuid: the third group starts with a fixed 4, and the
// fourth with 8, 9, A or B, because 0x8000 is set over 14 random bits.
std::string uuid_of(Rng& rng) {
  const std::uint64_t a = rng.next(), b = rng.next();
  return fmt::format("{:08X}-{:04X}-4{:03X}-{:04X}-{:012X}", a >> 32, (a >> 16) & 0xffff, a & 0xfff,
                     0x8000 | ((b >> 48) & 0x3fff), b & 0xffffffffffffull);
}

// Gives each rank its own name: 0 to 23 are the stems, and rank 24 becomes "keyword 024". Three
// digits are enough for the 400 ranks that generate() uses.
std::string keyword_of(std::size_t rank) {
  if (rank < keyword_stems.size()) return std::string(keyword_stems[rank]);
  return fmt::format("keyword {:03}", rank);
}

// Draws one description and returns it as JSON. Lists are filled by independent draws, so a
// subject, attribute or term can occur twice in one photo.
std::string description_of(Rng& rng, const Zipf& subject_rank) {
  describe::Description d;
  // At least one subject here and one scene below, because the caption takes the front of both
  // lists.
  const std::size_t n_subjects = 1 + rng.below(4);
  for (std::size_t i = 0; i < n_subjects; ++i) {
    describe::Subject s;
    s.name = subjects[subject_rank(rng)];
    // Counting down draws the length once, in the initializer; a draw in the loop condition would
    // be repeated on each pass and change the lengths.
    for (std::size_t k = rng.below(3); k > 0; --k) s.attributes.emplace_back(rng.pick(attributes));
    s.count = static_cast<std::uint32_t>(1 + rng.below(3));
    d.subjects.push_back(std::move(s));
  }
  for (std::size_t k = 1 + rng.below(2); k > 0; --k) d.scene.emplace_back(rng.pick(scenes));
  if (rng.chance(0.4)) {
    d.people.count = static_cast<std::uint32_t>(1 + rng.below(4));
    // At most three people are described, so a count of 4 comes with three texts.
    for (std::size_t k = std::min<std::size_t>(d.people.count, 3); k > 0; --k)
      d.people.described.emplace_back(rng.pick(people_texts));
  }
  for (std::size_t k = rng.below(3); k > 0; --k) d.activities.emplace_back(rng.pick(activities));
  if (rng.chance(0.2)) {
    for (std::size_t k = 1 + rng.below(2); k > 0; --k) d.text.emplace_back(rng.pick(texts));
  }
  if (rng.chance(0.5)) d.style.emplace_back(rng.pick(styles));
  // The bounds are the number of enum values used, 0 to 5 here and 0 to 7 for the weather; they
  // have to stay within the enums if those change.
  d.time_of_day = static_cast<describe::TimeOfDay>(rng.below(6));
  d.weather = static_cast<describe::Weather>(rng.below(8));
  for (std::size_t k = rng.below(5); k > 0; --k) d.terms.emplace_back(rng.pick(terms));
  const auto& first = d.subjects.front();
  // The caption repeats the first subject, its first attribute if it has one, and the first scene,
  // for example "A red dog in a market with people".
  d.caption = fmt::format("A {}{} in a {}{}", first.attributes.empty() ? "" : first.attributes.front() + " ",
                          first.name, d.scene.front(), d.people.count > 0 ? " with people" : "");
  return d.to_json();
}

}  // namespace

// Draws the photos one after another from a single generator. The number asked for does not
// influence the draws, so a larger catalogue with the same seed and plain setting begins with the
// same photos as a smaller one.
std::vector<Photo> generate(const Options& options) {
  Rng rng(options.seed);
  const Zipf keyword_rank(400, 1.1);
  const Zipf subject_rank(subjects.size(), 1.0);
  // Place names and positions come from this list, so a change to its data also changes the
  // catalogue of a seed. It may be empty; then no photo gets a position or a city.
  const auto& gazetteer = tandel_search::geo::places();
  std::vector<Photo> out;
  out.reserve(options.photos);
  std::int64_t id = 1000;
  for (std::uint64_t i = 0; i < options.photos; ++i) {
    Photo p;
    // One id in ten jumps ahead by 2 to 201, the others by 1. Ids therefore rise strictly and stay
    // unique, as the table's primary key demands.
    id += rng.chance(0.1) ? 2 + static_cast<std::int64_t>(rng.below(200)) : 1;  // deleted photos leave gaps
    p.photo_id = id;
    p.master_photo_id = id;
    // A plain catalogue keeps such photos there and gives them a uuid.
    p.missing = rng.chance(0.01) && !options.plain;
    // One draw decides among three kinds of blank uuid, 0.2% each: below 0.002 none at all, below
    // 0.004 the empty string, below 0.006 three spaces.
    const double blank = rng.unit();
    // A plain catalogue makes a uuid, and later a description, where the other leaves a blank, so
    // from the first such photo on the two draw different values for the same seed.
    if (options.plain || blank >= 0.006) p.uuid = uuid_of(rng);
    else if (blank < 0.002) p.uuid = std::nullopt;
    else if (blank < 0.004) p.uuid = "";
    else p.uuid = "   ";
    p.is_video = rng.chance(0.04);
    // A copy's master is picked among the photos already made, so the first photo cannot be a
    // copy. The master may itself be a video or a copy, and the copy's other values are drawn
    // afresh.
    if (!out.empty() && !p.is_video && rng.chance(0.03)) {
      p.is_virtual_copy = true;
      p.master_photo_id = out[rng.below(out.size())].photo_id;
    }
    p.file_format = p.is_video ? std::string("VIDEO") : std::string(rng.pick(formats));
    // Whole seconds plus hundredths, so times carry fractions such as .37; one photo in twenty has
    // no capture time.
    if (rng.chance(0.95)) p.date_time_original = year_2005 + std::floor(rng.unit() * twenty_years) + rng.below(100) / 100.0;
    if (rng.chance(0.3)) {
      p.edit_count = static_cast<std::int64_t>(1 + rng.below(40));
      // Less than 400 days after the capture, never before it; an undated photo counts from the
      // start of 2005.
      p.last_edit_time = p.date_time_original.value_or(year_2005) + std::floor(rng.unit() * 86400.0 * 400);
    }
    const double r = rng.unit();
    // Six photos in ten are unrated; the rest share 1 to 5 evenly, about 8% each.
    p.rating = r < 0.6 ? 0 : static_cast<std::int64_t>(1 + rng.below(5));
    const double f = rng.unit();
    // About 80% are 0, 15% are 1 and 5% are -1.
    p.pick_status = f < 0.8 ? 0 : f < 0.95 ? 1 : -1;
    if (rng.chance(0.25)) p.color_name_for_label = std::string(rng.pick(labels));
    if (rng.chance(0.92)) p.camera_model = std::string(rng.pick(cameras));
    if (rng.chance(0.85)) p.lens = std::string(rng.pick(lenses));
    std::string tags;
    // Up to five keywords, possibly repeated. Some separators have spaces around the comma, so a
    // reader has to trim; no keyword contains a comma itself. Without keywords the value is an
    // empty string, not null.
    for (std::size_t k = rng.below(6); k > 0; --k) {
      if (!tags.empty()) tags += rng.chance(0.1) ? " , " : ",";
      tags += keyword_of(keyword_rank(rng));
    }
    p.keyword_tags = std::move(tags);

    if (!gazetteer.places.empty() && rng.chance(0.45)) {
      const auto& place = gazetteer.places[rng.below(gazetteer.places.size())];
      // Moves the photo up to 0.05 degrees from the place, some 5 km north or south. The clamp
      // keeps places near a pole or the 180th meridian within valid coordinates.
      p.latitude = std::clamp(static_cast<double>(place.lat) + (rng.unit() - 0.5) * 0.1, -90.0, 90.0);
      p.longitude = std::clamp(static_cast<double>(place.lon) + (rng.unit() - 0.5) * 0.1, -180.0, 180.0);
      // Half of the photos with a position also carry the place's names; the other half have the
      // coordinates alone.
      if (rng.chance(0.5)) {
        p.city = place.name;
        p.country = gazetteer.countries[place.country];
        // no_region marks a place without a region and must not be used as an index; the state
        // then stays empty.
        if (place.region != tandel_search::geo::no_region) p.state = gazetteer.regions[place.region];
        if (rng.chance(0.4)) p.location = std::string(rng.pick(sublocations));
      }
    } else if (!gazetteer.places.empty() && rng.chance(0.1)) {
      // Some photos without a position still name a city and country, but no state.
      const auto& place = gazetteer.places[rng.below(gazetteer.places.size())];
      p.city = place.name;
      p.country = gazetteer.countries[place.country];
    }
    // Blank uuids get no description, since descriptions are filed by uuid. Videos and missing
    // photos with a uuid do get one.
    if (p.uuid && p.uuid->find_first_not_of(' ') != std::string::npos) p.description = description_of(rng, subject_rank);
    out.push_back(std::move(p));
  }
  return out;
}

// Fills a database in memory within one transaction and hands its bytes to write_atomic. An SQLite
// error returns before that call, so the target path is not touched.
std::expected<void, std::string> write_catalog(const std::vector<Photo>& photos, const std::filesystem::path& path) {
  sqlite3* raw = nullptr;
  if (sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    // SQLite can hand back a handle even when opening fails, and it has to be closed; closing a
    // null handle does nothing.
    sqlite3_close(raw);
    return std::unexpected("SQLite could not open a database in memory");
  }
  const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, sqlite3_close);
  // The message is copied into the returned string while the database is still open, as SQLite
  // owns the original.
  const auto fail = [&](std::string_view what) {
    return std::unexpected(fmt::format("{}: {}", what, sqlite3_errmsg(db.get())));
  };
  // The closing BEGIN opens the transaction that holds all the inserts until COMMIT. The column
  // order is also the numbering of the bindings below, so a new column needs a change in all three
  // places.
  if (sqlite3_exec(db.get(),
                   "CREATE TABLE photos (photoId INTEGER PRIMARY KEY, missing INTEGER NOT NULL, uuid TEXT, "
                   "isVirtualCopy INTEGER, masterPhotoId INTEGER, fileFormat TEXT, isVideo INTEGER, "
                   "dateTimeOriginal REAL, editCount INTEGER, lastEditTime REAL, rating INTEGER, pickStatus INTEGER, "
                   "colorNameForLabel TEXT, cameraModel TEXT, lens TEXT, keywordTags TEXT, latitude REAL, "
                   "longitude REAL, location TEXT, city TEXT, state TEXT, country TEXT); BEGIN",
                   nullptr, nullptr, nullptr) != SQLITE_OK)
    return fail("creating the photos table");
  sqlite3_stmt* raw_stmt = nullptr;
  if (sqlite3_prepare_v2(db.get(),
                         "INSERT INTO photos VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, "
                         "?16, ?17, ?18, ?19, ?20, ?21, ?22)",
                         -1, &raw_stmt, nullptr) != SQLITE_OK)
    return fail("preparing the insert");
  // Declared after the database, so it is finalized before the database closes; sqlite3_close
  // refuses a connection with open statements.
  const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> stmt(raw_stmt, sqlite3_finalize);
  sqlite3_stmt* s = stmt.get();
  const auto text = [&](int i, const std::optional<std::string>& v) {
    // SQLITE_TRANSIENT makes SQLite copy the text. That is needed because plain strings such as
    // the city arrive in a temporary optional that is gone before the step. An empty string is
    // stored as empty text, distinct from NULL.
    if (v) sqlite3_bind_text(s, i, v->data(), static_cast<int>(v->size()), SQLITE_TRANSIENT);
    else sqlite3_bind_null(s, i);
  };
  const auto real = [&](int i, const std::optional<double>& v) {
    if (v) sqlite3_bind_double(s, i, *v);
    else sqlite3_bind_null(s, i);
  };
  for (const auto& p : photos) {
    // A statement that has been stepped takes no new bindings until it is reset. Reset keeps the
    // old values, which is why absent ones are bound to NULL explicitly instead of being skipped.
    sqlite3_reset(s);
    sqlite3_bind_int64(s, 1, p.photo_id);
    sqlite3_bind_int(s, 2, p.missing);
    text(3, p.uuid);
    sqlite3_bind_int(s, 4, p.is_virtual_copy);
    sqlite3_bind_int64(s, 5, p.master_photo_id);
    text(6, p.file_format);
    sqlite3_bind_int(s, 7, p.is_video);
    real(8, p.date_time_original);
    if (p.edit_count) sqlite3_bind_int64(s, 9, *p.edit_count);
    else sqlite3_bind_null(s, 9);
    real(10, p.last_edit_time);
    sqlite3_bind_int64(s, 11, p.rating);
    sqlite3_bind_int64(s, 12, p.pick_status);
    text(13, p.color_name_for_label);
    text(14, p.camera_model);
    text(15, p.lens);
    text(16, p.keyword_tags);
    real(17, p.latitude);
    real(18, p.longitude);
    text(19, p.location);
    text(20, p.city);
    text(21, p.state);
    text(22, p.country);
    // An insert yields no rows, so success is SQLITE_DONE; a repeated photo id breaks the primary
    // key and ends the writing here.
    if (sqlite3_step(s) != SQLITE_DONE) return fail("inserting a photo");
  }
  if (sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("committing");

  // The database is built in memory and written whole, like every file.
  sqlite3_int64 size = 0;
  // With flags 0 SQLite returns its own allocated copy of the database file, to be released with
  // sqlite3_free. The view passed to write_atomic points into it, so the owner must outlive that
  // call.
  unsigned char* bytes = sqlite3_serialize(db.get(), "main", &size, 0);
  if (bytes == nullptr) return fail("serializing the catalogue");
  const std::unique_ptr<unsigned char, decltype(&sqlite3_free)> owned(bytes, sqlite3_free);
  auto written = tandel_reports::files::write_atomic(
      path, std::string_view(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size)));
  if (!written) return std::unexpected(fmt::format("writing {}: {}", path.string(), written.error().display()));
  return {};
}

std::expected<void, std::string> write_descriptions(const std::vector<Photo>& photos,
                                                    const std::filesystem::path& path) {
  std::string out;
  for (const auto& p : photos) {
    // With no described photo the file is still written, empty.
    if (!p.description || !p.uuid) continue;
    out += "{\"uuid\":";
    tandel_base::json::write_string(out, *p.uuid);
    out += ",\"describe_version\":\"v4\",\"result\":";
    // The description is JSON already and goes in unquoted; it must be compact, because a line
    // break inside it would split the record.
    out += *p.description;
    out += "}\n";
  }
  auto written = tandel_reports::files::write_atomic(path, out);
  if (!written) return std::unexpected(fmt::format("writing {}: {}", path.string(), written.error().display()));
  return {};
}

std::optional<std::string> index_mismatch(sqlite3* index) {
  // Each query counts the rows that break its rule, so 0 means the rule holds. The full-text
  // tables are checked in both directions, since a leftover document and a lost one are different
  // faults.
  static constexpr std::array<std::pair<const char*, const char*>, 8> rules{{
      {"a document without a parsed description",
       "SELECT COUNT(*) FROM doc_fts WHERE rowid NOT IN (SELECT id FROM description WHERE parsed = 1)"},
      {"a parsed description without its document",
       "SELECT COUNT(*) FROM description WHERE parsed = 1 AND id NOT IN (SELECT rowid FROM doc_fts)"},
      {"an entity document without its entity",
       "SELECT COUNT(*) FROM entity_fts WHERE rowid NOT IN (SELECT id FROM entity)"},
      {"an entity without its document", "SELECT COUNT(*) FROM entity WHERE id NOT IN (SELECT rowid FROM entity_fts)"},
      {"an entity of no parsed description",
       "SELECT COUNT(*) FROM entity WHERE description_id NOT IN (SELECT id FROM description WHERE parsed = 1)"},
      {"an attribute without its entity", "SELECT COUNT(*) FROM attribute WHERE entity_id NOT IN (SELECT id FROM entity)"},
      {"a tag of no parsed description",
       "SELECT COUNT(*) FROM tag WHERE description_id NOT IN (SELECT id FROM description WHERE parsed = 1)"},
      {"a photo linked to no description",
       "SELECT COUNT(*) FROM photo WHERE description_id IS NOT NULL AND description_id NOT IN (SELECT id FROM "
       "description)"},
  }};
  for (const auto& [rule, query] : rules) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(index, query, -1, &stmt, nullptr) != SQLITE_OK) {
      // Finalizing the null statement left by a failed prepare does nothing. A missing table ends
      // up here and is reported under the rule's name.
      sqlite3_finalize(stmt);
      return fmt::format("{}: {}", rule, sqlite3_errmsg(index));
    }
    const bool row = sqlite3_step(stmt) == SQLITE_ROW;
    // COUNT(*) gives one row, so no row means the step failed; -1 then counts as a broken rule
    // too. Three strays read as "an entity without its document (3)".
    const std::int64_t n = row ? sqlite3_column_int64(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    if (n != 0) return fmt::format("{} ({})", rule, n);
  }
  return std::nullopt;
}

// Sends each photo through row_json and the scanner's own reader instead of copying fields, so the
// feed holds what a scan would make of the row. Rows that either step turns down are left out.
IndexFeed index_feed(const std::vector<Photo>& photos, std::string_view catalog_id, std::string_view cursor) {
  IndexFeed feed;
  for (const auto& p : photos) {
    auto row = tandel_search::scan::CatalogRow::from_value(*tandel_base::json::parse(row_json(p)));
    if (!row) continue;
    auto scanned = tandel_search::scan::to_scanned(*row, [](double) { return std::int64_t{0}; });
    if (!scanned) continue;
    feed.photos.push_back(*scanned);
    // The photo is already in the feed, so there can be fewer results than photos and the two
    // lists do not line up by index; a result is matched by its key.
    if (!p.description) continue;
    tandel_protocol::index::ResultItem item;
    item.key = tandel_search::scan::item_key(catalog_id, scanned->uuid);
    item.cursor = std::string(cursor);
    item.state = tandel_protocol::index::ResultState::from("succeeded");
    // The same version that write_descriptions puts in its lines; change both together.
    item.describe_version = "v4";
    item.result = *tandel_base::json::parse(*p.description);
    feed.results.push_back(std::move(item));
  }
  return feed;
}

}  // namespace tandel_catalog_gen
