// Reading the capture context from metadata, the camera clock, light and date,
// and the sentences told to the model.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "capture/text.hpp"
#include "tandel_base/json.hpp"
#include "tandel_core/capture/capture.hpp"

namespace {

using namespace tandel_core::capture;
using tandel_base::json::Value;
using tandel_core::sun::SunEvent;

// Dereferences without a check, so each text passed in must be valid JSON.
Value parse(std::string_view text) { return *tandel_base::json::parse(text); }

// The first map holds raw values such as numbers, the clock and the position, the second the
// display texts such as camera, lens and place names. A test that needs only raw values leaves the
// second empty.
Capture read_capture(std::string_view raw, std::string_view formatted = "{}") {
  return Capture::from_metadata(parse(raw), parse(formatted));
}

// The date must exist, because the optional is dereferenced. The last argument counts nanoseconds:
// a quarter of a second is 250'000'000.
DateTime date_time(int y, unsigned mo, unsigned d, unsigned h, unsigned mi, unsigned s = 0, unsigned ns = 0) {
  return *DateTime::of(y, mo, d, h, mi, s, ns);
}

TEST(ParseClock, OffsetsAndForms) {
  // The expected clock keeps the wall time as written and puts the offset beside it in seconds
  // east of UTC, so -05:30 is -(5 * 3600 + 30 * 60) = -19800. Seconds and offset may be missing,
  // blanks around the text are ignored, and digits after the ninth decimal are dropped. An offset
  // that cannot be read rejects the whole text, while one that reads but is out of range is
  // dropped alone.
  const struct {
    const char* text;
    std::optional<CaptureClock> clock;
  } cases[] = {
      {"2024-06-05T14:05:09+02:00", CaptureClock{date_time(2024, 6, 5, 14, 5, 9), 7200}},
      {"  2024-06-05T14:05:09.25-05:30 ", CaptureClock{date_time(2024, 6, 5, 14, 5, 9, 250'000'000), -19800}},
      {"2024-06-05T14:05:09Z", CaptureClock{date_time(2024, 6, 5, 14, 5, 9), 0}},
      {"2024-06-05T14:05", CaptureClock{date_time(2024, 6, 5, 14, 5), std::nullopt}},
      {"2024-06-05T14:05:09.123456789123", CaptureClock{date_time(2024, 6, 5, 14, 5, 9, 123'456'789), std::nullopt}},
      {"2024-06-05T14:05:09+02", CaptureClock{date_time(2024, 6, 5, 14, 5, 9), 7200}},
      // +0200 reads as 200 hours: dropped, the clock stays.
      {"2024-06-05T14:05:09+0200", CaptureClock{date_time(2024, 6, 5, 14, 5, 9), std::nullopt}},
      {"2024-06-05 14:05:09", std::nullopt},        // no T
      {"2024-06-05T14:05:09+xx", std::nullopt},     // offset not a number
      {"2024-06-05T14:05:09+02:", std::nullopt},    // empty minutes
      {"2024-06-05T14:05:09+-2:00", std::nullopt},  // two signs
      {"2024-02-30T14:05:09", std::nullopt},        // no such day
      {"2024-06-05T24:00:00", std::nullopt},
      {"2024-06-05T14:05:09.", std::nullopt},
      {"Z", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_clock(c.text), c.clock) << c.text;
}

TEST(FromMetadata, CameraNamesAndTexts) {
  // The make goes before the model unless the model already carries it, compared without regard to
  // case. "NIKON CORPORATION" is not part of "NIKON Z 6", so both stay. A blank text or one of the
  // wrong type counts as missing.
  const struct {
    const char* formatted;
    std::optional<std::string> camera;
  } cases[] = {
      {R"({"cameraMake":"Canon","cameraModel":"Canon EOS R5"})", "Canon EOS R5"},
      {R"({"cameraMake":"NIKON CORPORATION","cameraModel":"NIKON Z 6"})", "NIKON CORPORATION NIKON Z 6"},
      {R"({"cameraMake":"FUJIFILM","cameraModel":"X100V"})", "FUJIFILM X100V"},
      {R"({"cameraMake":"ÄRGER","cameraModel":"ärger 1"})", "ärger 1"},  // Unicode lower-casing
      {R"({"cameraModel":" X100V "})", "X100V"},
      {R"({"cameraMake":"Leica","cameraModel":"   "})", "Leica"},
      {R"({"cameraMake":5})", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(read_capture("{}", c.formatted).camera, c.camera) << c.formatted;

  // An empty text becomes no value rather than an empty string, so the sentences need not test for
  // it. The place runs from the narrowest name to the widest and keeps repeats, here the city and
  // the state of the same name.
  const Capture c = read_capture("{}", R"({"lens":" RF24-105mm ","title":"","caption":"Dusk","location":"Mitte",
      "city":"Berlin","stateProvince":"Berlin","country":"Germany"})");
  EXPECT_EQ(c.lens, "RF24-105mm");
  EXPECT_EQ(c.title, std::nullopt);
  EXPECT_EQ(c.caption, "Dusk");
  EXPECT_EQ(c.place, (std::vector<std::string>{"Mitte", "Berlin", "Berlin", "Germany"}));
}

TEST(FromMetadata, NumbersPositionKeywordsFlash) {
  // Zero and negative values are dropped where only a positive one makes sense, but an exposure
  // bias of 0 is a real setting and stays. The direction is kept as it came, even outside 0 to
  // 360. Keywords are trimmed, and blanks and other types fall out.
  const Capture c = read_capture(R"({"focalLength":50,"focalLength35mm":0,"shutterSpeed":0.004,"aperture":-2,
      "isoSpeedRating":100,"exposureBias":0,"gpsImgDirection":-400.5,"flash":"yes",
      "keywords":[" beach ","",7,"dusk",null],"gps":{"latitude":52.5,"longitude":13.4}})");
  EXPECT_EQ(c.focal_length, 50);
  EXPECT_EQ(c.focal_length_35mm, std::nullopt);
  EXPECT_EQ(c.shutter_speed, 0.004);
  EXPECT_EQ(c.aperture, std::nullopt);
  EXPECT_EQ(c.iso, 100);
  EXPECT_EQ(c.exposure_bias, 0);
  EXPECT_EQ(c.direction, -400.5);
  EXPECT_EQ(c.flash, std::nullopt);
  EXPECT_EQ(c.keywords, (std::vector<std::string>{"beach", "dusk"}));
  EXPECT_EQ(c.gps, (std::pair{52.5, 13.4}));

  // Latitude must lie within 90 degrees and longitude within 180, both as numbers in an object.
  // The pair 0, 0 is taken as no position. Doubled braces in the format string stand for single
  // ones in the JSON.
  for (const char* gps : {R"({"latitude":0,"longitude":0})", R"({"latitude":91,"longitude":0})",
                          R"({"latitude":1,"longitude":180.5})", R"({"latitude":"1","longitude":2})",
                          R"({"latitude":1})", R"([1,2])"})
    EXPECT_EQ(read_capture(fmt::format(R"({{"gps":{}}})", gps)).gps, std::nullopt) << gps;
  // A lone string is not read as a list of one keyword.
  EXPECT_EQ(read_capture(R"({"keywords":"beach"})").keywords, std::vector<std::string>{});
  // A flash that did not fire differs from one that is unknown, which gives no value.
  EXPECT_EQ(read_capture(R"({"flash":false})").flash, false);
  // Neither map an object: nothing at all, no failure.
  const Capture empty = Capture::from_metadata(parse("[]"), parse("null"));
  EXPECT_EQ(empty.camera, std::nullopt);
  // The line on time and place is there even when nothing is known, so the list is not empty.
  EXPECT_EQ(empty.lines(), std::vector<std::string>{"Capture time and place unknown."});
}

TEST(Light, ClockOffsetWinsOverTheZone) {
  // New York in June is UTC-4; the camera says UTC+2.
  const Capture c = read_capture(R"({"dateTimeOriginalISO8601":"2024-06-05T20:00:00+02:00",
      "gps":{"latitude":40.7128,"longitude":-74.006}})");
  // Light needs both the clock and the position. The offset gives the instant, 20:00 - 2 h = 18:00
  // UTC, and the zone at the position then gives the local time, 18:00 - 4 h = 14:00.
  const auto light = c.light();
  ASSERT_TRUE(light);
  EXPECT_EQ(light->zone.describe(), "America/New_York");
  EXPECT_EQ(light->utc, date_time(2024, 6, 5, 18, 0));
  EXPECT_EQ(light->local, date_time(2024, 6, 5, 14, 0));
}

TEST(Light, ClockWithoutOffsetIsPlacedInTheZone) {
  // Berlin, during the spring-forward gap: placed an hour later.
  const Capture c = read_capture(R"({"dateTimeOriginalISO8601":"2024-03-31T02:30:00",
      "gps":{"latitude":52.52,"longitude":13.405}})");
  // Clocks in Berlin jumped from 02:00 to 03:00 that night, so 02:30 never existed. Read with the
  // offset before the jump, UTC+1, it is 01:30 UTC, which is 03:30 in summer time.
  ASSERT_TRUE(c.light());
  EXPECT_EQ(c.light()->utc, date_time(2024, 3, 31, 1, 30));
  EXPECT_EQ(c.light()->local, date_time(2024, 3, 31, 3, 30));
}

