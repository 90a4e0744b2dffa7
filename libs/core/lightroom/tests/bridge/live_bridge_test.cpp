// The live bridge against the stand-in plug-in over loopback: the handshake,
// calls with their one resend, the photo check, and the develop operations.
#include <thread>

#include <fmt/format.h>

#include "bridge/bridge_fixture.hpp"
#include "bridge_client/portfile.hpp"
#include "tandel_base/json.hpp"
#include "tandel_testing/env_guard.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace bridge_tests {
namespace {

using bridge::codes::NO_BRIDGE;

// The result is captured by value because the handler runs later, when the test's temporary is
// gone. It wraps the result in a success answer to whichever call arrives.
peer::Handler answer(Value result) {
  return [result](peer::Peer&, const peer::Call& c) { return peer::Script{peer::ok(c, result)}; };
}
// Gives the same steps whatever the call is, which suits closing or sleeping, where no answer has
// to be built from the call.
peer::Handler script(peer::Script s) {
  return [s](peer::Peer&, const peer::Call&) { return s; };
}

class LiveBridgeTest : public BridgeTest {};

TEST_F(LiveBridgeTest, GreetsOnceAndKeepsWhatTheGreetingTells) {
  // Making a bridge does not greet: there are no handshakes yet, and the only folder known is the
  // one holding the port file. After the greeting disk_folders() has two.
  auto b = make();
  EXPECT_EQ(b.handshakes(), 0u);
  EXPECT_EQ(b.disk_folders(), std::vector{plugin.port_file().parent_path()});
  auto current = b.current_photo();
  ASSERT_TRUE(current) << current.error().display();
  EXPECT_EQ(current->photo_id, 1);
  // A second call goes over the session the first one opened, so the handshake count stays at 1.
  ASSERT_TRUE(b.develop_get(current->photo_ref()));
  EXPECT_EQ(b.handshakes(), 1u);
  EXPECT_EQ(plugin.count("system.hello"), 1u);
  EXPECT_EQ(b.language(), "en");
  EXPECT_EQ(b.catalog_folder(), std::filesystem::path("/Users/photographer/Pictures/Lightroom"));
  EXPECT_TRUE(b.known_features().has("develop.get.aiStatus"));
  EXPECT_FALSE(b.known_features().has("Develop.Get.AiStatus"));
  EXPECT_EQ(b.disk_folders().size(), 2u);

  const auto hello = plugin.calls().front();
  EXPECT_EQ(hello.method, "system.hello");
  // The greeting carries exactly these two parameters, so adding another one must change this
  // count as well.
  EXPECT_EQ(hello.params.size(), 2u);
  EXPECT_EQ(hello.params["protocolVersion"], 1);
  EXPECT_TRUE(hello.params["appVersion"].is_string());
}

TEST_F(LiveBridgeTest, HandshakeWaitsForThePortFileToBeWrittenOrRewritten) {
  // Missing at first, then naming ports that refuse: both are waited out.
  for (bool rewritten : {false, true}) {
    // Each round starts from a port file that cannot work yet. The writer thread puts a good one
    // in place after 300 ms, while current_photo() is still waiting.
    if (rewritten) plugin.rewrite_ports(false);
    else plugin.remove_port_file();
    auto b = make();
    std::thread writer([&] {
      std::this_thread::sleep_for(300ms);
      plugin.write_port_file();
    });
    auto current = b.current_photo();
    // The join must come before the assertion: a failed ASSERT returns from the test, and
    // destroying a thread that is still joinable ends the process.
    writer.join();
    ASSERT_TRUE(current) << rewritten << ": " << current.error().display();
    EXPECT_EQ(b.handshakes(), 1u);
  }
}

TEST_F(LiveBridgeTest, PortFileTroubleIsNoBridge) {
  auto t = short_timings();
  // The missing file is waited for until this limit, so a short one keeps the test quick.
  t.handshake = 200ms;
  plugin.remove_port_file();
  auto b = make(t);
  auto missing = b.current_photo();
  ASSERT_FALSE(missing);
  EXPECT_TRUE(missing.error().has_code(NO_BRIDGE));
  EXPECT_EQ(missing.error().message,
            bridge_client::portfile::PortFileError::missing(plugin.port_file()).display());

  tandel_testing::write_file(plugin.port_file(), "{not json");
  // The same bridge is asked again and now reports the unreadable file instead of the missing one,
  // so an earlier failure is not remembered.
  auto invalid = b.current_photo();
  ASSERT_FALSE(invalid);
  EXPECT_TRUE(invalid.error().has_code(NO_BRIDGE));
  EXPECT_NE(invalid.error().message.find("\n  is Lightroom Classic running with the Parvel plug-in enabled?"),
            std::string::npos);
  // Only completed greetings count as handshakes; both failed attempts leave the number at 0.
  EXPECT_EQ(b.handshakes(), 0u);
}

TEST_F(LiveBridgeTest, NothingListeningIsNoAnswerAfterTheDeadline) {
  auto t = short_timings();
  t.handshake = 400ms;
  // The port file stays in place and only the listeners go. That makes the code NO_ANSWER, where a
  // missing or unreadable file gives NO_BRIDGE.
  plugin.close_listeners();
  auto b = make(t);
  const auto start = std::chrono::steady_clock::now();
  auto r = b.current_photo();
  ASSERT_FALSE(r);
  // Refused connections fail at once, so taking at least 400 ms shows that the bridge keeps trying
  // until its deadline.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 400ms);
  EXPECT_TRUE(r.error().has_code(bridge::codes::NO_ANSWER));
  EXPECT_NE(r.error().message.find("cannot connect to the bridge's command socket"), std::string::npos)
      << r.error().message;
}

TEST_F(LiveBridgeTest, RefusedGreetingIsReportedAndKeepsNoConnection) {
  plugin.next("system.hello", [](peer::Peer&, const peer::Call& c) {
    return peer::Script{peer::fail(c, "PROTOCOL_MISMATCH", "the window speaks protocol 1 but this one speaks 7")};
  });
  auto b = make();
  auto r = b.current_photo();
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().has_code("PROTOCOL_MISMATCH"));
  EXPECT_EQ(r.error().message, "system.hello: the window speaks protocol 1 but this one speaks 7");
  EXPECT_FALSE(b.holds_connection());
  EXPECT_EQ(b.handshakes(), 0u);
  // An error answer to the greeting ends the handshake after one try, unlike a missing port file
  // or refusing ports, which are waited out.
  EXPECT_EQ(plugin.count("system.hello"), 1u);
  bool found = false;
  // The report holds the plug-in's bare message, with the method and code in its context, while
  // the returned error has "system.hello: " in front of the text.
  for (const auto& rep : sink().of_kind("plugin_error"))
    if (rep.message == "the window speaks protocol 1 but this one speaks 7") {
      found = true;
      EXPECT_EQ(rep.context.at("method"), "system.hello");
      EXPECT_EQ(rep.context.at("code"), "PROTOCOL_MISMATCH");
    }
  EXPECT_TRUE(found);
}

