/*
 * Turns level JSON into a Level, or throws a LevelFileError at the first rule a file breaks.
 * ParseLevel parses the text and then runs Checker's steps in an order where later ones rely on
 * earlier ones: the size before the grids, the grids before the walks over their cells.
 * LoadLevelFile feeds it the text of one file, LoadLevelFolder does so for a sorted folder, and
 * LoadLevelsDatabase wraps that list. ParsePlayableLevel puts one more test on top, which the file
 * and folder loaders do not run.
 */
#include "level/level_file.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>

#include "level/cell_types.h"
#include "platform/framework/json.h"

namespace Kelvane::Dunmoor {

namespace {

// Both the permitted and the required keys: ParseLevel refuses a key that is not listed, and its
// reads refuse a listed one that is missing. A new field needs an entry here and a read there.
constexpr std::array<std::string_view, 8> kFields = {"isLevelCorrect", "needUpdateShuffle", "size",  "items",
                                                     "itemsShuffled",  "extraProps",        "start", "finish"};

// Builds the one message a refused file gets: "<file>: <field>[ cell (x, z)]: <problem>".
class Checker {
public:
    explicit Checker(std::string_view fileName) : file_(fileName) {}

    // Never returns, so callers use a value right after testing it, as Field does with its
    // iterator.
    [[noreturn]] void Fail(std::string_view field, const std::string& problem) const {
        throw LevelFileError(file_ + ": " + std::string(field) + ": " + problem);
    }
    [[noreturn]] void FailAt(std::string_view field, GridCoord cell, const std::string& problem) const {
        Fail(std::string(field) + " cell " + CellText(cell), problem);
    }

    // The reference points into the parsed document, so it is good only while `level` lives.
    const Json& Field(const Json& level, std::string_view name) const {
        auto it = level.find(name);
        if (it == level.end()) Fail(name, "missing");
        return *it;
    }

    bool Bool(const Json& level, std::string_view name) const {
        const Json& v = Field(level, name);
        if (!v.is_boolean()) Fail(name, "must be true or false, not " + v.dump());
        return v.get<bool>();
    }

    // Gives nothing for a value that is not an integer (2.5, "2") or does not fit, leaving the
    // message to the caller, who knows the field or cell.
    std::optional<int32_t> Int32(const Json& v) const {
        // Must come before the signed branch, because is_number_integer() is true for unsigned
        // values too. Read as int64_t, 18446744073709551615 would turn into -1 and pass the range
        // test.
        if (v.is_number_unsigned()) {
            const auto u = v.get<uint64_t>();
            if (u > uint64_t(std::numeric_limits<int32_t>::max())) return std::nullopt;
            return int32_t(u);
        }
        if (v.is_number_integer()) {
            const auto i = v.get<int64_t>();
            if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return std::nullopt;
            return int32_t(i);
        }
        return std::nullopt;
    }

    GridCoord Coord(const Json& level, std::string_view name) const {
        const Json& v = Field(level, name);
        // The count of two together with both names refuses extra keys. It also makes the lookups
        // below valid: operator[] on a const object requires the key to exist.
        if (!v.is_object() || v.size() != 2 || !v.contains("x") || !v.contains("z"))
            Fail(name, "must be {\"x\": column, \"z\": row}, not " + v.dump());
        const auto x = Int32(v["x"]);
        const auto z = Int32(v["z"]);
        if (!x || !z) Fail(name, "x and z must be 32-bit integers, not " + v.dump());
        return {*x, *z};
    }

    // A column-major grid of `size`, every value accepted by `valid` (described by `what`).
    std::vector<Level::IntArray> Grid(const Json& level, std::string_view name, GridCoord size, bool (*valid)(int32_t),
                                      std::string_view what) const {
        const Json& v = Field(level, name);
        if (!v.is_array()) Fail(name, "must be an array of columns, not " + v.dump());
        // ParseLevel has already refused a size below 1, so the cast keeps the value. Once the
        // lengths agree, the loop can index every column without a bounds test.
        if (v.size() != size_t(size.x))
            Fail(name, std::to_string(v.size()) + " columns, but size.x is " + std::to_string(size.x));
        std::vector<Level::IntArray> columns;
        columns.reserve(v.size());
        for (int32_t x = 0; x < size.x; ++x) {
            const Json& column = v[size_t(x)];
            const std::string columnField = std::string(name) + " column " + std::to_string(x);
            // The order matters: each test makes the next one valid, and the last looks up "ints"
            // only once it is known to exist.
            if (!column.is_object() || column.size() != 1 || !column.contains("ints") || !column["ints"].is_array())
                Fail(columnField, "must be {\"ints\": [...]}, not " + column.dump());
            const Json& ints = column["ints"];
            if (ints.size() != size_t(size.z))
                Fail(columnField, std::to_string(ints.size()) + " rows, but size.z is " + std::to_string(size.z));
            std::vector<int32_t> values;
            values.reserve(ints.size());
            for (int32_t z = 0; z < size.z; ++z) {
                const auto value = Int32(ints[size_t(z)]);
                if (!value) FailAt(name, {x, z}, ints[size_t(z)].dump() + " is not a 32-bit integer");
                // An integer outside the encoding gets its own message: 7 in "items" is reported
                // as "7 is not a cell type (...)", while 2.5 already failed above as no 32-bit
                // integer.
                if (!valid(*value)) FailAt(name, {x, z}, std::to_string(*value) + " is not " + std::string(what));
                values.push_back(*value);
            }
            columns.emplace_back(std::move(values));
        }
        return columns;
    }

