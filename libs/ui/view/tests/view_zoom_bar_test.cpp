// The zoom bar: which choices can be clicked and which is selected, what a
// click does, the percentage in the language's form, and the three forms of
// a live reading.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "parvel_ui/l10n.hpp"
#include "parvel_ui/view/kit/headless.hpp"
#include "parvel_ui/view/zoom_bar.hpp"

namespace gui = parvel_ui::gui;
namespace kit = parvel_ui::view::kit;
namespace view = parvel_ui::view;
namespace zoom = parvel_ui::zoom;

namespace {

// An image fitted at `fit` points per pixel: 300 points wide in a 600-point area.
zoom::Geometry bar_fitted(float fit) { return {{0, 0, 600, 400}, {150, 50, 450, 350}, {300 / fit, 300 / fit}}; }

zoom::View bar_at(float factor) {
  zoom::View v;
  v.mode = zoom::View::Mode::Zoomed;
  v.factor = factor;
  return v;
}

struct BarRun {
  explicit BarRun(float width = 440) : headless(width, 24) {}
  kit::Headless headless;
  zoom::View view;
  zoom::Geometry geometry;
  std::optional<std::string> reading;

  void draw(gui::Ui& ui) {
    if (reading)
      view::zoom_bar(ui, view, geometry, *reading);
    else
      view::zoom_bar(ui, view, geometry);
  }
  void frame() {
    headless.frame([&](gui::Ui& ui) { draw(ui); });
  }
  bool click(std::string_view name) {
    return headless.click(name, [&](gui::Ui& ui) { draw(ui); });
  }
  const gui::AccessNode& node(std::string_view name) const {
    static const gui::AccessNode none{};
    const auto* found = headless.widget(name);
    EXPECT_TRUE(found) << name;
    return found ? *found : none;
  }
  // The readout: the last label of the row.
  std::string readout() {
    std::string text;
    for (const auto& n : headless.kit().access().last_frame())
      if (n.kind == gui::AccessKind::Label) text = n.text;
    return text;
  }
};

}  // namespace