TEST(Light, NoneWithoutBothOrAtTheEdgeOfTime) {
  // A clock alone or a position alone gives no light.
  EXPECT_FALSE(read_capture(R"({"dateTimeOriginalISO8601":"2024-06-05T20:00:00"})").light());
  EXPECT_FALSE(read_capture(R"({"gps":{"latitude":40,"longitude":-74}})").light());
  // Taking off the five hours would lead into the year before -32767, outside the range of dates,
  // so the result is none instead of a wrapped date.
  EXPECT_FALSE(read_capture(R"({"dateTimeOriginalISO8601":"-32767-01-01T00:00:00+05:00",
      "gps":{"latitude":40,"longitude":-74}})").light());
}

TEST(CaptureDate, LocalDateAtThePlaceElseTheClock) {
  // 23:30 UTC is already the next day in Tokyo.
  EXPECT_EQ(read_capture(R"({"dateTimeOriginalISO8601":"2024-06-05T23:30:00+00:00",
      "gps":{"latitude":35.6762,"longitude":139.6503}})").date(),
            (Date{2024, 6, 6}));
  // Without a position the date is read off the clock as it stands, with no shift; with the Tokyo
  // position the same instant is 08:30 on 6 June.
  EXPECT_EQ(read_capture(R"({"dateTimeOriginalISO8601":"2024-06-05T23:30:00+00:00"})").date(), (Date{2024, 6, 5}));
  EXPECT_EQ(read_capture("{}").date(), std::nullopt);
}

