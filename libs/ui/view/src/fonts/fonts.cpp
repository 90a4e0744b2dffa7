// Finding the system faces for each script and building the font definitions
// per language. FreeType reads collections, full names, the probe glyph's
// outline and the hhea metrics. All caches live for the process.
#include "parvel_ui/fonts.hpp"

#include <fcntl.h>
#include <ft2build.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

#include "parvel_ui/l10n/catalogue.hpp"
#include "tandel_base/utf8.hpp"

namespace parvel_ui::fonts {

namespace fs = std::filesystem;

std::string_view name(Weight weight) {
  switch (weight) {
    case Weight::Regular: return "regular";
    case Weight::Medium: return "medium";
    case Weight::Semibold: return "semibold";
  }
  return "regular";
}

// Indexed by the enum value, so the names must stay in the order of Slot. fallbacks builds the
// face names from them.
std::string_view name(Slot slot) {
  static constexpr std::string_view names[] = {"ja", "zh-hans", "zh-hant", "ko", "th", "wide", "symbols"};
  return names[static_cast<std::size_t>(slot)];
}

// The character a face must be able to draw before its slot accepts it. Wide and Symbols have
// none, so try_candidate skips both the glyph check and the vertical shift for them.
std::optional<char32_t> probe(Slot slot) {
  switch (slot) {
    case Slot::Ja: return U'\u3042';
    case Slot::ZhHans: return U'\u8BF4';
    case Slot::ZhHant: return U'\u8AAA';
    case Slot::Ko: return U'\uD55C';
    case Slot::Th: return U'\u0E01';
    case Slot::Wide:
    case Slot::Symbols: return std::nullopt;
  }
  return std::nullopt;
}

// Each order holds all seven slots once. Earlier faces win for a character that several can draw,
// so the language's own script comes first: Japanese and Chinese share code points but draw many
// of them differently.
std::array<Slot, 7> order(Language language) {
  using enum Slot;
  switch (language.id()) {
    case Language::Ja: return {Ja, ZhHans, ZhHant, Ko, Th, Wide, Symbols};
    case Language::ZhHans: return {ZhHans, ZhHant, Ja, Ko, Th, Wide, Symbols};
    case Language::ZhHant: return {ZhHant, ZhHans, Ja, Ko, Th, Wide, Symbols};
    case Language::Ko: return {Ko, Ja, ZhHans, ZhHant, Th, Wide, Symbols};
    case Language::Th: return {Th, Wide, Symbols, ZhHans, Ko, Ja, ZhHant};
    default: return {Wide, Symbols, ZhHans, Ko, Ja, ZhHant, Th};
  }
}

// ---- the candidate tables -------------------------------------------------

namespace {

using C = Candidate;
constexpr std::size_t slots = 7;
constexpr std::size_t weights = 3;

// One slot's candidates, indexed by the value of Weight. An empty span means that the weight has
// no face of its own, and slot_face then uses the regular one.
struct Row {
  std::span<const Candidate> of[weights];
};

// macOS: the system's font files and the downloaded PingFang asset.
constexpr C mac_ja_r[] = {{"/System/Library/Fonts/ヒラギノ角ゴシック W3.ttc", "Hiragino Sans W3"}};
constexpr C mac_ja_m[] = {{"/System/Library/Fonts/ヒラギノ角ゴシック W5.ttc", "Hiragino Sans W5"}};
constexpr C mac_ja_s[] = {{"/System/Library/Fonts/ヒラギノ角ゴシック W6.ttc", "Hiragino Sans W6"}};
// Tried from left to right until one is accepted. The "asset:" prefix marks a file that resolve
// looks for in the asset folders instead of at a fixed path.
constexpr C mac_sc_r[] = {{"asset:PingFang.ttc", "PingFang SC Regular"},
                          {"/System/Library/Fonts/Hiragino Sans GB.ttc", "Hiragino Sans GB W3"},
                          {"/System/Library/Fonts/STHeiti Light.ttc", "Heiti SC Light"}};
constexpr C mac_sc_m[] = {{"asset:PingFang.ttc", "PingFang SC Medium"},
                          {"/System/Library/Fonts/STHeiti Medium.ttc", "Heiti SC Medium"}};
constexpr C mac_sc_s[] = {{"asset:PingFang.ttc", "PingFang SC Semibold"},
                          {"/System/Library/Fonts/Hiragino Sans GB.ttc", "Hiragino Sans GB W6"}};
constexpr C mac_tc_r[] = {{"asset:PingFang.ttc", "PingFang TC Regular"},
                          {"/System/Library/Fonts/STHeiti Light.ttc", "Heiti TC Light"}};
constexpr C mac_tc_m[] = {{"asset:PingFang.ttc", "PingFang TC Medium"},
                          {"/System/Library/Fonts/STHeiti Medium.ttc", "Heiti TC Medium"}};
constexpr C mac_tc_s[] = {{"asset:PingFang.ttc", "PingFang TC Semibold"},
                          {"/System/Library/Fonts/STHeiti Medium.ttc", "Heiti TC Medium"}};
constexpr C mac_ko_r[] = {{"/System/Library/Fonts/AppleSDGothicNeo.ttc", "Apple SD Gothic Neo Regular"}};
constexpr C mac_ko_m[] = {{"/System/Library/Fonts/AppleSDGothicNeo.ttc", "Apple SD Gothic Neo Medium"}};
constexpr C mac_ko_s[] = {{"/System/Library/Fonts/AppleSDGothicNeo.ttc", "Apple SD Gothic Neo SemiBold"}};
constexpr C mac_th_r[] = {{"/System/Library/Fonts/Supplemental/Thonburi.ttc", "Thonburi"}};
constexpr C mac_th_s[] = {{"/System/Library/Fonts/Supplemental/Thonburi.ttc", "Thonburi Bold"}};
// An empty face name takes face 0 of the file without comparing names.
constexpr C mac_wide[] = {{"/System/Library/Fonts/Supplemental/Arial Unicode.ttf", ""},
                          {"/Library/Fonts/Arial Unicode.ttf", ""}};

// Rows follow the order of Slot and columns that of Weight. The last row is empty, so the Symbols
// slot finds no face here.
constexpr Row mac_table[slots] = {
    {{mac_ja_r, mac_ja_m, mac_ja_s}}, {{mac_sc_r, mac_sc_m, mac_sc_s}}, {{mac_tc_r, mac_tc_m, mac_tc_s}},
    {{mac_ko_r, mac_ko_m, mac_ko_s}}, {{mac_th_r, {}, mac_th_s}},       {{mac_wide, mac_wide, mac_wide}},
    {{{}, {}, {}}},
};

// Linux stand-ins from Debian's fonts-noto-cjk, fonts-tlwg-loma-otf and
// fonts-dejavu-core. Noto has no medium in these packages: medium falls back
// to regular like any missing weight.
constexpr std::string_view noto_r = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
// Bold serves as the semibold weight in the tables below. One collection holds the faces of
// several languages, told apart by their full names.
constexpr std::string_view noto_b = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
constexpr C lx_ja_r[] = {{noto_r, "Noto Sans CJK JP"}};
constexpr C lx_ja_s[] = {{noto_b, "Noto Sans CJK JP Bold"}};
constexpr C lx_sc_r[] = {{noto_r, "Noto Sans CJK SC"}};
constexpr C lx_sc_s[] = {{noto_b, "Noto Sans CJK SC Bold"}};
constexpr C lx_tc_r[] = {{noto_r, "Noto Sans CJK TC"}};
constexpr C lx_tc_s[] = {{noto_b, "Noto Sans CJK TC Bold"}};
constexpr C lx_ko_r[] = {{noto_r, "Noto Sans CJK KR"}};
constexpr C lx_ko_s[] = {{noto_b, "Noto Sans CJK KR Bold"}};
constexpr C lx_th_r[] = {{"/usr/share/fonts/opentype/tlwg/Loma.otf", "Loma"}};
constexpr C lx_th_s[] = {{"/usr/share/fonts/opentype/tlwg/Loma-Bold.otf", "Loma Bold"}};
constexpr C lx_wide[] = {{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", ""}};

constexpr Row linux_table[slots] = {
    {{lx_ja_r, {}, lx_ja_s}}, {{lx_sc_r, {}, lx_sc_s}},         {{lx_tc_r, {}, lx_tc_s}}, {{lx_ko_r, {}, lx_ko_s}},
    {{lx_th_r, {}, lx_th_s}}, {{lx_wide, lx_wide, lx_wide}}, {{{}, {}, {}}},
};

}  // namespace

// Both enum values are used as indexes without a range check. The span refers to static tables and
// stays valid.
std::span<const Candidate> candidates(Table table, Slot slot, Weight weight) {
  const Row* rows = table == Table::Mac ? mac_table : linux_table;
  return rows[static_cast<std::size_t>(slot)].of[static_cast<std::size_t>(weight)];
}

// ---- mapped files ---------------------------------------------------------

Mapped::~Mapped() {
  if (data_ && size_ > 0) ::munmap(const_cast<std::uint8_t*>(data_), size_);
}

// Maps a whole file for reading, or returns null on any failure. The descriptor is closed at once,
// since a mapping stays valid without it.
std::shared_ptr<const Mapped> Mapped::open(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  // mmap refuses a length of zero, so an empty file is turned away here, together with folders and
  // devices.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
    ::close(fd);
    return nullptr;
  }
  const auto size = static_cast<std::size_t>(st.st_size);
  void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  if (data == MAP_FAILED) return nullptr;
  return std::shared_ptr<const Mapped>(new Mapped(static_cast<const std::uint8_t*>(data), size));
}

// ---- process-wide state ---------------------------------------------------

namespace {

// One lock for each group of data. slot_face holds faces_lock while the search takes files_lock
// and assets_lock, and mac_asset takes roots_lock inside assets_lock. New code must keep that
// order, or two threads can block each other.
struct State {
  std::mutex roots_lock;
  Roots roots;

