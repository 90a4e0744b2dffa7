// Reading the plug-in's AI-edit status and wording the out-of-date edits.
#include <gtest/gtest.h>

#include "tandel_base/json.hpp"
#include "tandel_core/ai_status.hpp"

namespace {

using tandel_core::ai_status::AiEdit;
using tandel_core::ai_status::AiStatus;
namespace ai_status = tandel_core::ai_status;
namespace json = tandel_base::json;

// The text must be valid JSON: the check on the parse only records a failure, and the result is
// dereferenced right after it. from_reply takes a pointer, so that nullptr can stand for no reply
// at all.
std::optional<AiStatus> read(std::string_view text) {
  const auto v = json::parse(text);
  EXPECT_TRUE(v) << text;
  return AiStatus::from_reply(&*v);
}

TEST(AiStatus, FromReply) {
  EXPECT_EQ(AiStatus::from_reply(nullptr), std::nullopt);
  // The presence of the error key decides, not its value: even null makes the reply a failure,
  // while the same object without the key would be read as a status.
  EXPECT_EQ(read(R"({"error":null})"), std::nullopt);
  // A failed reply is refused whole, and the edits listed beside the error are not salvaged.
  EXPECT_EQ(read(R"({"error":"no photo","edits":[{"name":"Denoise","ok":false}]})"), std::nullopt);
  // Only a JSON object is a status; an array, a string or a bare null gives nothing.
  EXPECT_EQ(read(R"([{"name":"Denoise"}])"), std::nullopt);
  EXPECT_EQ(read(R"("ok")"), std::nullopt);
  EXPECT_EQ(read("null"), std::nullopt);

  // An empty object is a valid status with defaults, which callers can tell apart from no status.
  const auto empty = read("{}");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->edits.empty());
  EXPECT_FALSE(empty->needs_update);
  EXPECT_EQ(empty->elapsed_ms, std::nullopt);

  // Entries of the list that are not objects are skipped one by one, so of these four only the
  // third is left. Unknown keys do no harm.
  const auto mixed = read(R"({"edits":[3,"Denoise",{"name":"Lens Blur","ok":false},null],
                              "needsUpdate":true,"elapsedMs":12.5,"other":1})");
  ASSERT_TRUE(mixed);
  ASSERT_EQ(mixed->edits.size(), 1u);
  EXPECT_EQ(mixed->edits[0].name, "Lens Blur");
  EXPECT_TRUE(mixed->needs_update);
  EXPECT_EQ(mixed->elapsed_ms, 12.5);

  // Each field of the wrong type falls back to its default without spoiling the others. Nothing is
  // converted: the string "true" is not true, and a single object is not a list of one.
  const auto odd = read(R"({"edits":{"name":"x"},"needsUpdate":"true","elapsedMs":"5"})");
  ASSERT_TRUE(odd);
  EXPECT_TRUE(odd->edits.empty());
  EXPECT_FALSE(odd->needs_update);
  EXPECT_EQ(odd->elapsed_ms, std::nullopt);
  EXPECT_EQ(read(R"({"elapsedMs":40})")->elapsed_ms, 40.0);
}

