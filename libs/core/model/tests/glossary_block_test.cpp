// The glossary block for the model: the English golden text and translated names.
#include <gtest/gtest.h>

#include "tandel_core/glossary.hpp"
#include "tandel_core/glossary/block.hpp"
#include "file_fixtures.hpp"
#include "tandel_testing/temp_dir.hpp"

using tandel_core::glossary::Glossary;
using tandel_core::glossary::Install;
using tandel_core::lang::Language;
namespace block = tandel_core::glossary::block;
namespace keys = tandel_core::glossary::keys;

namespace {

// Checks the text that block::block builds from a Glossary, and the node tree behind its nested
// lists. The tests lay a German strings file in a temporary installation through Lightroom, make a
// Glossary from its Install and ask for the block in one language. The result is compared whole
// when nothing reads differently in German, and by telling fragments when some names do. Stderr is
// captured around calls that may report names without a translation. The last test needs no
// installation and drives Node and render directly.
struct Lightroom {
  // Must stay ahead of install: members are initialized in order of declaration, and install
  // builds its path from dir.
  tandel_testing::TempDir dir;
  // True picks the layout with bare language folders, so German goes to
  // Resources/de/TranslatedStrings.txt.
  Install install{dir / "Resources", true};

  // Not for English: strings_path has no value there, and it is dereferenced unchecked.
  void language(Language language, std::string_view text) { file_fixtures::put(*install.strings_path(language), text); }
};

// One line of text: the literals join with nothing between them, so each piece carries its own
// trailing space. Brackets hold a name's children. "(as Hue)" replaces a child list that an
// earlier sibling already gave, so the colours under Hue are not written again for Saturation and
// Luminance.
constexpr std::string_view DEVELOP =
    "Develop's panels, with their sections, sliders and controls: Basic (White Balance (Temp, Tint), Tone (Exposure, "
    "Contrast, Highlights, Shadows, Whites, Blacks), Presence (Texture, Clarity, Dehaze, Vibrance, Saturation), "
    "Treatment (B&W)); Tone Curve (Region (Highlights, Lights, Darks, Shadows), Shadow Split, Midtone Split, Highlight "
    "Split); Color Mixer (Hue (each colour), Saturation (as Hue), Luminance (as Hue), Point Color (Variance, Range, "
    "Visualize Range)); B & W (Black & White Mix (each colour)); Color Grading (Shadows (Hue, Saturation, Luminance), "
    "Midtones (as Shadows), Highlights (as Shadows), Global (as Shadows), Blending, Balance); Effects (Post-Crop "
    "Vignetting (Amount, Midpoint, Roundness, Feather, Highlights, Style (Highlight Priority, Color Priority, Paint "
    "Overlay)), Grain (Amount, Size, Roughness), Glow (Amount, Style (Diffusion, Bloom, Halation, Motion, Streak), "
    "Range, Spread, Warmth, Direction, Softness)); Detail (Sharpening (Amount, Radius, Detail, Masking), Manual Noise "
    "Reduction (Luminance (Detail, Contrast), Color (Detail, Smoothness)), Denoise, Raw Details, Super Resolution); "
    "Lens Corrections (Profile (Remove Chromatic Aberration, Enable Profile Corrections, Amount (Distortion, "
    "Vignetting)), Manual (Distortion (Amount), Vignetting (Amount, Midpoint), Defringe (Purple (Amount), Purple Hue, "
    "Green (as Purple), Green Hue))); Transform (Upright (Off, Auto, Guided, Level, Vertical, Full), Projection, "
    "Vertical, Horizontal, Rotate, Aspect, Scale, X Offset, Y Offset, Constrain Crop); Calibration (Shadows (Tint), Red "
    "Primary (Hue, Saturation), Green Primary (as Red Primary), Blue Primary (as Red Primary)); Lens Blur (Apply, "
    "Bokeh, Blur Amount, Focus Range); Profile Browser; History.";

// Has no newline at either end; the golden test adds them. Names without children are written out
// each time, as Sky is under both Masking and Landscape.
constexpr std::string_view TOOLS =
    "Tools: Crop (Crop & Straighten (Angle)); Masking (Masks (Create New Mask, Add, Subtract, Intersect, Invert), "
    "Select Subject, Select Sky, Select Background, Subject, Sky, Background, Objects, People (Entire Person, Facial "
    "Skin, Body Skin, Iris and Pupil, Eye Sclera, Eyebrows, Lips, Teeth, Hair, Facial Hair, Clothes), Landscape "
    "(Architecture, Mountains, Artificial Ground, Natural Ground, Vegetation, Sky, Water, Snow), Linear Gradient, Radial "
    "Gradient, Brush (Size, Feather, Flow, Density, Auto Mask), Color Range, Luminance Range, Depth Range); Remove "
    "(Remove (Use Generative AI, Detect objects), Heal, Clone, Size, Feather, Opacity, Visualize Spots, Distraction "
    "Removal (People, Dust, Reflections, Blemishes)); Guided Upright; Before / After (Before, After); Library; Develop.";

}  // namespace