TEST_F(LiveBridgeTest, GreetingFactsAreReadLeniently) {
  // The 3 is skipped because it is no string, and the second "a" falls away in the set. The
  // language is trimmed to "fr", and a catalog path without a folder gives no catalog folder.
  plugin.next("system.hello", answer(Value{{"features", Value::array({"a", 3, "b", "a"})},
                                           {"language", "  fr  "},
                                           {"catalogPath", "Catalog.lrcat"}}));
  auto b = make();
  ASSERT_TRUE(b.connected());
  EXPECT_EQ(b.known_features().names, (std::set<std::string, std::less<>>{"a", "b"}));
  EXPECT_EQ(b.language(), "fr");
  EXPECT_EQ(b.catalog_folder(), std::nullopt);

  // A later greeting replaces every fact, also with nothing.
  plugin.drop_session();
  // A language of nothing but spaces is trimmed to nothing and counts as absent, not as an empty
  // name.
  plugin.next("system.hello", answer(Value{{"language", "   "}}));
  b = make();
  ASSERT_TRUE(b.connected());
  EXPECT_TRUE(b.known_features().names.empty());
  EXPECT_EQ(b.language(), std::nullopt);
}

TEST_F(LiveBridgeTest, BrokenConnectionIsResentOnceAfterAFreshHandshake) {
  auto b = make();
  ASSERT_TRUE(b.connected());
  // The session closes in place of the first answer. The bridge greets again and sends the call
  // once more, which makes two handshakes and two photo.current calls.
  plugin.next("photo.current", script({peer::close()}));
  auto r = b.current_photo();
  ASSERT_TRUE(r) << r.error().display();
  EXPECT_EQ(b.handshakes(), 2u);
  EXPECT_EQ(plugin.count("photo.current"), 2u);

  // The resend's error answer says it came on the second attempt.
  plugin.next("develop.get", script({peer::close()}));
  // Queued handlers are used in order: the first develop.get meets the close, and its resend gets
  // this error. That is why retried is true in the error below.
  plugin.next("develop.get", [](peer::Peer&, const peer::Call& c) {
    return peer::Script{peer::fail(c, "NO_TARGET_PHOTO", "gone")};
  });
  auto e = b.develop_get(ref(1));
  ASSERT_FALSE(e);
  EXPECT_TRUE(e.error().retried);
  EXPECT_EQ(e.error().message, "develop.get: gone");
}

