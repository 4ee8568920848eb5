/*
 * Writes and reads the bundle archive. encodeBundle checks the paths, appends the entries after a
 * header with blank length and checksum, then fills those two in; decodeBundle validates the
 * header and checksum before it walks the entries with PayloadReader. Both directions share the
 * path rule and the hash, and the integer helpers work byte by byte, so the host's byte order does
 * not matter.
 */
#include "platform/content/bundle_format.h"

#include <cstring>
#include <set>

namespace sl {
namespace {

constexpr char kMagic[8] = {'S', 'L', 'B', 'U', 'N', 'D', 'L', 'E'};

// Lowest byte first: 0x01020304 is appended as 04 03 02 01.
void putU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void putU64(std::vector<uint8_t>& out, uint64_t v) {
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Overwrites eight bytes in place without growing the vector; they must already exist.
void setU64(std::vector<uint8_t>& out, size_t at, uint64_t v) {
    for (int i = 0; i < 8; ++i)
        out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The caller guarantees that width bytes exist at that offset and that width is at most 8. Each
// byte is widened before shifting, since a shift of 32 or more would overflow an int.
uint64_t getLE(std::span<const uint8_t> bytes, size_t at, int width) {
    uint64_t v = 0;
    for (int i = 0; i < width; ++i)
        v |= static_cast<uint64_t>(bytes[at + i]) << (8 * i);
    return v;
}

// Reads entries from the payload, never past its end.
class PayloadReader {
public:
    explicit PayloadReader(std::span<const uint8_t> payload) : payload_(payload) {}

    bool read(int width, uint64_t& out) {
        // A failed read leaves both the position and the output untouched.
        if (remaining() < static_cast<uint64_t>(width))
            return false;
        out = getLE(payload_, at_, width);
        at_ += width;
        return true;
    }
    bool readText(uint64_t length, std::string& out) {
        // The length comes from the file and may be any 64-bit value. Comparing it with what
        // remains avoids at_ + length, which could wrap around and pass.
        if (remaining() < length)
            return false;
        out.assign(reinterpret_cast<const char*>(payload_.data() + at_), length);
        at_ += length;
        return true;
    }
    // Cannot underflow, because at_ advances only after a successful bounds check.
    uint64_t remaining() const { return payload_.size() - at_; }

private:
    // A view only: the bytes must outlive the reader.
    std::span<const uint8_t> payload_;
    size_t at_ = 0;
};

}  // namespace

uint64_t fnv1a64(std::span<const uint8_t> bytes) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (uint8_t b : bytes) {
        hash ^= b;
        // The multiplication wraps modulo 2^64 by design. Swapping it with the XOR would give a
        // different hash and make existing bundles fail their checksum.
        hash *= 0x100000001b3ull;
    }
    return hash;
}

bool isValidBundlePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find('\0') != std::string::npos) {
        return false;
    }
    size_t start = 0;
    // The <= lets a trailing slash be seen: for "a/" the second round starts at 2, the path's
    // size, and finds an empty part, which is refused.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        size_t end = slash == std::string::npos ? path.size() : slash;
        std::string part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return true;
}

std::optional<std::vector<uint8_t>> encodeBundle(const std::vector<BundleFile>& files,
                                                 std::string& error) {
    std::set<std::string> seen;
    for (const BundleFile& f : files) {
        if (!isValidBundlePath(f.path)) {
            error = "invalid path in bundle: \"" + f.path + "\"";
            return std::nullopt;
        }
        if (!seen.insert(f.path).second) {
            error = "the path \"" + f.path + "\" is in the bundle twice";
            return std::nullopt;
        }
    }
    std::vector<uint8_t> out(kMagic, kMagic + sizeof kMagic);
    putU32(out, kBundleVersion);
    putU32(out, static_cast<uint32_t>(files.size()));
    putU64(out, 0);  // payload length, set below
    putU64(out, 0);  // checksum, set below
    for (const BundleFile& f : files) {
        putU32(out, static_cast<uint32_t>(f.path.size()));
        out.insert(out.end(), f.path.begin(), f.path.end());
        putU64(out, f.data.size());
        out.insert(out.end(), f.data.begin(), f.data.end());
    }
    // Taken only once every entry is appended, because growth may move the vector's storage. The
    // two setU64 calls below change header bytes alone, so the span and its hash stay valid.
    std::span<const uint8_t> payload(out.data() + kBundleHeaderSize,
                                     out.size() - kBundleHeaderSize);
    // Offsets 16 and 24 are the two blanks written above, after 8 bytes of magic and two 4-byte
    // fields. One file with a 6-byte path and 10 bytes of data gives a payload of 4 + 6 + 8 + 10 =
    // 28.
    setU64(out, 16, payload.size());
    setU64(out, 24, fnv1a64(payload));
    return out;
}

