# Each layer sees only its own folder and the layers below it. Every include is spelled from the repository
# root ("engine/core/Log.h", "app/api/..."), so each layer gets an include root of its own under the build
# folder that holds a single link to its folder: a target's include path then lists exactly the layers it
# links, and an engine file that names "app/..." does not compile. The compiler holds the rule, so no list of
# allowed includes has to be kept in step with the code.
set(ZEV21_LAYER_ROOTS ${PROJECT_BINARY_DIR}/include)

# Adds the include root of the repository folder `folder` to `target` (PUBLIC for libraries, so the layers
# above inherit it; PRIVATE for executables).
function(zev21_include_root target folder)
  set(root ${ZEV21_LAYER_ROOTS}/${folder})
  if(NOT EXISTS ${root}/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_include_directories(${target} PRIVATE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
