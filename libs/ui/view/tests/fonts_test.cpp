// Fonts on fixture trees of small subset fonts (made by tools/font_fixtures.py):
// linux/ holds the Linux stand-ins, mac/ the macOS files and font assets.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "parvel_ui/fonts.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace fonts = parvel_ui::fonts;
namespace gui = parvel_ui::gui;
using fonts::Slot;
using fonts::Weight;
using tandel_core::lang::Language;

namespace {

const std::filesystem::path fixtures = std::filesystem::path(TANDEL_SOURCE_DIR) / "libs/ui/view/tests/fixtures/fonts";

// The three values are the root for system font paths, the root for asset folders and the
// candidate table to search. This tree works with system paths alone, so the second root is not a
// folder of assets as it is in mac_tree.
void linux_tree() { fonts::testing::set_roots({fixtures / "linux", fixtures / "none", fonts::Table::Linux}); }
void mac_tree() { fonts::testing::set_roots({fixtures / "mac/root", fixtures / "mac/assets", fonts::Table::Mac}); }

// Builds the script part of an expected chain, keeping the order of the slots: names("medium",
// {"ja", "th"}) gives script-ja-medium, then script-th-medium.
std::vector<std::string> names(const std::string& weight, std::vector<const char*> slots) {
  std::vector<std::string> out;
  for (const char* slot : slots) out.push_back(std::string("script-") + slot + "-" + weight);
  return out;
}

std::vector<std::string> join(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

class Fonts : public ::testing::Test {
 protected:
  // The roots are shared by the whole process, so a default-constructed value is put back after
  // each test. GoogleTest runs this after a failed ASSERT too, so a test that stops early does not
  // leave its tree to the next one.
  void TearDown() override { fonts::testing::set_roots({}); }
};

}  // namespace

// Medium and semibold chains name their script faces by the weight asked for, even where the tree
// has no file of that weight. The name therefore says which weight the chain belongs to, not which
// file the bytes came from.
TEST_F(Fonts, ChainsFollowTheLanguagesSlotOrder) {
  linux_tree();
  struct Case {
    Language language;
    std::vector<const char*> slots;
  };
  // Every slot but symbols has a face in the fixture tree.
  const std::vector<Case> cases = {
      {Language::Ja, {"ja", "zh-hans", "zh-hant", "ko", "th", "wide"}},
      {Language::ZhHans, {"zh-hans", "zh-hant", "ja", "ko", "th", "wide"}},
      {Language::ZhHant, {"zh-hant", "zh-hans", "ja", "ko", "th", "wide"}},
      {Language::Ko, {"ko", "ja", "zh-hans", "zh-hant", "th", "wide"}},
      {Language::Th, {"th", "wide", "zh-hans", "ko", "ja", "zh-hant"}},
      {Language::De, {"wide", "zh-hans", "ko", "ja", "zh-hant", "th"}},
      {Language::En, {"wide", "zh-hans", "ko", "ja", "zh-hant", "th"}},
  };
  for (const auto& c : cases) {
    const auto defs = parvel_ui::theme::fonts(c.language);
    const auto tag = std::string(c.language.tag());
    EXPECT_EQ(defs.families.at(gui::Family::Proportional),
              join({"inter-regular", "dejavu-sans"}, names("regular", c.slots)))
        << tag;
    EXPECT_EQ(defs.families.at(gui::Family::InterMedium), join({"inter-medium", "dejavu-sans"}, names("medium", c.slots)))
        << tag;
    EXPECT_EQ(defs.families.at(gui::Family::InterSemibold),
              join({"inter-semibold", "dejavu-sans"}, names("semibold", c.slots)))
        << tag;
    // Monospace gains the regular script faces only.
    EXPECT_EQ(defs.families.at(gui::Family::Monospace), join({"dejavu-sans-mono"}, names("regular", c.slots))) << tag;
    // A chain entry is only a key into faces, so each one must be present there. This matters most
    // for weights filled from a fallback: script-th-semibold needs its own key although the tree
    // has no bold Thai file.
    for (const auto& [family, chain] : defs.families) {
      for (const auto& name : chain) EXPECT_TRUE(defs.faces.contains(name)) << tag << " " << name;
    }
  }
}

TEST_F(Fonts, FacesArePickedInsideCollectionsByFullName) {
  linux_tree();
  struct Case {
    Slot slot;
    Weight weight;
    std::uint32_t index;
    const char* file;
  };
  // The index is the face's position inside its collection: the one regular file gives Japanese at
  // 0, Korean at 1 and Simplified Chinese at 2. A file holding a single font uses 0. Semibold is
  // served by the Bold collection.
  const std::vector<Case> cases = {
      {Slot::Ja, Weight::Regular, 0, "NotoSansCJK-Regular.ttc"},
      {Slot::Ko, Weight::Regular, 1, "NotoSansCJK-Regular.ttc"},
      {Slot::ZhHans, Weight::Regular, 2, "NotoSansCJK-Regular.ttc"},
      {Slot::ZhHant, Weight::Semibold, 3, "NotoSansCJK-Bold.ttc"},
      {Slot::Th, Weight::Regular, 0, "Loma.otf"},
      {Slot::Wide, Weight::Regular, 0, "DejaVuSans.ttf"},
  };
  for (const auto& c : cases) {
    const auto face = fonts::slot_face(c.slot, c.weight);
    // The face is dereferenced below, so an empty result has to end the test here.
    ASSERT_TRUE(face) << fonts::name(c.slot);
    EXPECT_EQ(face->index, c.index) << fonts::name(c.slot);
    // The bytes cover the whole file, not just one face of it, which is why the index must travel
    // with them. The folder depends on the slot: Thai and the wide face have their own, and the
    // others share the noto one.
    EXPECT_EQ(face->bytes.size(), std::filesystem::file_size(fixtures / "linux/usr/share/fonts" /
                                                             (c.slot == Slot::Th ? "opentype/tlwg"
                                                              : c.slot == Slot::Wide ? "truetype/dejavu"
                                                                                     : "opentype/noto") /
                                                             c.file))
        << fonts::name(c.slot);
    // Script faces are centred on Inter's line box; the wide face is not moved.
    if (c.slot == Slot::Wide) {
      EXPECT_EQ(face->y_offset_factor, 0.0F);
    } else {
      EXPECT_TRUE(std::isfinite(face->y_offset_factor));
      // The shift may go either way but must stay under half a unit of the factor.
      EXPECT_LT(std::fabs(face->y_offset_factor), 0.5F);
    }
  }
  // Neither candidate table lists anything for symbols, so this is empty whatever the tree holds.
  EXPECT_FALSE(fonts::slot_face(Slot::Symbols, Weight::Regular));
  // One file, mapped once, shared by its faces.
  EXPECT_EQ(fonts::slot_face(Slot::Ja, Weight::Regular)->bytes.data(),
            fonts::slot_face(Slot::Ko, Weight::Regular)->bytes.data());
}

TEST_F(Fonts, MissingWeightsFallBackToRegularAndAreCached) {
  linux_tree();
  // No medium candidates at all; no Thai bold file in the tree.
  for (Slot slot : {Slot::Ja, Slot::Th}) {
    // Two empty results would also compare equal; for Thai, the check further down that the medium
    // face exists rules that out.
    EXPECT_EQ(fonts::slot_face(slot, Weight::Medium), fonts::slot_face(slot, Weight::Regular));
  }
  EXPECT_EQ(fonts::slot_face(Slot::Th, Weight::Semibold), fonts::slot_face(Slot::Th, Weight::Regular));
  // Japanese has a bold collection in the tree, so here semibold must not collapse into regular.
  // Together with the Thai check this shows that the fallback is decided for each slot, not for
  // the whole weight.
  EXPECT_NE(fonts::slot_face(Slot::Ja, Weight::Semibold), fonts::slot_face(Slot::Ja, Weight::Regular));
  // The counter is read after several lookups, so it already includes the searches made for them.
  // It serves only as a lower bound at the end of the test.
  const auto tried = fonts::testing::candidates_tried();
  EXPECT_TRUE(fonts::slot_face(Slot::Th, Weight::Medium));
  EXPECT_FALSE(fonts::slot_face(Slot::Symbols, Weight::Medium));
  // The first call may still search for slots and weights not asked for above, so the counter is
  // read again after it. Only the second, identical call has to leave it unchanged.
  const auto first = parvel_ui::theme::fonts(Language::Ko);
  const auto after_first = fonts::testing::candidates_tried();
  EXPECT_EQ(parvel_ui::theme::fonts(Language::Ko), first);
  EXPECT_EQ(fonts::testing::candidates_tried(), after_first);  // the disk is not searched again
  EXPECT_GE(after_first, tried);
}

TEST_F(Fonts, AFaceWithoutTheProbeGlyphIsNotTaken) {
  fonts::testing::set_roots({fixtures / "no-probe", fixtures / "none", fonts::Table::Linux});
  EXPECT_FALSE(fonts::slot_face(Slot::Th, Weight::Regular));
  // Thai is the language that puts this slot first in its chains, so a refused face would be most
  // visible here. The refusal has to reach the definitions as well as slot_face.
  const auto defs = parvel_ui::theme::fonts(Language::Th);
  EXPECT_FALSE(defs.faces.contains("script-th-regular"));
}

TEST_F(Fonts, NoSystemFacesGivesInterAndTheDefaults) {
  // One empty directory serves as both roots, so neither a system path nor an asset can supply a
  // script face.
  tandel_testing::TempDir empty;
  fonts::testing::set_roots({empty.path(), empty.path(), fonts::Table::Linux});
  // With no script faces to order, the language must make no difference: a language that starts
  // with the wide face and one that starts with its own script get the same chains.
  for (Language language : {Language::En, Language::Ja}) {
    const auto defs = parvel_ui::theme::fonts(language);
    EXPECT_EQ(defs.families.at(gui::Family::Proportional), (std::vector<std::string>{"inter-regular", "dejavu-sans"}));
    EXPECT_EQ(defs.families.at(gui::Family::InterMedium), (std::vector<std::string>{"inter-medium", "dejavu-sans"}));
    EXPECT_EQ(defs.families.at(gui::Family::InterSemibold),
              (std::vector<std::string>{"inter-semibold", "dejavu-sans"}));
    EXPECT_EQ(defs.families.at(gui::Family::Monospace), (std::vector<std::string>{"dejavu-sans-mono"}));
    // The five are the distinct names in the four chains above: three Inter weights, dejavu-sans,
    // which three chains share, and dejavu-sans-mono.
    EXPECT_EQ(defs.faces.size(), 5U);
    // Comparing pointers rather than contents shows that the definitions refer to the same bytes
    // inter() hands out, not to a copy.
    EXPECT_EQ(defs.faces.at("inter-semibold").bytes.data(), fonts::inter(Weight::Semibold).data());
  }
}

TEST_F(Fonts, MacTableFindsAssetsAndCollectionsNamedOnlyInAnotherLanguage) {
  mac_tree();
  // Asset kinds from the last to the first; other asset kinds are not fonts.
  const auto& assets = fonts::mac_asset();
  // The count is asserted first because both entries are indexed next.
  ASSERT_EQ(assets.size(), 2U);
  EXPECT_EQ(assets[0], fixtures / "mac/assets/com_apple_MobileAsset_Font7/b2.asset/AssetData");
  EXPECT_EQ(assets[1], fixtures / "mac/assets/com_apple_MobileAsset_Font6/a1.asset/AssetData");
  // The collection's faces carry Japanese-language names only: the first entry counts.
  const auto ja = fonts::slot_face(Slot::Ja, Weight::Regular);
  ASSERT_TRUE(ja);
  EXPECT_EQ(ja->index, 1U);
  // PingFang from the downloaded asset.
  const auto sc = fonts::slot_face(Slot::ZhHans, Weight::Regular);
  const auto tc = fonts::slot_face(Slot::ZhHant, Weight::Regular);
  ASSERT_TRUE(sc && tc);
  // Both Chinese slots come from one collection, Simplified at 0 and Traditional at 1. The equal
  // data pointers below show that the file is shared, as on the Linux tree.
  EXPECT_EQ(sc->index, 0U);
  EXPECT_EQ(tc->index, 1U);
  EXPECT_EQ(sc->bytes.data(), tc->bytes.data());
  // A slot whose candidates are all absent from the tree stays empty; it does not borrow a face
  // from another slot.
  EXPECT_FALSE(fonts::slot_face(Slot::Ko, Weight::Regular));
  EXPECT_FALSE(fonts::slot_face(Slot::Wide, Weight::Regular));
}

// No tree is set here, because the candidate tables and the Inter data do not depend on the roots.
TEST_F(Fonts, TablesAndMetrics) {
  // The macOS table: Thai has no medium candidate, symbols none at all.
  EXPECT_TRUE(fonts::candidates(fonts::Table::Mac, Slot::Th, Weight::Medium).empty());
  EXPECT_EQ(fonts::candidates(fonts::Table::Mac, Slot::ZhHans, Weight::Regular).size(), 3U);
  // The asset: prefix marks a file to look for in the asset folders instead of under the system
  // root. Its place in the list is checked as well as its presence.
  EXPECT_EQ(fonts::candidates(fonts::Table::Mac, Slot::ZhHans, Weight::Regular)[0].file, "asset:PingFang.ttc");
  for (Weight w : {Weight::Regular, Weight::Medium, Weight::Semibold}) {
    EXPECT_TRUE(fonts::candidates(fonts::Table::Mac, Slot::Symbols, w).empty());
    EXPECT_TRUE(fonts::candidates(fonts::Table::Linux, Slot::Symbols, w).empty());
  }
  // Ascent and descent are signed distances from the baseline, so descent has to come out
  // negative. The bounds are loose on purpose: they catch a wrong sign or unscaled font units, not
  // a small change in the font.
  const auto m = fonts::inter_metrics();
  EXPECT_GT(m.ascent, 0.8F);
  EXPECT_LT(m.descent, -0.1F);
  EXPECT_GE(m.line_gap, 0.0F);
  EXPECT_GT(fonts::inter(Weight::Regular).size(), 100000U);
}
