/*
 * Moves save data between memory and disk so that a failed write leaves the previous save in place
 * and a refused save is kept for inspection where possible. Writing encodes the data, fills a
 * temporary file beside the target and renames it over the target. Loading reads the file under a
 * size limit, decodes it and sorts the outcome into missing, unreadable, refused or loaded; a
 * refused file is renamed to a free numbered name. The lower-level helpers throw SaveFileError,
 * which LoadSaveFile turns into a status and a message.
 */
#include "platform/framework/save/save_file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/framework/save/save_file_error.h"
#include "platform/framework/save/save_file_reader.h"
#include "platform/framework/save/save_file_writer.h"

namespace Kelvane {

namespace {

std::string Describe(const std::string& step, const std::filesystem::path& path, int error) {
    return step + " " + path.string() + ": " + std::strerror(error);
}

[[noreturn]] void ThrowErrno(const std::string& step, const std::filesystem::path& path, int error) {
    throw SaveFileError(Describe(step, path, error));
}

// Sole owner of an open descriptor, closed when the scope ends, also by an exception. Copying is
// off because two owners would close the same number twice, and by the second time it could belong
// to another file.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
    int Get() const { return fd; }
    // Gives up ownership and leaves -1, which the destructor skips.
    int Release() { return std::exchange(fd, -1); }

private:
    int fd;
};

// One write may take only part of the bytes, so the loop goes on from where it stopped: if 4096 of
// 10000 are taken, the next call starts at 4096 with 5904 left. A call interrupted by a signal
// wrote nothing and is repeated unchanged.
void WriteAll(int fd, std::span<const uint8_t> bytes, const std::filesystem::path& path) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowErrno("cannot write", path, errno);
        }
        done += size_t(n);
    }
}

// Makes the rename itself durable. Not every file system lets a folder be synced; a failure
// here does not undo a write that has already replaced the file.
void SyncFolder(const std::filesystem::path& folder) {
#ifndef __EMSCRIPTEN__
    // A bare file name has an empty parent path, which stands for the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    (void)folder;
#endif
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

std::string TooLarge(const std::filesystem::path& path, const std::string& size, size_t maxBytes) {
    return "save file refused as too large: " + path.string() + " is " + size + ", more than the " +
           std::to_string(maxBytes) + " bytes a save may hold";
}

// Uses lstat so that a link counts as taken even when its target is gone. An error other than
// ENOENT counts as taken too, so a name that cannot be checked is not picked.
bool Exists(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

constexpr int kMaxKeptAside = 10000;

// "<path>.corrupt-<n>" for the first n not yet taken; empty when all are.
std::filesystem::path FreeAsidePath(const std::filesystem::path& path) {
    // Gaps are filled: with 1 and 3 taken the result is 2, so the numbers do not tell the order in
    // which files were set aside.
    for (int n = 1; n <= kMaxKeptAside; ++n) {
        std::filesystem::path aside = WithSuffix(path, ".corrupt-" + std::to_string(n));
        if (!Exists(aside)) return aside;
    }
    return {};
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    // Same folder as the target, since rename cannot cross file systems. A leftover from an
    // interrupted write is truncated on opening.
    const std::filesystem::path temporary = WithSuffix(path, ".tmp");
    FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.Get() < 0) ThrowErrno("cannot create", temporary, errno);
    try {
        WriteAll(file.Get(), bytes, temporary);
        // The bytes must reach the disk before the rename; otherwise a crash could leave the final
        // name on a file with missing content.
        if (::fsync(file.Get()) != 0) ThrowErrno("cannot flush", temporary, errno);
        // Released before closing, so the destructor does not close the number again when this
        // close reports an error.
        if (::close(file.Release()) != 0) ThrowErrno("cannot close", temporary, errno);
        if (::rename(temporary.c_str(), path.c_str()) != 0) ThrowErrno("cannot replace", path, errno);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    SyncFolder(path.parent_path());
}

void WriteSaveFile(const std::filesystem::path& path, const SaveFileData& data) {
    WriteFileAtomically(path, EncodeSaveFile(data));
}

std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path, size_t maxBytes) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) ThrowErrno("cannot open", path, errno);
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) ThrowErrno("cannot inspect", path, errno);
    if (!S_ISREG(info.st_mode)) throw SaveFileError(path.string() + " is not a regular file");
    if (uint64_t(info.st_size) > maxBytes) {
        throw SaveFileError(TooLarge(path, std::to_string(info.st_size) + " bytes", maxBytes));
    }
    // Read until the end rather than trusting the size: the file may change underneath.
    std::vector<uint8_t> bytes(size_t(info.st_size));
    size_t done = 0;
    for (;;) {
        // A full buffer grows before the next read, because a read of zero bytes returns 0 and
        // would pass for the end of the file. Growth stops at one byte over the limit, enough to
        // tell a full file from one too large: with a limit of 10000, a file of 10000 bytes gets a
        // buffer of 10001 and the next read returns 0, while a longer one fills the extra byte and
        // is refused below.
        if (done == bytes.size()) {
            if (bytes.size() >= maxBytes + 1) break;
            bytes.resize(std::min(maxBytes + 1, bytes.size() + 4096));
        }
        const ssize_t n = ::read(file.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowErrno("cannot read", path, errno);
        }
        if (n == 0) break;
        done += size_t(n);
    }
    if (done > maxBytes) {
        throw SaveFileError(TooLarge(path, "more than that", maxBytes));
    }
    bytes.resize(done);
    return bytes;
}

