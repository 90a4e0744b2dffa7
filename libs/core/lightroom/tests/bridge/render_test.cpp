// Renders and previews against the stand-in plug-in, and the checks every
// preview passes before it becomes a render.
#include <fcntl.h>
#include <sys/stat.h>

#include <functional>

#include <fmt/format.h>

#include "tandel_base/json.hpp"
#include "tandel_core/jpeg.hpp"
#include "bridge/bridge_fixture.hpp"
#include "bridge_client/jpeg.hpp"
#include "tandel_core/bridge/once.hpp"

namespace bridge_tests {
namespace {

using bridge::ExportSource;
using bridge::PreviewSource;
using Fault = peer::RenderFault;

// A JPEG of flat grey (or white) pixels with a slight ramp.
std::vector<std::uint8_t> picture(std::uint32_t w, std::uint32_t h, std::uint8_t level = 120, int ramp = 40) {
  // The cast comes before the multiplication so that the product is computed in size_t, not in 32
  // bits. Each pixel takes three bytes.
  tandel_core::RgbImage image{w, h, tandel_core::Pixels(static_cast<std::size_t>(w) * h * 3)};
  for (std::uint32_t y = 0; y < h; ++y)
    for (std::uint32_t x = 0; x < w; ++x) {
      auto* p = image.at(x, y);
      // The grey rises from left to right: with the defaults and a width of 1600, column 800 gets
      // 120 + 40 * 800 / 1600 = 140. The limit of 255 keeps bright levels from wrapping round in a
      // byte.
      p[0] = p[1] = p[2] = static_cast<std::uint8_t>(std::min(255, level + ramp * static_cast<int>(x) / int(w)));
    }
  return *tandel_core::jpeg::encode(image, 90);
}

TEST(UsablePreview, ScalesTheLongSideToTheAskedSize) {
  // The factor is 1024 / 1600, so the height 1067 becomes 682.9 and is rounded to 683. The source
  // keeps the size from before the scaling.
  auto r = bridge::usable_preview_with(picture(1600, 1067), 1024, false);
  ASSERT_TRUE(r) << r.error().message;
  EXPECT_EQ(r->width, 1024u);
  EXPECT_EQ(r->height, 683u);
  EXPECT_EQ(std::get<PreviewSource>(r->source), (PreviewSource{1600, 1067, false}));
  const auto dims = bridge_client::jpeg::dimensions({reinterpret_cast<const char*>(r->jpeg.data()), r->jpeg.size()});
  EXPECT_EQ(dims, (std::pair<std::uint16_t, std::uint16_t>{1024, 683}));

  // A long side equal to the asked size is large enough; only smaller pictures are refused.
  auto same = bridge::usable_preview_with(picture(1024, 512), 1024, false);
  ASSERT_TRUE(same);
  EXPECT_EQ(same->width, 1024u);
}

TEST(UsablePreview, RefusesWhatCannotBeUsed) {
  auto good = picture(600, 400);
  auto cut = good;
  // Cutting 40 bytes off the end takes the end-of-image marker with it, while the header still
  // gives 600x400.
  cut.resize(cut.size() - 40);
  auto tail = good;  // FF D9 followed by a few more bytes still counts as whole
  tail.insert(tail.end(), {0, 1, 2, 3});
  auto far = good;   // the only FF D9 lies 40 bytes before the end
  // The 38 zeros and the two marker bytes make 40, which is too far from the end to count, whereas
  // the four extra bytes in tail are tolerated.
  far.insert(far.end(), 38, 0);
  struct Case {
    std::vector<std::uint8_t> bytes;
    std::uint32_t asked;
    std::string message;
    bool file_trouble;
  };
  // Only the cut-off pictures count as file trouble; bytes that are no JPEG and pictures that are
  // too small do not. The last two are asked at 512 so that their 600 pixels pass the size check
  // and the marker decides.
  const std::vector<Case> cases = {
      {{'n', 'o'}, 512, "not a JPEG (2 bytes)", false},
      {picture(512, 300), 1024, "512x300, smaller than 1024 px", false},
      {cut, 512, "600x400 is cut off (no end-of-image marker)", true},
      {far, 512, "600x400 is cut off (no end-of-image marker)", true},
  };
  for (const auto& c : cases) {
    auto r = bridge::usable_preview_with(c.bytes, c.asked, false);
    ASSERT_FALSE(r) << c.message;
    EXPECT_EQ(r.error().message, c.message);
    EXPECT_EQ(r.error().file_trouble, c.file_trouble);
    EXPECT_FALSE(r.error().blank);
  }
  EXPECT_TRUE(bridge::usable_preview_with(tail, 512, false));
}

TEST(UsablePreview, BlankIsRefusedUnlessAccepted) {
  // Level 255 with no ramp makes every pixel white, which gives the mean of 255 and the deviation
  // of 0 in the message.
  const auto white = picture(800, 600, 255, 0);
  auto r = bridge::usable_preview_with(white, 512, false);
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().blank);
  EXPECT_TRUE(r.error().message.starts_with("800x600 is blank (luma mean 255.0, std dev 0.00, p1 255, p99 255")) << r.error().message;
  EXPECT_TRUE(bridge::usable_preview_with(white, 512, true));
}

TEST(HandoverFailed, TellsFilesNotHandedOver) {
  auto e = [](std::optional<std::string_view> code, std::string m) { return bridge::BridgeError::make(code, m); };
  // The write failure is recognised with or without the method in front, but only under the code
  // INTERNAL and only for the preview file.
  EXPECT_TRUE(bridge::handover_failed(e("INTERNAL", "photo.thumbnail: cannot write the preview file /tmp/x.jpg")));
  EXPECT_TRUE(bridge::handover_failed(e("INTERNAL", "cannot write the preview file: disk full")));
  EXPECT_FALSE(bridge::handover_failed(e("INTERNAL", "photo.thumbnail: cannot write the catalog")));
  EXPECT_FALSE(bridge::handover_failed(e("BAD_PARAMS", "photo.thumbnail: cannot write the preview file x")));
  // An error without a code comes from this side, so here it is the failure to read the file that
  // counts, not a file with the wrong content.
  EXPECT_TRUE(bridge::handover_failed(e(std::nullopt, "cannot read the render /tmp/a.jpg: no such file")));
  EXPECT_FALSE(bridge::handover_failed(e(std::nullopt, "the render is not a JPEG")));
}

class RenderTest : public BridgeTest {
 protected:
  // The base fixture is constructed before the member b, so make() can already be used in the
  // initialiser.
  RenderTest() : b(make()) {}
  bridge::LiveBridge b;
};

TEST_F(RenderTest, PreviewIsScaledAndItsFileDeleted) {
  auto r = b.render(ref(1), 1024);
  ASSERT_TRUE(r) << r.error().display();
  EXPECT_EQ(r->width, 1024u);
  EXPECT_EQ(r->height, 683u);
  // The picture came at 1024x683 already, and asked_smaller is false because the first request was
  // enough.
  EXPECT_EQ(std::get<PreviewSource>(r->source), (PreviewSource{1024, 683, false}));
  EXPECT_EQ(plugin.count("photo.thumbnail"), 1u);
  const auto sent = plugin.calls().back().params;
  EXPECT_EQ(sent["minWidth"], 1024);
  EXPECT_EQ(sent["minHeight"], 1024);
  EXPECT_EQ(sent["source"], "preview");
  EXPECT_EQ(sent["timeout"], 25);
  // The plug-in hands pictures over as files, and the bridge deletes each one after reading it.
  EXPECT_EQ(files_left(), 0u);
  EXPECT_FALSE(b.take_preview_trouble());
}

TEST_F(RenderTest, TooSmallPreviewFallsBackToTheSmallerAttempt) {
  // The first answer is half the asked size; the 512-pixel retry brings a 1024-pixel picture.
  plugin.next("photo.thumbnail", [](peer::Peer& p, const peer::Call& c) {
    // Only the size in a copy of the call is changed, so the normal answer is built for 600 pixels
    // but still belongs to this call. 600 is below the 1024 asked for, so the bridge refuses it.
    peer::Call half = c;
    half.params["minWidth"] = 600u;
    half.params["minHeight"] = 600u;
    return p.standard(half);
  });
  plugin.next("photo.thumbnail", [](peer::Peer& p, const peer::Call& c) {
    peer::Call big = c;
    big.params["minWidth"] = 1024u;
    big.params["minHeight"] = 1024u;
    return p.standard(big);
  });
  auto r = b.preview(ref(1), 1024);
  ASSERT_TRUE(r) << r.error().display();
  // The request was for 512 but the picture has 1024, which satisfies the size first asked for;
  // the flag records that it came from the smaller request.
  EXPECT_TRUE(std::get<PreviewSource>(r->source).asked_smaller);
  EXPECT_EQ(plugin.calls().back().params["minWidth"], 512);
  EXPECT_EQ(files_left(), 0u);
}

TEST_F(RenderTest, BrokenPreviewsGiveNoPreviewWithEveryNote) {
  // The fault stays on for every preview, so the request at 1024, the one at 512 and the one for
  // full size all fail, and each leaves a note in the message.
  plugin.spoil("preview", Fault::Truncated);
  auto r = b.preview(ref(1), 1024);
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().has_code(bridge::codes::NO_PREVIEW));
  const auto& m = r.error().message;
  const auto a = m.find("1024 px: "), s = m.find("; 512 px: "), f = m.find("; full size: ");
  EXPECT_TRUE(m.starts_with("no preview: 1024 px: ")) << m;
  // A note that is not found gives npos, the largest value, so the comparisons catch a missing
  // first or second note. The last one needs its own check.
  EXPECT_TRUE(a < s && s < f && f != std::string::npos) << m;
  EXPECT_EQ(plugin.count("photo.thumbnail"), 3u);
  EXPECT_TRUE(b.take_preview_trouble());
  // Taking the flag also clears it, so a second take finds nothing.
  EXPECT_FALSE(b.take_preview_trouble());
  EXPECT_EQ(b.take_blank_preview(), std::nullopt);
  EXPECT_EQ(files_left(), 0u);

