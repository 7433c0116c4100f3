# ZEV21_SANITIZE=address,undefined (any list -fsanitize= takes) instruments every target of the build,
# third-party code compiled here included. Build it in its own folder (ZEV21_BUILD_DIR=build-asan).
set(ZEV21_SANITIZE "" CACHE STRING "Sanitizers for every target, as -fsanitize= takes them (e.g. address,undefined)")
if(ZEV21_SANITIZE)
  add_compile_options(-fsanitize=${ZEV21_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${ZEV21_SANITIZE})
endif()
