// Layouts that other writers of the format produce for the same graph read as the same save.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "layout_builder.h"
#include "platform/framework/save/save_file_reader.h"
#include "platform/framework/save/save_file_writer.h"
#include "sample_saves.h"

namespace Kelvane::SaveFileTests {
namespace {

// A table pairs readable names with layout options, and one parameterised test builds several
// saves in each layout and expects the decoder to give back equal data. The builder is checked
// against the real encoder as well, so a failing row points at the reader and not at the builder's
// defaults. Three single tests take options to their edges: an empty list, null strings and a huge
// capacity.
struct Variant {
    const char* name;
    LayoutOptions options;
};

// Takes a plain function pointer, so the lambdas in the table must not capture; each changes only
// the options its row is about and leaves the rest at their defaults.
LayoutOptions With(void (*set)(LayoutOptions&)) {
    LayoutOptions o;
    set(o);
    return o;
}

const Variant kVariants[] = {
    {"formatter layout", {}},
    {"ids renumbered", With([](LayoutOptions& o) { o.idShift = 1000; })},
    {"containers inline in the array", With([](LayoutOptions& o) { o.inlineContainers = true; })},
    {"list inline in the record", With([](LayoutOptions& o) { o.inlineList = true; })},
    {"list and containers inline", With([](LayoutOptions& o) { o.inlineList = o.inlineContainers = true; })},
    {"list built by adding (spare capacity)", With([](LayoutOptions& o) { o.listCapacity = 8, o.listVersion = 6; })},
    {"list with 300 spare slots", With([](LayoutOptions& o) { o.listCapacity = 306; })},
    {"list as a class of its own library", With([](LayoutOptions& o) { o.listAsUserClass = true; })},
    {"members in another order", With([](LayoutOptions& o) { o.membersReordered = true; })},
    {"list items are the array itself", With([](LayoutOptions& o) { o.itemsAreTheArray = true; })},
    {"equal json strings shared", With([](LayoutOptions& o) { o.sharedJsonStrings = true; })},
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its output
// instead of the raw bytes of the struct.
void PrintTo(const Variant& c, std::ostream* os) { *os << c.name; }

class SaveFileVariants : public testing::TestWithParam<Variant> {};

TEST_P(SaveFileVariants, ReadAsTheSameSave) {
    SaveFileData shared = GameLikeSave();
    // Repeats the first object's json under id 77, so the row that shares equal strings has at
    // least one pair to share.
    shared.saveObjects.push_back({77, shared.saveObjects[0].json, false});
    for (const SaveFileData& data : {TwoObjectsSave(), GameLikeSave(), shared}) {
        const std::vector<uint8_t> bytes = BuildLayout(data, GetParam().options);
        EXPECT_EQ(DecodeSaveFile(bytes), data);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, SaveFileVariants, testing::ValuesIn(kVariants),
                         [](const testing::TestParamInfo<Variant>& info) {
                             std::string name;
                             // Test names may hold only letters, digits and underscores, so "ids
                             // renumbered" becomes ids_renumbered. The cast matters because
                             // isalnum is undefined for negative char values.
                             for (const char* c = info.param.name; *c; ++c) name += std::isalnum(uint8_t(*c)) ? *c : '_';
                             return name;
                         });

TEST(SaveFileVariants, BuilderWithoutOptionsIsTheWriter) {
    // Keeps the hand builder honest: its default is the layout the golden test pins down.
    for (const SaveFileData& data : {TwoObjectsSave(), GameLikeSave(), EmptySave()}) {
        EXPECT_EQ(BuildLayout(data, {}), EncodeSaveFile(data));
    }
}

TEST(SaveFileVariants, EmptyListMayShareTheEmptyArray) {
    LayoutOptions o;
    o.itemsAreTheArray = true;
    EXPECT_EQ(DecodeSaveFile(BuildLayout(EmptySave(), o)), EmptySave());
}

TEST(SaveFileVariants, NullStringsReadAsEmpty) {
    SaveFileData data = TwoObjectsSave();
    data.buildId.clear();
    data.saveObjects[1].json.clear();
    LayoutOptions o;
    o.nullStrings = true;
    const std::vector<uint8_t> bytes = BuildLayout(data, o);
    EXPECT_EQ(DecodeSaveFile(bytes), data);
}

TEST(SaveFileVariants, HugeSpareCapacityCostsNothing) {
    // Two billion empty slots in one null run: accepted without reserving anything for them.
    LayoutOptions o;
    o.listCapacity = 0x7FFFFFFF;
    EXPECT_EQ(DecodeSaveFile(BuildLayout(TwoObjectsSave(), o)), TwoObjectsSave());
}

}  // namespace
}  // namespace Kelvane::SaveFileTests