  // The answer now names a file that is not there, which counts as preview trouble just as a
  // truncated one does.
  plugin.spoil("preview", Fault::Missing);
  r = b.preview(ref(1), 512);
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().message.find("cannot read the render"), std::string::npos) << r.error().message;
  EXPECT_TRUE(b.take_preview_trouble());
}

TEST_F(RenderTest, BrokenPreviewFallsBackToAnExport) {
  plugin.spoil("preview", Fault::Garbage);
  auto r = b.render(ref(1), 1024);
  ASSERT_TRUE(r) << r.error().display();
  const auto& source = std::get<ExportSource>(r->source);
  // The note keeps why the previews were refused, so a caller can tell why the render is an
  // export.
  ASSERT_TRUE(source.note);
  EXPECT_TRUE(source.note->starts_with("1024 px: not a JPEG (")) << *source.note;
  EXPECT_EQ(r->width, 1024u);
  EXPECT_EQ(plugin.calls().back().params["source"], "export");
  EXPECT_FALSE(plugin.calls().back().params.contains("timeout"));
  EXPECT_EQ(plugin.count("develop.get"), 1u);  // the AI check before the export
  EXPECT_EQ(files_left(), 0u);
  // Garbage bytes leave no preview trouble behind, in contrast to the truncated and missing files
  // above.
  EXPECT_FALSE(b.take_preview_trouble());
  EXPECT_EQ(b.take_blank_preview(), std::nullopt);
}