TEST(GlossaryBlock, SliderPaths) {
  // Adding or removing a slider path means changing this count.
  EXPECT_EQ(keys::sliders().size(), 123u);
  // A path runs from the outermost key inwards: panel, section, slider.
  EXPECT_EQ(keys::sliders().front().path, (std::vector<std::string_view>{"panel.basic", "section.white_balance", "slider.temp"}));
}

TEST(GlossaryBlock, NoneForEnglishOrWithoutStrings) {
  Lightroom lr;
  // German is present, so the empty English result below cannot be put down to an installation
  // without strings.
  lr.language(Language::De, "\"$$$/AgCameraRawUI/Exposure=Belichtung\"\n");
  const Glossary glossary(lr.install);
  EXPECT_FALSE(block::block(glossary, Language::En));
  testing::internal::CaptureStderr();
  // The installation has no French file, so there is no block even though another language could
  // be read.
  EXPECT_FALSE(block::block(glossary, Language::Fr));
  testing::internal::GetCapturedStderr();
}

TEST(GlossaryBlock, EnglishWordingGivesTheGoldenText) {
  Lightroom lr;
  // One key the block has no use for, and one translation equal to the English. No name differs,
  // so each is given alone, without "= German".
  lr.language(Language::De, "\"$$$/Unrelated/Key=Wert\"\n\"$$$/AgCameraRawUI/Exposure=Exposure\"\n");
  const Glossary glossary(lr.install);
  testing::internal::CaptureStderr();
  const auto text = block::block(glossary, Language::De);
  testing::internal::GetCapturedStderr();
  ASSERT_TRUE(text);
  // With no differing name, the introduction has no "never" example and the line of Adobe's
  // standard profiles is left out; TranslatedNames shows both.
  const std::string expected =
      "Lightroom is in German (Deutsch). Its names, as the photographer reads them on screen, English = German; a name "
      "given alone reads the same in both. Use Lightroom's German names whenever you write to the photographer, in "
      "your answer and in your suggested replies alike, and the English names in tool input, but for the words the "
      "photographer reads.\n" +
      std::string(DEVELOP) + "\n" + std::string(TOOLS) +
      "\nLocation fields: Sublocation; City; State / Province; Country / Region.\n"
      "Profile groups and words in profile names: Adobe Raw; Camera Matching; Legacy; Profiles; Artistic; B&W; Modern; "
      "Vintage; Color; Monochrome; Landscape; Portrait; Neutral; Standard; Vivid; Camera.\n"
      "The colours: Red, Orange, Yellow, Green, Aqua, Blue, Purple, Magenta.\n"
      "Menus: Edit > Undo; File > Plug-in Manager; File > Plug-in Extras; Library > Previews > Build Smart Previews.";
  EXPECT_EQ(*text, expected);
}