TEST(AiStatus, EditNamesAndFlags) {
  struct Case {
    std::string_view json;
    std::string_view name;
  };
  // A name loses everything up to its first '=' and is then trimmed, so "a=b=c" gives "b=c". A
  // "$$$/" key without '=' carries no readable text and counts as missing, like a blank. Next in
  // line is nameForAnalytics, and last the fixed words.
  const Case cases[] = {
      {R"({"name":"  Denoise  "})", "Denoise"},
      {R"({"name":"$$$/AgDevelop/Masking= Masking "})", "Masking"},
      {R"({"name":"a=b=c"})", "b=c"},
      {R"({"name":"$$$/AgDevelop/Masking","nameForAnalytics":" masking "})", "masking"},
      {R"({"name":"$$$/AgDevelop/Masking"})", "an AI edit"},
      {R"({"name":" \t ","nameForAnalytics":"lens_blur"})", "lens_blur"},
      {R"({"name":"Key= ","nameForAnalytics":"lens_blur"})", "lens_blur"},
      {R"({"name":"Key="})", "an AI edit"},
      {R"({"name":5,"nameForAnalytics":"  "})", "an AI edit"},
      {R"({})", "an AI edit"},
  };
  for (const auto& c : cases) {
    const auto e = ai_status::edit(*json::parse(c.json));
    ASSERT_TRUE(e) << c.json;
    EXPECT_EQ(e->name, c.name) << c.json;
  }
  EXPECT_EQ(ai_status::edit(*json::parse(R"({"nameForAnalytics":"  "})"))->name_for_analytics, std::nullopt);
  EXPECT_EQ(ai_status::edit(*json::parse("[]")), std::nullopt);

  // The defaults lean towards a healthy edit, so a malformed flag never produces a complaint. A
  // number is no boolean either: 0 leaves has_update_button true.
  const auto defaults = ai_status::edit(*json::parse(R"({"ok":"no","hasUpdateButton":0,"isSupported":null,
                                                         "needsInternetForUpdate":"yes"})"));
  ASSERT_TRUE(defaults);
  EXPECT_TRUE(defaults->ok);  // not a boolean: not out of date
  EXPECT_TRUE(defaults->has_update_button);
  EXPECT_TRUE(defaults->is_supported);
  EXPECT_FALSE(defaults->needs_internet_for_update);

  // Each flag is given the opposite of its default, so a key that was not read would show up here.
  const auto set = ai_status::edit(*json::parse(R"({"ok":false,"hasUpdateButton":false,"isSupported":false,
                                                    "needsInternetForUpdate":true})"));
  EXPECT_EQ(*set, (AiEdit{"an AI edit", std::nullopt, false, false, false, true}));
}

TEST(AiStatus, StateLine) {
  // The status must be valid JSON for read. The pending flag matters only for the masking edit,
  // where it adds the note about marked masks.
  const auto line = [](std::string_view status, bool pending) {
    return ai_status::state_line(read(status), pending);
  };
  EXPECT_EQ(ai_status::state_line(std::nullopt, true), std::nullopt);
  // Lightroom wants an update, but every edit is fine.
  EXPECT_EQ(line(R"({"needsUpdate":true,"edits":[{"name":"Denoise"}]})", true), std::nullopt);
  EXPECT_EQ(line(R"({"edits":[{"name":"Denoise","ok":false}]})", false),
            "AI edits Lightroom says are out of date: Denoise.");
  // Both flags are false, yet only the missing support is told; it takes the place of the note on
  // the Update button.
  EXPECT_EQ(line(R"({"edits":[{"name":"Denoise","ok":false,"isSupported":false,"hasUpdateButton":false}]})", false),
            "AI edits Lightroom says are out of date: Denoise (not supported by this Lightroom).");
  EXPECT_EQ(line(R"({"edits":[{"name":"Denoise","ok":false,"hasUpdateButton":false}]})", false),
            "AI edits Lightroom says are out of date: Denoise (no Update button).");
  // The analytics name identifies masking even when the display name is translated. Several notes
  // share one pair of parentheses, the masks first.
  EXPECT_EQ(line(R"({"edits":[{"name":"Masken","nameForAnalytics":"masking","ok":false,
                               "needsInternetForUpdate":true}]})", true),
            "AI edits Lightroom says are out of date: Masken (the masks marked [AI part not computed yet], "
            "needs the internet).");
  // Masking without the pending flag, and a look-alike that is not the masking edit.
  EXPECT_EQ(line(R"({"edits":[{"name":"Masking","ok":false}]})", false),
            "AI edits Lightroom says are out of date: Masking.");
  // Without an analytics name, the display name "Masking" is enough.
  EXPECT_EQ(line(R"({"edits":[{"name":"Masking","ok":false}]})", true),
            "AI edits Lightroom says are out of date: Masking (the masks marked [AI part not computed yet]).");
  // The display name is compared with its case, so the lower-case form is an ordinary edit.
  EXPECT_EQ(line(R"({"edits":[{"name":"masking","ok":false}]})", true),
            "AI edits Lightroom says are out of date: masking.");
  // An analytics name that is present decides alone: "mask" is not "masking", and the matching
  // display name does not help.
  EXPECT_EQ(line(R"({"edits":[{"name":"Masking","nameForAnalytics":"mask","ok":false}]})", true),
            "AI edits Lightroom says are out of date: Masking.");
  // Edits that are fine are left out, the others keep their order, and each note follows its own
  // edit.
  EXPECT_EQ(line(R"({"edits":[{"name":"Denoise","ok":false},{"name":"Sky"},{"name":"Lens Blur","ok":false,
                               "needsInternetForUpdate":true}]})", false),
            "AI edits Lightroom says are out of date: Denoise, Lens Blur (needs the internet).");
}

}  // namespace
