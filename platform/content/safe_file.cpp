/*
 * Writes, reads and sets aside whole files, using POSIX calls where the data has to reach the
 * disk. writeFileSafely passes an ok flag through write, sync, close and rename; the first failure
 * sets the error and skips the later steps except closing the file. Apart from a stop by the hook,
 * a failed write removes its temporary file.
 */
#include "platform/content/safe_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace sl {
namespace {

// Reads errno, so call it right after the failing system call, before another one can overwrite
// it.
std::string systemError(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

// write() may take fewer bytes than offered: if 4 of 10 are taken, the next call offers 6 from
// offset 4. An interrupted call is repeated; a result of 0 counts as failure, so the loop cannot
// spin.
bool writeAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Best effort: the file is already in place by now, so a failure here is not reported.
void syncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool writeFileSafely(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                     std::string& error, const SafeWriteHooks& hooks) {
    std::error_code ec;
    std::filesystem::path folder = path.parent_path();
    if (!folder.empty())
        std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create " + folder.string() + ": " + ec.message();
        return false;
    }
    std::filesystem::path temp = path;
    temp += ".partial";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = systemError("cannot create", temp);
        return false;
    }
    bool ok = writeAll(fd, bytes);
    if (!ok)
        error = systemError("cannot write", temp);
    // Must come before the rename, or a power cut could leave the new name on data that never
    // reached the disk.
    if (ok && ::fsync(fd) != 0) {
        error = systemError("cannot sync", temp);
        ok = false;
    }
    // Closes after a failure too, but keeps the earlier error.
    if (::close(fd) != 0 && ok) {
        error = systemError("cannot close", temp);
        ok = false;
    }
    if (ok && hooks.beforeRename && !hooks.beforeRename()) {
        error = "the write of " + path.string() + " was interrupted";
        return false;  // the partial file stays, as after a crash
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        error = systemError("cannot rename over", path);
        ok = false;
    }
    if (!ok) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    // A bare file name has no parent path; its folder is the working directory.
    syncFolder(folder.empty() ? std::filesystem::path(".") : folder);
    return true;
}

std::optional<std::vector<uint8_t>> readWholeFile(const std::filesystem::path& path,
                                                  uint64_t maxBytes, std::string& error) {
    std::error_code ec;
    uint64_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "cannot read " + path.string() + ": " + ec.message();
        return std::nullopt;
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > maxBytes) {
        error = path.string() + " is " + std::to_string(size) + " bytes, over the limit of " +
                std::to_string(maxBytes);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(size);
    // Fails as well if the file shrank after its size was taken. An empty file gives an empty
    // vector.
    if (!in ||
        !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    return bytes;
}

void setFileAside(const std::filesystem::path& path) {
    std::filesystem::path aside = path;
    aside += ".broken";
    std::error_code ec;
    // Replaces an older ".broken" file. If the rename fails the file is deleted instead, to free
    // the path.
    std::filesystem::rename(path, aside, ec);
    if (ec)
        std::filesystem::remove(path, ec);
}

}  // namespace sl
