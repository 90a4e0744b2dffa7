// The kit: one Dear ImGui context with the window's fonts, the text layout
// over them, and the accessibility sink. A frame is
//
//   kit.begin_frame(width, height);   // applies new fonts, rebuilds the atlas if needed
//   gui::Ui ui(kit); ... draw ...
//   kit.end_frame();                  // ImGui's draw lists are ready
//
// Fonts: one merged ImFont per family and size, its faces merged in chain
// order. The atlas holds Latin, punctuation, the characters given by
// add_characters (the active catalogue's) and every character a layout met
// that it lacked; those are collected during a frame and the atlas is rebuilt
// before the next one, which the kit asks to be painted (wants_repaint).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "parvel_ui/gui/cursor.hpp"
#include "parvel_ui/gui/fonts.hpp"
#include "parvel_ui/gui/input.hpp"
#include "parvel_ui/gui/text.hpp"

struct ImGuiContext;
struct ImFont;
struct ImDrawList;
struct ImDrawData;
struct ImGuiIO;

namespace parvel_ui::gui {

class Access;

// The five text styles' fonts, built into every atlas.
inline constexpr FontId small_font{Family::Proportional, 11.0F};
inline constexpr FontId body_font{Family::Proportional, 13.0F};
inline constexpr FontId monospace_font{Family::Monospace, 12.0F};
inline constexpr FontId button_font{Family::InterMedium, 12.0F};
inline constexpr FontId heading_font{Family::InterSemibold, 14.0F};

class Kit {
 public:
  Kit();
  ~Kit();
  Kit(const Kit&) = delete;
  Kit& operator=(const Kit&) = delete;

  // New fonts take effect at the next begin_frame.
  void set_fonts(FontDefinitions definitions);
  // Characters the atlas must hold from now on (the catalogue's).
  void add_characters(std::u32string_view characters);
  void add_characters(std::string_view utf8);
  void set_pixels_per_point(float ppp);
  float pixels_per_point() const;

  // Starts a frame of the given size in points. True when the font atlas was
  // (re)built, so its texture must be uploaded again.
  bool begin_frame(float width, float height, float seconds = 1.0F / 60.0F);
  // Ends the frame; the draw data is ready for a renderer.
  ImDrawData* end_frame();
  // A layout met characters the atlas lacks, or a view asked to lay the
  // frame out again: draw one more frame.
  bool wants_repaint() const;
  // Sizes measured in this frame change its layout: draw the next one at once.
  void request_layout_again();
  // This frame's layout (its windows' places, sizes and scroll offsets, and
  // every widget the access sink recorded) differs from the frame's before:
  // the next frame may still move something, so it is drawn before the
  // window rests.
  bool layout_changed() const;

  // The frame's input from the native runner, which feeds ImGui through its
  // backend; the views read it when no input scope lends another. Kept until
  // the next call.
  void set_frame_events(std::vector<InputEvent> events);
  InputEvents& frame_events();
  bool has_frame_events() const;

  // The pointer shape asked for in this frame (forgotten by begin_frame);
  // the last request wins.
  void request_cursor(Cursor cursor);
  std::optional<Cursor> requested_cursor() const;

  // Where the caret of the text field with the keyboard stands in this frame
  // (forgotten by begin_frame), in points: the input method shows its
  // candidates beside it.
  struct TextCaret {
    float x = 0, y = 0, height = 0;
    friend bool operator==(const TextCaret&, const TextCaret&) = default;
  };
  void set_text_caret(float x, float y, float height);
  std::optional<TextCaret> text_caret() const;

  // The kit whose ImGui context is current, if any.
  static Kit* current();

  // The fonts in effect (applied by the last begin_frame).
  const FontDefinitions& fonts() const;
  bool has_family(Family family) const;
  // Characters the atlas was built with.
  bool atlas_has(char32_t c) const;
  std::size_t atlas_builds() const;

  Layouter& layouter();
  Access& access();
  ImGuiContext* context();
  // The merged font of the family and size; a size the atlas lacks is added
  // at the next build and the nearest one stands in meanwhile.
  ImFont* font(FontId id);
  // RGBA pixels of the atlas (for a renderer's upload).
  void atlas_pixels(const std::uint8_t** rgba, int* width, int* height);
  void set_atlas_texture(std::uint64_t texture);

  // Width tooltips wrap within, points.
  float tooltip_width = 280.0F;
  // Called when the atlas was built, before the frame starts: the renderer
  // uploads its texture here.
  std::function<void(Kit&)> upload_atlas;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// Unmaps Tab from ImGui's keys before a frame begins: the views keep their own
// focus order across every control (ImGui's own Tab reaches text fields
// only), and Tab never reaches ImGui's widgets. Kit::begin_frame does it for
// the kit's context; a runner calls it for the other contexts it begins.
void hide_tab(ImGuiIO& io);

// Draws a laid-out text at a position in points.
void paint(Kit& kit, ImDrawList* list, float x, float y, const Galley& galley);
// Only its rows that reach into the band from `top` to `bottom` (screen
// points): a long text in a small scroll area paints what shows.
void paint(Kit& kit, ImDrawList* list, float x, float y, const Galley& galley, float top, float bottom);

}  // namespace parvel_ui::gui
