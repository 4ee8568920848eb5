/*
 * Reads every input into memory, encodes them as one bundle and writes it out, so any failure
 * before the write leaves the output path untouched. bundlePathFor decides the names, and
 * encodeBundle refuses two inputs that end up with the same one, such as "x/a.yaml" and
 * "y/a.yaml".
 */
#include "platform/content/bundle_packer.h"

#include <fstream>
#include <ostream>
#include <sstream>

#include "platform/content/bundle_format.h"
#include "platform/content/safe_file.h"

namespace sl {

std::string bundlePathFor(const std::filesystem::path& file) {
    std::filesystem::path below;
    bool found = false;
    // Normalising resolves "." and ".." by text alone, without touching the disk.
    for (const auto& part : file.lexically_normal()) {
        if (part == "resources") {
            // Starting over at each match makes the last folder count:
            // "resources/old/resources/props/a.yaml" becomes "props/a.yaml".
            below.clear();
            found = true;
        } else if (found) {
            below /= part;
        }
    }
    // generic_string gives forward slashes on every platform, as isValidBundlePath demands.
    std::string path =
        found && !below.empty() ? below.generic_string() : file.filename().generic_string();
    return path;
}

int packBundle(const std::filesystem::path& out, const std::vector<std::filesystem::path>& files,
               std::ostream& report, std::ostream& err) {
    if (files.empty()) {
        err << "--pack-bundle: no files to pack\n";
        return 1;
    }
    std::vector<BundleFile> entries;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            err << "--pack-bundle: cannot read " << file.string() << "\n";
            return 1;
        }
        std::ostringstream data;
        data << in.rdbuf();
        entries.push_back({bundlePathFor(file), data.str()});
    }
    std::string error;
    auto bytes = encodeBundle(entries, error);
    if (!bytes) {
        err << "--pack-bundle: " << error << "\n";
        return 1;
    }
    if (!writeFileSafely(out, *bytes, error)) {
        err << "--pack-bundle: " << error << "\n";
        return 1;
    }
    report << "packed " << entries.size() << " file(s) into " << out.string() << ": "
           << bytes->size() << " bytes\n";
    for (const BundleFile& f : entries)
        report << "  " << f.path << " (" << f.data.size() << " bytes)\n";
    return 0;
}

}  // namespace sl
