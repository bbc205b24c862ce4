# Install rules: the shared library with its soname and version links, the
# public header, a pkg-config file and a CMake package with the imported
# target VARNO::varno. `cmake --install <build> --prefix P` places them under
# P; the pkg-config file and the CMake package find the rest from where they
# lie, so the prefix given at install time is the one they report.
include(CMakePackageConfigHelpers)

set(VARNO_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/VARNO)

install(TARGETS varno EXPORT VARNOTargets LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${PROJECT_SOURCE_DIR}/include/varno.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT VARNOTargets NAMESPACE VARNO:: DESTINATION ${VARNO_CMAKE_DIR})

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/VARNOConfig.cmake.in
  ${PROJECT_BINARY_DIR}/VARNOConfig.cmake INSTALL_DESTINATION ${VARNO_CMAKE_DIR})
# The dispatch slots keep their numbers from one release to the next, so a
# client built against 12.x runs with any later 12.y.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VARNOConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VARNOConfig.cmake ${PROJECT_BINARY_DIR}/VARNOConfigVersion.cmake
  DESTINATION ${VARNO_CMAKE_DIR})

# pkg-config: the prefix relative to the file's own folder; Libs.private
# lists what a static link would add (the serial BLAS by its full path, as
# the library itself links it).
file(RELATIVE_PATH VARNO_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" VARNO_PC_TO_PREFIX "${VARNO_PC_TO_PREFIX}")
set(VARNO_PC_PRIVATE -lexpat -lz -lbz2 -lsqlite3 -licui18n -licuuc -licudata
  ${VARNO_SERIAL_BLAS_LIB} -lpthread)
foreach(lib ${CMAKE_DL_LIBS})
  list(APPEND VARNO_PC_PRIVATE -l${lib})
endforeach()
list(APPEND VARNO_PC_PRIVATE -lstdc++ -lm)
list(JOIN VARNO_PC_PRIVATE " " VARNO_PC_LIBS_PRIVATE)
configure_file(${CMAKE_CURRENT_LIST_DIR}/varno.pc.in ${PROJECT_BINARY_DIR}/varno.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/varno.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
