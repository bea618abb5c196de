/*
 * Rewrites a level folder's answers file with one row added or replaced. The old file is read into
 * memory as leading comments and rows keyed by file name, the new row joins them, the rows are
 * sorted, and the result goes to a second file that takes the old one's place. Errors come back as
 * text, and an empty string means success.
 */
#include "tools/commands/level_answers.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

namespace Kelvane::Tools {

namespace {

constexpr const char* kHeader =
    "# The fewest swipes that solve each level of this folder, one row per level file in play order:\n"
    "# the file name, the fewest moves and the swipes, as `dunmoor-tool play` takes them. The tests play\n"
    "# every level by its row and fail on a level without one; a level's row is (re)written by\n"
    "#   ./dev tool levels solve --answers THIS_FILE LEVEL_FILE\n"
    "# file\tfewest\tmoves\n";

}  // namespace

std::string WriteLevelAnswer(const std::filesystem::path& answers, const std::filesystem::path& levelFile,
                             size_t fewest, std::string_view moves) {
    const std::string name = levelFile.filename().string();
    std::vector<std::string> comments;
    std::vector<std::pair<std::string, std::string>> rows;  // file name, whole line
    std::error_code error;
    if (std::filesystem::exists(answers, error)) {
        std::ifstream in(answers, std::ios::binary);
        if (!in) return "cannot read " + answers.string();
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty()) continue;
            if (line.front() == '#') {
                // Comments lead the file; one further down would not keep its place among the rows.
                if (rows.empty()) comments.push_back(line);
                continue;
            }
            // A line without a tab counts as a name as a whole.
            const std::string file = line.substr(0, line.find('\t'));
            // Drops each earlier row of this name, so duplicates shrink to the one added below.
            if (file != name) rows.emplace_back(file, line);
        }
    } else {
        std::istringstream header(kHeader);
        for (std::string line; std::getline(header, line);) comments.push_back(line);
    }
    rows.emplace_back(name, name + '\t' + std::to_string(fewest) + '\t' + std::string(moves));
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    // Written beside and renamed over, so a failed write never leaves half a file.
    std::filesystem::path written = answers;
    // Appended to the whole name, so answers.tsv gives answers.tsv.new in the same folder.
    written += ".new";
    {
        std::ofstream out(written, std::ios::binary | std::ios::trunc);
        for (const std::string& line : comments) out << line << '\n';
        for (const auto& row : rows) out << row.second << '\n';
        // Flushing brings a write error to light in the check below, while the old answers file is
        // still untouched.
        out.flush();
        if (!out) return "cannot write " + written.string();
    }
    std::filesystem::rename(written, answers, error);
    if (error) return "cannot replace " + answers.string() + ": " + error.message();
    return {};
}

}  // namespace Kelvane::Tools
