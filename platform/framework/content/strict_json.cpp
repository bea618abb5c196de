/*
 * Turns parsed JSON into checked C++ values and reports the first problem found by throwing. A
 * caller parses the text, wraps the root in a StrictObject and reads fields by name; nested
 * objects come back as further StrictObjects carrying a longer path. The typed readers look a
 * field up through Optional or Required, test its JSON type and range, then convert it. Failures
 * found here pass through the static Fail, so messages share one shape. Nothing is copied out of
 * the document until a value is read, so it must stay alive and unchanged meanwhile.
 */
#include "platform/framework/content/strict_json.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace Kelvane::Content {

Json ParseStrictJson(std::string_view text, const ContentFile& file) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& error) {
        // The byte, not the parser's own message: that quotes the text it stopped at.
        StrictObject::Fail(file.name, file.rootName, "not valid JSON (byte " + std::to_string(error.byte) + ")");
    } catch (const Json::out_of_range& error) {
        // This message quotes only the number that overflowed, which NoText permits.
        StrictObject::Fail(file.name, file.rootName, std::string("not valid JSON (") + error.what() + ")");
    }
}

StrictObject::StrictObject(const ContentFile& file, std::string path, const Json& value)
    : file_(file), path_(std::move(path)), object_(value) {
    // file_ and path_ are already initialised here, so FailHere can name the place.
    if (!object_.is_object()) FailHere("must be an object" + NotValue(value));
}

void StrictObject::Fail(std::string_view file, std::string_view field, const std::string& problem) {
    throw StrictJsonError(std::string(file) + ": " + std::string(field) + ": " + problem);
}

void StrictObject::Fail(std::string_view name, const std::string& problem) const {
    Fail(file_.name, FieldPath(name), problem);
}

void StrictObject::FailHere(const std::string& problem) const {
    // The root has an empty path, so the message falls back to rootName: "store.json: (root): must
    // be an object, not 5".
    Fail(file_.name, path_.empty() ? std::string(file_.rootName) : path_, problem);
}

std::string StrictObject::FieldPath(std::string_view name) const {
    return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
}

std::string StrictObject::NotValue(const Json& value) const {
    const bool holdsText = value.is_string() || value.is_array() || value.is_object();
    // Numbers, booleans and null are still quoted under NoText. The empty suffix leaves a complete
    // sentence, "must be a number".
    if (file_.quoting == Quoting::NoText && holdsText) return "";
    return ", not " + value.dump();
}

void StrictObject::OnlyFields(std::span<const std::string_view> known, std::string_view what) const {
    // Keys are checked whatever they hold, so an unknown field is refused even when it is null.
    for (const auto& [key, value] : object_.items())
        if (std::find(known.begin(), known.end(), key) == known.end()) Fail(key, "not a field of " + std::string(what));
}

const Json* StrictObject::Optional(std::string_view name) const {
    const auto it = object_.find(name);
    // The pointer leads into the document itself.
    return it == object_.end() || it->is_null() ? nullptr : &*it;
}

const Json& StrictObject::Required(std::string_view name) const {
    const Json* value = Optional(name);
    if (!value) Fail(name, "missing");
    return *value;
}

StrictObject StrictObject::Object(std::string_view name) const {
    // The child keeps its own copy of the file's names and path, so it may outlive this object,
    // but not the document.
    return StrictObject(file_, FieldPath(name), Required(name));
}

const Json& StrictObject::Array(std::string_view name) const {
    const Json& value = Required(name);
    if (!value.is_array()) Fail(name, "must be an array" + NotValue(value));
    return value;
}

const Json& StrictObject::NonEmptyArray(std::string_view name) const {
    const Json& value = Array(name);
    if (value.empty()) Fail(name, "must not be empty");
    return value;
}

StrictObject StrictObject::Element(std::string_view name, size_t index) const {
    // The index must be below the array's size; callers take it from Array(name).size().
    return StrictObject(file_, FieldPath(name) + "[" + std::to_string(index) + "]", Array(name).at(index));
}

