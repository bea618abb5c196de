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
// a field that is missing or of another type; fields are written in the declared order.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "platform/framework/json.h"

namespace Kelvane {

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
    // Missing or mistyped fields keep their current (default) values.
    virtual void FromJson(const Json& json) = 0;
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

    void FromJson(const Json& json) override {
        if (!json.is_object()) return;
        auto& self = static_cast<Derived&>(*this);
        std::apply([&](const auto&... field) { (Read(json, field.name, self.*(field.member)), ...); },
                   Derived::Fields());
    }

private:
    template <class Value>
    static void Read(const Json& json, std::string_view name, Value& value) {
        const auto it = json.find(name);
        if (it == json.end()) return;
        if constexpr (std::is_same_v<Value, bool>) {
            if (!it->is_boolean()) return;
        } else if constexpr (std::is_integral_v<Value>) {
            // Out of range (or not whole): a value this version cannot hold keeps its default.
            if (!it->is_number()) return;
            const double number = it->template get<double>();
            if (!(number >= double(std::numeric_limits<Value>::min()) &&
                  number <= double(std::numeric_limits<Value>::max())))
                return;
            if (it->is_number_float() && number != double(int64_t(number))) return;
        } else if constexpr (std::is_floating_point_v<Value>) {
            if (!it->is_number()) return;
        } else if constexpr (std::is_same_v<Value, std::string>) {
            if (!it->is_string()) return;
        }
        try {
            value = it->template get<Value>();
        } catch (const Json::exception&) {
            // A field this version cannot read keeps its default.
        }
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