    // The invariants every board of the level keeps: one hole, rails under the route's ends and
    // under every gold bar and mine.
    void Board(const Level& level, std::string_view name, const std::vector<Level::IntArray>& cells) const {
        // Keeps the first hole so that a second one can name it. The walk goes column by column:
        // with holes at (0, 2) and (1, 0), the message is about (1, 0) and gives (0, 2) as the
        // first.
        std::optional<GridCoord> hole;
        for (int32_t x = 0; x < level.size.x; ++x) {
            for (int32_t z = 0; z < level.size.z; ++z) {
                const int32_t type = cells[size_t(x)].ints[size_t(z)];
                if (CellType(type) == CellType::Empty) {
                    if (hole)
                        FailAt(
                            name, {x, z},
                            "a second Empty cell (the first is " + CellText(*hole) + "); a level has exactly one hole");
                    hole = GridCoord{x, z};
                }
                // Both boards are held against the same extraProps, so a gold bar's cell must be
                // Rails in items and in itemsShuffled alike. The message is filed under extraProps
                // and names the board in its text.
                const auto extra = CellExtraProperty(level.extraProps[size_t(x)].ints[size_t(z)]);
                if (extra != CellExtraProperty::Normal && CellType(type) != CellType::Rails)
                    FailAt("extraProps", {x, z},
                           std::string(ExtraPropertyPiece(extra)) + " on a " +
                               std::string(CellTypeName(CellType(type))) + " cell of " + std::string(name) +
                               "; gold bars and mines stand on Rails cells");
            }
        }
        if (!hole) Fail(name, "no Empty cell; a level has exactly one hole");
        for (auto [end, cell] :
             {std::pair<std::string_view, GridCoord>{"start", level.start}, {"finish", level.finish}}) {
            // Indexes without a bounds test, which relies on RouteEnds having accepted both ends.
            const int32_t type = cells[size_t(cell.x)].ints[size_t(cell.z)];
            if (CellType(type) != CellType::Rails)
                FailAt(name, cell,
                       "the " + std::string(end) + " cell is " + std::string(CellTypeName(CellType(type))) +
                           "; it must be Rails");
        }
    }

    void Mines(const Level& level) const {
        std::vector<GridCoord> mines;
        for (int32_t x = 0; x < level.size.x; ++x)
            for (int32_t z = 0; z < level.size.z; ++z)
                if (CellExtraProperty(level.extraProps[size_t(x)].ints[size_t(z)]) == CellExtraProperty::Mine) {
                    mines.push_back({x, z});
                    // Stops at the third mine in column order. After the walk the list holds none,
                    // one or two, and only one is left to refuse.
                    if (mines.size() == 3) FailAt("extraProps", {x, z}, "a third mine; a level has no mine or two");
                }
        if (mines.size() == 1) FailAt("extraProps", mines[0], "the only mine; a level has no mine or two");
    }

    // With two or more rows the row tests already keep the ends apart. On a 3 x 1 board row 0 is
    // both bottom and top, so (0, 0) and (2, 0) pass, and the last test is what refuses (0, 0) for
    // both. A 1 x 1 board can therefore never pass.
    void RouteEnds(const Level& level) const {
        const auto inside = [&](GridCoord c) {
            return c.x >= 0 && c.x < level.size.x && c.z >= 0 && c.z < level.size.z;
        };
        const std::string board = std::to_string(level.size.x) + " x " + std::to_string(level.size.z) + " board";
        if (!inside(level.start)) Fail("start", CellText(level.start) + " lies outside the " + board);
        if (level.start.z != 0) Fail("start", CellText(level.start) + " is not on the bottom row (z = 0)");
        if (!inside(level.finish)) Fail("finish", CellText(level.finish) + " lies outside the " + board);
        if (level.finish.z != level.size.z - 1)
            Fail("finish",
                 CellText(level.finish) + " is not on the top row (z = " + std::to_string(level.size.z - 1) + ")");
        if (level.finish == level.start) Fail("finish", CellText(level.finish) + " is the start cell too");
    }

private:
    // A copy, so the label does not depend on the caller's view staying alive.
    std::string file_;
};

// The whole file, or nothing when it cannot be opened or read. Plain stdio: file streams would
// bring the locale machinery of iostreams into the web download for this one read.
std::optional<std::string> ReadText(const std::filesystem::path& file) {
    // The deleter closes the file on every return path, and unique_ptr does not call it for a null
    // pointer.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!in) return std::nullopt;
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in.get())) > 0;) text.append(buffer, n);
    // fread returns 0 both at the end and on a failure, so this tells a complete text from a cut
    // one. An empty file gives an empty string, which ParseLevel then refuses as JSON.
    if (std::ferror(in.get())) return std::nullopt;
    return text;
}

}  // namespace