// ---- Sentences ----------------------------------------------------------

TEST(Numbers, TrimShutterCut) {
  // The first argument is the largest number of decimals. The value is rounded to it, then
  // trailing zeros and a bare point are dropped.
  EXPECT_EQ(trim_number(1, 2.8), "2.8");
  EXPECT_EQ(trim_number(1, 8.0), "8");
  EXPECT_EQ(trim_number(2, 0.333), "0.33");
  EXPECT_EQ(trim_number(2, -0.333), "-0.33");
  EXPECT_EQ(trim_number(0, 52.6), "53");
  // Short times are written as a fraction of a second, 1 / 0.004 = 250, and longer ones as plain
  // seconds.
  EXPECT_EQ(shutter_text(0.004), "1/250 s");
  EXPECT_EQ(shutter_text(0.4), "0.4 s");
  EXPECT_EQ(shutter_text(2), "2 s");
  // The denominator is 1e300, which takes 301 digits and fits no integer type.
  EXPECT_GT(shutter_text(1e-300).size(), 300u);  // written out, no integer overflow

  // Each run of blanks, tabs and line breaks becomes one space, and the ends are trimmed, so a
  // text always fits in one sentence.
  EXPECT_EQ(cut("  a \n\t b  c "), "a b c");
  std::string accents;
  // An accented letter takes two bytes in UTF-8, which shows that the limit counts characters and
  // never splits one.
  for (int i = 0; i < 48; ++i) accents += "é";
  const std::string long_text = std::string(150, 'x') + "\n\n" + accents;
  const std::string cut_text = cut(long_text);
  // The text has 150 + 1 + 48 = 199 characters once the line breaks have become one space. The
  // first 160 stay, 150 + 1 + 9, and the ellipsis comes on top.
  EXPECT_EQ(cut_text, std::string(150, 'x') + " " + [] {
    std::string s;
    for (int i = 0; i < 9; ++i) s += "é";
    return s;
  }() + "…");
}

