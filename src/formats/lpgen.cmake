# The generated LP reader's scanner and grammar become C sources in the
# build tree at build time; they are never committed. VARNO_LPGEN_SOURCES and
# VARNO_LPGEN_INCLUDE let the fuzzing build compile the same outputs.
find_package(FLEX 2.6 REQUIRED)
find_package(BISON 3.0 REQUIRED)

set(lpgen_dir ${CMAKE_CURRENT_BINARY_DIR}/lpgen)
file(MAKE_DIRECTORY ${lpgen_dir})
BISON_TARGET(varno_lpgen_parse ${CMAKE_CURRENT_SOURCE_DIR}/formats/lpgen_parse.y
  ${lpgen_dir}/lpgen_parse.c DEFINES_FILE ${lpgen_dir}/lpgen_parse.h)
FLEX_TARGET(varno_lpgen_scan ${CMAKE_CURRENT_SOURCE_DIR}/formats/lpgen_scan.l
  ${lpgen_dir}/lpgen_scan.c)
ADD_FLEX_BISON_DEPENDENCY(varno_lpgen_scan varno_lpgen_parse)

set(lpgen_sources ${BISON_varno_lpgen_parse_OUTPUT_SOURCE} ${FLEX_varno_lpgen_scan_OUTPUTS})
# The generators' skeletons carry helpers this reader does not call.
set_source_files_properties(${lpgen_sources} PROPERTIES
  COMPILE_OPTIONS "-Wno-unused-function;-Wno-sign-compare;-Wno-unused-parameter")
add_custom_target(varno_lpgen_sources DEPENDS ${lpgen_sources}
  ${BISON_varno_lpgen_parse_OUTPUT_HEADER})
set(VARNO_LPGEN_SOURCES ${lpgen_sources} CACHE INTERNAL "generated LP reader sources")
set(VARNO_LPGEN_INCLUDE ${lpgen_dir} CACHE INTERNAL "generated LP reader headers")
