# Our own code builds with warnings on; third-party headers are included as system headers.
# CI builds with ZEV21_WERROR (scripts/test turns it on when CI=true), so a new warning fails the run.
option(ZEV21_WERROR "Treat warnings of our own code as errors" OFF)
function(zev21_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow)
  if(ZEV21_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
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
