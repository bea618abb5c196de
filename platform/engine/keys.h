#pragma once
// The keys the game can be played with, as the front ends report them: one bit per key pressed
// during a frame (a key the platform repeats while held is pressed again at each repeat). Names
// are the browser's KeyboardEvent.key values, letters in lower case, which the web front end and
// the play tool's `key:NAME` both use.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Kelvane {

enum class Key : uint8_t {
    ArrowLeft,
    ArrowRight,
    ArrowUp,
    ArrowDown,
    W,
    A,
    S,
    D,
    Enter,
    Escape,
    R,
    Z,
    Backspace,
    H,
    Count
};

struct KeyNameEntry {
    Key key;
    std::string_view name;
};

inline constexpr std::array<KeyNameEntry, size_t(Key::Count)> kKeyNames{{
    {Key::ArrowLeft, "ArrowLeft"},
    {Key::ArrowRight, "ArrowRight"},
    {Key::ArrowUp, "ArrowUp"},
    {Key::ArrowDown, "ArrowDown"},
    {Key::W, "w"},
    {Key::A, "a"},
    {Key::S, "s"},
    {Key::D, "d"},
    {Key::Enter, "Enter"},
    {Key::Escape, "Escape"},
    {Key::R, "r"},
    {Key::Z, "z"},
    {Key::Backspace, "Backspace"},
    {Key::H, "h"},
}};

// A letter matches in either case (Shift or Caps Lock gives "W"); nothing for any other name.
inline std::optional<Key> KeyFromName(std::string_view name) {
    for (const KeyNameEntry& entry : kKeyNames) {
        if (entry.name == name) return entry.key;
        if (name.size() == 1 && entry.name.size() == 1 && (name[0] | 0x20) == entry.name[0]) return entry.key;
    }
    return std::nullopt;
}

inline std::string_view NameOf(Key key) { return size_t(key) < kKeyNames.size() ? kKeyNames[size_t(key)].name : ""; }

// The keys pressed during one frame.
class KeySet {
public:
    void Add(Key key) { bits_ |= Bit(key); }
    bool Has(Key key) const { return (bits_ & Bit(key)) != 0; }
    bool Empty() const { return bits_ == 0; }
    void Clear() { bits_ = 0; }

private:
    static uint32_t Bit(Key key) { return uint32_t(1) << uint32_t(key); }
    uint32_t bits_ = 0;
};

}  // namespace Kelvane