// The camera line comes first and is left out when empty, then time and place, then keywords,
// title and caption if there are any. The tests rely on this order when they pick front() or
// back().
std::vector<std::string> lines(std::string_view raw, std::string_view formatted = "{}") {
  return read_capture(raw, formatted).lines();
}

TEST(CameraLine, LensFocalLengthAndExposure) {
  // The lens loses a leading camera name, as in "X100V 23mm F2". The focal length is added only if
  // the lens name does not already tell it: "RF24-105mm" needs "at 50 mm", "XF35mm" does not. The
  // 35 mm equivalent is left out when it rounds to the same number, as 50.4 does to 50. Exposure
  // follows in a fixed order: shutter, aperture, ISO, bias, flash.
  const struct {
    const char* raw;
    const char* formatted;
    const char* line;
  } cases[] = {
      {R"({"focalLength":50,"shutterSpeed":0.004,"aperture":8,"isoSpeedRating":100,"exposureBias":0.333})",
       R"({"cameraMake":"Canon","cameraModel":"Canon EOS R5","lens":"RF24-105mm F4 L IS USM"})",
       "Camera: Canon EOS R5, RF24-105mm F4 L IS USM at 50 mm; 1/250 s, f/8, ISO 100, +0.33 EV."},
      {R"({"focalLength":23})", R"({"cameraModel":"X100V","lens":"X100V 23mm F2"})", "Camera: X100V, 23mm F2."},
      {R"({"focalLength":50,"focalLength35mm":50.4})", R"({"lens":"50mm"})", "Camera: 50mm."},
      {R"({"focalLength":50,"focalLength35mm":50.4})", R"({"lens":"Summicron"})", "Camera: Summicron at 50 mm."},
      {R"({"focalLength":35,"focalLength35mm":53})", R"({"lens":"XF35mm"})", "Camera: XF35mm (53 mm equiv.)."},
      {R"({"focalLength35mm":35})", "{}", "Camera: 35 mm."},
      {R"({"shutterSpeed":2,"exposureBias":-0.333,"flash":true})", "{}", "Camera: 2 s, -0.33 EV, flash fired."},
      {R"({"exposureBias":1,"aperture":2.8})", "{}", "Camera: f/2.8, +1 EV."},
  };
  // These captures have no time or position, so a second line follows the camera line. In the
  // check after the loop a bias of 0.04 EV counts as none, and a flash that did not fire is not
  // mentioned.
  for (const auto& c : cases) EXPECT_EQ(lines(c.raw, c.formatted).front(), c.line) << c.raw;
  // Nothing to say: no camera line at all.
  EXPECT_EQ(lines(R"({"flash":false,"exposureBias":0.04})").size(), 1u);
}