TEST_F(RenderTest, PendingAiUpdateStopsTheExport) {
  plugin.edit([](auto& photos, auto&) {
    photos[1].ai_status = Value{{"edits", Value::array()}, {"needsUpdate", true}};
  });
  // render_exact asks for no preview first, and the AI check stops it before the export is
  // requested, so photo.thumbnail is never called.
  auto r = b.render_exact(ref(1), 1024);
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().has_code(bridge::codes::AI_UPDATE_PENDING));
  EXPECT_EQ(r.error().message,
            "no usable preview (the preview stayed the wrong shape), and an export would make Lightroom ask to update "
            "the photo's AI edits first");
  EXPECT_EQ(plugin.count("photo.thumbnail"), 0u);
}

TEST_F(RenderTest, APhotoMismatchEndsARenderAtOnce) {
  plugin.next("photo.thumbnail", [](peer::Peer&, const peer::Call& c) {
    return peer::Script{peer::ok(c, Value{{"uuid", "another"}, {"path", "/nowhere.jpg"}})};
  });
  auto r = b.render(ref(1), 1024);
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().has_code(bridge::codes::PHOTO_MISMATCH));
  // A wrong photo is not a matter of size, so neither the smaller attempt nor the export is tried
  // after it.
  EXPECT_EQ(plugin.count("photo.thumbnail"), 1u);
}

