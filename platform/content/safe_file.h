// Files of the persistent data folder that must never be seen half-written:
// saved bundles and the content cache.
//
// A write goes to "<path>.partial", is flushed to the disk (fsync), then
// renamed over the path, and the folder is synced so the rename survives a
// power cut. A crash at any point leaves either the old file or the new one
// at the path, never a mix; a stale ".partial" is simply overwritten by the
// next write.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sl {

struct SafeWriteHooks {
    // Called after the data is synced and before the rename; returning false
    // stops there, as a crash at that moment would (tests).
    std::function<bool()> beforeRename;
};

// Writes all bytes; creates the parent folders. On failure nothing is at
// path that was not there before, and error says why.
bool writeFileSafely(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                     std::string& error, const SafeWriteHooks& hooks = {});

// The whole file, or nullopt with the reason; files over maxBytes are refused
// without reading them.
std::optional<std::vector<uint8_t>> readWholeFile(const std::filesystem::path& path,
                                                  uint64_t maxBytes, std::string& error);

// Moves a file that failed to load out of the way ("<path>.broken"), so the
// next attempt fetches a fresh copy and the bad one stays for inspection.
void setFileAside(const std::filesystem::path& path);

}  // namespace sl
