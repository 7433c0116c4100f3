# Our own code builds with warnings on; third-party headers are included as system headers.
function(zev21_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# Collects the sources of a layer folder, leaving out the files given after EXCLUDE.
function(zev21_sources out dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER found EXCLUDE REGEX "${ex}")
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
