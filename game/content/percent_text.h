// Progress shown as a whole percentage followed by "%" ("12%"). The two
// loaders round differently: the bundle loader rounds halves to the even
// neighbour (0.125 -> "12%", 0.375 -> "38%"); the scene downloader keeps
// the integer part.
#pragma once

#include <string>

std::string percentRoundedHalfToEven(float progress);
std::string percentTruncated(float progress);
