# The Debian package, made by `cpack` (or the `package` target) in the build folder as
# kovani_<version>_<architecture>.deb. The shared libraries are found by dpkg-shlibdeps; what it
# cannot see is listed below: QML modules and Qt plugins loaded at run time, the GStreamer
# elements the video player asks for, the CJK font and the HEVC decoder of libheif.
set(KOVANI_PACKAGE_MAINTAINER "Kovani authors <maintainers@kovani.invalid>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kovani)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kovani authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calm break reminder for the tray")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "calm break reminder for the tray\n\
Kovani sits in the tray and keeps two rests: an eye rest (look into the\n\
distance, every 20 minutes for 20 seconds) and a standing break (stand up\n\
and walk, every 45 minutes for 2 minutes). When one falls due it covers\n\
every screen with a rest overlay over a painted landscape, a picture or a\n\
looping aerial video. Super+Alt+L (a shortcut you can change or turn off) starts a rest at any time.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KOVANI_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)

# Every package the source build lists as needed to run, read from the list the set-up scripts
# install. Beside them, the HEVC decoder: Debian 12's libheif1 has it built in; from 1.16 on
# (Ubuntu 24.04) it is a plugin package of its own.
set(runtime_list ${PROJECT_SOURCE_DIR}/scripts/packages-runtime.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${runtime_list})
file(STRINGS ${runtime_list} runtime_lines REGEX "^[a-z0-9][^?]*$")
set(kovani_runtime_needs)
foreach(line IN LISTS runtime_lines)
    string(REGEX MATCH "^[^ \t]+" package "${line}")
    list(APPEND kovani_runtime_needs ${package})
endforeach()
list(APPEND kovani_runtime_needs "libheif-plugin-libde265 | libheif1 (<< 1.16)")
list(JOIN kovani_runtime_needs ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
# Pictures in WebP or TIFF as rest backgrounds.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS qt6-image-formats-plugins)

include(CPack)
