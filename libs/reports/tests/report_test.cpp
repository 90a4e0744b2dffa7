#include <gtest/gtest.h>

#include "tandel_base/json.hpp"
#include "tandel_reports/report.hpp"

using tandel_reports::Report;
namespace json = tandel_base::json;

namespace {

Report sample_report() {
  Report r;
  r.id = *tandel_base::Uuid::parse("67e55044-10b1-426f-9247-bb680e5fe0c8");
  r.source = "window";
  r.source_version = "1.11.3";
  r.kind = "panic";
  r.message = "quote \" back\\slash \x01 tab\t é";
  r.occurred_at = "2024-05-01T10:00:00Z";
  r.count = 1;
  r.os = "macOS 14.5";
  r.arch = "x86_64";
  r.env = "prod";
  return r;
}

constexpr std::string_view base_members =
    R"("id":"67e55044-10b1-426f-9247-bb680e5fe0c8","source":"window","source_version":"1.11.3","kind":"panic",)"
    R"("message":"m","occurred_at":"2024-05-01T10:00:00Z","count":1,"os":"macOS 14.5","arch":"x86_64","env":"prod")";

std::string with(std::string_view extra) { return "{" + std::string(base_members) + std::string(extra) + "}"; }

}  // namespace

TEST(Report, WritesMembersInOrderAndLeavesEmptyContextOut) {
  Report r = sample_report();
  r.message = "m";
  EXPECT_EQ(r.to_json(), with(""));
  auto back = Report::from_json(r.to_json());
  ASSERT_TRUE(back) << back.error().display();
  EXPECT_EQ(*back, r);

  r.context.emplace("thread", "main");
  r.context.emplace("location", "a.cpp:1");
  r.context.emplace("backtrace", 3);
  EXPECT_EQ(r.to_json(), with(R"(,"context":{"backtrace":3,"location":"a.cpp:1","thread":"main"})"));
}

TEST(Report, EscapedMessageRoundTrips) {
  const Report r = sample_report();
  const std::string text = r.to_json();
  EXPECT_NE(text.find(R"(quote \" back\\slash \u0001 tab\t é)"), std::string::npos);
  auto back = Report::from_json(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->message, r.message);
}

TEST(Report, StrictReader) {
  struct Case {
    std::string text;
    std::string error;  // empty: reads
  };
  const std::string no_os = R"({"id":"67e55044-10b1-426f-9247-bb680e5fe0c8","source":"window","source_version":"1",)"
                            R"("kind":"k","message":"m","occurred_at":"t","count":1,"arch":"a","env":"prod"})";
  const Case cases[] = {
      {with(""), ""},
      {with(R"(,"context":{"f":1.5,"s":"x","n":-2})"), ""},  // the queue's check drops what it must
      {with(R"(,"extra":1)"), "unknown field `extra`, expected one of `id`, `source`, `source_version`, `kind`, "
                              "`message`, `occurred_at`, `count`, `os`, `arch`, `env`, `context`"},
      {with(R"(,"kind":"again")"), "duplicate field `kind` at line 1 column 213"},
      {no_os, "missing field `os`"},
      {with(R"(,"context":[])"), "invalid type: sequence, expected a map"},
      {"[]", "invalid type: sequence, expected struct Report"},
  };
  for (const auto& c : cases) {
    auto r = Report::from_json(c.text);
    if (c.error.empty()) {
      EXPECT_TRUE(r) << c.text << ": " << r.error().display();
    } else {
      ASSERT_FALSE(r) << c.text;
      EXPECT_EQ(r.error().display(), c.error);
    }
  }
  auto floats = Report::from_json(with(R"(,"context":{"f":1.5})"));
  ASSERT_TRUE(floats);
  EXPECT_TRUE(floats->context.at("f").is_number_float());
}

TEST(Report, CountMustBeAU32) {
  std::string base(with(""));
  const auto at = base.find("\"count\":1");
  for (std::string_view count : {"4294967296", "-1", "1.5", "\"1\""}) {
    std::string text = base;
    text.replace(at, 9, "\"count\":" + std::string(count));
    EXPECT_FALSE(Report::from_json(text)) << count;
  }
  std::string zero = base;
  zero.replace(at, 9, "\"count\":0");
  EXPECT_EQ(Report::from_json(zero)->count, 0u);
}

TEST(Report, IdInAnyTextualForm) {
  std::string text = with("");
  text.replace(text.find("67e55044-10b1-426f-9247-bb680e5fe0c8"), 36, "67E5504410B1426F9247BB680E5FE0C8");
  auto r = Report::from_json(text);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->id.to_string(), "67e55044-10b1-426f-9247-bb680e5fe0c8");
  text.replace(text.find("67E55"), 32, "not-a-uuid");
  EXPECT_FALSE(Report::from_json(text));
}

TEST(Report, ListForTheSender) {
  std::string out;
  tandel_reports::write_reports(out, {});
  EXPECT_EQ(out, "[]");
  Report a = sample_report(), b = sample_report();
  a.message = b.message = "m";
  out.clear();
  const Report both[] = {a, b};
  tandel_reports::write_reports(out, both);
  EXPECT_EQ(out, "[" + with("") + "," + with("") + "]");
}