TEST_F(LiveBridgeTest, ATimeOutIsNeverResent) {
  auto t = short_timings();
  // The answer comes after 600 ms but the read gives up after 200 ms, so the call times out while
  // the plug-in is still busy.
  t.read = 200ms;
  auto b = make(t);
  plugin.next("develop.get", script({peer::sleep(600ms)}));
  auto r = b.develop_get(ref(1));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, bridge::BridgeErrorKind::TimedOut);
  EXPECT_EQ(r.error().code, std::nullopt);
  EXPECT_FALSE(r.error().retried);
  // The connection is given up on a timeout, because the late answer could still arrive on it.
  EXPECT_FALSE(b.holds_connection());
  // With the 200 ms already spent this passes the plug-in's 600 ms, so a resend would have shown
  // up in the count by now.
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(plugin.count("develop.get"), 1u);
  // The next call starts with a handshake and reads no late answer.
  auto next = b.develop_get(ref(1));
  ASSERT_TRUE(next) << next.error().display();
  EXPECT_EQ(b.handshakes(), 2u);
}

TEST_F(LiveBridgeTest, AnswersAboutAnotherPhotoAreRefused) {
  auto b = make();
  const auto target = ref(1);
  std::string upper = *target.uuid;
  // The cast to unsigned char is needed because toupper is undefined for negative char values.
  for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  struct Case {
    Value uuid;
    bool passes;
  };
  // The uuid is compared with case, so the upper-case form is refused. The number 42 is not a
  // string and does not count as a mismatch.
  for (const auto& [uuid, passes] : {Case{*target.uuid, true}, Case{upper, false}, Case{Value(42), true},
                                     Case{"0000-other", false}}) {
    Value result = plugin.photo(1)->info();
    result["uuid"] = uuid;
    plugin.next("photo.current", answer(result));
    auto r = b.photo(target);
    if (passes) {
      // Passing here means only that the photo check let the answer through; reading the record
      // may still fail for another reason, such as a uuid that is a number.
      EXPECT_TRUE(r || !r.error().has_code(bridge::codes::PHOTO_MISMATCH)) << uuid;
    } else {
      ASSERT_FALSE(r) << uuid;
      EXPECT_TRUE(r.error().has_code(bridge::codes::PHOTO_MISMATCH));
      EXPECT_EQ(r.error().message,
                fmt::format("photo.current: photo 1 answered as another photo ({}; another catalog?)",
                            uuid.get<std::string>()));
    }
  }
  // Without a uuid in the reference any answer is taken, and none is sent.
  plugin.next("photo.metadata", answer(Value{{"uuid", "someone-else"}}));
  auto m = b.metadata(bridge::PhotoRef{std::nullopt, 1});
  ASSERT_TRUE(m);
  EXPECT_FALSE(plugin.calls().back().params.contains("uuid"));
}