TEST(ZoomBar, AtAFitOf150PercentOneToOneIsDisabled) {
  struct Case {
    std::string_view tag;
    std::string_view percent;
  };
  const Case cases[] = {{"en", "150%"}, {"de", "150\u00a0%"}, {"fr", "150\u00a0%"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    parvel_ui::l10n::set(c.tag);
    BarRun bar;
    bar.geometry = bar_fitted(1.5F);
    bar.frame();
    bar.frame();
    const std::string fit = parvel_ui::l10n::message(parvel_ui::l10n::id::viewer_zoom_fit);
    EXPECT_TRUE(bar.node(fit).enabled);
    EXPECT_TRUE(bar.node(fit).selected);
    EXPECT_FALSE(bar.node("1:1").enabled);
    EXPECT_TRUE(bar.node("2:1").enabled);
    EXPECT_TRUE(bar.node("4:1").enabled);
    EXPECT_FALSE(bar.node("2:1").selected);
    EXPECT_EQ(bar.readout(), c.percent);
  }
  parvel_ui::l10n::testing::reset();
}

TEST(ZoomBar, StateWithinTolerances) {
  const auto g = bar_fitted(1.5F);
  struct Case {
    std::string_view what;
    zoom::View view;
    view::ZoomState state;
  };
  const Case cases[] = {
      {"Fit", zoom::View{}, view::ZoomState::Fit},
      {"zoomed merely to the fit counts as Fit", bar_at(1.5F), view::ZoomState::Fit},
      {"2.0015 after the wheel is 2:1", bar_at(2.0015F), view::ZoomState::Two},
      {"2.003 is none", bar_at(2.003F), view::ZoomState::Other},
      {"3.997 is 4:1", bar_at(3.997F), view::ZoomState::Four},
      {"below the fit shows the fit", bar_at(1.0F), view::ZoomState::Fit},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(view::zoom_state(c.view, g), c.state);
  }
  // 1:1 within 0.001 when the fit is below it.
  EXPECT_EQ(view::zoom_state(bar_at(1.0009F), bar_fitted(0.5F)), view::ZoomState::One);
  EXPECT_EQ(view::zoom_state(bar_at(1.0011F), bar_fitted(0.5F)), view::ZoomState::Other);
  // No pixel width: the fit counts as 1.
  const zoom::Geometry empty{{0, 0, 600, 400}, {300, 200, 300, 200}, {0, 0}};
  EXPECT_FALSE(view::zoom_choice_enabled(1.0F, empty));
  EXPECT_TRUE(view::zoom_choice_enabled(2.0F, empty));
}

TEST(ZoomBar, SelectedChoiceAndClicks) {
  BarRun bar;
  bar.geometry = bar_fitted(0.5F);
  bar.view = bar_at(2.0015F);
  bar.frame();
  bar.frame();
  EXPECT_TRUE(bar.node("2:1").selected);
  EXPECT_FALSE(bar.node("Fit").selected);
  EXPECT_EQ(bar.readout(), "200%") << "the percentage rounds the effective zoom";

  // 4:1 zooms about the area's centre.
  ASSERT_TRUE(bar.click("4:1"));
  EXPECT_EQ(bar.view.mode, zoom::View::Mode::Zoomed);
  EXPECT_FLOAT_EQ(bar.view.factor, 4);
  bar.frame();
  EXPECT_TRUE(bar.node("4:1").selected);

  // Fit, and Fit again only re-centres.
  ASSERT_TRUE(bar.click("Fit"));
  EXPECT_EQ(bar.view.mode, zoom::View::Mode::Fit);
  bar.view.centre = {0.2F, 0.7F};
  bar.view.factor = 3;
  ASSERT_TRUE(bar.click("Fit"));
  EXPECT_EQ(bar.view.mode, zoom::View::Mode::Fit);
  EXPECT_EQ(bar.view.centre, (zoom::Point{0.5F, 0.5F}));
  EXPECT_FLOAT_EQ(bar.view.factor, 3);

  // A disabled choice does nothing.
  bar.geometry = bar_fitted(1.5F);
  ASSERT_TRUE(bar.click("1:1"));
  EXPECT_EQ(bar.view.mode, zoom::View::Mode::Fit);
}

TEST(ZoomBar, PercentRoundsHalvesToEven) {
  struct Case {
    float fit;
    std::string_view shown;
  };
  // Fits whose percentage is exactly a half.
  const Case cases[] = {{0.125F, "12%"}, {0.375F, "38%"}, {0.625F, "62%"}, {1.5F, "150%"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fit);
    EXPECT_EQ(view::zoom_percent(zoom::View{}, bar_fitted(c.fit)), c.shown);
  }
}

TEST(ZoomBar, ReadingInThreeForms) {
  const auto forms = view::readout_forms("here: L 74 a -5 b -19, sRGB 160 181 203 (uneven)");
  EXPECT_EQ(forms[0], "L 74 a \u22125 b \u221219, sRGB 160 181 203 (uneven)");
  EXPECT_EQ(forms[1], "L 74 a \u22125 b \u221219, sRGB 160 181 203");
  EXPECT_EQ(forms[2], "L 74 a \u22125 b \u221219");

  // Without the separators each form is the one before.
  const auto bare = view::readout_forms("L 50");
  EXPECT_EQ(bare[0], "L 50");
  EXPECT_EQ(bare[1], "L 50");
  EXPECT_EQ(bare[2], "L 50");

  // The first that fits is shown: the whole line in a wide bar, the Lab
  // figures alone in a narrow one.
  for (const auto& [width, want] : {std::pair{900.0F, forms[0]}, std::pair{240.0F, forms[2]}}) {
    BarRun bar(width);
    bar.geometry = bar_fitted(0.5F);
    bar.reading = "here: L 74 a -5 b -19, sRGB 160 181 203 (uneven)";
    bar.frame();
    bar.frame();
    EXPECT_EQ(bar.readout(), want) << width;
  }
}
