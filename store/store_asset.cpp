#include "store/store_asset.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/object_template.h"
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
constexpr std::array<std::string_view, 14> kProductFields = {
    "uniqueId", "isExpanded", "id", "tabId", "isDummy", "name", "openedSprite", "lockedSprite", "preview2DSprite",
    "productTemplate", "previewTemplate", "purchaseType", "currency", "cost"};
// clang-format on

// Every value an enum field may take, by the member's name.
template <class Enum>
using EnumNames = std::initializer_list<std::pair<std::string_view, Enum>>;

constexpr std::string_view kHexDigits = "0123456789abcdefABCDEF";

// Reads one JSON object of the asset (the root, a tab, a product), building the one message a
// refused asset gets: "<file>: <field>: <problem>", the field spelt as a path ("products[2].cost").
class Reader {
public:
    Reader(std::string_view file, std::string path, const Json& object)
        : file_(file), path_(std::move(path)), object_(object) {}

    [[noreturn]] static void Fail(std::string_view file, std::string_view field, const std::string& problem) {
        throw StoreAssetError(std::string(file) + ": " + std::string(field) + ": " + problem);
    }
    [[noreturn]] void Fail(std::string_view name, const std::string& problem) const {
        Fail(file_, FieldPath(name), problem);
    }

    std::string FieldPath(std::string_view name) const {
        return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
    }

    // Refuses fields the record does not have, so that a misspelt optional field is not lost.
    template <size_t N>
    void OnlyFields(const std::array<std::string_view, N>& known, std::string_view what) const {
        for (const auto& [key, value] : object_.items())
            if (std::find(known.begin(), known.end(), key) == known.end())
                Fail(key, "not a field of " + std::string(what));
    }

    // nullptr when the field is absent or null.
    const Json* Optional(std::string_view name) const {
        const auto it = object_.find(name);
        return it == object_.end() || it->is_null() ? nullptr : &*it;
    }
    const Json& Required(std::string_view name) const {
        const Json* value = Optional(name);
        if (!value) Fail(name, "missing");
        return *value;
    }

    std::string String(std::string_view name) const { return StringOf(name, Required(name)); }
    std::string String(std::string_view name, std::string fallback) const {
        const Json* value = Optional(name);
        return value ? StringOf(name, *value) : fallback;
    }

    bool Bool(std::string_view name, bool fallback) const {
        const Json* value = Optional(name);
        if (!value) return fallback;
        if (!value->is_boolean()) Fail(name, "must be true or false, not " + value->dump());
        return value->get<bool>();
    }

    int32_t Int(std::string_view name) const { return IntOf(name, Required(name)); }
    int32_t Int(std::string_view name, int32_t fallback) const {
        const Json* value = Optional(name);
        return value ? IntOf(name, *value) : fallback;
    }

    template <class Enum>
    Enum Named(std::string_view name, EnumNames<Enum> names) const {
        return NamedOf(name, Required(name), names);
    }
    template <class Enum>
    Enum Named(std::string_view name, EnumNames<Enum> names, Enum fallback) const {
        const Json* value = Optional(name);
        return value ? NamedOf(name, *value, names) : fallback;
    }

    // "#rrggbb" or "#rrggbbaa".
    Color Colour(std::string_view name) const {
        const Json& value = Required(name);
        const std::string text = value.is_string() ? value.get<std::string>() : std::string();
        const bool wellFormed = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                                text.find_first_not_of(kHexDigits, 1) == std::string::npos;
        if (!wellFormed) Fail(name, "must be a colour \"#rrggbb\" or \"#rrggbbaa\", not " + value.dump());
        const auto channel = [&](size_t at) { return float(std::stoul(text.substr(at, 2), nullptr, 16)) / 255.0f; };
        return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
    }

    // nullptr when the field is absent or null; a name no template is registered under is refused.
    const ObjectTemplate* Template(std::string_view name, const TemplateLookup& find) const {
        const Json* value = Optional(name);
        if (!value) return nullptr;
        const std::string templateName = StringOf(name, *value);
        const ObjectTemplate* found = find(templateName);
        if (!found) Fail(name, "no template is registered as \"" + templateName + "\"");
        return found;
    }

private:
    std::string StringOf(std::string_view name, const Json& value) const {
        if (!value.is_string()) Fail(name, "must be a string, not " + value.dump());
        return value.get<std::string>();
    }