TEST_F(LiveBridgeTest, AimedCallsCarryThePhotoIdAndUuid) {
  auto b = make();
  // The reference wins over the parameters given: photoId 7 and uuid "x" are replaced by those of
  // photo 2.
  ASSERT_TRUE(b.call_on("develop.get", ref(2), Value{{"photoId", 7}, {"uuid", "x"}}, 1s));
  const auto sent = plugin.calls().back().params;
  EXPECT_EQ(sent["photoId"], 2);
  EXPECT_EQ(sent["uuid"], *ref(2).uuid);
  // Null parameters become an object that holds just the photo id and the uuid.
  ASSERT_TRUE(b.call_on("develop.get", ref(2), Value(), 1s));
  EXPECT_EQ(plugin.calls().back().params.size(), 2u);
  // A call that is not aimed at a photo adds nothing, and parameters that are no object, here the
  // number 3, are sent as an empty one.
  ASSERT_TRUE(b.call("photo.current", Value(3), 1s));
  EXPECT_EQ(plugin.calls().back().params, Value::object());
}

TEST_F(LiveBridgeTest, InternalErrorsAreReportedWithTheirMethod) {
  auto b = make();
  plugin.next("develop.get", [](peer::Peer&, const peer::Call& c) {
    return peer::Script{peer::fail(c, "INTERNAL", "the catalog said no (unique 81)")};
  });
  auto r = b.develop_get(ref(1));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().display(), "INTERNAL: develop.get: the catalog said no (unique 81)");
  bool found = false;
  // Other reports may be in the sink too, so the loop looks for one with both the method and the
  // code.
  for (const auto& rep : sink().of_kind("plugin_error"))
    found = found || (rep.context.at("method") == "develop.get" && rep.context.at("code") == "INTERNAL");
  EXPECT_TRUE(found);
}

TEST_F(LiveBridgeTest, DevelopSettingsAreReadAppliedAndReadBack) {
  auto b = make();
  const auto target = ref(1);
  auto before = b.develop_get(target);
  ASSERT_TRUE(before);
  EXPECT_EQ((*before)["Exposure2012"], 0.0);

  auto applied = b.develop_apply(target, Value{{"Exposure2012", 0.7}}, "Parvel: brighter");
  ASSERT_TRUE(applied) << applied.error().display();
  EXPECT_FALSE(applied->ai_updated);
  EXPECT_EQ(applied->values, (Value{{"Exposure2012", 0.7}}));
  EXPECT_GT(applied->elapsed, bridge::Duration::zero());
  auto after = b.develop_get(target);
  ASSERT_TRUE(after);
  EXPECT_EQ((*after)["Exposure2012"], 0.7);
  // Applying changes only the settings sent; Temperature keeps the value it had.
  EXPECT_EQ((*after)["Temperature"], 5200);
  EXPECT_EQ(plugin.photo(1)->history, std::vector<std::string>{"Parvel: brighter"});

  auto with_ai = b.develop_apply_ai(target, Value{{"Contrast2012", 10}}, "Parvel: contrast");
  ASSERT_TRUE(with_ai);
  EXPECT_TRUE(with_ai->ai_updated);
  EXPECT_EQ(plugin.calls().back().params["updateAI"], true);
  ASSERT_TRUE(b.update_ai(target, "Parvel: update AI"));

  // The result pairs the settings with an optional AI status, so an answer without a status is
  // still a success, with the second part empty.
  auto status = b.develop_get_ai_status(target);
  ASSERT_TRUE(status);
  EXPECT_TRUE(status->second.has_value());
  plugin.next("develop.get", answer(Value{{"settings", Value::object()}}));
  status = b.develop_get_ai_status(target);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->first, Value::object());
  EXPECT_FALSE(status->second.has_value());

  // Null settings are an error, while the empty object above was accepted as settings with no
  // entries.
  plugin.next("develop.get", answer(Value{{"settings", nullptr}}));
  auto none = b.develop_get(target);
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error().message, "develop.get returned no settings");
}

