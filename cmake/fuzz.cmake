# Fuzz targets (tests/fuzz/*_fuzz.cpp), built only in the "fuzz" preset:
# clang with libFuzzer and the address and undefined-behaviour sanitizers
# (the preset puts -fsanitize=fuzzer-no-link,address,undefined on every
# object). Run them with scripts/fuzz.sh; docs/robustness.md has the long run.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(WARNING "SL_FUZZ needs clang; the fuzz targets are not built")
    return()
endif()
file(GLOB SL_FUZZ_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/fuzz/*_fuzz.cpp)
add_custom_target(fuzz_targets)
foreach(source ${SL_FUZZ_SOURCES})
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE sl_game sl_platform)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzz_targets ${name})
endforeach()

# clang 14 cannot build a coroutine that is a free function with the
# fuzzer's coverage instrumentation ("Cannot represent a difference across
# sections"); member coroutines build. The files with one are built here
# without coverage (still with both sanitizers): no fuzz target reaches
# them, so no coverage is lost.
set_source_files_properties(${PROJECT_SOURCE_DIR}/game/activities/diy/medium_pulses.cpp
                            PROPERTIES COMPILE_OPTIONS "-fno-sanitize=fuzzer-no-link")