TEST(TimeAndPlaceLine, WhatIsKnown) {
  EXPECT_EQ(lines("{}", R"({"city":"Berlin","country":"Germany"})").back(),
            "Capture time and place unknown (Berlin, Germany).");
  // At sea the zone follows from the longitude: -37.5 / 15 = -2.5, rounded away from zero to -3.
  EXPECT_EQ(lines(R"({"gps":{"latitude":30,"longitude":-37.5}})").back(),
            "Taken in at sea, nautical zone UTC-03:00; capture time unknown, so no sun position.");
  // The offset makes the instant known, but the sun's position also depends on where the photo was
  // taken.
  EXPECT_EQ(lines(R"({"dateTimeOriginalISO8601":"2024-06-05T14:05:00+02:00"})").back(),
            "Taken 5 Jun 2024, 14:05 by the camera clock (UTC+02:00); place unknown, so no sun position.");
  // A city name is repeated in the sentence but is not turned into a position, so the sun stays
  // unknown.
  EXPECT_EQ(lines(R"({"dateTimeOriginalISO8601":"2024-06-05T14:05:00"})", R"({"city":"Oslo"})").back(),
            "Taken 5 Jun 2024, 14:05 by the camera clock (Oslo); place unknown, so no sun position.");
}

TEST(TimeAndPlaceLine, LocalTimeSunAndEvent) {
  const Capture c = read_capture(R"({"dateTimeOriginalISO8601":"2024-06-05T19:40:00+02:00","gpsImgDirection":180,
      "gps":{"latitude":52.52,"longitude":13.405}})",
                         R"({"city":"Berlin","country":"Germany"})");
  const auto light = c.light();
  // The checks below dereference both the light and its event, so the test has to stop here if
  // either is missing.
  ASSERT_TRUE(light && light->event);
  EXPECT_EQ(light->event->event, SunEvent::Sunset);
  const std::string line = c.lines().back();
  // Berlin sunset on 5 June 2024 is at about 21:25 local time.
  EXPECT_TRUE(line.starts_with("Taken 5 Jun 2024, 19:40 local time at the GPS position (Europe/Berlin) "
                               "(Berlin, Germany). Sun "))
      << line;
  // From 19:40 to about 21:25 is 1 h 45 min. Only the first digit of the minutes is compared, so a
  // sunset computed a little earlier or later still passes.
  EXPECT_NE(line.find("° up in the west, 1 h 4"), std::string::npos) << line;
  // The camera points south, at 180 degrees, and the sun stands in the west, which is to its
  // right.
  EXPECT_NE(line.find(" min before sunset: low sun; the sun was to the right of the camera (side light)."),
            std::string::npos)
      << line;

  // The camera clock on another offset than the zone's gets its own note.
  const Capture ny = read_capture(R"({"dateTimeOriginalISO8601":"2024-06-05T20:00:00+02:00",
      "gps":{"latitude":40.7128,"longitude":-74.006}})");
  // 20:00 on UTC+02:00 is 14:00 in New York. The note on the camera clock appears because the two
  // offsets differ; the Berlin capture above has the zone's own offset and gets none.
  EXPECT_NE(ny.lines().back().find("Taken 5 Jun 2024, 14:00 local time at the GPS position (America/New_York), "
                                   "camera clock 20:00 on UTC+02:00. Sun "),
            std::string::npos)
      << ny.lines().back();
}

TEST(TimeAndPlaceLine, NightAndTwilight) {
  // Berlin at 02:00 local in winter: night, below the horizon, no sun side.
  const Capture night = read_capture(R"({"dateTimeOriginalISO8601":"2024-01-10T02:00:00+01:00","gpsImgDirection":0,
      "gps":{"latitude":52.52,"longitude":13.405}})");
  const std::string line = night.lines().back();
  EXPECT_NE(line.find("° below the horizon: night."), std::string::npos) << line;
  // The direction is known, yet no side of the sun is told once it is night. The check also rules
  // out a clock note, since +01:00 is Berlin's own winter offset.
  EXPECT_EQ(line.find("camera"), std::string::npos);
}

TEST(ContentLine, KeywordsTitleCaption) {
  EXPECT_EQ(lines(R"({"keywords":["beach","dusk"]})", R"({"title":"Last light"})").back(),
            "Keywords: beach, dusk. Title: \"Last light\".");
  // At most ten keywords are written out, and the rest are only counted.
  EXPECT_EQ(lines(R"({"keywords":["1","2","3","4","5","6","7","8","9","10","11"]})").back(),
            "Keywords: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 (+1 more).");
  // Exactly ten fit, so no remainder is added.
  EXPECT_EQ(lines(R"({"keywords":["1","2","3","4","5","6","7","8","9","10"]})").back(),
            "Keywords: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10.");
  // Line breaks in a caption become a single space, so it cannot break the line.
  EXPECT_EQ(lines("{}", R"({"caption":"a\n\nb"})").back(), "Caption: \"a b\".");
}

}  // namespace