std::optional<std::vector<BundleFile>> decodeBundle(std::span<const uint8_t> bytes,
                                                    uint64_t maxBytes, std::string& error) {
    if (bytes.size() > maxBytes) {
        error = "the bundle is " + std::to_string(bytes.size()) + " bytes, over the limit of " +
                std::to_string(maxBytes);
        return std::nullopt;
    }
    // Has to precede the reads at fixed header offsets, and keeps the subtraction for present from
    // wrapping.
    if (bytes.size() < kBundleHeaderSize) {
        error = "not an asset bundle (" + std::to_string(bytes.size()) +
                " bytes, shorter than the header)";
        return std::nullopt;
    }
    if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = "not an asset bundle (wrong magic)";
        return std::nullopt;
    }
    uint64_t version = getLE(bytes, 8, 4);
    if (version != kBundleVersion) {
        error = "asset bundle of format version " + std::to_string(version) +
                ", this build reads version " + std::to_string(kBundleVersion);
        return std::nullopt;
    }
    uint64_t fileCount = getLE(bytes, 12, 4);
    uint64_t payloadLength = getLE(bytes, 16, 8);
    uint64_t checksum = getLE(bytes, 24, 8);
    uint64_t present = bytes.size() - kBundleHeaderSize;
    if (payloadLength > present) {
        error = "the asset bundle is truncated (" + std::to_string(present) + " of " +
                std::to_string(payloadLength) + " payload bytes)";
        return std::nullopt;
    }
    if (payloadLength < present) {
        error = "the asset bundle has " + std::to_string(present - payloadLength) +
                " bytes of trailing data";
        return std::nullopt;
    }
    std::span<const uint8_t> payload = bytes.subspan(kBundleHeaderSize);
    if (fnv1a64(payload) != checksum) {
        error = "the asset bundle is corrupt (checksum mismatch)";
        return std::nullopt;
    }
    PayloadReader reader(payload);
    std::vector<BundleFile> files;
    std::set<std::string> seen;
    // The count sits in the header, outside the checksum, so it is tested against the entries
    // themselves: too high and a read runs past the end, too low and bytes are left over. Nothing
    // is reserved from it beforehand.
    for (uint64_t i = 0; i < fileCount; ++i) {
        uint64_t pathLength = 0, dataLength = 0;
        BundleFile f;
        // The order follows the layout, and short-circuiting ensures that a length is used only
        // after it was read.
        if (!reader.read(4, pathLength) || !reader.readText(pathLength, f.path) ||
            !reader.read(8, dataLength) || !reader.readText(dataLength, f.data)) {
            error = "the asset bundle is corrupt (entry " + std::to_string(i + 1) +
                    " runs past the end)";
            return std::nullopt;
        }
        // The set takes its own copy of the path, so f can still be moved into the list below.
        if (!isValidBundlePath(f.path) || !seen.insert(f.path).second) {
            error = "the asset bundle is corrupt (bad or repeated path in entry " +
                    std::to_string(i + 1) + ")";
            return std::nullopt;
        }
        files.push_back(std::move(f));
    }
    if (reader.remaining() != 0) {
        error = "the asset bundle is corrupt (bytes after the last entry)";
        return std::nullopt;
    }
    return files;
}

}  // namespace sl
