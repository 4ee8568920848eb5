# Installing the game as a desktop game, and its Debian package.
#
#   cmake --install build/release --prefix /usr/local
#   (cd build/release && cpack -G DEB)
#
# The binary goes to bin/, the content (scenes, resources, config) to
# share/squishlab/, where the binary finds it when it is not run from its
# build tree (app/content_location.h). The desktop entry and the icons,
# rendered by the game itself (scripts/render-icons.sh), go to the XDG places.
include(GNUInstallDirs)

install(TARGETS squishlab RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY scenes resources config
        DESTINATION ${CMAKE_INSTALL_DATADIR}/squishlab)
install(FILES app/squishlab.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 32 48 64 128 256)
    install(FILES app/icons/squishlab-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME squishlab.png)
endforeach()

set(CPACK_PACKAGE_NAME squishlab)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_CONTACT "Squishlab developers <dev@squishlab.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A casual slime game for children")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The shared libraries are found by dpkg-shlibdeps; the data packages the
# game opens by path are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fluid-soundfont-gm, libegl-mesa0, libgl1-mesa-dri")
set(CPACK_STRIP_FILES ON)
include(CPack)

# The package built, unpacked and started as a player would have it.
find_program(SL_DPKG_DEB dpkg-deb)
if(SL_DPKG_DEB AND NOT SL_SANITIZE)
    add_test(NAME InstalledPackage.StartsFindsItsContentAndPassesCheck
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/app/package_test.sh ${PROJECT_BINARY_DIR})
    set_tests_properties(InstalledPackage.StartsFindsItsContentAndPassesCheck PROPERTIES TIMEOUT 300)
endif()
