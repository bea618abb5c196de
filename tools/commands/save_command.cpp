// dunmoor-tool save: look inside a save file, or make one.
//   save dump [--keys FILE] SAVE   prints the save as JSON (see save_file_json.h)
//   save write JSON SAVE           writes SAVE from such JSON; dump then write gives the same bytes
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../commands.h"
#include "platform/framework/save/save_file_error.h"
#include "platform/framework/save/save_file_io.h"
#include "platform/framework/save/save_file_json.h"
#include "platform/framework/save/save_file_reader.h"

namespace Kelvane::Tools {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kUsage = "usage: dunmoor-tool save dump [--keys FILE] SAVE | save write JSON SAVE\n";

// The keys under which the game stores its save objects. Product ids are not known to the
// tool; those in use appear as the selected product ids inside the payloads themselves.
constexpr const char* kGameKeys[] = {"Level Number", "currency:0", "Store Type: Environment"};
constexpr const char* kProductKeyPrefix = "Store Product:";

int Fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
}

bool ReadText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return true;
}

// Every string anywhere in the payloads may be a product id (the selected skin is stored as one).
void AddProductKeysFromPayloads(const SaveFileData& data, SaveKeyCatalog& keys) {
    for (const SaveObjectContainer& container : data.saveObjects) {
        const Json payload = Json::parse(container.json, nullptr, /*allow_exceptions=*/false);
        if (payload.is_discarded()) continue;
        std::vector<const Json*> pending{&payload};
        while (!pending.empty()) {
            const Json* value = pending.back();
            pending.pop_back();
            if (value->is_string()) keys.Add(kProductKeyPrefix + value->get<std::string>());
            if (value->is_structured()) {
                for (const Json& child : *value) pending.push_back(&child);
            }
        }
    }
}

bool AddKeysFromFile(const std::string& path, SaveKeyCatalog& keys) {
    std::string text;
    if (!ReadText(path, text)) return false;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) keys.Add(line);
    }
    return true;
}

int Dump(Arguments args) {
    std::string keysFile;
    if (args.size() == 3 && args[0] == "--keys") {
        keysFile = std::string(args[1]);
        args = args.subspan(2);
    }
    if (args.size() != 1) return Fail(kUsage);
    const std::string path(args[0]);

    SaveFileData data;
    try {
        data = DecodeSaveFile(ReadWholeFile(path, kMaxSaveFileBytes));
    } catch (const SaveFileError& e) {
        return Fail(path + ": " + e.what());
    }
    SaveKeyCatalog keys;
    for (const char* key : kGameKeys) keys.Add(key);
    AddProductKeysFromPayloads(data, keys);
    if (!keysFile.empty() && !AddKeysFromFile(keysFile, keys)) return Fail("cannot read the keys file " + keysFile);

    const std::string text = SaveFileToJson(data, keys).dump(2) + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int Write(Arguments args) {
    if (args.size() != 2) return Fail(kUsage);
    const std::string jsonPath(args[0]);
    const std::string savePath(args[1]);
    std::string text;
    if (!ReadText(jsonPath, text)) return Fail("cannot read " + jsonPath);
    try {
        WriteSaveFile(savePath, SaveFileFromJson(Json::parse(text)));
    } catch (const Json::exception& e) {
        return Fail(jsonPath + ": " + e.what());
    } catch (const std::invalid_argument& e) {
        return Fail(jsonPath + ": " + e.what());
    } catch (const SaveFileError& e) {
        return Fail(savePath + ": " + e.what());
    }
    return 0;
}

}  // namespace

int RunSaveCommand(Arguments args) {
    if (!args.empty() && args[0] == "dump") return Dump(args.subspan(1));
    if (!args.empty() && args[0] == "write") return Write(args.subspan(1));
    std::fputs(kUsage, stderr);
    return 2;
}

}  // namespace Kelvane::Tools
