// The kit's ImGui context: font atlas building (FreeType, faces merged in
// chain order), advances for the layout, and the frame cycle.
#include "parvel_ui/gui/kit.hpp"

#include <ft2build.h>
#include <imgui.h>
#include <imgui_freetype.h>
#include <imgui_internal.h>

#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "parvel_ui/gui/access.hpp"
#include "tandel_base/utf8.hpp"

namespace parvel_ui::gui {

namespace {

// Latin and punctuation: always in the atlas. Whole CJK ranges never are; their
// characters come from the catalogue and from what layouts meet.
constexpr std::pair<char32_t, char32_t> base_ranges[] = {
    {0x0020, 0x007E}, {0x00A0, 0x024F}, {0x2000, 0x206F}, {0x20A0, 0x20BF},
    {0x2100, 0x2122}, {0x2190, 0x2199}, {0x2212, 0x2212}, {0x25A0, 0x25CF},
    {0x3000, 0x3003}, {0x3008, 0x3011}, {0xFF01, 0xFF0F}, {0xFFFD, 0xFFFD},
};

// ImWchar holds the Basic Multilingual Plane only.
constexpr char32_t atlas_limit = 0xFFFF;

std::uint32_t to_u32(Color c) { return IM_COL32(c.r, c.g, c.b, c.a); }

// ImFontAtlas::AddFont copies the font file when the atlas does not own it:
// with the CJK collections (tens of megabytes, one entry per size and script)
// that is hundreds of megabytes a build. The entry is added here without the
// copy; the atlas never frees data it does not own, and the mapping outlives it.
ImFont* add_font(ImFontAtlas* atlas, const ImFontConfig& config) {
  if (!config.MergeMode) atlas->Fonts.push_back(IM_NEW(ImFont));
  atlas->ConfigData.push_back(config);
  ImFontConfig& added = atlas->ConfigData.back();
  if (added.DstFont == nullptr) added.DstFont = atlas->Fonts.back();
  added.FontDataOwnedByAtlas = false;
  if (added.DstFont->EllipsisChar == static_cast<ImWchar>(-1)) added.DstFont->EllipsisChar = config.EllipsisChar;
  atlas->ClearTexData();
  return added.DstFont;
}

// ImGui's FreeType builder sizes a face by its ascent plus descent, not its
// em: a face with tall line metrics (Thai, CJK) comes out smaller than the
// first face of its chain. This is the face's ascent plus descent in ems, to
// give every face of a chain the em of the first one.
float real_height_in_ems(const FaceData& face) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return 0.0F;
  float ems = 0.0F;
  FT_Face ft = nullptr;
  if (FT_New_Memory_Face(library, face.bytes.data(), static_cast<FT_Long>(face.bytes.size()),
                         static_cast<FT_Long>(face.index), &ft) == 0) {
    if (ft->units_per_EM > 0) ems = static_cast<float>(ft->ascender - ft->descender) / ft->units_per_EM;
    FT_Done_Face(ft);
  }
  FT_Done_FreeType(library);
  return ems;
}

// FNV-1a over the bytes of each value folded in.
struct LayoutHash {
  std::uint64_t value = 14695981039346656037ULL;
  void bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 1099511628211ULL;
  }
  template <class T>
  void add(const T& v) {
    bytes(&v, sizeof v);
  }
  void add(const std::string& text) {
    add(text.size());
    bytes(text.data(), text.size());
  }
};

// What a frame laid out: the ImGui windows it drew, where, how large and how
// far scrolled, and each recorded widget with its rectangle.
std::uint64_t layout_of(const ImGuiContext& g, const std::vector<AccessNode>& nodes) {
  LayoutHash h;
  for (const ImGuiWindow* w : g.Windows) {
    if (!w->Active || w->Hidden) continue;
    h.add(w->ID);
    for (const float v : {w->Pos.x, w->Pos.y, w->Size.x, w->Size.y, w->Scroll.x, w->Scroll.y}) h.add(v);
  }
  for (const AccessNode& n : nodes) {
    h.add(n.kind);
    h.add(n.enabled);
    h.add(n.selected);
    for (const float v : {n.x, n.y, n.width, n.height}) h.add(v);
    h.add(n.text);
    h.add(n.value);
  }
  return h.value;
}

}  // namespace