bool StrictObject::Bool(std::string_view name) const {
    const Json& value = Required(name);
    if (!value.is_boolean()) Fail(name, "must be true or false" + NotValue(value));
    return value.get<bool>();
}

// The fallback covers only an absent or null field; a present value of the wrong type is still
// refused.
bool StrictObject::Bool(std::string_view name, bool fallback) const { return Has(name) ? Bool(name) : fallback; }

std::string StrictObject::String(std::string_view name) const { return StringOf(name, Required(name)); }

std::string StrictObject::String(std::string_view name, std::string fallback) const {
    const Json* value = Optional(name);
    return value ? StringOf(name, *value) : fallback;
}

std::string StrictObject::NonEmptyString(std::string_view name) const {
    std::string text = String(name);
    if (text.empty()) Fail(name, "must not be empty");
    return text;
}

double StrictObject::Number(std::string_view name, const Json& low, const Json& high) const {
    const Json& value = Required(name);
    if (!value.is_number()) Fail(name, "must be a number" + NotValue(value));
    const double number = value.get<double>();
    // Both ends are included. NaN compares false with either bound, so it needs the isfinite test.
    if (!std::isfinite(number) || number < low.get<double>() || number > high.get<double>())
        Fail(name, "must be from " + low.dump() + " to " + high.dump() + NotValue(value));
    return number;
}

int64_t StrictObject::Integer(std::string_view name, int64_t low, int64_t high) const {
    const Json& value = Required(name);
    // A number written 5.0 is stored as floating point and refused, even though it is whole.
    if (!value.is_number_integer()) Fail(name, "must be an integer" + NotValue(value));
    // Read as unsigned first: a number above the int64 range must not wrap into it.
    const bool inRange = value.is_number_unsigned()
                             ? value.get<uint64_t>() <= uint64_t(high) && int64_t(value.get<uint64_t>()) >= low
                             : value.get<int64_t>() >= low && value.get<int64_t>() <= high;
    if (!inRange) Fail(name, "must be from " + std::to_string(low) + " to " + std::to_string(high) + NotValue(value));
    return value.get<int64_t>();
}

int32_t StrictObject::Int(std::string_view name) const { return IntOf(name, Required(name)); }

int32_t StrictObject::Int(std::string_view name, int32_t fallback) const {
    const Json* value = Optional(name);
    return value ? IntOf(name, *value) : fallback;
}

uint64_t StrictObject::Unsigned(std::string_view name) const {
    const Json& value = Required(name);
    // The parser stores integers of 0 or more as unsigned, so 0 passes while -1 and 3.0 do not.
    if (!value.is_number_unsigned()) Fail(name, "must be a whole number of 0 or more" + NotValue(value));
    return value.get<uint64_t>();
}

std::string StrictObject::StringOf(std::string_view name, const Json& value) const {
    if (!value.is_string()) Fail(name, "must be a string" + NotValue(value));
    return value.get<std::string>();
}

int32_t StrictObject::IntOf(std::string_view name, const Json& value) const {
    // Stays empty for anything but an integer, so a wrong type and a wrong range share one
    // message.
    std::optional<int64_t> number;
    if (value.is_number_unsigned())
        number = int64_t(std::min<uint64_t>(value.get<uint64_t>(), uint64_t(std::numeric_limits<int64_t>::max())));
    else if (value.is_number_integer()) number = value.get<int64_t>();
    // 18446744073709551615 cast directly would become -1 and pass; clamped to the int64 maximum it
    // exceeds the int32 range and is refused.
    if (!number || *number < std::numeric_limits<int32_t>::min() || *number > std::numeric_limits<int32_t>::max())
        Fail(name, "must be a 32-bit integer" + NotValue(value));
    return int32_t(*number);
}

void StrictObject::FailNamed(std::string_view name, const Json& value, std::string_view choices) const {
    // The choices arrive already quoted from NamedOf, which also comes here for values that are
    // not strings.
    Fail(name, "must be one of " + std::string(choices) + NotValue(value));
}

}  // namespace Kelvane::Content
