#pragma once
// Save objects: the values the save store keeps by key. Each one is stored in the save file
// as its fields in JSON text, e.g. {"value":3} or {"isUnlocked":true,"rewardedVideoWatchedAmount":2}.
//
// A record of the game's own declares its fields once:
//
//   class StoreItemSave final : public RecordSave<StoreItemSave> {
//   public:
//       bool isUnlocked = false;
//       int32_t rewardedVideoWatchedAmount = 0;
//       static auto Fields() {
//           return std::tuple(SaveField("isUnlocked", &StoreItemSave::isUnlocked),
//                             SaveField("rewardedVideoWatchedAmount", &StoreItemSave::rewardedVideoWatchedAmount));
//       }
//   };
//
// The members' initial values are the defaults of a new save. Reading keeps the default of
// a field that is missing (a field newer than the file) and of one that is of another type or
// beyond what the member holds, and reports the latter as repairs; fields are written in the
// declared order.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/framework/json.h"

namespace Kelvane {

// What reading a payload could not keep as the file held it: one line for each field, naming the
// field, the value read and the value kept instead, e.g. `"value": 3000000000 is not a 32-bit
// integer; it is 0 now`. The save store logs them and keeps the file as read aside.
using SaveRepairs = std::vector<std::string>;

class SaveObject {
public:
    SaveObject() = default;
    virtual ~SaveObject() = default;
    SaveObject(const SaveObject&) = delete;
    SaveObject& operator=(const SaveObject&) = delete;

    // Called on every save object just before the file is written: the moment to copy
    // live state into the fields.
    virtual void Flush() {}
    virtual Json ToJson() const = 0;
    // Missing or mistyped fields keep their current (default) values; the mistyped ones (and
    // those out of range) are the repairs returned.
    virtual SaveRepairs FromJson(const Json& json) = 0;
};

template <class Owner, class Value>
struct SaveFieldRef {
    std::string_view name;
    Value Owner::*member;
};

template <class Owner, class Value>
constexpr SaveFieldRef<Owner, Value> SaveField(std::string_view name, Value Owner::*member) {
    return {name, member};
}

// A save object whose fields are listed by the static Derived::Fields().
template <class Derived>
class RecordSave : public SaveObject {
public:
    Json ToJson() const override {
        Json json = Json::object();
        const auto& self = static_cast<const Derived&>(*this);
        std::apply([&](const auto&... field) { ((json[std::string(field.name)] = self.*(field.member)), ...); },
                   Derived::Fields());
        return json;
    }

    SaveRepairs FromJson(const Json& json) override {
        SaveRepairs repairs;
        if (!json.is_object()) return repairs;
        auto& self = static_cast<Derived&>(*this);
        std::apply([&](const auto&... field) { ((Read(json, field.name, self.*(field.member), repairs)), ...); },
                   Derived::Fields());
        return repairs;
    }

private:
    template <class Value>
    static void Read(const Json& json, std::string_view name, Value& value, SaveRepairs& repairs) {
        const auto it = json.find(name);
        if (it == json.end()) return;
        if (std::optional<std::string> problem = Unfit<Value>(*it)) {
            repairs.push_back(Quoted(name) + ": " + it->dump(-1, ' ', false, Json::error_handler_t::replace) + " " +
                              *problem + "; it is " + Json(value).dump(-1, ' ', false, Json::error_handler_t::replace) +
                              " now");
            return;
        }
        try {
            value = it->template get<Value>();
        } catch (const Json::exception&) {
            repairs.push_back(Quoted(name) + ": cannot be read as this version keeps it; it is " +
                              Json(value).dump(-1, ' ', false, Json::error_handler_t::replace) + " now");
        }
    }

    // Why the value cannot be the member's, or nothing when it can.
    template <class Value>
    static std::optional<std::string> Unfit(const Json& value) {
        if constexpr (std::is_same_v<Value, bool>) {
            if (!value.is_boolean()) return "is not true or false";
        } else if constexpr (std::is_integral_v<Value>) {
            // Out of range (or not whole): a value this version cannot hold keeps its default.
            const std::string what = "is not a " + std::to_string(sizeof(Value) * 8) + "-bit integer";
            if (!value.is_number()) return what;
            const double number = value.template get<double>();
            if (!(number >= double(std::numeric_limits<Value>::min()) &&
                  number <= double(std::numeric_limits<Value>::max())))
                return what;
            if (value.is_number_float() && number != double(int64_t(number))) return what;
        } else if constexpr (std::is_floating_point_v<Value>) {
            if (!value.is_number()) return "is not a number";
        } else if constexpr (std::is_same_v<Value, std::string>) {
            if (!value.is_string()) return "is not a string";
        }
        return std::nullopt;
    }

    static std::string Quoted(std::string_view name) {
        std::string text = "\"";
        text += name;
        text += '"';
        return text;
    }
};

// An integer under a key: {"value":0}.
class IntSave final : public RecordSave<IntSave> {
public:
    int32_t value = 0;
    static auto Fields() { return std::tuple(SaveField("value", &IntSave::value)); }
};

// A string under a key: {"value":""}.
class StringSave final : public RecordSave<StringSave> {
public:
    std::string value;
    static auto Fields() { return std::tuple(SaveField("value", &StringSave::value)); }
};

}  // namespace Kelvane