// Every picture call refuses an answer about another photo, and takes the file
// that answer names all the same.
TEST_F(RenderTest, AnAnswerAboutAnotherPhotoLeavesNoFileBehind) {
  // The render is a real file on disk, so there is something to clean up. The settings are
  // reported as used, so that for preview_with the uuid is what is wrong with the answer.
  const auto another = [](peer::Peer& p, const peer::Call& c) {
    const auto photo = *p.photo(1);
    Value result = p.render(photo, 1024, photo.settings, "preview");
    result["uuid"] = "0000-another";
    result["whileRendering"] = photo.settings;
    return peer::Script{peer::ok(c, result)};
  };
  // These handlers stay in place for every call, where next() would serve just one.
  plugin.on("photo.thumbnail", another);
  plugin.on("develop.preview", another);
  const Value settings{{"Exposure2012", 0.0}};
  struct Case {
    std::string_view operation;
    std::function<std::optional<bridge::BridgeError>()> run;
  };
  // The operations return different result types, so a generic lambda reduces each to its error,
  // or to nothing on success.
  auto error_of = [](auto r) -> std::optional<bridge::BridgeError> {
    if (r) return std::nullopt;
    return r.error();
  };
  const Case cases[] = {
      {"render", [&] { return error_of(b.render(ref(1), 1024)); }},
      {"preview", [&] { return error_of(b.preview(ref(1), 1024)); }},
      {"render_exact", [&] { return error_of(b.render_exact(ref(1), 1024)); }},
      {"full_size", [&] { return error_of(b.full_size(ref(1), 1024)); }},
      {"preview_with", [&] { return error_of(b.preview_with(ref(1), settings, "Parvel: try", 1024)); }},
  };
  for (const auto& c : cases) {
    const auto error = c.run();
    ASSERT_TRUE(error) << c.operation;
    EXPECT_TRUE(error->has_code(bridge::codes::PHOTO_MISMATCH)) << c.operation << ": " << error->display();
    EXPECT_EQ(files_left(), 0u) << c.operation;
  }
  // The sum equals the number of cases, so each operation sent one picture request and stopped at
  // the mismatch.
  EXPECT_EQ(plugin.count("photo.thumbnail") + plugin.count("develop.preview"), std::size(cases));
}

// With Lightroom gone, a picture call waits out one handshake and says so,
// rather than trying each size (and an export) and calling it a preview problem.
TEST_F(RenderTest, WithoutThePlugInAPictureCallEndsAfterOneHandshake) {
  auto t = short_timings();
  t.handshake = 500ms;
  auto gone = make(t);
  struct Case {
    std::string_view operation;
    bool port_file_kept;  // the plug-in's ports then refuse: no answer
    std::function<std::optional<bridge::BridgeError>()> run;
  };
  // The same reduction as in the test above: success becomes nothing, which the ASSERT in the loop
  // then reports.
  auto error_of = [](auto r) -> std::optional<bridge::BridgeError> {
    if (r) return std::nullopt;
    return r.error();
  };
  const Value settings{{"Exposure2012", 0.5}};
  // Lightroom quits as the picture is asked for: the session closes, then the
  // reconnect finds no port file, or ports that refuse.
  const auto quits = [](peer::Peer&, const peer::Call&) { return peer::Script{peer::close()}; };
  plugin.on("photo.thumbnail", quits);
  plugin.on("develop.preview", quits);
  const Case cases[] = {
      {"render", false, [&] { return error_of(gone.render(ref(1), 1024)); }},
      {"render", true, [&] { return error_of(gone.render(ref(1), 1024)); }},
      {"preview", false, [&] { return error_of(gone.preview(ref(1), 1024)); }},
      {"render_cached", true, [&] { return error_of(gone.render_cached(ref(1), 1024)); }},
      {"full_size", false, [&] { return error_of(gone.full_size(ref(1), 1024)); }},
      {"preview_with", true, [&] { return error_of(gone.preview_with(ref(1), settings, "Parvel: try", 1024)); }},
  };
  for (const auto& c : cases) {
    // Greeted with the full-size feature, and the connection held.
    plugin.rewrite_ports();
    // Asking for the features forces the greeting while the plug-in still listens, so the picture
    // call starts on an open session and loses it midway.
    ASSERT_TRUE(gone.features()) << c.operation;
    ASSERT_TRUE(gone.known_features().has(bridge::features::THUMBNAIL_FULL_SIZE));
    // Without the port file the reconnect ends in NO_BRIDGE; with it kept, the closed listeners
    // refuse and the code is NO_ANSWER.
    if (!c.port_file_kept) plugin.remove_port_file();
    plugin.close_listeners();

    const auto start = std::chrono::steady_clock::now();
    const auto error = c.run();
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(error) << c.operation;
    EXPECT_TRUE(error->has_code(c.port_file_kept ? bridge::codes::NO_ANSWER : bridge::codes::NO_BRIDGE))
        << c.operation << ": " << error->display();
    EXPECT_GE(took, t.handshake) << c.operation;
    // A second handshake would take as long again.
    EXPECT_LT(took, 2 * t.handshake - 100ms) << c.operation;
    EXPECT_FALSE(gone.holds_connection());
  }
  // Losing the plug-in says nothing about its previews, so none of the six calls may leave preview
  // trouble or a blank verdict.
  EXPECT_FALSE(gone.take_preview_trouble());
  EXPECT_EQ(gone.take_blank_preview(), std::nullopt);
}

