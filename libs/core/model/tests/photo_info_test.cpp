// The plug-in's photo record: strict reading in both forms, writing in field order.
#include <gtest/gtest.h>

#include "tandel_core/photo.hpp"

namespace {

using tandel_core::photo::PhotoInfo;
using tandel_core::photo::Size;

// Only photoId and uuid are required. When writing, unknown dimensions appear as null, whereas
// originalAvailable and smartPreview are left out altogether if not stated.
TEST(PhotoInfo, MinimalRecordReadsWithDefaultsAndWritesEveryPlainKey) {
  auto info = PhotoInfo::parse(R"({"photoId":5,"uuid":"A"})");
  ASSERT_TRUE(info) << info.error().display();
  EXPECT_EQ(info->photo_id, 5);
  EXPECT_EQ(info->uuid, "A");
  EXPECT_EQ(info->file_name, "");
  EXPECT_FALSE(info->dimensions);
  // The field is optional, so this checks that nothing was stated, not that the value is false. A
  // stated false is compared with EXPECT_EQ in the next test.
  EXPECT_FALSE(info->original_available);
  EXPECT_EQ(info->to_json(),
            R"({"photoId":5,"uuid":"A","fileName":"","fileFormat":"","dimensions":null,"croppedDimensions":null,)"
            R"("isVirtualCopy":false,"availableForEditing":false})");
}

TEST(PhotoInfo, FullRecordRoundTripsAndIgnoresUnknownKeys) {
  // The input mixes the order of keys, gives one size as an object with height first and the other
  // as a two-element array, and adds an unknown key. Writing settles all of this: fixed order,
  // sizes as objects, and no rating.
  const char* text =
      R"({"rating":4,"photoId":-7,"uuid":"U","fileName":"IMG_1.CR3","fileFormat":"RAW",)"
      R"("dimensions":{"height":4000,"width":6000},"croppedDimensions":[5000,3000],"isVirtualCopy":true,)"
      R"("availableForEditing":true,"originalAvailable":false,"smartPreview":true})";
  auto info = PhotoInfo::parse(text);
  ASSERT_TRUE(info) << info.error().display();
  EXPECT_EQ(info->dimensions, (Size{6000, 4000}));
  EXPECT_EQ(info->cropped_dimensions, (Size{5000, 3000}));
  // A stated false must survive as false and be written again, since leaving it out would mean
  // "not stated".
  EXPECT_EQ(info->original_available, false);
  const std::string written = info->to_json();
  EXPECT_EQ(written,
            R"({"photoId":-7,"uuid":"U","fileName":"IMG_1.CR3","fileFormat":"RAW","dimensions":{"width":6000,"height":4000},)"
            R"("croppedDimensions":{"width":5000,"height":3000},"isVirtualCopy":true,"availableForEditing":true,)"
            R"("originalAvailable":false,"smartPreview":true})");
  // Reading the written text gives an equal record, so nothing the type holds is lost on the way.
  EXPECT_EQ(PhotoInfo::parse(written), info);
  const auto ref = info->photo_ref();
  EXPECT_EQ(ref.uuid, "U");
  EXPECT_EQ(ref.photo_id, -7);
}

TEST(PhotoInfo, NullMeansNotStatedOnlyWhereAllowed) {
  auto info = PhotoInfo::parse(R"({"photoId":1,"uuid":"A","dimensions":null,"originalAvailable":null})");
  ASSERT_TRUE(info);
  EXPECT_FALSE(info->dimensions);
  EXPECT_FALSE(info->original_available);
  // A null that was read is not written back for this field, so the output differs from the input
  // although the meaning is the same.
  EXPECT_EQ(info->to_json().find("originalAvailable"), std::string::npos);
}

TEST(PhotoInfo, RefusalsNameTheFault) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Null is refused for plain fields such as isVirtualCopy and fileName, though dimensions accept
  // it. Numbers are not converted: 12.0 and "12" both fail as ids. 4294967296 is 2^32, one past
  // the largest u32. In array form a record of one element lacks the uuid, and one of eleven
  // exceeds the ten fields.
  const Case cases[] = {
      {R"({"uuid":"A"})", "missing field `photoId`"},
      {R"({"photoId":1})", "missing field `uuid`"},
      {R"({"photoId":12.0,"uuid":"A"})", "invalid type: floating point `12.0`, expected i64"},
      {R"({"photoId":"12","uuid":"A"})", "invalid type: string \"12\", expected i64"},
      {R"({"photoId":1,"uuid":"A","isVirtualCopy":null})", "invalid type: unit value, expected a boolean"},
      {R"({"photoId":1,"uuid":"A","fileName":null})", "invalid type: unit value, expected a string"},
      {R"({"photoId":1,"uuid":"A","dimensions":{"width":6000}})", "missing field `height`"},
      {R"({"photoId":1,"uuid":"A","dimensions":{"width":-1,"height":2}})", "invalid value: integer `-1`, expected u32"},
      {R"({"photoId":1,"uuid":"A","dimensions":{"width":4294967296,"height":2}})",
       "invalid value: integer `4294967296`, expected u32"},
      {R"({"photoId":1,"uuid":"A","dimensions":[1,2,3]})", "invalid length 3, expected struct Size with 2 elements"},
      {R"({"photoId":1,"uuid":"A","dimensions":"6000x4000"})", "invalid type: string \"6000x4000\", expected struct Size"},
      {R"("photo")", "invalid type: string \"photo\", expected struct PhotoInfo"},
      {R"([1])", "invalid length 1, expected struct PhotoInfo with 10 elements"},
      {R"([1,"A","","",null,null,false,false,null,null,1])", "invalid length 11, expected struct PhotoInfo with 10 elements"},
  };
  for (const auto& c : cases) {
    auto info = PhotoInfo::parse(c.text);
    // Asserted because the error may be read only when there is no value.
    ASSERT_FALSE(info) << c.text;
    EXPECT_EQ(info.error().message, c.error) << c.text;
  }
  // A key given twice is refused by the reader itself.
  EXPECT_FALSE(PhotoInfo::parse(R"({"photoId":1,"photoId":2,"uuid":"A"})"));
}

TEST(PhotoInfo, ArrayFormTakesFieldOrderAndDefaultsTheRest) {
  // Five elements fill photoId, uuid, fileName, fileFormat and dimensions by position, with the
  // inner array as width, then height. The five fields after them take their defaults.
  auto info = PhotoInfo::parse(R"([3,"B","a.jpg","JPG",[10,20]])");
  ASSERT_TRUE(info) << info.error().display();
  EXPECT_EQ(info->photo_id, 3);
  EXPECT_EQ(info->file_format, "JPG");
  EXPECT_EQ(info->dimensions, (Size{10, 20}));
  EXPECT_FALSE(info->cropped_dimensions);
  EXPECT_FALSE(info->is_virtual_copy);
  // All ten places are given here. The ninth is originalAvailable and the tenth smartPreview,
  // where null again means not stated.
  auto full = PhotoInfo::parse(R"([3,"B","a.jpg","JPG",null,null,true,true,true,null])");
  ASSERT_TRUE(full);
  EXPECT_EQ(full->original_available, true);
  EXPECT_FALSE(full->smart_preview);
}

}  // namespace
