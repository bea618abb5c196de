// Feeds arbitrary text to what `dunmoor-tool save write` reads: JSON, then the save it describes.
// Text that is not JSON is refused by the parser; JSON that is no save is refused with
// std::invalid_argument naming the field. A save it accepts is written (or refused by the writer
// with a SaveFileError: text that is not UTF-8, a file over the size limit) and must read back
// unchanged, and its JSON view must describe it again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/framework/save/save_file_error.h"
#include "platform/framework/save/save_file_json.h"
#include "platform/framework/save/save_file_reader.h"
#include "platform/framework/save/save_file_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nlohmann::ordered_json json;
    try {
        json = nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::ordered_json::exception&) {
        return 0;  // not JSON, or a number past a double's range: the tool says so
    }
    Kelvane::SaveFileData save;
    try {
        save = Kelvane::SaveFileFromJson(json);
    } catch (const std::invalid_argument&) {
        return 0;  // refused cleanly
    }
    std::vector<uint8_t> written;
    try {
        written = Kelvane::EncodeSaveFile(save);
    } catch (const Kelvane::SaveFileError&) {
        return 0;  // not a save a file can hold
    }
    if (!(Kelvane::DecodeSaveFile(written) == save)) std::abort();
    const auto again = nlohmann::ordered_json::parse(Kelvane::SaveFileToJson(save, {}).dump());
    if (!(Kelvane::SaveFileFromJson(again) == save)) std::abort();
    return 0;
}
