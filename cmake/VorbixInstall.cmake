# Installing Vorbix: the programs, the bundled help, the man pages, the libraries with
# their public headers, a CMake package (Vorbix::lib, Vorbix::term, Vorbix::fake),
# pkg-config files, and a .deb of the same tree made by cpack.
include(CMakePackageConfigHelpers)

set(VORBIX_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Vorbix)
set(VORBIX_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/vorbix)

install(TARGETS vorbix mkindex attrtab helpcheck RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/help/vorbix.txt ${PROJECT_SOURCE_DIR}/help/vorbix.idx
        DESTINATION ${CMAKE_INSTALL_DATADIR}/vorbix)
install(FILES ${PROJECT_SOURCE_DIR}/man/vorbix.1 ${PROJECT_SOURCE_DIR}/man/mkindex.1
              ${PROJECT_SOURCE_DIR}/man/attrtab.1 ${PROJECT_SOURCE_DIR}/man/helpcheck.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The headers a program includes, each layer in its folder as in the source tree; the
# parts that only the library's own files share stay behind.
foreach(header platform/platform.h platform/drivers.h platform/fake.h records/window.h records/input.h
               records/dialog.h records/list.h records/keys.h screen/screen.h window/window.h input/input.h
               list/list.h dialog/dbmouse.h dialog/dialog.h)
  get_filename_component(folder ${header} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/${header} DESTINATION ${VORBIX_INCLUDEDIR}/${folder})
endforeach()

# Imported as Vorbix::<name>; the headers need C++20 in the program too.
set_target_properties(vorbix_lib PROPERTIES EXPORT_NAME lib)
set_target_properties(vorbix_pc PROPERTIES EXPORT_NAME pc)
set_target_properties(vorbix_term PROPERTIES EXPORT_NAME term)
set_target_properties(vorbix_fake PROPERTIES EXPORT_NAME fake)
target_compile_features(vorbix_pc PUBLIC cxx_std_20)
foreach(floor ${VORBIX_FLOORS})
  set_target_properties(vorbix_${floor} PROPERTIES EXPORT_NAME ${floor})
endforeach()
list(TRANSFORM VORBIX_FLOORS PREPEND vorbix_ OUTPUT_VARIABLE vorbix_floor_targets)
install(TARGETS vorbix_lib ${vorbix_floor_targets} vorbix_pc vorbix_term vorbix_fake EXPORT VorbixTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(EXPORT VorbixTargets NAMESPACE Vorbix:: DESTINATION ${VORBIX_CMAKEDIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/VorbixConfig.cmake.in
  ${PROJECT_BINARY_DIR}/VorbixConfig.cmake INSTALL_DESTINATION ${VORBIX_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VorbixConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VorbixConfig.cmake ${PROJECT_BINARY_DIR}/VorbixConfigVersion.cmake
        DESTINATION ${VORBIX_CMAKEDIR})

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
  install(FILES ${PROJECT_BINARY_DIR}/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endforeach()

# cpack: a .deb of the tree above, under the prefix the programs were configured for.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorbix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Text-mode windows and dialog boxes for terminals, with a help viewer")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Vorbix developers")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")
include(CPack)