struct Kit::Impl final : FontSource {
  ImGuiContext* context = nullptr;
  std::optional<FontDefinitions> pending;
  FontDefinitions active;
  std::set<char32_t> wanted;   // in the next atlas
  std::set<char32_t> built;    // in the current atlas's ranges
  std::set<char32_t> missing;  // met this frame, not yet tried
  std::vector<FontId> sizes = {small_font, body_font, monospace_font, button_font, heading_font};
  std::map<std::pair<Family, float>, ImFont*> fonts;
  ImVector<ImWchar> ranges;
  std::map<std::pair<const std::uint8_t*, std::uint32_t>, float> heights;  // by face: ascent plus descent in ems
  float ppp = 1.0F;
  bool dirty = true;
  bool repaint = false;
  std::size_t builds = 0;
  Layouter layouter{*this};
  Access access;
  InputEvents events;
  bool has_events = false;
  std::optional<Cursor> cursor;
  std::optional<TextCaret> text_caret;
  bool layout_again = false;
  std::optional<std::uint64_t> layout;  // the last frame's
  bool layout_changed = true;

  Impl() {
    for (auto [from, to] : base_ranges) {
      for (char32_t c = from; c <= to; ++c) wanted.insert(c);
    }
  }

  // Layouts ask per character, nearly always for the font asked last.
  FontId last_id;
  ImFont* last_font = nullptr;

  ImFont* find(FontId id) {
    if (last_font && id == last_id) return last_font;
    auto it = fonts.find({id.family, id.size});
    if (it != fonts.end()) {
      last_id = id;
      last_font = it->second;
      return it->second;
    }
    if (std::find(sizes.begin(), sizes.end(), id) == sizes.end()) {
      sizes.push_back(id);
      dirty = true;
      repaint = true;
    }
    // Meanwhile the nearest size of the family, else any font.
    ImFont* best = nullptr;
    float distance = INFINITY;
    for (auto& [key, font] : fonts) {
      const float d = std::fabs(key.second - id.size) + (key.first == id.family ? 0.0F : 1000.0F);
      if (d < distance) {
        distance = d;
        best = font;
      }
    }
    if (best) return best;
    return ImGui::GetIO().Fonts->Fonts.empty() ? nullptr : ImGui::GetIO().Fonts->Fonts[0];
  }

  float advance(FontId id, char32_t c) override {
    ImFont* font = find(id);
    if (!font) return 0.0F;
    const ImFontGlyph* glyph = c <= atlas_limit ? font->FindGlyphNoFallback(static_cast<ImWchar>(c)) : nullptr;
    if (!glyph) {
      if (c <= atlas_limit && c >= 0x20 && !built.contains(c)) missing.insert(c);
      glyph = font->FallbackGlyph;
    }
    const float scale = id.size / font->FontSize;
    return glyph ? glyph->AdvanceX * scale : 0.0F;
  }

  void advances(FontId id, std::u32string_view chars, float* out) override {
    ImFont* font = find(id);
    if (!font) {
      std::fill(out, out + chars.size(), 0.0F);
      return;
    }
    const float scale = id.size / font->FontSize;
    const auto lookup_size = static_cast<char32_t>(font->IndexLookup.Size);
    for (char32_t c : chars) {
      // FindGlyphNoFallback inlined: this runs for every character measured.
      const ImFontGlyph* glyph = nullptr;
      if (c < lookup_size) {
        const ImWchar i = font->IndexLookup.Data[c];
        if (i != static_cast<ImWchar>(-1)) glyph = &font->Glyphs.Data[i];
      }
      if (!glyph) {
        if (c <= atlas_limit && c >= 0x20 && !built.contains(c)) missing.insert(c);
        glyph = font->FallbackGlyph;
      }
      *out++ = glyph ? glyph->AdvanceX * scale : 0.0F;
    }
  }

  // Only for a font built at this size: the nearest-size stand-in has work to
  // do on each call. Entries still to be asked of the atlas go the long way.
  std::array<float, 128> ascii_table{};
  FontId ascii_id;
  ImFont* ascii_font = nullptr;

  const float* ascii_advances(FontId id) override {
    if (ascii_font && id == ascii_id) return ascii_table.data();
    auto it = fonts.find({id.family, id.size});
    if (it == fonts.end()) return nullptr;
    ImFont* font = it->second;
    const float scale = id.size / font->FontSize;
    for (char32_t c = 0; c < 128; ++c) {
      const ImFontGlyph* glyph = font->FindGlyphNoFallback(static_cast<ImWchar>(c));
      if (!glyph && c >= 0x20 && !built.contains(c)) {
        ascii_table[c] = -1.0F;
        continue;
      }
      if (!glyph) glyph = font->FallbackGlyph;
      ascii_table[c] = glyph ? glyph->AdvanceX * scale : 0.0F;
    }
    ascii_id = id;
    ascii_font = font;
    return ascii_table.data();
  }

  float row_height(FontId id) override {
    ImFont* font = find(id);
    return font ? id.size * (font->Ascent - font->Descent) / font->FontSize : id.size;
  }

  float pixels_per_point() const override { return ppp; }

