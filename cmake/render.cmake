# The window, renderer and sound device of the desktop game: SDL2 for the
# window, events and audio, SDL2_ttf for text, OpenGL 3.3 core through
# libepoxy, libpng for screenshots (Debian's libsdl2-dev, libsdl2-ttf-dev,
# libepoxy-dev, libpng-dev). Kept out of sl_platform so that the engine and
# its tests build and run without any of these.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(LIBPNG REQUIRED IMPORTED_TARGET libpng)

file(GLOB_RECURSE SL_RENDER_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/render/*.cpp)
add_library(sl_render OBJECT ${SL_RENDER_SOURCES})
target_link_libraries(sl_render PUBLIC sl_platform PkgConfig::SDL2 PkgConfig::SDL2_TTF
                                       PkgConfig::EPOXY PkgConfig::LIBPNG)
target_compile_definitions(sl_render PUBLIC SL_WITH_RENDER=1)

# Links the renderer into the executable, the tests and the benchmarks once
# the top file has defined them. Files under tests/render and bench/ that
# need the renderer compile only when SL_WITH_RENDER is defined.
function(sl_link_render)
    foreach(target squishlab sl_tests sl_bench)
        if(TARGET ${target})
            target_link_libraries(${target} PRIVATE sl_render)
        endif()
    endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL sl_link_render)
