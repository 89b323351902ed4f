# Installing Vorbix: the programs, the bundled help, the man pages, the libraries with
# their public headers, a CMake package (Vorbix::lib, Vorbix::term, Vorbix::fake),
# pkg-config files, and two .deb packages of the same tree made by cpack: vorbix (the
# viewer, the tools, the help and the man pages) and libvorbix-dev (what a program builds
# with, and the API reference when it was built).
include(CMakePackageConfigHelpers)

set(VORBIX_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Vorbix)
set(VORBIX_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/vorbix)
set(VORBIX_DEV_PACKAGE libvorbix-dev)

install(TARGETS vorbix mkindex attrtab helpcheck info2help RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT vorbix)
install(FILES ${PROJECT_SOURCE_DIR}/help/vorbix.txt ${PROJECT_SOURCE_DIR}/help/vorbix.idx
        DESTINATION ${CMAKE_INSTALL_DATADIR}/vorbix COMPONENT vorbix)

# The man pages go in compressed, as man reads them and Debian wants them.
set(vorbix_man_pages)
foreach(page vorbix mkindex attrtab helpcheck info2help)
  set(gz ${PROJECT_BINARY_DIR}/man/${page}.1.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/man/${page}.1 > ${gz}
    DEPENDS ${PROJECT_SOURCE_DIR}/man/${page}.1 VERBATIM)
  list(APPEND vorbix_man_pages ${gz})
