// Feeds arbitrary bytes to the save file reader. Whatever it accepts must survive a write and
// a second read unchanged, and its JSON view must read back as the same save.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/framework/save/save_file_error.h"
#include "platform/framework/save/save_file_json.h"
#include "platform/framework/save/save_file_reader.h"
#include "platform/framework/save/save_file_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Kelvane::SaveFileData save;
    try {
        save = Kelvane::DecodeSaveFile(std::span<const uint8_t>(data, size));
    } catch (const Kelvane::SaveFileError&) {
        return 0;  // refused cleanly
    }
    const std::vector<uint8_t> written = Kelvane::EncodeSaveFile(save);
    if (!(Kelvane::DecodeSaveFile(written) == save)) std::abort();
    const auto json = nlohmann::ordered_json::parse(Kelvane::SaveFileToJson(save, {}).dump());
    if (!(Kelvane::SaveFileFromJson(json) == save)) std::abort();
    return 0;
}
