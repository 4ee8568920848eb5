// Where this build's checkout and build folders are: the default content
// folder of the game and the harness (scenes/, resources/, tests/fixtures/
// lie in the checkout), and the way tests find the squishlab executable.
//
// Only build_folders.cpp is given the two paths (the build passes them to
// that one file): no other object depends on where the checkout lies, so a
// compiler cache shares every other object between clones in different
// folders.
#pragma once

#include <filesystem>

namespace sl {

std::filesystem::path sourceDir();  // the checkout this binary was built from
std::filesystem::path binaryDir();  // the build folder, holding squishlab

}  // namespace sl