TEST_F(RenderTest, BlankPreviewAgainstAGoodExportIsReportedOnce) {
  plugin.spoil("preview", Fault::Blank);
  auto r = b.render(ref(1), 1024);
  ASSERT_TRUE(r) << r.error().display();
  EXPECT_TRUE(std::holds_alternative<ExportSource>(r->source));
  // The previews were blank but the export of the same settings was not, so the fault lies with
  // the preview. Taking the verdict clears it, as the next line shows.
  EXPECT_EQ(b.take_blank_preview(), bridge::BlankPreview::PreviewBroken);
  EXPECT_EQ(b.take_blank_preview(), std::nullopt);
  EXPECT_TRUE(b.take_preview_trouble());
  // This flag is set with the first report. The second render further down still gets its verdict
  // but adds no report.
  EXPECT_TRUE(bridge::BLANK_REPORTED.is_set());
  auto reports = sink().of_kind("blank_preview");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].context.at("method"), "photo.thumbnail");
  EXPECT_EQ(reports[0].context.at("size"), 1024);
  EXPECT_EQ(reports[0].context.at("render_source"), "preview");
  EXPECT_TRUE(reports[0].message.starts_with("Lightroom's preview was blank twice, its export of the same settings not (luma mean "))
      << reports[0].message;

  // A second comparison gives the same verdict and no second report.
  ASSERT_TRUE(b.render(ref(2), 1024));
  EXPECT_EQ(b.take_blank_preview(), bridge::BlankPreview::PreviewBroken);
  EXPECT_EQ(sink().of_kind("blank_preview").size(), 1u);
  EXPECT_EQ(files_left(), 0u);
}

TEST_F(RenderTest, AWhiteExportMeansTheWhitePhoto) {
  plugin.spoil("preview", Fault::Blank);
  plugin.spoil("export", Fault::Blank);
  // The render succeeds although it is white: with the export blank as well, the photo itself is
  // taken to be white.
  ASSERT_TRUE(b.render(ref(1), 1024));
  EXPECT_EQ(b.take_blank_preview(), bridge::BlankPreview::PhotoWhite);
  // No second preview was asked for: three preview attempts and one export.
  EXPECT_EQ(plugin.count("photo.thumbnail"), 4u);
}

TEST_F(RenderTest, BlankPreviewWithoutAnExportIsUnconfirmed) {
  plugin.spoil("preview", Fault::Blank);
  auto r = b.preview(ref(1), 1024);
  ASSERT_FALSE(r);
  // preview() never makes an export, so there is nothing to compare the blank picture with and the
  // verdict stays open.
  EXPECT_EQ(b.take_blank_preview(), bridge::BlankPreview::Unconfirmed);
  EXPECT_FALSE(b.blank_evidence());
  // With blank pictures accepted, the same white preview that was refused above is returned as a
  // success.
  b.set_accept_blank(true);
  EXPECT_TRUE(b.preview(ref(1), 1024));
}

