/*
 * Converts a decoded save to readable JSON and back without losing content that plain JSON would
 * blur. Floats are matched by bit pattern, and an object's JSON text is also kept as a string when
 * reformatting would change it. Each writing helper has a reading counterpart that checks type and
 * range and names the offending field. SaveKeyCatalog supplies key names for the stored hashes;
 * reading does not need it, because a key can be hashed again.
 */
#include "platform/framework/save/save_file_json.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "platform/framework/save/float_bits.h"
#include "platform/framework/save/string_hash.h"

namespace Kelvane {

namespace {

using Json = nlohmann::ordered_json;

Json FloatToJson(float value) {
    // JSON has no NaN or infinity, so these become their bits in a string: positive infinity is
    // "0x7F800000". The bits also preserve which NaN it was.
    if (!std::isfinite(value)) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%08X", unsigned(FloatBits(value)));
        return hex;
    }
    // The fewest significant digits that read back as this float (nine always do). The
    // text is made with the C library, so a decimal comma of the process's locale is undone.
    const std::string_view point = std::localeconv()->decimal_point;
    // The float nearest 0.1 matches at one digit and is written as 0.1, where converting it
    // straight to double would print 0.10000000149011612.
    for (int digits = 1; digits <= 9; ++digits) {
        char text[48];
        const int length = std::snprintf(text, sizeof text, "%.*g", digits, double(value));
        std::string_view candidate(text, size_t(std::clamp(length, 0, int(sizeof text) - 1)));
        std::string normalized;
        if (const size_t at = candidate.find(point); point != "." && at != std::string_view::npos) {
            normalized.append(candidate.substr(0, at)).append(".").append(candidate.substr(at + point.size()));
            candidate = normalized;
        }
        // Text that does not parse gives a discarded value, which is not a number, so the loop
        // goes on to more digits.
        const Json parsed = Json::parse(candidate, nullptr, /*allow_exceptions=*/false);
        if (parsed.is_number() && SameFloatBits(static_cast<float>(parsed.get<double>()), value)) {
            // -0 reads as the integer 0; a float keeps its sign.
            return parsed.is_number_float() ? parsed : Json(parsed.get<double>());
        }
    }
    // Reached when no candidate matched bit for bit, as with -0, whose text parses as the integer
    // 0 and loses the sign. A double holds every finite float exactly, so nothing is lost.
    return double(value);
}

// Problems in the JSON are thrown as std::invalid_argument, not SaveFileError, so a handler for
// the latter does not catch them.
[[noreturn]] void Fail(const std::string& field, const std::string& problem) {
    throw std::invalid_argument(field + ": " + problem);
}

// The prefix in where brings its own dot: "saveObjects[2]." and "restored" give
// "saveObjects[2].restored: missing". The result refers into object, which must outlive it.
const Json& Member(const Json& object, const char* name, const std::string& where) {
    const auto it = object.find(name);
    if (it == object.end()) Fail(where + name, "missing");
    return *it;
}

float FloatFromJson(const Json& value, const std::string& field) {
    if (value.is_number()) {
        const double d = value.get<double>();
        // Checked before the cast, because converting an out-of-range double to float is
        // undefined; 1e39 is refused here.
        if (std::isfinite(d) && std::fabs(d) > double(std::numeric_limits<float>::max())) Fail(field, "beyond float range");
        return static_cast<float>(d);
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        uint32_t bits = 0;
        if (text.size() == 10 && text.starts_with("0x")) {
            // Parsing starts after "0x", which from_chars does not accept. The fixed length and
            // the check that all text was consumed together demand exactly eight digits, so
            // "0x7F80000G" is refused.
            const auto [end, error] = std::from_chars(text.data() + 2, text.data() + text.size(), bits, 16);
            if (error == std::errc() && end == text.data() + text.size()) return FloatFromBits(bits);
        }
    }
    Fail(field, "expected a number or \"0x\" and 8 hexadecimal digits");
}

int32_t Int32FromJson(const Json& value, const std::string& field) {
    if (value.is_number_integer()) {
        // The parser stores non-negative integers as unsigned and negative ones as signed, so each
        // is compared in its own type. 4294967295 is refused rather than wrapping to -1, and 1.0
        // is refused as a float.
        if (value.is_number_unsigned()) {
            const uint64_t u = value.get<uint64_t>();
            if (u <= uint64_t(std::numeric_limits<int32_t>::max())) return int32_t(u);
        } else {
            const int64_t i = value.get<int64_t>();
            if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max()) return int32_t(i);
        }
    }
    Fail(field, "expected a 32-bit integer");
}

