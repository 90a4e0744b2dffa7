// The mask slider table, component kinds and their parts, and the small words
// of masks: slider lookup and formatting, mask names and new identifiers.
#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "tandel_base/quoted.hpp"
#include "tandel_base/utf8.hpp"
#include "tandel_base/uuid.hpp"
#include "tandel_core/history.hpp"
#include "tandel_core/masks/model.hpp"
#include "tandel_core/params.hpp"
#include "tandel_core/util/text.hpp"

namespace tandel_core::masks {
namespace {

// Answers name and text queries about mask sliders, kinds and parts from constant tables. A typed
// kind and part go through Kind::parse into a tag and a numeric part code, and find_part later
// turns that pair back into a label or a glossary key for label_in. Slider names take another
// path: canonical reduces the wording to the table's form, find_slider compares it with the row
// names, and format_slider takes the decimals from the row found. Pointers and views into the
// tables stay valid for the whole run.
constexpr std::array<LocalSlider, 32> SLIDERS{{
    {"Temp", "LocalTemperature", "local_Temperature", 100, 0, 0, false},
    {"Tint", "LocalTint", "local_Tint", 100, 0, 0, false},
    {"Exposure", "LocalExposure2012", "local_Exposure", 4, 0, 2, false},
    {"Contrast", "LocalContrast2012", "local_Contrast", 100, 0, 0, false},
    {"Highlights", "LocalHighlights2012", "local_Highlights", 100, 0, 0, false},
    {"Shadows", "LocalShadows2012", "local_Shadows", 100, 0, 0, false},
    {"Whites", "LocalWhites2012", "local_Whites", 100, 0, 0, false},
    {"Blacks", "LocalBlacks2012", "local_Blacks", 100, 0, 0, false},
    {"Texture", "LocalTexture", "local_Texture", 100, 0, 0, false},
    {"Clarity", "LocalClarity2012", "local_Clarity", 100, 0, 0, false},
    {"Dehaze", "LocalDehaze", "local_Dehaze", 100, 0, 0, false},
    {"Hue", "LocalHue", "local_Hue", 180, 0, 0, false},
    {"Saturation", "LocalSaturation", "local_Saturation", 100, 0, 0, false},
    {"Sharpness", "LocalSharpness", "local_Sharpness", 100, 0, 0, false},
    {"Noise", "LocalLuminanceNoise", "local_LuminanceNoise", 100, 0, 0, false},
    {"Moire", "LocalMoire", "local_Moire", 100, 0, 0, false},
    {"Defringe", "LocalDefringe", "local_Defringe", 100, 0, 0, false},
    {"Grain", "LocalGrain", "local_Grain", 100, 0, 0, false},
    {"Grading Shadows Hue", "LocalColorGradeShadowHue", "local_ColorgradeShadowHue", 1, 0, 0, true},
    {"Grading Shadows Saturation", "LocalColorGradeShadowSat", "local_ColorgradeShadowSat", 1, 0, 0, true},
    {"Grading Shadows Luminance", "LocalColorGradeShadowLum", "local_ColorgradeShadowLum", 1, 0, 0, true},
    {"Grading Midtones Hue", "LocalColorGradeMidtoneHue", "local_ColorgradeMidtoneHue", 1, 0, 0, true},
    {"Grading Midtones Saturation", "LocalColorGradeMidtoneSat", "local_ColorgradeMidtoneSat", 1, 0, 0, true},
    {"Grading Midtones Luminance", "LocalColorGradeMidtoneLum", "local_ColorgradeMidtoneLum", 1, 0, 0, true},
    {"Grading Highlights Hue", "LocalColorGradeHighlightHue", "local_ColorgradeHighlightHue", 1, 0, 0, true},
    {"Grading Highlights Saturation", "LocalColorGradeHighlightSat", "local_ColorgradeHighlightSat", 1, 0, 0, true},
    {"Grading Highlights Luminance", "LocalColorGradeHighlightLum", "local_ColorgradeHighlightLum", 1, 0, 0, true},
    {"Grading Global Hue", "LocalColorGradeGlobalHue", "local_ColorgradeGlobalHue", 1, 0, 0, true},
    {"Grading Global Saturation", "LocalColorGradeGlobalSat", "local_ColorgradeGlobalSat", 1, 0, 0, true},
    {"Grading Global Luminance", "LocalColorGradeGlobalLum", "local_ColorgradeGlobalLum", 1, 0, 0, true},
    {"Grading Blending", "LocalColorGradeBlending", "local_ColorgradeBlending", 1, 50, 0, true},
    {"Grading Balance", "LocalColorGradeBalance", "local_ColorgradeBalance", 1, 0, 0, true},
}};

// One part of a People or Landscape mask, identified by kind and code together. Kind::parse
// accepts either word or label but lists only word in its error. A new row needs a code its kind
// does not use yet, since find_part returns the first match.
struct Part {
  Kind::Tag kind;
  std::string_view word;
  std::string_view label;
  std::uint32_t code;
  std::string_view key;  // glossary
};

// The People codes go from 9 to 11 and the Landscape codes start at 50001, so rows are found by
// comparing codes, not by position.
constexpr std::array<Part, 18> PARTS{{
    {Kind::People, "face skin", "Face Skin", 2, "maskname.people.face_skin"},
    {Kind::People, "eyes", "Iris and Pupil", 3, "maskname.people.iris_pupil"},
    {Kind::People, "body skin", "Body Skin", 4, "maskname.people.body_skin"},
    {Kind::People, "hair", "Hair", 5, "maskname.people.hair"},
    {Kind::People, "lips", "Lips", 6, "maskname.people.lips"},
    {Kind::People, "facial hair", "Facial Hair", 7, "maskname.people.facial_hair"},
    {Kind::People, "eye whites", "Eye Sclera", 8, "maskname.people.eye_sclera"},
    {Kind::People, "eyebrows", "Eyebrows", 9, "maskname.people.eyebrows"},
    {Kind::People, "clothes", "Clothes", 11, "maskname.people.clothes"},
    {Kind::People, "teeth", "Teeth", 12, "maskname.people.teeth"},
    {Kind::Landscape, "architecture", "Architecture", 50001, "maskname.landscape.architecture"},
    {Kind::Landscape, "mountains", "Mountains", 50002, "maskname.landscape.mountains"},
    {Kind::Landscape, "artificial ground", "Artificial Ground", 50003, "maskname.landscape.artificial_ground"},
    {Kind::Landscape, "natural ground", "Natural Ground", 50004, "maskname.landscape.natural_ground"},
    {Kind::Landscape, "vegetation", "Vegetation", 50005, "maskname.landscape.vegetation"},
    {Kind::Landscape, "sky", "Sky", 50006, "maskname.landscape.sky"},
    {Kind::Landscape, "water", "Water", 50007, "maskname.landscape.water"},
    {Kind::Landscape, "snow", "Snow", 50008, "maskname.landscape.snow"},
}};

struct KindName {
  std::string_view word;
  Kind::Tag tag;
};
// Words must be lower case, because Kind::parse lowers the input before comparing. The kinds in
// its error message are typed out by hand, so a new word here does not appear there by itself.
constexpr std::array<KindName, 9> KIND_WORDS{{
    {"subject", Kind::Subject},
    {"sky", Kind::Sky},
    {"background", Kind::Background},
    {"people", Kind::People},
    {"person", Kind::People},
    {"landscape", Kind::Landscape},
    {"linear", Kind::Linear},
    {"radial", Kind::Radial},
    {"luminance", Kind::Luminance},
}};

// Null for kinds without rows in PARTS, such as Linear, and for a People or Landscape code that no
// row carries.
const Part* find_part(const Kind& kind) {
  for (const auto& p : PARTS)
    if (p.kind == kind.tag && p.code == kind.part) return &p;
  return nullptr;
}

// Empty when a People or Landscape part code has no row; label_in then falls back to the English
// label.
std::string_view glossary_key(const Kind& kind) {
  switch (kind.tag) {
    case Kind::Subject: return "maskname.subject";
    case Kind::Sky: return "maskname.sky";
    case Kind::Background: return "maskname.background";
    case Kind::Linear: return "maskname.linear";
    case Kind::Radial: return "maskname.radial";
    case Kind::Luminance: return "maskname.luminance";
    case Kind::People:
    case Kind::Landscape: {
      const Part* p = find_part(kind);
      return p != nullptr ? p->key : std::string_view{};
    }
  }
  return {};
}

// Changes only the bytes a to z, whatever the locale; digits, hyphens and non-ASCII bytes stay as
// they are.
std::string ascii_upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// The slider name in the table's own terms: aliases and the colour grading
// forms ("shadows hue", "color grading shadow sat") resolved.
std::string canonical(std::string_view name) {
  // This string owns the text that rest and words look into, so it must stay unchanged until the
  // return.
  std::string n = params::normalize(name);
  if (n == "warmth" || n == "temperature") return "temp";
  if (n == "moiré") return "moire";
  if (n == "noise reduction" || n == "luminance noise") return "noise";
  std::string_view rest = n;
  // At most one prefix is dropped, and only from rest: "color grading shadow sat" leaves "shadow
  // sat", while n keeps the full wording.
  for (std::string_view prefix : {"color grading ", "colour grading ", "grading "}) {
    if (rest.starts_with(prefix)) {
      rest.remove_prefix(prefix.size());
      break;
    }
  }
  std::vector<std::string_view> words;
  // For "shadow sat" the start moves from 0 to 7 to 11, past the size of 10, and the loop ends. An
  // empty rest still yields one empty word.
  for (std::size_t at = 0; at <= rest.size();) {
    const auto space = rest.find(' ', at);
    const auto end = space == std::string_view::npos ? rest.size() : space;
    words.push_back(rest.substr(at, end - at));
    at = end + 1;
  }
  // An empty result means the word is no region; the two-word test below relies on that, and on
  // the same answer from property.
  auto region = [](std::string_view w) -> std::string_view {
    if (w == "shadows" || w == "shadow") return "shadows";
    if (w == "midtones" || w == "midtone") return "midtones";
    if (w == "highlights" || w == "highlight") return "highlights";
    if (w == "global") return "global";
    return {};
  };
  auto property = [](std::string_view w) -> std::string_view {
    if (w == "hue") return "hue";
    if (w == "saturation" || w == "sat") return "saturation";
    if (w == "luminance" || w == "lum") return "luminance";
    return {};
  };
  // Both words must be recognised, so "shadow sat" becomes "grading shadows saturation", while a
  // lone "shadows" stays the plain Shadows slider.
  if (words.size() == 2 && !region(words[0]).empty() && !property(words[1]).empty())
    return fmt::format("grading {} {}", region(words[0]), property(words[1]));
  if (words.size() == 1 && (words[0] == "balance" || words[0] == "blending"))
    return fmt::format("grading {}", words[0]);
  // Returns n and not rest, so "grading hue" keeps its prefix and is not taken for the plain Hue
  // slider.
  return n;
}

}  // namespace

std::span<const LocalSlider> local_sliders() { return SLIDERS; }

// Both texts are trimmed and lowered, so "Person" with " Eyes " gives People with code 3. Kinds
// without parts ignore part_text and get code 0.
std::expected<Kind, Error> Kind::parse(std::string_view kind_text, std::string_view part_text) {
  const std::string k = util::to_lower(util::trim(kind_text));
  const auto it = std::find_if(KIND_WORDS.begin(), KIND_WORDS.end(), [&](const KindName& n) { return n.word == k; });
  if (it == KIND_WORDS.end())
    return std::unexpected(fmt::format(
        "unknown kind {}; the kinds are subject, sky, background, people, landscape, linear, radial, luminance",
        tandel_base::quoted_form(k)));
  if (it->tag != People && it->tag != Landscape) return Kind{it->tag, 0};
  const std::string p = util::to_lower(util::trim(part_text));
  // Collects the words of the rows passed over; the list is complete only when no row matches,
  // which is the one case that reads it.
  std::string words;
  for (const auto& part : PARTS) {
    // Keeps the kinds apart: people with the part "sky" fails, and the error lists only parts that
    // fit people.
    if (part.kind != it->tag) continue;
    if (part.word == p || util::to_lower(part.label) == p) return Kind{it->tag, part.code};
    if (!words.empty()) words += ", ";
    words += part.word;
  }
  return std::unexpected(fmt::format("{} needs a part, one of {}; got {}", it->tag == People ? "people" : "landscape",
                                     words, tandel_base::quoted_form(part_text)));
}

// The English wording. People and Landscape take it from their part, so People with code 3 reads
// "Iris and Pupil"; a code without a row gives "?".
std::string_view Kind::label() const {
  switch (tag) {
    case Subject: return "Subject";
    case Sky: return "Sky";
    case Background: return "Background";
    case Linear: return "Linear Gradient";
    case Radial: return "Radial Gradient";
    case Luminance: return "Luminance Range";
    case People:
    case Landscape: {
      const Part* p = find_part(*this);
      return p != nullptr ? p->label : "?";
    }
  }
  return "?";
}

std::string label_in(const Kind& kind, std::uint64_t number, const glossary::Glossary& glossary,
                     lang::Language language) {
  if (language.id() != lang::Language::En) {
    const std::string_view key = glossary_key(kind);
    if (!key.empty()) {
      if (auto text = glossary.lookup(language, key)) {
        std::string out;
        const std::string n = std::to_string(number);
        std::string_view rest = *text;
        // Puts the number in place of each "^0": with 3, "a ^0 b" moves "a " and "3" to out and
        // leaves " b" for the append after the loop. A text without the marker is returned without
        // a number.
        for (auto at = rest.find("^0"); at != std::string_view::npos; at = rest.find("^0")) {
          out += rest.substr(0, at);
          out += n;
          rest.remove_prefix(at + 2);
        }
        out += rest;
        return out;
      }
    }
  }
  return fmt::format("{} {}", kind.label(), number);
}

// Returns null when no row matches. Row names are normalised here too, so the table can keep its
// display spelling.
const LocalSlider* find_slider(std::string_view name) {
  const std::string wanted = canonical(name);
  for (const auto& s : SLIDERS)
    if (params::normalize(s.name) == wanted) return &s;
  return nullptr;
}

std::string format_slider_value(std::uint8_t decimals, double value) {
  // Negative zero also compares equal to 0; printing the literal 0.0 keeps its minus sign out of
  // the text.
  if (value == 0) return fmt::format("{:.{}f}", 0.0, decimals);
  // A minus is written by fmt itself but a plus is not, so 1.5 with two decimals needs this branch
  // to become "+1.50".
  if (value > 0) return fmt::format("+{:.{}f}", value, decimals);
  return fmt::format("{:.{}f}", value, decimals);
}

// Keeps the caller's spelling: "exposure" with 0.5 gives "exposure +0.50". An unknown name is no
// error and prints without decimals.
std::string format_slider(std::string_view name, double value) {
  const LocalSlider* s = find_slider(name);
  return fmt::format("{} {}", name, format_slider_value(s != nullptr ? s->decimals : 0, value));
}

// Keeps table order; with ziv16 false the 14 grading rows drop out and 18 names remain.
std::vector<std::string_view> offered_names(bool ziv16) {
  std::vector<std::string_view> out;
  for (const auto& s : SLIDERS)
    if (ziv16 || !s.needs_ziv16) out.push_back(s.name);
  return out;
}

std::string mask_name(std::string_view text) {
  std::string_view t = util::trim(text);
  if (t.empty()) t = "mask";
  std::size_t pos = 0;
  // Counts steps of utf8::next rather than bytes, so the cut falls where a step ends. Text left
  // over after 40 steps is what brings the ellipsis; a text used up by then gets none.
  for (int i = 0; i < 40 && pos < t.size(); ++i) tandel_base::utf8::next(t, pos);
  std::string kept(t.substr(0, pos));
  if (pos < t.size()) kept += "…";
  return history::name("", kept, "");
}

// Differs from uuid_v4 only in the text form requested from Uuid. Each call makes a new
// identifier, so a caller needing it twice must keep the string.
std::string uuid() { return ascii_upper(tandel_base::Uuid::v4().to_string()); }
std::string uuid_v4() { return ascii_upper(tandel_base::Uuid::v4().simple()); }

edit::Problem problem(std::string_view subject, std::string_view message) {
  return edit::Problem{std::string(subject), std::string(message)};
}

}  // namespace tandel_core::masks
