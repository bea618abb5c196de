#pragma once
// Reads an authored content file (the store asset, the skins, the ads settings) strictly: a field
// the record does not have, a value of the wrong type or out of range, stops the reader with one
// message that names the file, the field as a path and the problem:
//
//     store.json: products[2].cost: must be a 32-bit integer, not "150"
//
// A misspelt optional field would otherwise be dropped without a word, and whatever it was meant
// to change would silently keep its default.
//
// Usage:
//     const ContentFile file(fileName);
//     const Json document = ParseStrictJson(text, file);
//     const StrictObject root(file, "", document);
//     root.OnlyFields(kRootFields, "the store asset");
//     const int32_t coins = root.Int("coinsForAdsAmount");
//     const StrictObject first = root.Element("products", 0);  // its fields: "products[0].cost"
//
// Every refusal throws StrictJsonError; a reader that has an error type of its own catches it at
// its entry point and throws its own with the same message. A content reader adds what only its
// file has (colours, template names) on top, with Fail and NotValue.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/framework/json.h"

namespace Kelvane::Content {

// The message is "<file>: <field>: <problem>".
class StrictJsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How much of a refused value a message quotes back.
enum class Quoting : int32_t {
    Values,  // every value: "must be a string, not 12"
    NoText,  // no string, array or object: the file holds a secret that a message must never show
};

// The file being read, as its messages name it. Views: the names outlive the reading.
struct ContentFile {
    ContentFile(std::string_view fileName, std::string_view root = "(root)", Quoting quote = Quoting::Values)
        : name(fileName), rootName(root), quoting(quote) {}

    std::string_view name;      // starts every message: "store.json"
    std::string_view rootName;  // the field a message names for the document itself
    Quoting quoting;
};

// Parses the file's text; text that is no JSON is refused as "<rootName>: not valid JSON (byte N)",
// and so is a number past a double's range (1e400), which the parser reports apart.
Json ParseStrictJson(std::string_view text, const ContentFile& file);

// The names an enum field may be written as, and the value of each.
template <class Enum>
using EnumNames = std::initializer_list<std::pair<std::string_view, Enum>>;

// One JSON object of a content file (the root, a record in it, a record in a list of one), at a
// path ("products[2]", "skins[0].light"; empty for the root). A value that is no object is refused
// at construction. Holds a reference to the value: the parsed document outlives it.
class StrictObject {
public:
    StrictObject(const ContentFile& file, std::string path, const Json& value);
    // The value must outlive the object: a temporary document would be gone before its first read.
    StrictObject(const ContentFile& file, std::string path, Json&& value) = delete;

    [[noreturn]] static void Fail(std::string_view file, std::string_view field, const std::string& problem);
    // A problem of the field `name` of this object.
    [[noreturn]] void Fail(std::string_view name, const std::string& problem) const;
    // A problem of this object as a whole.
    [[noreturn]] void FailHere(const std::string& problem) const;

    const ContentFile& File() const { return file_; }
    const std::string& Path() const { return path_; }
    std::string FieldPath(std::string_view name) const;
    const Json& Value() const { return object_; }

    // ", not <value>" as JSON writes it, or nothing where the file's quoting keeps the value back.
    std::string NotValue(const Json& value) const;

    // Refuses every field that is not among `known`: "<field>: not a field of <what>".
    void OnlyFields(std::span<const std::string_view> known, std::string_view what) const;

    // A field that is null counts as absent.
    bool Has(std::string_view name) const { return Optional(name) != nullptr; }
    const Json* Optional(std::string_view name) const;
    const Json& Required(std::string_view name) const;  // "missing"

    StrictObject Object(std::string_view name) const;
    const Json& Array(std::string_view name) const;
    const Json& NonEmptyArray(std::string_view name) const;
    // Element `index` of the array field `name`, which must be an object: "name[index]".
    StrictObject Element(std::string_view name, size_t index) const;

    bool Bool(std::string_view name) const;
    bool Bool(std::string_view name, bool fallback) const;
    std::string String(std::string_view name) const;
    std::string String(std::string_view name, std::string fallback) const;
    std::string NonEmptyString(std::string_view name) const;
    // Any number from `low` to `high`, both shown in a refusal as JSON writes them ("from 0 to 2.0").
    double Number(std::string_view name, const Json& low, const Json& high) const;
    int64_t Integer(std::string_view name, int64_t low, int64_t high) const;
    // Any 32-bit integer.
    int32_t Int(std::string_view name) const;
    int32_t Int(std::string_view name, int32_t fallback) const;
    uint64_t Unsigned(std::string_view name) const;

    // One of `names`, written as a string: `must be one of "A", "B", not "C"`.
    template <class Enum>
    Enum Named(std::string_view name, EnumNames<Enum> names) const {
        return NamedOf(name, Required(name), names);
    }
    template <class Enum>
    Enum Named(std::string_view name, EnumNames<Enum> names, Enum fallback) const {
        const Json* value = Optional(name);
        return value ? NamedOf(name, *value, names) : fallback;
    }

private:
    std::string StringOf(std::string_view name, const Json& value) const;
    int32_t IntOf(std::string_view name, const Json& value) const;
    [[noreturn]] void FailNamed(std::string_view name, const Json& value, std::string_view choices) const;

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
        FailNamed(name, value, choices);
    }

    ContentFile file_;
    std::string path_;
    const Json& object_;
};

}  // namespace Kelvane::Content