TEST(GlossaryBlock, TranslatedNames) {
  Lightroom lr;
  // Each entry feeds a different part of the block. The plug-in manager's value also carries an
  // "&" and a trailing " ^.", an ellipsis code; neither may reach the text, which reads
  // Zusatzmodul-Manager.
  lr.language(Language::De,
              "\"$$$/AgCameraRawUI/Exposure=Belichtung\"\n"
              "\"$$$/AgCameraRawUI/HSLAdjustment/Red=Rot\"\n"
              "\"$$$/Application/Menu/File/PluginManager=Zusatzmodul-&Manager ^.\"\n"
              "\"$$$/Application/Menu/File/Title=&Datei\"\n"
              "\"$$$/CRaw/Style/Profile/Postfix/Color=Farbe\"\n"
              "\"$$$/CRaw/Style/Look/AdobeColor=Farbe\"\n"
              "\"$$$/CRaw/Style/Profile/Postfix/Vivid=Lebendig\"\n");
  const Glossary glossary(lr.install);
  testing::internal::CaptureStderr();
  const auto text = block::block(glossary, Language::De);
  const auto err = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(text);
  // The introduction gains an example as soon as a name differs.
  EXPECT_NE(text->find("alike (\"Belichtung\", never \"Exposure\"), and"), std::string::npos);
  EXPECT_NE(text->find("Tone (Exposure = Belichtung, Contrast"), std::string::npos);
  // A colour list with a translation is still "each colour".
  EXPECT_NE(text->find("Hue (each colour), Saturation (as Hue)"), std::string::npos);
  // Orange has no entry here and so stands alone; the leading newline pins the start of the line.
  EXPECT_NE(text->find("\nThe colours: Red = Rot, Orange,"), std::string::npos);
  // "Adobe" is put before the word on both sides, so Vivid=Lebendig gives Adobe Vivid = Adobe
  // Lebendig. Profiles without a translation are not listed.
  EXPECT_NE(text->find("\nAdobe's standard profiles: Adobe Color = Adobe Farbe, Adobe Vivid = Adobe Lebendig.\n"),
            std::string::npos);
  // A menu path is translated as a whole. File=Datei is enough to give Plug-in Extras a German
  // side, where the untranslated last step stays English; Edit > Undo has no translated step and
  // gets none.
  EXPECT_TRUE(text->ends_with(
      "Menus: Edit > Undo; File > Plug-in Manager = Datei > Zusatzmodul-Manager; File > Plug-in Extras = Datei > "
      "Plug-in Extras; Library > Previews > Build Smart Previews."));
  // A missing translation is reported with its full key and, in brackets, the glossary's own name
  // for it.
  EXPECT_NE(err.find("German has no $$$/Application/Menu/Edit/Title (menu.edit)"), std::string::npos);
}

TEST(GlossaryBlock, RepeatsOnlyAmongSiblingsAndCollapse) {
  const Glossary glossary;
  block::Node root;
  const std::string_view a[] = {"section.grading_shadows", "slider.tint"};
  const std::string_view b[] = {"section.calibration_shadows", "slider.tint"};
  const std::string_view c[] = {"panel.calibration", "section.calibration_shadows", "slider.tint"};
  root.insert(a);
  root.insert(b);
  root.insert(a);  // nothing new
  // The repeated path reuses the nodes already there, and children keep the order of insertion,
  // which the indexes below rely on.
  ASSERT_EQ(root.children.size(), 2u);
  // Shared by both render calls: the first records its child list, and the second finds the same
  // list, Tint, and refers back to it. Both sections read "Shadows" on screen, hence "Shadows (as
  // Shadows)".
  block::RepeatList repeats;
  EXPECT_EQ(block::render(glossary, Language::En, root.children[0], repeats), "Shadows (Tint)");
  EXPECT_EQ(block::render(glossary, Language::En, root.children[1], repeats), "Shadows (as Shadows)");
  block::Node other;
  other.insert(c);
  // With a new list nothing counts as given yet, so the same section is written in full.
  block::RepeatList fresh;
  EXPECT_EQ(block::render(glossary, Language::En, other.children[0], fresh), "Calibration (Shadows (Tint))");
}