    int32_t IntOf(std::string_view name, const Json& value) const {
        std::optional<int64_t> number;
        if (value.is_number_unsigned())
            number = int64_t(std::min<uint64_t>(value.get<uint64_t>(), uint64_t(std::numeric_limits<int64_t>::max())));
        else if (value.is_number_integer()) number = value.get<int64_t>();
        if (!number || *number < std::numeric_limits<int32_t>::min() || *number > std::numeric_limits<int32_t>::max())
            Fail(name, "must be a 32-bit integer, not " + value.dump());
        return int32_t(*number);
    }

    template <class Enum>
    Enum NamedOf(std::string_view name, const Json& value, EnumNames<Enum> names) const {
        if (value.is_string())
            for (const auto& [member, memberValue] : names)
                if (value.get<std::string>() == member) return memberValue;
        // Appended piece by piece: g++ 12 warns falsely (-Wrestrict, GCC bug 105329) about
        // "..." + std::string(...) when it inlines the insert at the front.
        std::string choices;
        for (const auto& [member, memberValue] : names) {
            choices += choices.empty() ? "\"" : ", \"";
            choices += member;
            choices += '"';
        }
        Fail(name, "must be one of " + choices + ", not " + value.dump());
    }

    std::string_view file_;
    std::string path_;
    const Json& object_;
};

const Json& ObjectAt(std::string_view file, const std::string& path, const Json& value) {
    if (!value.is_object()) Reader::Fail(file, path, "must be an object, not " + value.dump());
    return value;
}

TabData ReadTab(const Reader& read, const TemplateLookup& find) {
    read.OnlyFields(kTabFields, "a tab");
    TabData tab;
    tab.uniqueId = read.String("uniqueId");
    tab.name = read.String("name");
    tab.type = read.Named<TabType>("type", {{"Environment", TabType::Environment}});
    tab.previewType = read.Named<PreviewType>(
        "previewType", {{"Preview_2D", PreviewType::Preview_2D}, {"Preview_3D", PreviewType::Preview_3D}});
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
    struct Key {
        std::string key;
        std::string field;
        int32_t hash;
    };
    std::vector<Key> keys;
    for (TabType type : kAllTabTypes) {
        std::string key = StoreDatabase::SelectionKey(type);
        const int32_t hash = StringToHash(key);
        keys.push_back({std::move(key), "the selection of " + std::string(TabTypeName(type)), hash});
    }
    for (size_t i = 0; i < products.size(); ++i) {
        const std::string field = "products[" + std::to_string(i) + "].uniqueId";
        std::string key = products[i].SaveKey();
        const int32_t hash = StringToHash(key);
        for (const Key& earlier : keys) {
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

}  // namespace

StoreDatabase ParseStoreAsset(std::string_view text, std::string_view fileName, const TemplateLookup& findTemplate) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        Reader::Fail(fileName, "JSON", "not valid JSON (byte " + std::to_string(e.byte) + ")");
    } catch (const Json::out_of_range& e) {
        // A number past a double's range, such as 1e400.
        Reader::Fail(fileName, "JSON", std::string("not valid JSON (") + e.what() + ")");
    }
    const Reader asset(fileName, "", ObjectAt(fileName, "JSON", root));
    asset.OnlyFields(kAssetFields, "the store asset");

    StoreDatabase store;
    const Json& tabs = asset.Required("tabs");
    if (!tabs.is_array() || tabs.empty())
        asset.Fail("tabs", "must be an array of at least one tab, not " + tabs.dump());
    for (size_t i = 0; i < tabs.size(); ++i) {
        const std::string path = "tabs[" + std::to_string(i) + "]";
        store.tabs.push_back(ReadTab(Reader(fileName, path, ObjectAt(fileName, path, tabs[i])), findTemplate));
    }

    const Json& products = asset.Required("products");
    if (!products.is_array()) asset.Fail("products", "must be an array of products, not " + products.dump());
    for (size_t i = 0; i < products.size(); ++i) {
        const std::string path = "products[" + std::to_string(i) + "]";
        store.products.push_back(ReadProduct(Reader(fileName, path, ObjectAt(fileName, path, products[i])),
                                             store.tabs.size(), findTemplate));
    }
    CheckSaveKeys(fileName, store.products);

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

}  // namespace Kelvane::Store
