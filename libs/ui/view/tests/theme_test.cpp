// The dark theme in an ImGui context, fonts readiness, tooltips and the
// main-thread-only stand-ins for the application appearance and colour spaces.
#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <thread>

#include "parvel_ui/l10n.hpp"
#include "parvel_ui/theme.hpp"

namespace theme = parvel_ui::theme;

namespace {

// Owns one ImGui context for the length of a test, so the context is also destroyed when an ASSERT
// leaves the test early.
struct Context {
  ImGuiContext* context = [] {
    auto* c = ImGui::CreateContext();
    // CreateContext leaves an already current context in place, so the new one is made current
    // explicitly. Otherwise, with two alive at once, GetIO on the next line would reach the older
    // one.
    ImGui::SetCurrentContext(c);
    ImGui::GetIO().IniFilename = nullptr;  // no settings file in the source tree
    return c;
  }();
  // The pointer is passed because this context need not be the current one when it is destroyed.
  ~Context() { ImGui::DestroyContext(context); }
};

// Turns an 8-bit level into ImGui's range of 0 to 1 at full opacity: 51 becomes 0.2. The float
// divisor keeps this from being an integer division, which would give 0 for every level below 255.
ImVec4 grey(int n) { return {n / 255.0F, n / 255.0F, n / 255.0F, 1}; }

void expect_colour(const ImVec4& got, const ImVec4& want, const char* what) {
  EXPECT_FLOAT_EQ(got.x, want.x) << what;
  EXPECT_FLOAT_EQ(got.y, want.y) << what;
  EXPECT_FLOAT_EQ(got.z, want.z) << what;
  EXPECT_FLOAT_EQ(got.w, want.w) << what;
}

// Installs one font under a family name, as the font installer does.
void one_font(ImGuiContext*, tandel_core::lang::Language) {
  ImFontConfig config;
  // Name is a fixed array inside the config, so the text is written into it with its size as the
  // limit.
  std::snprintf(config.Name, sizeof config.Name, "%s", "inter-semibold, 14px");
  // The font goes to the current context, not to the one passed in, so a caller has to make its
  // context current first. The Context struct does that on construction.
  ImGui::GetIO().Fonts->AddFontDefault(&config);
}

}  // namespace

TEST(Theme, StyleMappedOntoTheContext) {
  Context c;
  theme::apply(c.context);
  const auto& s = c.context->Style;
  EXPECT_EQ(s.ItemSpacing.x, 8);
  EXPECT_EQ(s.ItemSpacing.y, 4);
  EXPECT_EQ(s.FramePadding.y, 4);
  EXPECT_EQ(s.ItemInnerSpacing.x, 6);
  EXPECT_EQ(s.WindowRounding, 6);
  EXPECT_EQ(s.PopupRounding, 3);
  EXPECT_EQ(s.FrameRounding, 3);
  EXPECT_EQ(s.ScrollbarSize, 6);
  EXPECT_EQ(s.GrabMinSize, 24);
  struct Colour {
    ImGuiCol_ col;
    ImVec4 want;
    const char* what;
  };
  const Colour colours[] = {
      {ImGuiCol_Text, grey(208), "text"},
      {ImGuiCol_WindowBg, grey(51), "panel"},
      {ImGuiCol_PopupBg, grey(56), "window fill"},
      {ImGuiCol_Border, grey(20), "border"},
      {ImGuiCol_Separator, grey(20), "separator"},
      {ImGuiCol_FrameBg, grey(34), "text entry"},
      {ImGuiCol_Button, grey(72), "button"},
      {ImGuiCol_ButtonHovered, grey(90), "hovered button"},
      {ImGuiCol_ButtonActive, grey(60), "pressed button"},
      {ImGuiCol_ScrollbarGrab, grey(98), "handle"},
      {ImGuiCol_ScrollbarGrabActive, grey(154), "dragged handle"},
      {ImGuiCol_TextSelectedBg, grey(90), "selection"},
  };
  for (const auto& colour : colours) expect_colour(s.Colors[colour.col], colour.want, colour.what);
  // Only the alpha is compared, since at zero the track's colour cannot be seen.
  EXPECT_EQ(s.Colors[ImGuiCol_ScrollbarBg].w, 0) << "no visible track";
  EXPECT_FALSE(c.context->IO.FontAllowUserScaling);
}

