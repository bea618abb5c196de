// The JSON view of a save reads back as the same save; payloads are decoded, keys recovered.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "platform/framework/save/float_bits.h"
#include "platform/framework/save/save_file_json.h"
#include "platform/framework/save/string_hash.h"
#include "sample_saves.h"

namespace Kelvane::SaveFileTests {
namespace {

using Json = nlohmann::ordered_json;

// Adds values that plain JSON would lose or change. GameLikeSave has six objects, so the four
// appended here are at indexes 6 to 9, which the tests below use directly.
SaveFileData AwkwardSave() {
    SaveFileData data = GameLikeSave();
    data.gameTime = FloatFromBits(0x7FC00123u);
    data.lastFlushTime = -0.0f;
    data.runningTime = 0.1f;
    data.lastExitTime = SaveDateTime::FromTicks(123, SaveDateTimeKind::LocalAmbiguous);
    data.saveObjects.push_back({1, "{ \"spaced\" : 1 }", false});
    data.saveObjects.push_back({2, "not json", false});
    data.saveObjects.push_back({3, "", true});
    data.saveObjects.push_back({4, R"({"b":1,"a":2.50})", true});
    return data;
}

TEST(SaveFileJson, ReadsBackAsTheSameSave) {
    SaveKeyCatalog keys;
    // With one known key, the same save holds objects that gain a key and objects that have only a
    // hash, and both forms must read back.
    keys.Add("Level Number");
    for (const SaveFileData& data : {TwoObjectsSave(), EmptySave(), GameLikeSave(), AwkwardSave()}) {
        const Json json = SaveFileToJson(data, keys);
        // Going through text, rather than passing the Json object on, also checks that printing
        // and parsing lose nothing.
        EXPECT_EQ(SaveFileFromJson(Json::parse(json.dump(2))), data) << json.dump(2);
    }
}

TEST(SaveFileJson, PayloadsAreDecodedAndKeptVerbatimOnlyWhenNeeded) {
    const Json json = SaveFileToJson(AwkwardSave(), {});
    const Json& objects = json["saveObjects"];
    EXPECT_EQ(objects[0]["json"], Json::parse(R"({"value":57})"));
    // Printing the parsed payload compactly gives the original text again, so no verbatim copy is
    // needed. The spaces in object 6 would be lost that way, so it carries both forms.
    EXPECT_FALSE(objects[0].contains("jsonText"));
    EXPECT_EQ(objects[6]["json"]["spaced"], 1);
    EXPECT_EQ(objects[6]["jsonText"], "{ \"spaced\" : 1 }");
    EXPECT_FALSE(objects[7].contains("json"));
    EXPECT_EQ(objects[7]["jsonText"], "not json");
    EXPECT_EQ(objects[9]["jsonText"], R"({"b":1,"a":2.50})");  // 2.50 would come back as 2.5
}

TEST(SaveFileJson, FieldsReadAsPeopleExpect) {
    const Json json = SaveFileToJson(AwkwardSave(), {});
    // JSON has no NaN, and the library would print null, so the bits are kept as a hex string.
    EXPECT_EQ(json["gameTime"], "0x7FC00123");
    // Widened to double, 0.1f would print as 0.10000000149011612; the short form still reads back
    // to the same float.
    EXPECT_EQ(json["runningTime"].dump(), "0.1");
    // Compares the printed text because -0.0 == 0.0 would hide a lost sign.
    EXPECT_EQ(json["lastFlushTime"].dump(), "-0.0");
    EXPECT_EQ(json["lastExitTime"]["kind"], "LocalAmbiguous");
    EXPECT_EQ(SaveFileToJson(GameLikeSave(), {})["lastExitTime"]["text"], "2026-01-01T00:00:00.0000000");
}

TEST(SaveFileJson, KeysAreRecoveredFromCandidates) {
    SaveKeyCatalog keys;
    for (const char* key : {"Level Number", "currency:0", "Store Type: Environment", "Store Product:forest"}) keys.Add(key);
    const Json objects = SaveFileToJson(GameLikeSave(), keys)["saveObjects"];
    EXPECT_EQ(objects[0]["key"], "Level Number");
    EXPECT_EQ(objects[1]["key"], "currency:0");
    EXPECT_EQ(objects[2]["key"], "Store Type: Environment");
    EXPECT_EQ(objects[3]["key"], "Store Product:forest");
    // No candidate hashes to 123456789, so only the number is given.
    EXPECT_FALSE(objects[4].contains("key"));
    EXPECT_EQ(objects[4]["hash"], 123456789);
}

TEST(SaveFileJson, CollidingCandidatesAreAllListed) {
    // A pair found by a brute-force search, checked with the independent Python hash: 985582220.
    SaveKeyCatalog keys;
    keys.Add("Store Product:aaaa2");
    keys.Add("Store Product:aacap");
    keys.Add("Store Product:aacap");  // a repeated candidate counts once
    SaveFileData data = TwoObjectsSave();
    data.saveObjects[0].hash = 985582220;
    const Json object = SaveFileToJson(data, keys)["saveObjects"][0];
    // Two different candidates match the hash, so neither is presented as the key; both go into
    // the "keys" array.
    EXPECT_FALSE(object.contains("key"));
    EXPECT_EQ(object["keys"], Json::parse(R"(["Store Product:aaaa2", "Store Product:aacap"])"));
}

TEST(SaveFileJson, ObjectsMayBeGivenByKey) {
    Json json = SaveFileToJson(TwoObjectsSave(), {});
    // Without a stored hash, the reader has to compute it from the key.
    json["saveObjects"][0].erase("hash");
    json["saveObjects"][0]["key"] = "Level Number";
    EXPECT_EQ(SaveFileFromJson(json).saveObjects[0].hash, -214094059);

    // "Level Number" hashes to -214094059, so a stored 5 contradicts it. Neither value wins; the
    // input is rejected.
    json["saveObjects"][0]["hash"] = 5;
    EXPECT_THROW(SaveFileFromJson(json), std::invalid_argument);  // key and hash disagree
}

TEST(SaveFileJson, BadInputNamesTheField) {
    // Turns the outcome into text to compare. Accepted input gives "(accepted)", which matches
    // none of the expectations, and any other exception type escapes and fails the test.
    const auto messageOf = [](const Json& json) -> std::string {
        try {
            SaveFileFromJson(json);
        } catch (const std::invalid_argument& e) {
            return e.what();
        }
        return "(accepted)";
    };
    const Json good = SaveFileToJson(TwoObjectsSave(), {});
    // Each case starts again from the good document, so the message can only come from the one
    // field changed.
    Json j = good;
    // Above the int32_t maximum of 2147483647, though still a valid JSON integer.
    j["levelId"] = 3000000000u;
    EXPECT_EQ(messageOf(j), "levelId: expected a 32-bit integer");
    j = good;
    // The number 1 does not stand in for true.
    j["saveObjects"][1]["restored"] = 1;
    EXPECT_EQ(messageOf(j), "saveObjects[1].restored: expected true or false");
    j = good;
    j["lastExitTime"]["ticks"] = SaveDateTime::kMaxTicks + 1;
    EXPECT_NE(messageOf(j).find("lastExitTime.ticks"), std::string::npos);
    j = good;
    j["gameTime"] = "fast";
    EXPECT_NE(messageOf(j).find("gameTime"), std::string::npos);
    j = good;
    // Finite as a double, but far above the largest float, about 3.4e38, so narrowing it would not
    // keep the value.
    j["gameTime"] = 1e300;
    EXPECT_EQ(messageOf(j), "gameTime: beyond float range");
    j = good;
    j.erase("buildId");
    EXPECT_EQ(messageOf(j), "buildId: missing");
}

}  // namespace
}  // namespace Kelvane::SaveFileTests