TEST_F(RenderTest, PreviewWithSettingsChecksWhatLightroomRendered) {
  const Value settings{{"Exposure2012", 0.5}, {"WhiteBalance", "Custom"}};
  auto r = b.preview_with(ref(1), settings, "Parvel: try", 1024);
  ASSERT_TRUE(r) << r.error().display();
  EXPECT_EQ(r->width, 1024u);
  EXPECT_EQ(plugin.photo(1)->settings["Exposure2012"], 0.0);  // nothing was applied
  EXPECT_EQ(files_left(), 0u);

  // The render is now made without the settings sent. The bridge compares them with those the
  // plug-in reports as used, and refuses the picture even though it is otherwise good.
  plugin.spoil("develop", Fault::Stale);
  auto stale = b.preview_with(ref(1), settings, "Parvel: try", 1024);
  ASSERT_FALSE(stale);
  EXPECT_TRUE(stale.error().has_code(bridge::codes::PREVIEW_NOT_APPLIED));
  // Only Exposure2012 is named, although WhiteBalance was sent too.
  EXPECT_EQ(stale.error().message, "Lightroom rendered without the settings sent (Exposure2012); the render is not used");
  EXPECT_EQ(files_left(), 0u);

  plugin.spoil("develop", Fault::Blank);
  auto blank = b.preview_with(ref(1), settings, "Parvel: try", 1024);
  ASSERT_FALSE(blank);
  // A blank picture here has its own code, PREVIEW_FAILED, where preview() gives NO_PREVIEW. No
  // export follows, so the verdict is Unconfirmed.
  EXPECT_TRUE(blank.error().has_code(bridge::codes::PREVIEW_FAILED));
  EXPECT_TRUE(blank.error().message.starts_with("no render with those settings: 1024 px: 1024x683 is blank")) << blank.error().message;
  EXPECT_EQ(b.take_blank_preview(), bridge::BlankPreview::Unconfirmed);
}

// A plug-in that names the photograph's own file (written long before the
// request) gets no render, and the photograph stays.
TEST_F(RenderTest, AnOldFileNamedAsTheRenderIsLeftAlone) {
  const auto original = home.path() / "IMG_0001.jpg";
  const auto bytes = picture(1600, 1067);
  tandel_testing::write_file(original, std::string(bytes.begin(), bytes.end()));
  const auto day_ago = std::chrono::duration_cast<std::chrono::seconds>(
      (std::chrono::system_clock::now() - 24h).time_since_epoch());
  // The first entry is the access time, which UTIME_OMIT leaves alone; the second sets the
  // modification time to a day ago, making the file older than any request in this test.
  const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(day_ago.count()), 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, original.c_str(), times, 0), 0);
  const auto names_original = [&](const Value& extra) {
    // Everything is captured by value because the handler outlives this call. The uuid is that of
    // photo 1 and the size is the true one, so the age of the file is left as the reason to refuse
    // it.
    return [path = original.string(), n = bytes.size(), uuid = ref(1).uuid.value_or(""), extra](peer::Peer&, const peer::Call& c) {
      Value result{{"path", path}, {"bytes", n}, {"uuid", uuid}};
      result.update(extra);
      return peer::Script{peer::ok(c, result)};
    };
  };
  plugin.on("photo.thumbnail", names_original(Value::object()));
  const Value settings{{"Exposure2012", 0.5}};
  // Reporting the sent settings as used gets the answer past the settings check, so preview_with
  // also reaches the check of the file's age.
  plugin.on("develop.preview", names_original(Value{{"whileRendering", settings}}));

  auto preview = b.preview(ref(1), 1024);
  ASSERT_FALSE(preview);
  // The text is searched for, not compared whole, because the message gathers a note for each size
  // tried.
  EXPECT_NE(preview.error().message.find(fmt::format(
                "cannot read the render {}: the file is older than the request, so it was not made for it",
                original.string())),
            std::string::npos)
      << preview.error().message;
  auto with = b.preview_with(ref(1), settings, "Parvel: try", 1024);
  ASSERT_FALSE(with);
  EXPECT_NE(with.error().message.find("the file is older than the request"), std::string::npos)
      << with.error().message;
  // Comparing the content shows that the file was neither deleted, as handed-over renders are, nor
  // rewritten.
  EXPECT_EQ(tandel_testing::read_file(original), std::string(bytes.begin(), bytes.end()));
}

TEST_F(RenderTest, FullSizeNeedsALargeEnoughImage) {
  auto full = b.full_size(ref(1), 1200);
  ASSERT_TRUE(full) << full.error().display();
  // The photo is 1200 pixels long: 1202 is within two pixels, 1203 is not.
  EXPECT_TRUE(b.full_size(ref(1), 1202));
  auto big = b.full_size(ref(1), 1203);
  ASSERT_FALSE(big);
  EXPECT_TRUE(big.error().has_code(bridge::codes::FULL_SIZE_UNAVAILABLE));
  // Both attempts are listed with the size they brought. At 512 pixels the height is 800 * 512 /
  // 1200 = 341.3, cut to 341.
  EXPECT_EQ(big.error().message, "Lightroom gave no full-size image (1203 px: 1200x800; 512 px: 512x341)");
  EXPECT_EQ(files_left(), 0u);
}

}  // namespace
}  // namespace bridge_tests
