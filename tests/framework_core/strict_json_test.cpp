/*
 * Exercises the strict JSON reader from both sides: values that must be read and the exact wording
 * of refusals. One test reads a single document through a StrictObject and its nested objects and
 * elements. The others go through Refusal, which parses a text, wraps its root, runs a small
 * reading function and hands back the error message. Tables of text, reading function and expected
 * message drive most of the refusals, so a change of wording in the reader has to be matched here.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "platform/framework/content/strict_json.h"

namespace Kelvane::Content {
namespace {

// The reader learns these values only from the name lists passed to Named, so an enumerator
// missing from a list cannot be read by its name.
enum class Shape : int32_t { Round = 0, Square = 1 };

// The complete list of names OnlyFields accepts for a piece; "colour" differs from "color" by one
// letter and is therefore refused.
constexpr std::array<std::string_view, 2> kPieceFields = {"name", "color"};

// Parses `text` as the file "f.json" and reads its root with `read`; the message of the refusal,
// or "accepted".
std::string Refusal(std::string_view text, const std::function<void(const StrictObject&)>& read,
                    const ContentFile& file = ContentFile("f.json")) {
    // Parsing, wrapping the root and reading share one try, so a refusal from any of the three
    // becomes the result. An exception of another type is not caught and fails the test instead of
    // passing for a refusal.
    try {
        // A named local, so the parsed document outlives the StrictObject made from it and the
        // whole run of `read`.
        const Json document = ParseStrictJson(text, file);
        read(StrictObject(file, "", document));
    } catch (const StrictJsonError& error) {
        return error.what();
    }
    // Reached only when nothing was refused; a table row whose text is wrongly accepted then shows
    // "accepted" against the expected message.
    return "accepted";
}

TEST(StrictJsonTest, ReadsEachKindOfFieldAndTheFallbacksOfAbsentOnes) {
    const ContentFile file("f.json");
    const Json document = ParseStrictJson(
        R"({"name": "Meadow", "on": true, "cost": -7, "big": 3000000000, "level": 4, "glow": 1.5,
            "shape": "Square", "nothing": null, "pieces": [{"name": "a"}, {"name": "b"}], "light": {"sky": 2}})",
        file);
    const StrictObject root(file, "", document);
    EXPECT_EQ(root.String("name"), "Meadow");
    EXPECT_EQ(root.NonEmptyString("name"), "Meadow");
    EXPECT_EQ(root.String("missing", "fallback"), "fallback");
    EXPECT_TRUE(root.Bool("on"));
    EXPECT_FALSE(root.Bool("nothing", false)) << "null is absent";
    EXPECT_EQ(root.Int("cost"), -7);
    EXPECT_EQ(root.Int("missing", 9), 9);
    // 3000000000 is above 2147483647, the largest signed 32-bit value, so a read through a signed
    // 32-bit integer would fail here.
    EXPECT_EQ(root.Unsigned("big"), 3000000000u);
    EXPECT_EQ(root.Integer("level", 1, 10), 4);
    // 1.5 has an exact binary form, so comparing for equality is sound.
    EXPECT_EQ(root.Number("glow", 0, 2.0), 1.5);
    EXPECT_EQ(root.Named<Shape>("shape", {{"Round", Shape::Round}, {"Square", Shape::Square}}), Shape::Square);
    // The fallback is returned for an absent field without any name being matched.
    EXPECT_EQ(root.Named<Shape>("missing", {{"Round", Shape::Round}}, Shape::Round), Shape::Round);
    // A field holding null counts as absent, in line with the fallback taken for it above.
    EXPECT_FALSE(root.Has("nothing"));
    EXPECT_TRUE(root.Has("light"));
    EXPECT_EQ(root.Element("pieces", 1).String("name"), "b");
    // Indexes in paths start at 0, so the second piece is pieces[1].
    EXPECT_EQ(root.Element("pieces", 1).Path(), "pieces[1]");
    EXPECT_EQ(root.Object("light").FieldPath("sky"), "light.sky");
}

TEST(StrictJsonTest, ARefusalNamesTheFileTheFieldAsAPathAndTheProblem) {
    // Bounds appear in messages the way the call writes them: Number("glow", 0, 2.0) gives "from 0
    // to 2.0", so turning 0 into 0.0 changes the expected text. Two rows guard against wrapping:
    // 18446744073709551615 would become -1 as a signed 64-bit value, and 4294967296 would become 0
    // when cut to 32 bits.
    const struct {
        const char* what;
        const char* text;
        // Left empty where the refusal must come before any field is read, as for broken JSON or a
        // root that is an array.
        std::function<void(const StrictObject&)> read;
        const char* message;
    } cases[] = {
        {"text that is no JSON", R"({"a": [})", [](const StrictObject&) {}, "f.json: (root): not valid JSON (byte 8)"},
        {"a number past a double", R"({"a": 1e400})", [](const StrictObject&) {},
         "f.json: (root): not valid JSON ([json.exception.out_of_range.406] number overflow parsing '1e400')"},
        {"a root that is no object", "[1]", [](const StrictObject&) {}, "f.json: (root): must be an object, not [1]"},
        {"a misspelt field, deep down", R"({"pieces": [{"name": "a"}, {"colour": "#fff"}]})",
         [](const StrictObject& r) { r.Element("pieces", 1).OnlyFields(kPieceFields, "a piece"); },
         "f.json: pieces[1].colour: not a field of a piece"},
        {"a missing field", R"({"light": {}})", [](const StrictObject& r) { r.Object("light").String("sky"); },
         "f.json: light.sky: missing"},
        {"a null field", R"({"name": null})", [](const StrictObject& r) { r.String("name"); }, "f.json: name: missing"},
        {"an element that is no object", R"({"pieces": [3]})", [](const StrictObject& r) { r.Element("pieces", 0); },
         "f.json: pieces[0]: must be an object, not 3"},
        {"a list that is none", R"({"pieces": {}})", [](const StrictObject& r) { r.Array("pieces"); },
         "f.json: pieces: must be an array, not {}"},
        {"an empty list", R"({"pieces": []})", [](const StrictObject& r) { r.NonEmptyArray("pieces"); },
         "f.json: pieces: must not be empty"},
        {"a number as text", R"({"glow": "0.5"})", [](const StrictObject& r) { r.Number("glow", 0, 2.0); },
         "f.json: glow: must be a number, not \"0.5\""},
        {"a number out of range, bounds as written", R"({"glow": -0.25})",
         [](const StrictObject& r) { r.Number("glow", 0, 2.0); }, "f.json: glow: must be from 0 to 2.0, not -0.25"},
        {"a fraction for an integer", R"({"level": 1.5})", [](const StrictObject& r) { r.Integer("level", 1, 10); },
         "f.json: level: must be an integer, not 1.5"},
        {"an integer above int64, not wrapped", R"({"level": 18446744073709551615})",
         [](const StrictObject& r) { r.Integer("level", 1, 10); },
         "f.json: level: must be from 1 to 10, not 18446744073709551615"},
        {"an integer beyond 32 bits", R"({"cost": 4294967296})", [](const StrictObject& r) { r.Int("cost"); },
         "f.json: cost: must be a 32-bit integer, not 4294967296"},
        {"a negative whole number", R"({"seed": -1})", [](const StrictObject& r) { r.Unsigned("seed"); },
         "f.json: seed: must be a whole number of 0 or more, not -1"},
        {"a flag that is no bool", R"({"on": 1})", [](const StrictObject& r) { r.Bool("on", false); },
         "f.json: on: must be true or false, not 1"},
        {"an empty name", R"({"name": ""})", [](const StrictObject& r) { r.NonEmptyString("name"); },
         "f.json: name: must not be empty"},
        {"an unknown enum name", R"({"shape": "Oval"})",
         [](const StrictObject& r) {
             // The message lists the accepted names in the order given here.
             r.Named<Shape>("shape", {{"Round", Shape::Round}, {"Square", Shape::Square}});
         },
         "f.json: shape: must be one of \"Round\", \"Square\", not \"Oval\""},
        {"a problem of a record as a whole", R"({"pieces": [{}]})",
         [](const StrictObject& r) { r.Element("pieces", 0).FailHere("has no name"); },
         "f.json: pieces[0]: has no name"},
    };
    // EXPECT_EQ lets the remaining rows run after a mismatch, and the trace tells which row
    // failed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Refusal(c.text, c.read), c.message);
    }
}

// The second constructor argument takes the place of "(root)" in messages, both for a root of the
// wrong kind and for text that does not parse. The text "{" is one byte long, so the error is
// reported at byte 2, just past its end.
TEST(StrictJsonTest, TheRootTakesTheNameTheFileGivesIt) {
    const ContentFile file("store.json", "JSON");
    EXPECT_EQ(Refusal(
                  "[]", [](const StrictObject&) {}, file),
              "store.json: JSON: must be an object, not []");
    EXPECT_EQ(Refusal(
                  "{", [](const StrictObject&) {}, file),
              "store.json: JSON: not valid JSON (byte 2)");
}

// A file that holds a secret never shows text back: a secret written into the wrong field, or a
// record written as a string, stays out of the message; numbers and flags are still shown.
TEST(StrictJsonTest, AFileWithASecretQuotesNoTextBack) {
    // With NoText the "not ..." ending is dropped for a string and also for an array containing
    // one, while 12 and 1.5 are still quoted.
    const ContentFile secret("ads.json", "(root)", Quoting::NoText);
    const struct {
        const char* text;
        std::function<void(const StrictObject&)> read;
        const char* message;
    } cases[] = {
        {R"(["Key123"])", [](const StrictObject&) {}, "ads.json: (root): must be an object"},
        {R"({"on": "Key123"})", [](const StrictObject& r) { r.Bool("on"); }, "ads.json: on: must be true or false"},
        {R"({"mediation": "Key123"})", [](const StrictObject& r) { r.Object("mediation"); },
         "ads.json: mediation: must be an object"},
        {R"({"key": ["Key123"]})", [](const StrictObject& r) { r.String("key"); }, "ads.json: key: must be a string"},
        {R"({"key": 12})", [](const StrictObject& r) { r.String("key"); }, "ads.json: key: must be a string, not 12"},
        {R"({"rate": 1.5})", [](const StrictObject& r) { r.Number("rate", 0.0, 1.0); },
         "ads.json: rate: must be from 0.0 to 1.0, not 1.5"},
    };
    for (const auto& c : cases) {
        // These rows carry no label, so the JSON text itself identifies a failing one.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Refusal(c.text, c.read, secret), c.message);
    }
}

}  // namespace
}  // namespace Kelvane::Content