const std::string& StringFromJson(const Json& value, const std::string& field) {
    if (!value.is_string()) Fail(field, "expected a string");
    return value.get_ref<const std::string&>();
}

Json DateTimeToJson(SaveDateTime value) {
    Json json = Json::object();
    json["ticks"] = value.Ticks();
    json["kind"] = SaveDateTimeKindName(value.Kind());
    // For readers only: DateTimeFromJson takes ticks and kind and ignores this text, so editing it
    // changes nothing.
    json["text"] = FormatSaveDateTime(value);
    return json;
}

SaveDateTime DateTimeFromJson(const Json& value, const std::string& field) {
    if (!value.is_object()) Fail(field, "expected an object with \"ticks\" and \"kind\"");
    const Json& ticks = Member(value, "ticks", field + ".");
    // The type test comes first because get would throw the library's own exception for a
    // non-number. The upper limit lies below 2^62, so FromTicks masks off no part of an accepted
    // value.
    if (!ticks.is_number_integer() || (!ticks.is_number_unsigned() && ticks.get<int64_t>() < 0) ||
        ticks.get<uint64_t>() > SaveDateTime::kMaxTicks) {
        Fail(field + ".ticks", "expected an integer from 0 to " + std::to_string(SaveDateTime::kMaxTicks));
    }
    const std::string& kindName = StringFromJson(Member(value, "kind", field + "."), field + ".kind");
    // Matches against the same function that wrote the name, so the two directions share one set
    // of spellings.
    for (int32_t kind = 0; kind < 4; ++kind) {
        if (kindName == SaveDateTimeKindName(SaveDateTimeKind(kind))) {
            return SaveDateTime::FromTicks(ticks.get<uint64_t>(), SaveDateTimeKind(kind));
        }
    }
    Fail(field + ".kind", "expected Unspecified, Utc, Local or LocalAmbiguous");
}

Json ContainerToJson(const SaveObjectContainer& container, const SaveKeyCatalog& keys) {
    Json json = Json::object();
    json["hash"] = container.hash;
    // Different keys can share a hash. One candidate is written as "key", which is checked when
    // read back; several go under "keys", which the reader ignores, leaving the hash to decide.
    const std::vector<std::string>& candidates = keys.Find(container.hash);
    if (candidates.size() == 1) json["key"] = candidates.front();
    if (candidates.size() > 1) json["keys"] = candidates;
    json["restored"] = container.restored;
    const Json payload = Json::parse(container.json, nullptr, /*allow_exceptions=*/false);
    if (!payload.is_discarded()) json["json"] = payload;
    // The text is kept when a compact dump does not reproduce it: {"a": 1} dumps as {"a":1}, so
    // both forms are written. Text that is not JSON at all appears only here.
    if (payload.is_discarded() || payload.dump() != container.json) json["jsonText"] = container.json;
    return json;
}

