#include "store/store_asset.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/object_template.h"
#include "platform/framework/content/strict_json.h"
#include "platform/framework/json.h"
#include "platform/framework/save/string_hash.h"

namespace Kelvane::Store {

namespace {

using TemplateLookup = std::function<const ObjectTemplate*(std::string_view)>;

// The fields each record may have; `save` is no product field an author writes: the save store
// keeps it, bound when the store starts.
// clang-format off
constexpr std::array<std::string_view, 3> kAssetFields = {"tabs", "products", "coinsForAdsAmount"};
constexpr std::array<std::string_view, 7> kTabFields = {
    "uniqueId", "name", "type", "previewType", "previewTemplate", "backgroundColor", "productBackgroundColor"};
// A new product field needs its name here as well as a read in ReadProduct, or OnlyFields refuses
// it. The count must match the list: a larger one would leave empty names at the end, and a field
// named "" would then pass.
constexpr std::array<std::string_view, 14> kProductFields = {
    "uniqueId", "isExpanded", "id", "tabId", "isDummy", "name", "openedSprite", "lockedSprite", "preview2DSprite",
    "productTemplate", "previewTemplate", "purchaseType", "currency", "cost"};
// clang-format on

using Content::EnumNames;

constexpr std::string_view kHexDigits = "0123456789abcdefABCDEF";

// Reads one JSON object of the asset (the root, a tab, a product), building the one message a
// refused asset gets: "<file>: <field>: <problem>", the field spelt as a path ("products[2].cost").
// The framework's strict reader reads what every content file has; these are the asset's own.
class Reader : public Content::StrictObject {
public:
    using StrictObject::StrictObject;
    // An element of a list (a tab, a product), read as a record of the asset.
    Reader(const StrictObject& object) : StrictObject(object) {}

    // "#rrggbb" or "#rrggbbaa".
    Color Colour(std::string_view name) const {
        const Json& value = Required(name);
        // A value that is no string becomes empty text, which fails the length test below and so
        // gets the same message as a malformed colour.
        const std::string text = value.is_string() ? value.get<std::string>() : std::string();
        // The length is tested first, so text[0] exists. The digit test leaves only hex digits
        // after the '#', so std::stoul in `channel` cannot throw or accept a sign or a space.
        const bool wellFormed = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                                text.find_first_not_of(kHexDigits, 1) == std::string::npos;
        if (!wellFormed) Fail(name, "must be a colour \"#rrggbb\" or \"#rrggbbaa\", not " + value.dump());
        // Takes the two digits at `at` and scales 0..255 to 0..1. "#ff8000" gives 255/255 = 1,
        // 128/255 = about 0.5 and 0, with alpha 1 because there is no fourth pair.
        const auto channel = [&](size_t at) { return float(std::stoul(text.substr(at, 2), nullptr, 16)) / 255.0f; };
        return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
    }

