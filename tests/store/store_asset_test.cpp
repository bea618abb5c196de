// The store asset read from its JSON text: every field where the store expects it, the optional
// ones falling back as the store's records say, and a bad asset refused with one message that
// names the file, the field and the problem.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/object_template.h"
#include "platform/framework/save/string_hash.h"
#include "store/store_asset.h"

namespace Kelvane::Store {
namespace {

using nlohmann::json;
using PurchaseType = ProductData::PurchaseType;

// Templates by name, as an engine would have registered them.
class Templates {
public:
    // Each name becomes a default ObjectTemplate whose `name` is then set. Tests compare
    // addresses, so what matters is that a std::map node stays put once it is inserted.
    Templates() {
        for (const char* name : {"Rig", "MeadowSkin", "DesertSkin", "DesertPreview"}) byName_[name].name = name;
    }
    // The lookup handed to the reader. An unknown name gives null instead of throwing, and the
    // reader is expected to turn that null into "no template is registered as ...". The map is
    // keyed by std::string, hence the copy of the string_view.
    const ObjectTemplate* operator()(std::string_view name) const {
        const auto it = byName_.find(std::string(name));
        return it == byName_.end() ? nullptr : &it->second;
    }
    // For the expectations: `&templates["Rig"]` is the same address the lookup above returns. A
    // name missing from the constructor's list throws std::out_of_range, so a typo in a test
    // cannot pass as a null template.
    const ObjectTemplate& operator[](const std::string& name) const { return byName_.at(name); }

private:
    // Owns the objects that a parsed store's template pointers refer to, so a Templates has to
    // outlive any store whose templates a test looks at.
    std::map<std::string, ObjectTemplate> byName_;
};

// A small asset using every field: a free product, a priced one with its own preview, and a
// placeholder that leaves out all it may.
json SampleAsset() {
    // Tests reach into this by position: products[0] is the free one, products[1] the priced one,
    // products[2] the placeholder. The expected messages spell out the same indices, so reordering
    // or inserting products breaks them.
    return json::parse(R"({
      "tabs": [{"uniqueId": "env", "name": "Worlds", "type": "Environment", "previewType": "Preview_3D",
                "previewTemplate": "Rig", "backgroundColor": "#ff8000", "productBackgroundColor": "#00ff0080"}],
      "products": [
        {"uniqueId": "meadow", "id": 0, "tabId": 0, "name": "Meadow", "openedSprite": "meadow_open",
         "lockedSprite": "locked", "productTemplate": "MeadowSkin", "purchaseType": "InGameCurrency", "cost": 0},
        {"uniqueId": "desert", "isExpanded": true, "id": 7, "tabId": 0, "name": "Desert", "openedSprite": "desert_open",
         "lockedSprite": "locked", "preview2DSprite": "desert_large", "productTemplate": "DesertSkin",
         "previewTemplate": "DesertPreview", "purchaseType": "RewardedVideo", "currency": "Coins", "cost": 3},
        {"uniqueId": "soon", "id": 8, "tabId": 0, "isDummy": true, "name": "Coming soon", "lockedSprite": "soon"}],
      "coinsForAdsAmount": 25})");
}

// "store.json" is just the name the messages begin with; the text comes straight from the caller.
StoreDatabase Parse(const std::string& text, const Templates& templates) {
    // std::cref makes the callable refer to the caller's object. A copied Templates would hold its
    // own ObjectTemplates at other addresses, and the pointer comparisons in the tests would fail.
    return ParseStoreAsset(text, "store.json", std::cref(templates));
}

TEST(StoreAssetTest, ReadsEveryFieldAndTheDefaultsOfTheOptionalOnes) {
    const Templates templates;
    // Dumping the sample back to text sends it through the reader's own JSON parsing, as a file's
    // content would be.
    const StoreDatabase store = Parse(SampleAsset().dump(), templates);

    // ASSERT and not EXPECT: with another size the indexing below would run past the end of the
    // vector.
    ASSERT_EQ(store.tabs.size(), 1u);
    const TabData& tab = store.tabs[0];
    EXPECT_EQ(tab.uniqueId, "env");
    EXPECT_EQ(tab.name, "Worlds");
    EXPECT_EQ(tab.type, TabType::Environment);
    EXPECT_EQ(tab.previewType, PreviewType::Preview_3D);
    EXPECT_EQ(tab.previewTemplate, &templates["Rig"]);
    // Six digits leave the alpha at 1. Each pair is divided by 255: ff gives 255/255 = 1, 80 gives
    // 128/255, 00 gives 0.
    EXPECT_EQ(tab.backgroundColor, (Color{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
    // With eight digits the last pair is the alpha: 00ff0080 is full green at 128/255. The
    // comparison is exact, so the expected value is written as the same division and not as a
    // rounded decimal.
    EXPECT_EQ(tab.productBackgroundColor, (Color{0.0f, 1.0f, 0.0f, 128.0f / 255.0f}));
    EXPECT_EQ(store.coinsForAdsAmount, 25);

    ASSERT_EQ(store.products.size(), 3u);
    const ProductData& meadow = store.products[0];
    EXPECT_EQ(meadow.uniqueId, "meadow");
    EXPECT_FALSE(meadow.isExpanded);
    EXPECT_FALSE(meadow.isDummy);
    EXPECT_EQ(meadow.name, "Meadow");
    EXPECT_EQ(meadow.OpenedSprite(), "meadow_open");
    EXPECT_EQ(meadow.LockedSprite(), "locked");
    EXPECT_EQ(meadow.Preview2DSprite(), "meadow_open");  // no large picture: the cell's
    EXPECT_EQ(meadow.ProductTemplate(), &templates["MeadowSkin"]);
    EXPECT_EQ(meadow.PreviewTemplate(), &templates["MeadowSkin"]);  // no preview: the product
    EXPECT_EQ(meadow.PurchType(), PurchaseType::InGameCurrency);
    // The meadow names no currency, so this checks the fallback.
    EXPECT_EQ(meadow.GetCurrency(), CurrencyType::Coins);
    // A written 0 has to survive as 0: a product that leaves out its cost reads as 1, as the
    // placeholder test below shows.
    EXPECT_EQ(meadow.Cost(), 0);
    EXPECT_EQ(meadow.save, nullptr);  // bound when the store starts

    const ProductData& desert = store.products[1];
    EXPECT_TRUE(desert.isExpanded);
    EXPECT_EQ(desert.Id(), 7);
    // The desert gives both its own large picture and its own preview, so neither may fall back to
    // the cell's picture or the product as the meadow's do.
    EXPECT_EQ(desert.Preview2DSprite(), "desert_large");
    EXPECT_EQ(desert.PreviewTemplate(), &templates["DesertPreview"]);
    EXPECT_EQ(desert.PurchType(), PurchaseType::RewardedVideo);
    EXPECT_EQ(desert.Cost(), 3);
}

TEST(StoreAssetTest, APlaceholderNeedsNoPictureProductOrPrice) {
    const Templates templates;
    // Copies the product out, because the store returned by Parse is a temporary that is gone at
    // the end of this statement; a reference into it would dangle.
    const ProductData soon = Parse(SampleAsset().dump(), templates).products[2];
    EXPECT_TRUE(soon.IsDummy());
    EXPECT_EQ(soon.Name(), "Coming soon");
    EXPECT_EQ(soon.LockedSprite(), "soon");
    // A picture left out reads as an empty string, a template left out as null, and a cost left
    // out as 1.
    EXPECT_EQ(soon.OpenedSprite(), "");
    EXPECT_EQ(soon.ProductTemplate(), nullptr);
    EXPECT_EQ(soon.Cost(), 1);

    // What a placeholder may leave out, a product to sell may not.
    json asset = SampleAsset();
    // Clearing the flag makes the same omissions an error. The productTemplate is absent too, yet
    // the expected message names openedSprite alone: one exception carries one problem.
    asset["products"][2]["isDummy"] = false;
    try {
        Parse(asset.dump(), templates);
        FAIL() << "a product to sell without its picture was accepted";
    } catch (const StoreAssetError& e) {
        EXPECT_STREQ(e.what(), "store.json: products[2].openedSprite: missing");
    }
}

TEST(StoreAssetTest, ProductsWhoseSaveKeysShareAHashAreRefused) {
    // The save file keeps only the keys' hashes: these two products would share one save object.
    ASSERT_EQ(StringToHash("Store Product:aaaa2"), StringToHash("Store Product:aacap"));
    json asset = SampleAsset();
    // The colliding ids sit on products 0 and 2 with another product between them, so comparing
    // neighbours would not be enough. Product 2 is a placeholder, which shows that placeholders
    // take part in the check as well.
    asset["products"][0]["uniqueId"] = "aaaa2";
    asset["products"][2]["uniqueId"] = "aacap";
    try {
        Parse(asset.dump(), Templates());
        FAIL() << "colliding save keys were accepted";
    } catch (const StoreAssetError& e) {
        const std::string message = e.what();
        // rfind with position 0 can match only at the start, so this is a prefix test. The hash
        // value that follows is left out of the expectation; the second check picks the message up
        // again after it.
        EXPECT_EQ(message.rfind("store.json: products[2].uniqueId: save key \"Store Product:aacap\" has the hash ", 0),
                  0u)
            << message;
        EXPECT_NE(message.find("of \"Store Product:aaaa2\" (products[0].uniqueId)"), std::string::npos) << message;
    }
    // Ids that differ in hash as well load.
    asset["products"][2]["uniqueId"] = "aacaq";
    EXPECT_NO_THROW(Parse(asset.dump(), Templates()));
}

struct Refusal {
    const char* what;
    // Edits a fresh sample in place. It takes the whole document by reference, so a case can
    // replace the root itself, as the first one does.
    std::function<void(json&)> spoil;
    const char* message;  // after "store.json: "
};

TEST(StoreAssetTest, ABadAssetIsRefusedNamingTheFieldAndTheProblem) {
    const Refusal refusals[] = {
        {"a root that is no object", [](json& a) { a = json::array(); }, "JSON: must be an object, not []"},
        {"a missing field", [](json& a) { a["products"][1].erase("name"); }, "products[1].name: missing"},
        {"a missing top-level field", [](json& a) { a.erase("coinsForAdsAmount"); }, "coinsForAdsAmount: missing"},
        {"a misspelt field", [](json& a) { a["products"][0]["costs"] = 2; },
         "products[0].costs: not a field of a product"},
        {"a number written as a string", [](json& a) { a["products"][1]["cost"] = "150"; },
         "products[1].cost: must be a 32-bit integer, not \"150\""},
        {"a number beyond 32 bits", [](json& a) { a["coinsForAdsAmount"] = 4294967296; },
         "coinsForAdsAmount: must be a 32-bit integer, not 4294967296"},
        {"a flag that is no bool", [](json& a) { a["products"][2]["isDummy"] = 1; },
         "products[2].isDummy: must be true or false, not 1"},
        {"an unknown tab type", [](json& a) { a["tabs"][0]["type"] = "Vehicles"; },
         "tabs[0].type: must be one of \"Environment\", not \"Vehicles\""},
        {"an unknown purchase type", [](json& a) { a["products"][0]["purchaseType"] = 1; },
         "products[0].purchaseType: must be one of \"InGameCurrency\", \"RewardedVideo\", not 1"},
        {"a colour without its hash sign", [](json& a) { a["tabs"][0]["backgroundColor"] = "ff8000"; },
         "tabs[0].backgroundColor: must be a colour \"#rrggbb\" or \"#rrggbbaa\", not \"ff8000\""},
        {"an unknown product template", [](json& a) { a["products"][1]["productTemplate"] = "DesertSkn"; },
         "products[1].productTemplate: no template is registered as \"DesertSkn\""},
        {"an unknown preview template", [](json& a) { a["products"][1]["previewTemplate"] = "Nothing"; },
         "products[1].previewTemplate: no template is registered as \"Nothing\""},
        {"a 3D preview without its rig", [](json& a) { a["tabs"][0].erase("previewTemplate"); },
         "tabs[0].previewTemplate: missing; a Preview_3D tab names its preview rig"},
        {"a tabId past the last tab", [](json& a) { a["products"][1]["tabId"] = 1; },
         "products[1].tabId: 1 names no tab; the asset has 1 (0 to 0)"},
        {"a negative tabId", [](json& a) { a["products"][0]["tabId"] = -1; },
         "products[0].tabId: -1 names no tab; the asset has 1 (0 to 0)"},
        {"a tab that owns no product",
         [](json& a) {
             // A copy of the first tab under a new uniqueId, so that the duplicate id is not what
             // gets refused. The new tab has index 1 while the products all have tabId 0, which
             // leaves it without a product.
             json second = a["tabs"][0];
             second["uniqueId"] = "more";
             a["tabs"].push_back(second);
         },
         "tabs[1]: no product has this tab's tabId"},
        {"no tabs", [](json& a) { a["tabs"] = json::array(); }, "tabs: must be an array of at least one tab, not []"},
        {"a product that is no object", [](json& a) { a["products"][1] = "desert"; },
         "products[1]: must be an object, not \"desert\""},
        {"an empty unique id", [](json& a) { a["products"][1]["uniqueId"] = ""; },
         "products[1].uniqueId: must not be empty"},
        {"a unique id given twice", [](json& a) { a["products"][2]["uniqueId"] = "meadow"; },
         "products[2].uniqueId: \"meadow\" is taken by products[0].uniqueId"},
        {"an id given twice", [](json& a) { a["products"][2]["id"] = 7; },
         "products[2].id: 7 is the id of products[1] too"},
        {"one thumbnail for two products", [](json& a) { a["products"][1]["openedSprite"] = "meadow_open"; },
         "products[1].openedSprite: \"meadow_open\" is the thumbnail of products[0] too"},
        {"a negative price in coins", [](json& a) { a["products"][0]["cost"] = -5; },
         "products[0].cost: must be 0 or more, not -5"},
        {"a negative number of videos", [](json& a) { a["products"][1]["cost"] = -1; },
         "products[1].cost: must be 0 or more, not -1"},
        {"only placeholders to select",
         [](json& a) {
             // The third product is a placeholder already, so flagging these two leaves nothing to
             // select in the only tab type the sample uses.
             a["products"][0]["isDummy"] = true;
             a["products"][1]["isDummy"] = true;
         },
         "products: every product of type Environment is a placeholder (isDummy); one must be a product to select"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        // Rebuilt for each case, so one case's damage never reaches the next and each asset has
        // just the fault its row describes.
        json asset = SampleAsset();
        refusal.spoil(asset);
        try {
            Parse(asset.dump(), Templates());
            // ADD_FAILURE records the failure and lets the loop go on to the remaining cases,
            // where FAIL would return from the test.
            ADD_FAILURE() << "accepted";
        } catch (const StoreAssetError& e) {
            // The whole message is compared, so rewording any of the reader's messages means
            // updating its row. An exception of another type is not caught here and fails the
            // test.
            EXPECT_EQ(std::string(e.what()), std::string("store.json: ") + refusal.message);
        }
    }
}

TEST(StoreAssetTest, TextThatIsNoJsonIsRefusedWithWhereItBreaks) {
    // Bytes are counted from 1: `{"tabs": [` takes ten, so the stray brace is byte 11. The second
    // text is well-formed JSON, but 1e400 lies beyond the range of a double, and the parser
    // reports that with an exception type other than its syntax error. The bracketed part of that
    // message is nlohmann::json's own wording and may change with the library.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"tabs": [})", "store.json: JSON: not valid JSON (byte 11)"},
        // Found by the store asset's fuzzer: the parser's out_of_range escaped the reader.
        {R"({"tabs": 1e400})",
         "store.json: JSON: not valid JSON ([json.exception.out_of_range.406] number overflow parsing '1e400')"},
    };
    for (const auto& c : cases) {
        try {
            Parse(c.text, Templates());
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const StoreAssetError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace Kelvane::Store