SaveObjectContainer ContainerFromJson(const Json& json, const std::string& where) {
    if (!json.is_object()) Fail(where, "expected an object");
    SaveObjectContainer container;
    const auto hash = json.find("hash");
    const auto key = json.find("key");
    if (hash != json.end()) {
        container.hash = Int32FromJson(*hash, where + ".hash");
        // When both are given they must agree, so a key edited without its hash is refused instead
        // of silently ignored.
        if (key != json.end() && StringToHash(StringFromJson(*key, where + ".key")) != container.hash) {
            Fail(where + ".key", "does not hash to " + std::to_string(container.hash));
        }
    } else if (key != json.end()) {
        // A key alone is enough, so an object can be written by hand without working out its hash.
        container.hash = StringToHash(StringFromJson(*key, where + ".key"));
    } else {
        Fail(where, "needs \"hash\" or \"key\"");
    }
    const Json& restored = Member(json, "restored", where + ".");
    if (!restored.is_boolean()) Fail(where + ".restored", "expected true or false");
    container.restored = restored.get<bool>();
    // The exact text wins over "json". An edit made under "json" takes effect only once "jsonText"
    // is removed.
    if (const auto text = json.find("jsonText"); text != json.end()) {
        container.json = StringFromJson(*text, where + ".jsonText");
    } else if (const auto value = json.find("json"); value != json.end()) {
        container.json = value->dump();
    } else {
        Fail(where, "needs \"json\" or \"jsonText\"");
    }
    return container;
}

}  // namespace

void SaveKeyCatalog::Add(std::string_view key) {
    // Indexing creates an empty list for a new hash; the scan below then keeps a key from being
    // listed twice.
    std::vector<std::string>& keys = byHash[StringToHash(key)];
    for (const std::string& known : keys) {
        if (known == key) return;
    }
    keys.emplace_back(key);
}

const std::vector<std::string>& SaveKeyCatalog::Find(int32_t hash) const {
    // Returning a reference needs an object that outlives the call, so all misses share this empty
    // list.
    static const std::vector<std::string> kNone;
    const auto it = byHash.find(hash);
    return it == byHash.end() ? kNone : it->second;
}

nlohmann::ordered_json SaveFileToJson(const SaveFileData& data, const SaveKeyCatalog& keys) {
    // This JSON type keeps insertion order, so the fields appear in the order assigned below.
    Json json = Json::object();
    json["buildId"] = data.buildId;
    json["levelId"] = data.levelId;
    json["gameTime"] = FloatToJson(data.gameTime);
    json["lastExitTime"] = DateTimeToJson(data.lastExitTime);
    json["lastFlushTime"] = FloatToJson(data.lastFlushTime);
    json["runningTime"] = FloatToJson(data.runningTime);
    Json objects = Json::array();
    for (const SaveObjectContainer& container : data.saveObjects) objects.push_back(ContainerToJson(container, keys));
    json["saveObjects"] = std::move(objects);
    return json;
}

// All top-level fields are required, in whatever order they come, and unknown ones are ignored.
// The first problem throws, so a half-filled save is never returned.
SaveFileData SaveFileFromJson(const nlohmann::ordered_json& json) {
    if (!json.is_object()) Fail("the save", "expected a JSON object");
    SaveFileData data;
    data.buildId = StringFromJson(Member(json, "buildId", ""), "buildId");
    data.levelId = Int32FromJson(Member(json, "levelId", ""), "levelId");
    data.gameTime = FloatFromJson(Member(json, "gameTime", ""), "gameTime");
    data.lastExitTime = DateTimeFromJson(Member(json, "lastExitTime", ""), "lastExitTime");
    data.lastFlushTime = FloatFromJson(Member(json, "lastFlushTime", ""), "lastFlushTime");
    data.runningTime = FloatFromJson(Member(json, "runningTime", ""), "runningTime");
    const Json& objects = Member(json, "saveObjects", "");
    if (!objects.is_array()) Fail("saveObjects", "expected an array");
    data.saveObjects.reserve(objects.size());
    for (size_t i = 0; i < objects.size(); ++i) {
        // The index goes into the field name, so an error in the third object starts with
        // "saveObjects[2]". Order and duplicates are kept as they stand in the array.
        data.saveObjects.push_back(ContainerFromJson(objects[i], "saveObjects[" + std::to_string(i) + "]"));
    }
    return data;
}

}  // namespace Kelvane