TEST(Theme, TextStylesAsData) {
  EXPECT_EQ(theme::size_of("Small"), 11);
  EXPECT_EQ(theme::size_of("Body"), 13);
  EXPECT_EQ(theme::size_of("Monospace"), 12);
  EXPECT_EQ(theme::size_of("Button"), 12);
  EXPECT_EQ(theme::size_of("Heading"), 14);
  // Sizes are looked up by name but families by position, so reordering text_styles can break
  // these two checks while size_of still answers correctly.
  EXPECT_EQ(theme::STYLE.text_styles[3].family, parvel_ui::gui::Family::InterMedium);
  EXPECT_EQ(theme::STYLE.text_styles[4].family, parvel_ui::gui::Family::InterSemibold);
}

TEST(Theme, ReadyOnlyOnceTheSemiboldFamilyIsInEffect) {
  Context plain;
  // This atlas is built but holds only the default font, which shows that a built atlas alone does
  // not count as ready.
  plain.context->IO.Fonts->AddFontDefault();
  plain.context->IO.Fonts->Build();
  EXPECT_FALSE(theme::ready(plain.context));

  // Created second, so it is now the current context, which one_font relies on.
  Context themed;
  theme::apply(themed.context, one_font);
  EXPECT_FALSE(theme::ready(themed.context)) << "before the atlas is built";
  // Installing only adds the font to the atlas. It comes into effect once the atlas is built, so
  // the answer changes between the two checks.
  themed.context->IO.Fonts->Build();
  EXPECT_TRUE(theme::ready(themed.context));
  // A null context is answered with false, so a caller may ask before any context exists.
  EXPECT_FALSE(theme::ready(nullptr));
}

TEST(Theme, LanguageChangeKeepsTheStyle) {
  Context c;
  theme::apply(c.context);
  parvel_ui::l10n::set("de");
  // Only fonts are reinstalled on a language change; the style stays.
  one_font(c.context, tandel_core::lang::Language::De);
  EXPECT_EQ(c.context->Style.ItemSpacing.y, 4);
  // The language is shared by the process, so German must not stay set for later tests.
  parvel_ui::l10n::testing::reset();
}

TEST(Theme, TooltipTextKeepsItsStyle) {
  const auto job = theme::tip("Undo the last edit");
  // The whole text is one section, and the count is asserted because that section is indexed next.
  ASSERT_EQ(job.sections.size(), 1U);
  EXPECT_EQ(job.sections[0].font.size, 11);
  EXPECT_EQ(job.sections[0].font.family, parvel_ui::gui::Family::Proportional);
  EXPECT_EQ(job.sections[0].color, parvel_ui::gui::Color::grey(208));
  EXPECT_EQ(job.text, "Undo the last edit");
}

TEST(Theme, AppearanceAndColourSpacesOnlyOnTheMainThread) {
  using theme::appkit::ColourSpace;
  auto& app = theme::appkit::shared();
  app = {};
  app.windows = {{ColourSpace::Srgb, 0}, {ColourSpace::None, 0}, {ColourSpace::Other, 0}};

  // Joining before the checks means both calls have finished and the shared state is not read
  // while another thread might write it. Calls made off the main thread must leave that state as
  // it was.
  std::thread([] {
    theme::dark_app_appearance();
    theme::srgb_windows();
  }).join();
  EXPECT_EQ(app.appearance, "");
  EXPECT_EQ(app.windows[1].colour_space, ColourSpace::None);

  theme::dark_app_appearance();
  theme::srgb_windows();
  // The second pass finds the windows already in sRGB and must not write again, so the counts
  // below stay at 1.
  theme::srgb_windows();
  EXPECT_EQ(app.appearance, "NSAppearanceNameDarkAqua");
  for (const auto& w : app.windows) EXPECT_EQ(w.colour_space, ColourSpace::Srgb);
  EXPECT_EQ(app.windows[0].writes, 0) << "already sRGB: untouched";
  EXPECT_EQ(app.windows[1].writes, 1);
  EXPECT_EQ(app.windows[2].writes, 1);
  app = {};
}
