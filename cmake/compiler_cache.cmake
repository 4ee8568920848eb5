# Compiles through ccache when it is installed (scripts/install-deps.sh puts
# it on CI), so that a build of sources compiled before (another clone,
# another preset, the previous CI run) reuses the objects.
#
# The settings make a hit independent of the folder the clone lies in:
# paths under the checkout are passed to the compiler relative to the build
# folder (base_dir) and the working folder stays out of the hash (hash_dir;
# it would otherwise enter through the debug information of the sanitizer
# build). Precompiled headers need pch_defines and time_macros; the
# include_file_* sloppiness lets a fresh clone, whose files are all seconds
# old, hit in direct mode instead of preprocessing every file first.
#
# A launcher given on the command line is kept; plain `ccache` given there
# (the usual form) gets the same settings.
option(SL_USE_CCACHE "Compile through ccache when it is installed" ON)
find_program(SL_CCACHE_PROGRAM ccache)
mark_as_advanced(SL_CCACHE_PROGRAM)

if(SL_USE_CCACHE AND SL_CCACHE_PROGRAM)
    set(sl_ccache_launcher
        ${CMAKE_COMMAND} -E env
        CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
        CCACHE_NOHASHDIR=true
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${SL_CCACHE_PROGRAM})
    foreach(lang C CXX)
        if(NOT CMAKE_${lang}_COMPILER_LAUNCHER
           OR CMAKE_${lang}_COMPILER_LAUNCHER MATCHES "(^|/)ccache$")
            set(CMAKE_${lang}_COMPILER_LAUNCHER ${sl_ccache_launcher})
        endif()
    endforeach()
endif()