SaveLoadResult LoadSaveFile(const std::filesystem::path& path) {
    SaveLoadResult result;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return result;  // Missing: a first start
        result.status = SaveLoadStatus::Unreadable;
        result.error = Describe("cannot inspect", path, errno);
        return result;
    }
    // A file that cannot be read is left where it is: it may read fine next time. One that
    // reads but is not a save is the save's own fault and is kept aside for inspection.
    if (S_ISREG(info.st_mode) && uint64_t(info.st_size) > kMaxSaveFileBytes) {
        // Refused on its size alone, without reading it. What is not a regular file takes the
        // other branch, where ReadWholeFile throws and the status becomes Unreadable.
        result.error = TooLarge(path, std::to_string(info.st_size) + " bytes", kMaxSaveFileBytes);
    } else {
        std::vector<uint8_t> bytes;
        try {
            bytes = ReadWholeFile(path, kMaxSaveFileBytes);
        } catch (const SaveFileError& e) {
            result.status = SaveLoadStatus::Unreadable;
            result.error = e.what();
            return result;
        }
        try {
            result.data = DecodeSaveFile(bytes);
            result.status = SaveLoadStatus::Loaded;
            return result;
        } catch (const SaveFileError& e) {
            result.error = e.what();
        }
    }
    // Reached by a file that is too large or does not decode. The status stays Refused even if
    // moving it fails; keptAsidePath is set only when the rename worked, and otherwise the error
    // text says why the file is still there.
    result.status = SaveLoadStatus::Refused;
    result.data = SaveFileData{};
    const std::filesystem::path aside = FreeAsidePath(path);
    if (aside.empty()) {
        result.error +=
            "; it was left in place: " + std::to_string(kMaxKeptAside) + " earlier saves are kept aside already";
    } else if (::rename(path.c_str(), aside.c_str()) == 0) {
        result.keptAsidePath = aside;
    } else {
        result.error += "; it could not be moved aside: " + Describe("rename to", aside, errno);
    }
    return result;
}

// Copies instead of renaming, so the save also stays under its own name. Failures are thrown here,
// not returned as a status.
std::filesystem::path KeepCopyAside(const std::filesystem::path& path) {
    const std::vector<uint8_t> bytes = ReadWholeFile(path, kMaxSaveFileBytes);
    const std::filesystem::path aside = FreeAsidePath(path);
    if (aside.empty())
        throw SaveFileError(path.string() + " cannot be kept aside: " + std::to_string(kMaxKeptAside) +
                            " earlier saves are kept aside already");
    WriteFileAtomically(aside, bytes);
    return aside;
}

}  // namespace Kelvane
