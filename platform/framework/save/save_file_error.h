#pragma once
// Why a save file was refused (or could not be written): a message fit for the log.
#include <cstddef>
#include <stdexcept>
#include <string>

namespace Kelvane {

class SaveFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Kelvane
