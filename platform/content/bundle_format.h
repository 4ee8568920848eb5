// The asset-bundle file format: a small archive of resource files.
//
//   offset  size  field
//        0     8  magic "SLBUNDLE"
//        8     4  format version (little-endian u32), kBundleVersion
//       12     4  number of files (u32)
//       16     8  payload length in bytes (u64)
//       24     8  FNV-1a 64 checksum of the payload (u64)
//       32     .  payload: per file a u32 path length, the path (UTF-8),
//                 a u64 data length, then the data
//
// Decoding checks everything before handing out a single file: the magic,
// the version, the payload length against the bytes present (truncated or
// trailing data), the size limit, the checksum, every entry's bounds and
// every path (relative, no "..", no duplicates). A bundle that fails any
// check is refused as a whole, so nothing from a damaged bundle is used.
// FNV-1a is not a defence against a hostile server (HTTPS is); it catches
// truncated and damaged files, which is what a cache and a flaky network
// produce.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sl {

inline constexpr uint32_t kBundleVersion = 1;
inline constexpr size_t kBundleHeaderSize = 32;

struct BundleFile {
    std::string path;  // "BundledObject.yaml"
    std::string data;
};

uint64_t fnv1a64(std::span<const uint8_t> bytes);

// The bytes of a bundle holding the files in order. Paths must be valid
// (see isValidBundlePath) and unique; otherwise returns nullopt with the
// reason in error.
std::optional<std::vector<uint8_t>> encodeBundle(const std::vector<BundleFile>& files,
                                                 std::string& error);

// The files of a bundle, or nullopt with the reason in error. Bundles
// larger than maxBytes are refused before any other work.
std::optional<std::vector<BundleFile>> decodeBundle(std::span<const uint8_t> bytes,
                                                    uint64_t maxBytes, std::string& error);

// A relative path of forward-slash separated names, none empty, "." or "..".
bool isValidBundlePath(const std::string& path);

}  // namespace sl