  std::mutex files_lock;
  std::map<fs::path, std::shared_ptr<const Mapped>> files;  // null: cannot be opened or mapped

  std::mutex faces_lock;  // held during a search; files_lock is taken inside it
  // An empty optional is an answer too: the search was made and found nothing, so it is not
  // repeated.
  std::map<std::pair<Slot, Weight>, std::optional<gui::FaceData>> faces;
  // Guarded by faces_lock, since try_candidate runs while slot_face holds it.
  std::size_t tried = 0;

  std::mutex definitions_lock;
  std::map<Language::Id, gui::FontDefinitions> definitions;

  std::mutex assets_lock;
  bool assets_listed = false;
  std::vector<fs::path> assets;
};

State& state() {
  static State* s = new State;  // never destroyed: mappings live for the process
  return *s;
}

// Returns a copy, so the lock is not held while the disk is read.
Roots roots() {
  std::lock_guard lock(state().roots_lock);
  return state().roots;
}

// Leading slashes must go, because joining an absolute path would replace the root: "/tmp/r" and
// "/usr/a.ttf" give "/tmp/r/usr/a.ttf". The u8string marks the bytes as UTF-8, which the Japanese
// file names need.
fs::path under(const fs::path& root, std::string_view absolute) {
  std::string_view rest = absolute;
  while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
  return root / fs::path(std::u8string(rest.begin(), rest.end()));
}

// Each path is opened once and its mapping shared, so the four CJK slots use one mapping of the
// same Noto file. A failure is remembered as null and not tried again.
std::shared_ptr<const Mapped> mapped(const fs::path& path) {
  auto& s = state();
  std::lock_guard lock(s.files_lock);
  auto it = s.files.find(path);
  if (it != s.files.end()) return it->second;
  auto file = Mapped::open(path);
  s.files.emplace(path, file);
  return file;
}

// Must be declared before any Face that uses it: locals are destroyed in reverse order, and
// closing the library first would free the faces under them. Callers test ft before use.
struct Library {
  FT_Library ft = nullptr;
  Library() { FT_Init_FreeType(&ft); }
  ~Library() {
    if (ft) FT_Done_FreeType(ft);
  }
};

// FreeType reads the bytes in place and does not copy them, so they must outlive this object.
struct Face {
  FT_Face face = nullptr;
  Face(FT_Library ft, std::span<const std::uint8_t> bytes, long index) {
    if (FT_New_Memory_Face(ft, bytes.data(), static_cast<FT_Long>(bytes.size()), index, &face) != 0) face = nullptr;
  }
  ~Face() {
    if (face) FT_Done_Face(face);
  }
  explicit operator bool() const { return face != nullptr; }
};

// Name entries for the Microsoft and Apple Unicode platforms are big-endian UTF-16; the others are
// read one byte per character, which is right for ASCII names.
std::string decode_name(const FT_SfntName& entry) {
  std::string out;
  const bool utf16 = entry.platform_id == TT_PLATFORM_MICROSOFT || entry.platform_id == TT_PLATFORM_APPLE_UNICODE;
  if (utf16) {
    // Needs two bytes for a unit, so an odd last byte is ignored.
    for (FT_UInt i = 0; i + 1 < entry.string_len; i += 2) {
      char32_t c = static_cast<char32_t>(entry.string[i] << 8 | entry.string[i + 1]);
      if (c >= 0xD800 && c < 0xDC00 && i + 3 < entry.string_len) {
        const char32_t low = static_cast<char32_t>(entry.string[i + 2] << 8 | entry.string[i + 3]);
        // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
      tandel_base::utf8::append(out, c);
    }
  } else {
    for (FT_UInt i = 0; i < entry.string_len; ++i) tandel_base::utf8::append(out, entry.string[i]);
  }
  return out;
}

// The full name (ID 4): the English entry, else the first.
std::optional<std::string> full_name(FT_Face face) {
  const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
  std::optional<std::string> first;
  for (FT_UInt i = 0; i < count; ++i) {
    FT_SfntName entry;
    // Entries that cannot be read or are not full names are passed over. The first one left is
    // kept in case no English entry follows.
    if (FT_Get_Sfnt_Name(face, i, &entry) != 0 || entry.name_id != TT_NAME_ID_FULL_NAME) continue;
    const bool english = (entry.platform_id == TT_PLATFORM_MICROSOFT && entry.language_id == TT_MS_LANGID_ENGLISH_UNITED_STATES) ||
                         (entry.platform_id == TT_PLATFORM_MACINTOSH && entry.language_id == TT_MAC_LANGID_ENGLISH);
    if (english) return decode_name(entry);
    if (!first) first = decode_name(entry);
  }
  return first;
}

// Vertical metrics in ems from the hhea table (0 units per em counts as 1).
std::optional<Metrics> hhea_metrics(FT_Face face) {
  const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  if (!hhea) return std::nullopt;
  const float em = face->units_per_EM == 0 ? 1.0F : static_cast<float>(face->units_per_EM);
  // The descender is negative below the baseline, which is why the line height is computed as
  // ascent - descent + line gap.
  return Metrics{hhea->Ascender / em, hhea->Descender / em, hhea->Line_Gap / em};
}

// Glyph 0 means that the face lacks the character. Loading without scale works although no size
// was set. A glyph without contours is refused, since a face may map a character to a blank.
bool draws(FT_Face face, char32_t c) {
  const FT_UInt glyph = FT_Get_Char_Index(face, c);
  if (glyph == 0 || FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return false;
  return face->glyph->format == FT_GLYPH_FORMAT_OUTLINE && face->glyph->outline.n_contours > 0;
}

// No result means that no asset folder has the file. An ordinary path is returned unchecked, and
// mapped then gives null if it cannot be opened.
std::optional<fs::path> resolve(const Roots& r, std::string_view file) {
  constexpr std::string_view asset = "asset:";
  if (!file.starts_with(asset)) return under(r.fonts, file);
  const fs::path name(std::u8string(file.begin() + asset.size(), file.end()));
  for (const auto& folder : mac_asset()) {
    std::error_code ec;
    if (fs::is_regular_file(folder / name, ec)) return folder / name;
  }
  return std::nullopt;
}

std::optional<gui::FaceData> try_candidate(const Roots& r, Slot slot, const Candidate& candidate) {
  // Counted before any check, so candidates that fail are included.
  ++state().tried;
  const auto path = resolve(r, candidate.file);
  if (!path) return std::nullopt;
  auto file = mapped(*path);
  if (!file) return std::nullopt;
  Library library;
  if (!library.ft) return std::nullopt;

  long index = 0;
  if (!candidate.face.empty()) {
    // Index -1 opens no particular face and only tells how many the file holds.
    Face probe_face(library.ft, file->bytes(), -1);
    if (!probe_face) return std::nullopt;
    const long count = probe_face.face->num_faces;
    index = -1;
    for (long i = 0; i < count && index < 0; ++i) {
      Face face(library.ft, file->bytes(), i);
      // The name must match exactly. Positions inside a collection are not relied on, and a face
      // that does not open is passed over.
      if (face && full_name(face.face) == candidate.face) index = i;
    }
    if (index < 0) return std::nullopt;
  }
  Face face(library.ft, file->bytes(), index);
  if (!face) return std::nullopt;

  float shift = 0.0F;
  if (const auto c = probe(slot)) {
    if (!draws(face.face, *c)) return std::nullopt;
    const Metrics inter = inter_metrics();
    const Metrics own = hhea_metrics(face.face).value_or(Metrics{});
    const float inter_box = inter.ascent - inter.descent + inter.line_gap;
    const float own_box = own.ascent - own.descent + own.line_gap;
    // Centres the face's line box in Inter's and takes the difference of the two ascents. With
    // Inter at 1.0 and -0.25 (box 1.25) and the face at 0.8 and -0.2 (box 1.0), no gaps, this is
    // 1.0 - (0.8 + 0.125) = 0.075 em.
    shift = inter.ascent - (own.ascent + 0.5F * (inter_box - own_box));
  }
  // The mapping is handed over with its bytes, so that the span keeps an owner.
  return gui::FaceData{file->bytes(), file, static_cast<std::uint32_t>(index), shift};
}

std::optional<gui::FaceData> search(const Roots& r, Slot slot, Weight weight) {
  for (const auto& candidate : candidates(r.table, slot, weight)) {
    if (auto face = try_candidate(r, slot, candidate)) return face;
  }
  return std::nullopt;
}

}  // namespace

// The lock is held through the whole search, so two threads asking for the same face do not search
// twice.
std::optional<gui::FaceData> slot_face(Slot slot, Weight weight) {
  auto& s = state();
  const Roots r = roots();
  std::lock_guard lock(s.faces_lock);
  if (auto it = s.faces.find({slot, weight}); it != s.faces.end()) return it->second;
  auto found = search(r, slot, weight);
  // A missing weight borrows the regular face. That answer is stored under both weights, so later
  // calls for either one find it.
  if (!found && weight != Weight::Regular) {
    if (auto it = s.faces.find({slot, Weight::Regular}); it != s.faces.end()) {
      found = it->second;
    } else {
      found = search(r, slot, Weight::Regular);
      s.faces[{slot, Weight::Regular}] = found;
    }
  }
  s.faces[{slot, weight}] = found;
  return found;
}

// Slots without a face are left out. The name carries the weight asked for, as in
// "script-ja-medium", even when the face behind it is the regular one.
std::vector<std::pair<std::string, gui::FaceData>> fallbacks(Weight weight, Language language) {
  std::vector<std::pair<std::string, gui::FaceData>> out;
  for (Slot slot : order(language)) {
    if (auto face = slot_face(slot, weight)) {
      out.emplace_back("script-" + std::string(name(slot)) + "-" + std::string(name(weight)), std::move(*face));
    }
  }
  return out;
}

// Lists the folders at the first call and returns a reference to the stored list, which stays
// unchanged until set_roots clears it. A folder that cannot be read adds nothing.
const std::vector<fs::path>& mac_asset() {
  auto& s = state();
  std::lock_guard lock(s.assets_lock);
  if (!s.assets_listed) {
    s.assets_listed = true;
    const fs::path top = roots().assets;
    std::vector<fs::path> kinds;
    std::error_code ec;
    for (fs::directory_iterator it(top, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string file = it->path().filename().string();
      // 26 is the length of the prefix. Names that are not valid UTF-8 are skipped.
      if (file.size() >= 26 && file.starts_with("com_apple_MobileAsset_Font") &&
          tandel_base::utf8::valid(file)) {
        kinds.push_back(it->path());
      }
    }
    std::sort(kinds.begin(), kinds.end());
    // Walked from the end, so the name that sorts last comes first: one ending in Font7 before one
    // ending in Font6. resolve takes the first folder that has the file.
    for (auto kind = kinds.rbegin(); kind != kinds.rend(); ++kind) {
      std::vector<fs::path> entries;
      std::error_code list_ec;
      for (fs::directory_iterator it(*kind, list_ec), end; !list_ec && it != end; it.increment(list_ec)) {
        // Added without a look at the disk; resolve checks for the file itself.
        entries.push_back(it->path() / "AssetData");
      }
      // Directory order is the file system's; sorted, the list does not change between runs.
      std::sort(entries.begin(), entries.end());
      s.assets.insert(s.assets.end(), entries.begin(), entries.end());
    }
  }
  return s.assets;
}

// Computed at the first call and kept. try_candidate measures the script faces against these
// values, so there is no useful result without them.
Metrics inter_metrics() {
  static const Metrics metrics = [] {
    Library library;
    Face face(library.ft, inter(Weight::Regular), 0);
    const auto m = face ? hhea_metrics(face.face) : std::nullopt;
    if (!m) {
      // The build embeds Inter; not parsing it is a broken build.
      std::fputs("parvel-window: the built-in Inter face does not parse\n", stderr);
      std::abort();
    }
    return *m;
  }();
  return metrics;
}

// Each character once, in the order of first appearance. Characters from 0x10000 up are left out,
// which also keeps the index into seen in range. An unknown tag gives an empty string.
std::u32string catalogue_characters(std::string_view locale_tag) {
  std::u32string out;
  const auto* locale = l10n::Locale::find(locale_tag);
  if (!locale) return out;
  std::vector<bool> seen(0x10000, false);
  for (std::string_view source : locale->sources) {
    for (char32_t c : tandel_base::utf8::decode(source)) {
      if (c < 0x10000 && !seen[c]) {
        seen[c] = true;
        out.push_back(c);
      }
    }
  }
  return out;
}

namespace testing {

void set_roots(Roots r) {
  auto& s = state();
  // Takes all five locks together; scoped_lock avoids a deadlock with a search that takes them one
  // by one.
  std::scoped_lock lock(s.roots_lock, s.faces_lock, s.files_lock, s.definitions_lock, s.assets_lock);
  s.roots = std::move(r);
  // Everything found under the old roots has to go, the remembered failures included, or later
  // calls would answer from the old folders.
  s.faces.clear();
  s.files.clear();
  s.definitions.clear();
  s.tried = 0;
  s.assets.clear();
  s.assets_listed = false;
}

std::size_t candidates_tried() {
  std::lock_guard lock(state().faces_lock);
  return state().tried;
}

}  // namespace testing

}  // namespace parvel_ui::fonts

namespace parvel_ui::theme {

gui::FontDefinitions fonts(tandel_core::lang::Language language) {
  using parvel_ui::fonts::Weight;
  auto& s = parvel_ui::fonts::state();
  {
    // Held for the lookup and again for the store, not while the faces are searched. Two threads
    // may therefore build the same definitions, and the later store replaces the earlier one.
    std::lock_guard lock(s.definitions_lock);
    if (auto it = s.definitions.find(language.id()); it != s.definitions.end()) return it->second;
  }
  auto defs = gui::FontDefinitions::defaults();
  // Copied before the loop, because its first round replaces the proportional family that all
  // three chains are built from.
  const auto proportional = defs.families[gui::Family::Proportional];
  struct Own {
    const char* name;
    Weight weight;
    gui::Family family;
  };
  for (const Own own : {Own{"inter-regular", Weight::Regular, gui::Family::Proportional},
                        Own{"inter-medium", Weight::Medium, gui::Family::InterMedium},
                        Own{"inter-semibold", Weight::Semibold, gui::Family::InterSemibold}}) {
    // The built-in bytes are part of the program, so they need no owner to keep them alive.
    defs.faces[own.name] = gui::FaceData{parvel_ui::fonts::inter(own.weight), nullptr, 0, 0.0F};
    // The chain runs from the own face over the default faces to the script faces in the order for
    // the language. A later face is used for characters that the earlier ones lack.
    std::vector<std::string> chain = {own.name};
    chain.insert(chain.end(), proportional.begin(), proportional.end());
    for (auto& [face_name, face] : parvel_ui::fonts::fallbacks(own.weight, language)) {
      // Done in the regular round alone, so monospace gets each script face once and in one
      // weight.
      if (own.weight == Weight::Regular) defs.families[gui::Family::Monospace].push_back(face_name);
      defs.faces[face_name] = std::move(face);
      chain.push_back(face_name);
    }
    // Drops names without a face behind them, so the family refers only to faces that exist in
    // defs.
    std::erase_if(chain, [&](const std::string& n) { return !defs.faces.contains(n); });
    defs.families[own.family] = std::move(chain);
  }
  std::lock_guard lock(s.definitions_lock);
  s.definitions[language.id()] = defs;
  return defs;
}

}  // namespace parvel_ui::theme
