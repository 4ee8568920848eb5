# Precompiled headers. Almost every object includes the same standard
# library headers, yaml-cpp (through the scene codecs) and, in the tests,
# gtest and gmock: about 110 000 lines that take half of each file's compile
# time to parse. Each target below parses them once into a precompiled header
# instead.
#
# Only library headers go in (named in angle brackets, so the generated
# header holds no path of the checkout and a compiler cache still shares it
# between clones); the game's own headers and the heavy engine libraries
# used by a handful of files (Bullet, Box2D, SDL) stay out, so editing a
# header rebuilds what includes it and nothing more. Each source still
# includes what it uses: the precompiled header only makes that cheaper.
#
# Off by default, on in the sanitizer preset: with the headers precompiled,
# g++ 12 at -O3 reports false -Warray-bounds / -Wstringop-overflow inside
# <string> (the system-header silence is lost) in a few files, so the release
# build would not be warning-free; the sanitizer build at -O1 is. It cut the
# release build's compile time by about 37% (1139 to 716 CPU-s).
option(SL_PRECOMPILE_HEADERS "Precompile the common library headers" OFF)

set(SL_PCH_ENGINE
    <algorithm> <array> <chrono> <cmath> <cstdint> <cstring> <deque> <filesystem>
    <functional> <map> <memory> <mutex> <optional> <set> <span> <sstream> <stdexcept>
    <string> <string_view> <thread> <typeindex> <unordered_map> <utility> <variant>
    <vector> <yaml-cpp/yaml.h>)
set(SL_PCH_TESTS ${SL_PCH_ENGINE} <fstream> <gtest/gtest.h> <gmock/gmock.h>)

if(SL_PRECOMPILE_HEADERS)
    foreach(target sl_platform sl_game sl_render)
        if(TARGET ${target})
            target_precompile_headers(${target} PRIVATE ${SL_PCH_ENGINE})
        endif()
    endforeach()
    target_precompile_headers(sl_tests PRIVATE ${SL_PCH_TESTS})
    # Built with its own floating-point options (see above), which a header
    # precompiled without them does not match.
    set_source_files_properties(${PROJECT_SOURCE_DIR}/game/slime/deformer_kernel.cpp
                                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endif()
