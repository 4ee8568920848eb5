# Third-party libraries of the engine layer: Bullet for 3D physics, Box2D for
# 2D physics (Debian's libbullet-dev and libbox2d-dev).
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
find_package(box2d REQUIRED)
target_link_libraries(sl_platform PUBLIC PkgConfig::BULLET box2d::box2d)

# FluidSynth plays the background music's score (Debian's libfluidsynth-dev,
# with the General MIDI soundfont of fluid-soundfont-gm). Optional: without
# it the music is the plain synthesised fallback, with a warning.
pkg_check_modules(FLUIDSYNTH IMPORTED_TARGET fluidsynth)
if(FLUIDSYNTH_FOUND)
    target_link_libraries(sl_platform PUBLIC PkgConfig::FLUIDSYNTH)
    set_source_files_properties(${PROJECT_SOURCE_DIR}/platform/audio/score_music.cpp
                                PROPERTIES COMPILE_DEFINITIONS SL_HAVE_FLUIDSYNTH)
endif()