  float height_of(const FaceData& face) {
    const std::pair key{face.bytes.data(), face.index};
    auto it = heights.find(key);
    if (it == heights.end()) it = heights.emplace(key, real_height_in_ems(face)).first;
    return it->second;
  }

  void build() {
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    atlas->Clear();
    fonts.clear();
    last_font = nullptr;
    ascii_font = nullptr;
    atlas->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    atlas->FontBuilderFlags = ImGuiFreeTypeBuilderFlags_LightHinting;
    atlas->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    ranges.clear();
    for (char32_t c : wanted) {
      if (c > atlas_limit) continue;
      if (!ranges.empty() && ranges.back() + 1 == static_cast<ImWchar>(c)) {
        ranges.back() = static_cast<ImWchar>(c);
      } else {
        ranges.push_back(static_cast<ImWchar>(c));
        ranges.push_back(static_cast<ImWchar>(c));
      }
    }
    ranges.push_back(0);
    built = wanted;

    for (const FontId& id : sizes) {
      auto chain = active.families.find(id.family);
      if (chain == active.families.end()) chain = active.families.find(Family::Proportional);
      if (chain == active.families.end()) continue;
      ImFont* first = nullptr;
      float first_height = 0.0F;
      for (const auto& name : chain->second) {
        auto face = active.faces.find(name);
        if (face == active.faces.end() || face->second.bytes.empty()) continue;
        ImFontConfig config;
        config.FontData = const_cast<std::uint8_t*>(face->second.bytes.data());
        config.FontDataSize = static_cast<int>(face->second.bytes.size());
        config.FontDataOwnedByAtlas = false;
        config.FontNo = static_cast<int>(face->second.index);
        // Merged faces get the em of the first face.
        const float height = height_of(face->second);
        if (!first) first_height = height;
        const float em_match = first && first_height > 0.0F && height > 0.0F ? height / first_height : 1.0F;
        config.SizePixels = first ? std::round(id.size * ppp * em_match) : id.size * ppp;
        config.GlyphRanges = ranges.Data;
        config.MergeMode = first != nullptr;
        config.GlyphOffset.y = std::round(face->second.y_offset_factor * id.size * ppp);
        config.PixelSnapH = true;
        config.OversampleH = 1;
        config.OversampleV = 1;
        std::snprintf(config.Name, sizeof config.Name, "%s %g", name.c_str(), static_cast<double>(id.size));
        ImFont* font = add_font(atlas, config);
        if (!first) first = font;
      }
      if (first) fonts[{id.family, id.size}] = first;
    }
    if (atlas->Fonts.empty()) atlas->AddFontDefault();
    atlas->Build();
    for (auto& [key, font] : fonts) font->Scale = 1.0F / ppp;
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    atlas->GetTexDataAsRGBA32(&pixels, &width, &height);
    auto body = fonts.find({body_font.family, body_font.size});
    ImGui::GetIO().FontDefault = body != fonts.end() ? body->second : nullptr;
    ++builds;
    dirty = false;
    layouter.clear();
  }
};

Kit::Kit() : impl_(std::make_unique<Impl>()) {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  impl_->context = ImGui::CreateContext();
  ImGui::SetCurrentContext(impl_->context);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of the kit's is saved
  io.LogFilename = nullptr;
  io.UserData = this;  // Kit::current
  impl_->active = FontDefinitions::defaults();
  if (previous) ImGui::SetCurrentContext(previous);
}

Kit::~Kit() { ImGui::DestroyContext(impl_->context); }

void Kit::set_fonts(FontDefinitions definitions) { impl_->pending = std::move(definitions); }

void Kit::add_characters(std::u32string_view characters) {
  for (char32_t c : characters) {
    if (c >= 0x20 && c <= atlas_limit && !impl_->wanted.contains(c)) {
      impl_->wanted.insert(c);
      impl_->dirty = true;
    }
  }
}

void Kit::add_characters(std::string_view utf8) { add_characters(tandel_base::utf8::decode(utf8)); }

void Kit::set_pixels_per_point(float ppp) {
  if (ppp > 0.0F && ppp != impl_->ppp) {
    impl_->ppp = ppp;
    impl_->dirty = true;
  }
}

float Kit::pixels_per_point() const { return impl_->ppp; }

bool Kit::begin_frame(float width, float height, float seconds) {
  ImGui::SetCurrentContext(impl_->context);
  Impl& k = *impl_;
  if (k.pending) {
    k.active = std::move(*k.pending);
    k.pending.reset();
    k.dirty = true;
  }
  if (!k.missing.empty()) {
    k.wanted.insert(k.missing.begin(), k.missing.end());
    k.missing.clear();
    k.dirty = true;
  }
  const bool rebuilt = k.dirty;
  if (k.dirty) {
    k.build();
    if (upload_atlas) upload_atlas(*this);
  }
  ImGuiIO& io = ImGui::GetIO();
  hide_tab(io);
  io.DisplaySize = ImVec2(width, height);
  io.DisplayFramebufferScale = ImVec2(k.ppp, k.ppp);
  io.DeltaTime = seconds > 0.0F ? seconds : 1.0F / 60.0F;
  k.repaint = false;
  k.layout_again = false;
  k.cursor.reset();
  k.text_caret.reset();
  k.access.begin_frame();
  ImGui::NewFrame();
  return rebuilt;
}