    // nullptr when the field is absent or null; a name no template is registered under is refused.
    const ObjectTemplate* Template(std::string_view name, const TemplateLookup& find) const {
        if (!Has(name)) return nullptr;
        const std::string templateName = String(name);
        const ObjectTemplate* found = find(templateName);
        if (!found) Fail(name, "no template is registered as \"" + templateName + "\"");
        return found;
    }
};

TabData ReadTab(const Reader& read, const TemplateLookup& find) {
    // Done before any field is read, so a misspelt "nmae" is reported as an unknown field rather
    // than as a missing "name".
    read.OnlyFields(kTabFields, "a tab");
    TabData tab;
    tab.uniqueId = read.String("uniqueId");
    tab.name = read.String("name");
    tab.type = read.Named<TabType>("type", {{"Environment", TabType::Environment}});
    tab.previewType = read.Named<PreviewType>(
        "previewType", {{"Preview_2D", PreviewType::Preview_2D}, {"Preview_3D", PreviewType::Preview_3D}});
    // Optional for a Preview_2D tab, but a name given there must still be registered.
    tab.previewTemplate = read.Template("previewTemplate", find);
    // The store screen makes this rig whenever it shows the tab.
    if (tab.previewType == PreviewType::Preview_3D && !tab.previewTemplate)
        read.Fail("previewTemplate", "missing; a Preview_3D tab names its preview rig");
    tab.backgroundColor = read.Colour("backgroundColor");
    tab.productBackgroundColor = read.Colour("productBackgroundColor");
    return tab;
}

ProductData ReadProduct(const Reader& read, size_t tabsCount, const TemplateLookup& find) {
    using PurchaseType = ProductData::PurchaseType;
    read.OnlyFields(kProductFields, "a product");
    ProductData product;
    product.uniqueId = read.String("uniqueId");
    // An empty id would read as the selection of a player who never chose.
    if (product.uniqueId.empty()) read.Fail("uniqueId", "must not be empty");
    product.isExpanded = read.Bool("isExpanded", false);
    product.id = read.Int("id");
    product.tabId = read.Int("tabId");
    if (product.tabId < 0 || size_t(product.tabId) >= tabsCount)
        read.Fail("tabId", std::to_string(product.tabId) + " names no tab; the asset has " + std::to_string(tabsCount) +
                               " (0 to " + std::to_string(int64_t(tabsCount) - 1) + ")");
    product.isDummy = read.Bool("isDummy", false);
    product.name = read.String("name");
    // A placeholder is only ever shown locked: it needs no picture of its own, no product and no price.
    product.openedSprite = product.isDummy ? read.String("openedSprite", "") : read.String("openedSprite");
    product.lockedSprite = read.String("lockedSprite");
    product.preview2DSprite = read.String("preview2DSprite", "");
    product.productTemplate = read.Template("productTemplate", find);
    if (!product.isDummy && !product.productTemplate) read.Fail("productTemplate", "missing");
    product.previewTemplate = read.Template("previewTemplate", find);
    const EnumNames<PurchaseType> purchaseTypes = {{"InGameCurrency", PurchaseType::InGameCurrency},
                                                   {"RewardedVideo", PurchaseType::RewardedVideo}};
    product.purchaseType = product.isDummy ? read.Named("purchaseType", purchaseTypes, PurchaseType::InGameCurrency)
                                           : read.Named<PurchaseType>("purchaseType", purchaseTypes);
    product.currency =
        read.Named("currency", EnumNames<CurrencyType>{{"Coins", CurrencyType::Coins}}, CurrencyType::Coins);
    product.cost = read.Int("cost", 1);
    // Below 0 a price would pay coins for the product, or own it before any video.
    if (product.cost < 0) read.Fail("cost", "must be 0 or more, not " + std::to_string(product.cost));
    return product;
}

// The save file keeps only the hash of each key, so two keys of one hash would share a save
// object: two products would be owned together, or a product would overwrite a selection.
void CheckSaveKeys(std::string_view file, const std::vector<ProductData>& products) {
    // One key already claimed; `field` says who claimed it, for the message about a later clash.
    struct Key {
        std::string key;
        std::string field;
        int32_t hash;
    };
    std::vector<Key> keys;
    // The selection keys go in first, so a clash between a selection and a product is reported at
    // the product, whose uniqueId the asset's author can change.
    for (TabType type : kAllTabTypes) {
        std::string key = StoreDatabase::SelectionKey(type);
        // Hashed before the key is moved into the list; the moved-from string could not be relied
        // on.
        const int32_t hash = StringToHash(key);
        keys.push_back({std::move(key), "the selection of " + std::string(TabTypeName(type)), hash});
    }
    // Each product is compared with everything before it, then added. If products 0 and 3 share an
    // id, the error names products[3].uniqueId as taken by products[0].uniqueId.
    for (size_t i = 0; i < products.size(); ++i) {
        const std::string field = "products[" + std::to_string(i) + "].uniqueId";
        std::string key = products[i].SaveKey();
        const int32_t hash = StringToHash(key);
        for (const Key& earlier : keys) {
            // Equal keys also have equal hashes, so this test must come first; otherwise a plain
            // duplicate id would be described as a hash collision.
            if (earlier.key == key)
                Reader::Fail(file, field, "\"" + products[i].uniqueId + "\" is taken by " + earlier.field);
            if (earlier.hash == hash)
                Reader::Fail(file, field,
                             "save key \"" + key + "\" has the hash " + std::to_string(hash) + " of \"" + earlier.key +
                                 "\" (" + earlier.field + "); the save file would keep both in one object");
        }
        keys.push_back({std::move(key), field, hash});
    }
}

// The `id` is the product's number for the people who keep the asset, and a thumbnail is how a
// player tells one product from another: two products sharing either are one mistaken for the other.
void CheckDistinctProducts(std::string_view file, const std::vector<ProductData>& products) {
    for (size_t i = 0; i < products.size(); ++i) {
        const std::string field = "products[" + std::to_string(i) + "]";
        for (size_t j = 0; j < i; ++j) {
            if (products[j].id == products[i].id)
                Reader::Fail(file, field + ".id",
                             std::to_string(products[i].id) + " is the id of products[" + std::to_string(j) + "] too");
            if (!products[i].openedSprite.empty() && products[j].openedSprite == products[i].openedSprite)
                Reader::Fail(
                    file, field + ".openedSprite",
                    "\"" + products[i].openedSprite + "\" is the thumbnail of products[" + std::to_string(j) + "] too");
        }
    }
}

StoreDatabase ReadStoreAsset(std::string_view text, std::string_view fileName, const TemplateLookup& findTemplate) {
    const Content::ContentFile file(fileName, "JSON");
    const Json root = Content::ParseStrictJson(text, file);
    const Reader asset(file, "", root);
    asset.OnlyFields(kAssetFields, "the store asset");

    StoreDatabase store;
    const Json& tabs = asset.Required("tabs");
    if (!tabs.is_array() || tabs.empty())
        asset.Fail("tabs", "must be an array of at least one tab, not " + tabs.dump());
    for (size_t i = 0; i < tabs.size(); ++i) store.tabs.push_back(ReadTab(asset.Element("tabs", i), findTemplate));

    const Json& products = asset.Required("products");
    if (!products.is_array()) asset.Fail("products", "must be an array of products, not " + products.dump());
    for (size_t i = 0; i < products.size(); ++i)
        store.products.push_back(ReadProduct(asset.Element("products", i), store.tabs.size(), findTemplate));
    CheckSaveKeys(fileName, store.products);
    CheckDistinctProducts(fileName, store.products);

    // What the store relies on when it starts: each tab has products to show and select, and
    // each tab type a tab to take its selection from.
    for (size_t i = 0; i < store.tabs.size(); ++i) {
        const bool owned = std::any_of(store.products.begin(), store.products.end(),
                                       [&](const ProductData& product) { return size_t(product.tabId) == i; });
        if (!owned) Reader::Fail(fileName, "tabs[" + std::to_string(i) + "]", "no product has this tab's tabId");
    }
    for (TabType type : kAllTabTypes) {
        if (std::none_of(store.tabs.begin(), store.tabs.end(), [&](const TabData& tab) { return tab.type == type; }))
            asset.Fail("tabs", "no tab of type " + std::string(TabTypeName(type)));
        // The type's selection starts at its first product that is not a placeholder.
        const bool selectable = std::any_of(store.products.begin(), store.products.end(), [&](const ProductData& p) {
            return !p.isDummy && store.tabs[size_t(p.tabId)].type == type;
        });
        if (!selectable)
            asset.Fail("products", "every product of type " + std::string(TabTypeName(type)) +
                                       " is a placeholder (isDummy); one must be a product to select");
    }

    store.coinsForAdsAmount = asset.Int("coinsForAdsAmount");
    return store;
}

}  // namespace

StoreDatabase ParseStoreAsset(std::string_view text, std::string_view fileName, const TemplateLookup& findTemplate) {
    try {
        return ReadStoreAsset(text, fileName, findTemplate);
    } catch (const Content::StrictJsonError& error) {
        throw StoreAssetError(error.what());
    }
}

}  // namespace Kelvane::Store