TEST_F(LiveBridgeTest, MetadataAndRecordsAreReadByTheirShape) {
  auto b = make();
  auto m = b.metadata(ref(1));
  ASSERT_TRUE(m);
  EXPECT_EQ(m->raw["isoSpeedRating"], 400);
  // The formatted part has the wrong type and the raw part is absent; both are read as empty
  // objects instead of failing the call.
  plugin.next("photo.metadata", answer(Value{{"formatted", Value::array()}}));
  m = b.metadata(ref(1));
  ASSERT_TRUE(m);
  EXPECT_EQ(m->raw, Value::object());
  EXPECT_EQ(m->formatted, Value::object());

  // A photo record is read strictly, unlike the metadata: without its uuid the call fails, and the
  // message mentions the field.
  plugin.next("photo.current", answer(Value{{"photoId", 1}}));
  auto info = b.current_photo();
  ASSERT_FALSE(info);
  EXPECT_TRUE(info.error().message.starts_with("photo.current: unexpected result: ")) << info.error().message;
  EXPECT_NE(info.error().message.find("uuid"), std::string::npos);
}

TEST(Applied, ReadsWhatItCanAndNeverFails) {
  // Only strings are kept from the missing list, so the 3 is dropped. Only a true boolean counts
  // for aiUpdated, so the number 1 leaves ai_updated false.
  auto a = bridge::applied(Value{{"missing", Value::array({"Tint", 3, "Texture"})}, {"aiUpdated", 1}}, 5ms);
  EXPECT_EQ(a.missing, (std::vector<std::string>{"Tint", "Texture"}));
  EXPECT_FALSE(a.ai_updated);
  EXPECT_EQ(a.values, Value::object());
  EXPECT_EQ(a.elapsed, 5ms);
  EXPECT_TRUE(bridge::applied(Value{{"aiUpdated", true}}, {}).ai_updated);
  EXPECT_TRUE(bridge::applied(Value(), {}).missing.empty());
}

TEST_F(LiveBridgeTest, LanguageAndFeaturesNeedTheHandshake) {
  auto b = make();
  auto lang = b.lightroom_language();
  ASSERT_TRUE(lang);
  EXPECT_EQ(*lang, "en");
  plugin.drop_session();
  plugin.close_listeners();
  plugin.remove_port_file();
  auto t = short_timings();
  // A new bridge has to greet before it can tell the language, and with the listeners and the port
  // file gone it cannot.
  b = make(t);
  auto failed = b.lightroom_language();
  ASSERT_FALSE(failed);
  EXPECT_TRUE(failed.error().has_code(NO_BRIDGE));
}

TEST(LiveBridgeCreate, WithoutAPathNeedsAHome) {
  // The guard sits in an optional so that it can be ended right after create(), before an
  // assertion can leave the test.
  std::optional<tandel_testing::EnvGuard> home(std::in_place, "HOME", std::nullopt);
  ::unsetenv("ZIV_TANDEL_PORT_FILE");
  auto b = bridge::LiveBridge::create(std::nullopt);
  home.reset();
  ASSERT_FALSE(b);
  EXPECT_EQ(b.error().code, std::nullopt);
  EXPECT_EQ(b.error().message, bridge_client::portfile::PortFileError::no_home().display());
  EXPECT_TRUE(bridge::LiveBridge::create(std::filesystem::path("bridge.json")));
  // A bare file name has no parent folder, so there is no folder to list.
  EXPECT_TRUE(bridge::LiveBridge::create(std::filesystem::path("bridge.json"))->disk_folders().empty());
}

TEST(RealClock, NeverGoesBack) {
  bridge::RealClock c;
  const auto a = c.now();
  c.sleep(bridge::Duration::zero());
  // Two readings may fall on the same tick, so equal times must pass.
  EXPECT_GE(c.now(), a);
}

}  // namespace
}  // namespace bridge_tests