ImDrawData* Kit::end_frame() {
  ImGui::SetCurrentContext(impl_->context);
  ImGui::Render();
  impl_->layouter.end_frame();
  impl_->access.end_frame();
  const std::uint64_t layout = layout_of(*impl_->context, impl_->access.last_frame());
  impl_->layout_changed = impl_->layout != layout;
  impl_->layout = layout;
  if (!impl_->missing.empty()) impl_->repaint = true;
  return ImGui::GetDrawData();
}

bool Kit::wants_repaint() const {
  return impl_->repaint || impl_->layout_again || !impl_->missing.empty() || impl_->dirty || impl_->pending.has_value();
}

void Kit::request_layout_again() { impl_->layout_again = true; }

bool Kit::layout_changed() const { return impl_->layout_changed; }

void Kit::set_frame_events(std::vector<InputEvent> events) {
  impl_->events = InputEvents(std::move(events));
  impl_->has_events = true;
}
InputEvents& Kit::frame_events() { return impl_->events; }
bool Kit::has_frame_events() const { return impl_->has_events; }

void Kit::request_cursor(Cursor cursor) { impl_->cursor = cursor; }
std::optional<Cursor> Kit::requested_cursor() const { return impl_->cursor; }

void Kit::set_text_caret(float x, float y, float height) { impl_->text_caret = TextCaret{x, y, height}; }
std::optional<Kit::TextCaret> Kit::text_caret() const { return impl_->text_caret; }

Kit* Kit::current() {
  if (!ImGui::GetCurrentContext()) return nullptr;
  return static_cast<Kit*>(ImGui::GetIO().UserData);
}

const FontDefinitions& Kit::fonts() const { return impl_->active; }

bool Kit::has_family(Family family) const {
  auto it = impl_->active.families.find(family);
  return it != impl_->active.families.end() && !it->second.empty();
}

bool Kit::atlas_has(char32_t c) const { return impl_->built.contains(c); }
std::size_t Kit::atlas_builds() const { return impl_->builds; }
Layouter& Kit::layouter() { return impl_->layouter; }
Access& Kit::access() { return impl_->access; }
ImGuiContext* Kit::context() { return impl_->context; }
ImFont* Kit::font(FontId id) { return impl_->find(id); }

void Kit::atlas_pixels(const std::uint8_t** rgba, int* width, int* height) {
  ImGui::SetCurrentContext(impl_->context);
  unsigned char* pixels = nullptr;
  ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, width, height);
  *rgba = pixels;
}

void Kit::set_atlas_texture(std::uint64_t texture) {
  ImGui::SetCurrentContext(impl_->context);
  ImGui::GetIO().Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture)));
}

void hide_tab(ImGuiIO& io) { io.KeyMap[ImGuiKey_Tab] = -1; }

void paint(Kit& kit, ImDrawList* list, float x, float y, const Galley& galley) {
  paint(kit, list, x, y, galley, -INFINITY, INFINITY);
}

void paint(Kit& kit, ImDrawList* list, float x, float y, const Galley& galley, float top, float bottom) {
  const auto& sections = galley.job.sections;
  for (const Row& row : galley.rows) {
    if (y + row.y + row.height < top || y + row.y > bottom) continue;
    for (const Glyph& glyph : row.glyphs) {
      if (glyph.c == U' ' || glyph.c == U'\u00A0' || glyph.c < 0x20) continue;
      const FontId id = glyph.section < sections.size() ? sections[glyph.section].font : FontId{};
      const Color color = glyph.section < sections.size() ? sections[glyph.section].color : Color::grey(208);
      ImFont* font = kit.font(id);
      if (!font) continue;
      // Rows of mixed sizes share a bottom line; a fixed line height centres the text.
      const float font_height = id.size * (font->Ascent - font->Descent) / font->FontSize;
      const float drop = galley.job.line_height > 0.0F ? (row.height - font_height) / 2 : row.height - font_height;
      const auto c = static_cast<ImWchar>(glyph.c <= atlas_limit ? glyph.c : 0xFFFD);
      font->RenderChar(list, id.size, ImVec2(x + glyph.x, y + row.y + std::max(0.0F, drop)), to_u32(color), c);
    }
  }
}

}  // namespace parvel_ui::gui