std::string CellText(GridCoord c) {
    // Appended piece by piece: g++ 12 warns falsely about "(" + std::to_string(...) when optimising.
    std::string text = "(";
    text += std::to_string(c.x);
    text += ", ";
    text += std::to_string(c.z);
    text += ')';
    return text;
}

Level ParseLevel(std::string_view text, std::string_view fileName) {
    const Checker check(fileName);
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        check.Fail("JSON", "not valid JSON (byte " + std::to_string(e.byte) + ")");
    } catch (const Json::out_of_range& e) {
        // A number past a double's range, such as 1e400.
        check.Fail("JSON", std::string("not valid JSON (") + e.what() + ")");
    }
    // Comes before the key loop because items() walks arrays too, with the indices as keys: [1]
    // would be refused as an unknown field "0".
    if (!root.is_object()) check.Fail("JSON", "a level file holds one object");
    for (const auto& [key, value] : root.items())
        if (std::find(kFields.begin(), kFields.end(), key) == kFields.end()) check.Fail(key, "not a field of a level");

    Level level;
    level.isLevelCorrect = check.Bool(root, "isLevelCorrect");
    level.needUpdateShuffle = check.Bool(root, "needUpdateShuffle");
    level.size = check.Coord(root, "size");
    // Tested before anything uses the size, since Grid casts both sides to size_t and loops up to
    // them.
    if (level.size.x < 1 || level.size.z < 1)
        check.Fail("size", "a board has at least one column and one row, not " + CellText(level.size));
    level.start = check.Coord(root, "start");
    level.finish = check.Coord(root, "finish");
    // Needs the size alone, so it can run ahead of the grids.
    check.RouteEnds(level);

    // Grid takes a plain function pointer, so these lambdas cannot capture anything.
    const auto cellType = [](int32_t v) { return IsCellType(v); };
    const auto extraProperty = [](int32_t v) { return IsExtraProperty(v); };
    level.items =
        check.Grid(root, "items", level.size, cellType, "a cell type (0 Empty, 1 Movable, 2 Rails, 3 Static)");
    level.itemsShuffled =
        check.Grid(root, "itemsShuffled", level.size, cellType, "a cell type (0 Empty, 1 Movable, 2 Rails, 3 Static)");
    level.extraProps =
        check.Grid(root, "extraProps", level.size, extraProperty, "an extra property (0 Normal, 1 Gold, 2 Mine)");

    // From here on cells are indexed unchecked, so all three grids must have been read. The
    // received board is checked before the solved one and is the one reported when both are bad.
    check.Mines(level);
    check.Board(level, "itemsShuffled", level.itemsShuffled);
    check.Board(level, "items", level.items);
    return level;
}

Level ParsePlayableLevel(std::string_view text, std::string_view fileName, const SolvedAsReceivedTest& solved) {
    Level level = ParseLevel(text, fileName);
    // An empty `solved` skips the test. A test that is given sees only a level that has passed
    // every ParseLevel check.
    if (solved && solved(level))
        Checker(fileName).Fail("itemsShuffled", "solved as the player receives it; a level needs at least one move");
    return level;
}

Level LoadLevelFile(const std::filesystem::path& file) {
    std::optional<std::string> text = ReadText(file);
    if (!text) throw LevelFileError(file.string() + ": file: cannot be read");
    return ParseLevel(*text, file.string());
}

std::vector<Level> LoadLevelFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // A folder that cannot be opened sets `error` and yields the end iterator, so the loop body
    // does not run. Subfolders are not entered, and the extension must match exactly: "a.JSON" is
    // passed over.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Tested before the empty list, or an unreadable folder would be reported as one without level
    // files.
    if (error) throw LevelFileError(folder.string() + ": folder: cannot be read (" + error.message() + ")");
    if (files.empty()) throw LevelFileError(folder.string() + ": folder: holds no level file (*.json)");
    // Directory order is unspecified, so the sort is what makes the order of the levels
    // repeatable. It compares characters, not numbers: "level10.json" comes before "level2.json".
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    std::vector<Level> levels;
    levels.reserve(files.size());
    // The first bad file throws out of the loop, so the caller gets the whole folder or nothing.
    for (const auto& file : files) levels.push_back(LoadLevelFile(file));
    return levels;
}

LevelsDatabase LoadLevelsDatabase(const std::filesystem::path& folder) {
    return LevelsDatabase(LoadLevelFolder(folder));
}

}  // namespace Kelvane::Dunmoor
