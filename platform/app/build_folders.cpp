/*
 * Turns two paths fixed at compile time into filesystem paths.
 */
#include "platform/app/build_folders.h"

namespace sl {

std::filesystem::path sourceDir() {
    return SL_SOURCE_DIR;
}

std::filesystem::path binaryDir() {
    return SL_BINARY_DIR;
}

}  // namespace sl