// ---- Pieces of the time and place sentence ------------------------------

namespace {

using tandel_core::sun::SunPosition;

TEST(LightPhase, Bands) {
  // Where the two elevations fall on different sides of a limit, the apparent one decides: 40 with
  // 39.98 is high sun, and -6 with -6.01 is still civil twilight. The limits 40, 6, -6 and -12
  // belong to the brighter band. Sunrise or sunset comes from the sign of the hour angle, not from
  // the azimuth: 0 counts as before sunrise even with the sun at 270.
  const struct {
    SunPosition sun;  // apparent, geometric, azimuth, hour angle
    const char* phase;
  } cases[] = {
      {{40, 39.98, 180, 0}, "high sun"},
      {{39.9, 39.88, 180, 0}, "sun at middle height"},
      {{15, 14.9, 180, 0}, "sun at middle height"},
      {{6.0, 5.9, 250, 60}, "low sun"},
      {{5.9, 5.8, 250, 60}, "golden hour"},
      {{-0.3, -0.8, 250, 60}, "golden hour"},
      {{-0.5, -0.9, 90, -80}, "civil twilight before sunrise (blue hour)"},
      {{-0.5, -0.9, 270, 80}, "civil twilight after sunset (blue hour)"},
      {{-6, -6.01, 270, 0}, "civil twilight before sunrise (blue hour)"},
      {{-6.1, -6.11, 270, 100}, "nautical twilight after sunset"},
      {{-12, -12, 90, -100}, "nautical twilight before sunrise"},
      {{-12.1, -12.1, 90, -100}, "night"},
  };
  for (const auto& c : cases) EXPECT_EQ(light_phase(c.sun), c.phase) << c.sun.apparent_elevation;
}

TEST(SentencePieces, CompassSideDuration) {
  // Each of the eight points covers 45 degrees around its direction and includes its lower edge,
  // so north runs from 337.5 up to but not including 22.5. Angles outside the circle wrap: -90 is
  // 270, west.
  EXPECT_EQ(compass_point(337.5), "north");
  EXPECT_EQ(compass_point(22.4), "north");
  EXPECT_EQ(compass_point(22.5), "north-east");
  EXPECT_EQ(compass_point(-90), "west");
  EXPECT_EQ(compass_point(180), "south");

  // The sun's azimuth comes first, the camera's direction second, and only their difference
  // counts.
  EXPECT_EQ(sun_side(180, 0), "; the sun was behind the camera (front light)");
  EXPECT_EQ(sun_side(10, 0), "; the camera faced the sun (backlight)");
  EXPECT_EQ(sun_side(90, 0), "; the sun was to the right of the camera (side light)");
  EXPECT_EQ(sun_side(270, 0), "; the sun was to the left of the camera (side light)");
  // The direction 720 is the same as 0, so the sun is 10 degrees to the left, close enough to
  // count as in front. The metadata may hold such values, since they are not brought into range on
  // reading.
  EXPECT_EQ(sun_side(350, 720), "; the camera faced the sun (backlight)");

  // The argument is in minutes. A part that is zero is left out unless nothing else would remain.
  EXPECT_EQ(duration_text(60), "1 h");
  EXPECT_EQ(duration_text(61), "1 h 1 min");
  // The sign is dropped: -179 is 2 * 60 + 59 minutes, and whether the event lies ahead or behind
  // has to be told by the words around it.
  EXPECT_EQ(duration_text(-5), "5 min");
  EXPECT_EQ(duration_text(0), "0 min");
  EXPECT_EQ(duration_text(-179), "2 h 59 min");
}

}  // namespace