endforeach()
add_custom_target(vorbix_man ALL DEPENDS ${vorbix_man_pages})
install(FILES ${vorbix_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT vorbix)

# The public headers, each layer in its folder as in the source tree.
foreach(header ${VORBIX_PUBLIC_HEADERS})
  get_filename_component(folder ${header} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/${header} DESTINATION ${VORBIX_INCLUDEDIR}/${folder} COMPONENT dev)
endforeach()

# Imported as Vorbix::<name>. Vorbix::lib is the window and dialog library with the help
# viewer on top, so that F1 in a program's dialogs opens its own help (help_register,
# help_hook); the floors and the viewer are there on their own too. The headers need C++20
# in the program as well.
add_library(vorbix_package_lib INTERFACE)
target_link_libraries(vorbix_package_lib INTERFACE vorbix_viewer vorbix_lib)
set_target_properties(vorbix_package_lib PROPERTIES EXPORT_NAME lib)
set_target_properties(vorbix_lib PROPERTIES EXPORT_NAME floors)
set_target_properties(vorbix_viewer PROPERTIES EXPORT_NAME viewer)
set_target_properties(vorbix_helpfile PROPERTIES EXPORT_NAME helpfile INTERFACE_INCLUDE_DIRECTORIES
  "$<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>;$<INSTALL_INTERFACE:${VORBIX_INCLUDEDIR}>")
set_target_properties(vorbix_pc PROPERTIES EXPORT_NAME pc)
set_target_properties(vorbix_term PROPERTIES EXPORT_NAME term)
set_target_properties(vorbix_fake PROPERTIES EXPORT_NAME fake)
target_compile_features(vorbix_pc PUBLIC cxx_std_20)
foreach(floor ${VORBIX_FLOORS})
  set_target_properties(vorbix_${floor} PROPERTIES EXPORT_NAME ${floor})
endforeach()
list(TRANSFORM VORBIX_FLOORS PREPEND vorbix_ OUTPUT_VARIABLE vorbix_floor_targets)
install(TARGETS vorbix_package_lib vorbix_lib ${vorbix_floor_targets} vorbix_viewer vorbix_helpfile vorbix_pc
                vorbix_term vorbix_fake EXPORT VorbixTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev)
install(EXPORT VorbixTargets NAMESPACE Vorbix:: DESTINATION ${VORBIX_CMAKEDIR} COMPONENT dev)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/VorbixConfig.cmake.in
  ${PROJECT_BINARY_DIR}/VorbixConfig.cmake INSTALL_DESTINATION ${VORBIX_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VorbixConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VorbixConfig.cmake ${PROJECT_BINARY_DIR}/VorbixConfigVersion.cmake
        DESTINATION ${VORBIX_CMAKEDIR} COMPONENT dev)

# pkg-config: vorbix links the terminal backend, vorbix-fake the test backend. The prefix
# is taken from where the .pc file lies, so an install made with --prefix, or a .deb,
# describes itself.
file(RELATIVE_PATH VORBIX_PC_UP /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" VORBIX_PC_UP "${VORBIX_PC_UP}")
foreach(pc vorbix vorbix-fake)
  if(pc STREQUAL "vorbix")
    set(VORBIX_PC_BACKEND term)
    set(VORBIX_PC_WHAT "the terminal backend")
  else()
    set(VORBIX_PC_BACKEND fake)
    set(VORBIX_PC_WHAT "the scripted test backend")
  endif()
  configure_file(${CMAKE_CURRENT_LIST_DIR}/vorbix.pc.in ${PROJECT_BINARY_DIR}/${pc}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)
endforeach()

# The API reference, when `cmake --build . --target docs` has made it.
install(DIRECTORY ${PROJECT_BINARY_DIR}/docs/html/ DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${VORBIX_DEV_PACKAGE}/html
        COMPONENT dev OPTIONAL)

# ---- The Debian packages -------------------------------------------------------------
# Each has its copyright (machine-readable format) and changelog under
# /usr/share/doc/<package>/; those are left out of a plain install.
set(VORBIX_DEB_MAINTAINER "Vorbix developers <vorbix@users.noreply.example.org>"
    CACHE STRING "Maintainer field of the .deb packages")
string(TIMESTAMP VORBIX_YEAR "%Y" UTC)
string(TIMESTAMP VORBIX_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${PROJECT_BINARY_DIR}/debian/copyright @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${PROJECT_BINARY_DIR}/debian/changelog @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/debian/changelog.gz
  COMMAND gzip -9n -c ${PROJECT_BINARY_DIR}/debian/changelog > ${PROJECT_BINARY_DIR}/debian/changelog.gz
  DEPENDS ${PROJECT_BINARY_DIR}/debian/changelog VERBATIM)
add_custom_target(vorbix_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/debian/changelog.gz)
foreach(component vorbix dev)
  if(component STREQUAL "vorbix")
    set(package vorbix)
  else()
    set(package ${VORBIX_DEV_PACKAGE})
  endif()
  install(FILES ${PROJECT_BINARY_DIR}/debian/copyright ${PROJECT_BINARY_DIR}/debian/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()

# A Debian package lives under /usr, whatever prefix a plain install uses; the programs
# find their help beside their own folder, and the CMake and pkg-config files describe
# wherever they lie.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorbix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${VORBIX_DEB_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL vorbix dev)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VORBIX_DEB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_VORBIX_PACKAGE_NAME vorbix)
set(CPACK_DEBIAN_VORBIX_PACKAGE_SECTION doc)
set(CPACK_DEBIAN_VORBIX_PACKAGE_SHLIBDEPS ON)
set(CPACK_COMPONENT_VORBIX_DESCRIPTION "hypertext help viewer for text terminals, with tools for help authors
vorbix shows help files of numbered nodes in a framed window on the
terminal: links are buttons over their words, with a history, a search
over every node and help on the viewer itself.

The tools mkindex (writes the index of a help text), helpcheck (checks a
help text and its index) and attrtab (lists the text attributes) come
with it, and so does the viewer's own help.")
set(CPACK_DEBIAN_DEV_PACKAGE_NAME ${VORBIX_DEV_PACKAGE})
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
# Static libraries: nothing is needed at run time, a program builds with a C++ compiler's
# libraries; the tools help with its help files.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  string(REGEX MATCH "^[0-9]+" vorbix_gcc_major "${CMAKE_CXX_COMPILER_VERSION}")
  set(vorbix_libstdcxx "libstdc++-${vorbix_gcc_major}-dev | libstdc++-dev")
else()
  set(vorbix_libstdcxx "libstdc++-dev")
endif()
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libc6-dev | libc-dev, ${vorbix_libstdcxx}")
set(CPACK_DEBIAN_DEV_PACKAGE_SUGGESTS "vorbix")
set(CPACK_COMPONENT_DEV_DESCRIPTION "text-mode window and dialog library for terminals (development)
A C++20 library of overlapping windows with tiles and scroll bars, dialog
boxes (fields, pick lists, pull-downs, lists, radio buttons, check boxes,
buttons), forms built in code, keyboard and mouse input with macros, and
context help that opens the vorbix viewer on a program's own help file.

This package holds the headers, the static libraries, the CMake package
(find_package(Vorbix)) and the pkg-config files (vorbix, vorbix-fake).")
include(CPack)
