# Compiler and linker settings shared by every target of the tree.
add_compile_options(
  -Wall -Wextra
  -Werror=unused-result
  -Werror=return-type
  -fvisibility=hidden
  $<$<COMPILE_LANGUAGE:CXX>:-fvisibility-inlines-hidden>
)
# Every shared library binds its own functions to itself and resolves all of
# its imports at load time (a missing host callback fails the load at once).
set(PX_SHARED_LINK_OPTIONS -Wl,-Bsymbolic-functions -Wl,-z,now)

if(PX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Static libraries carrying a shared library's objects: unit tests link them to
# reach internals that the shared library hides.
function(px_static_from_objects name)
  add_library(${name} STATIC)
  foreach(obj IN LISTS ARGN)
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:${obj}>)
  endforeach()
endfunction()

# An object library for one source folder: every .cpp and .c below it.
function(px_folder_objects name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  if(NOT srcs)
    set(srcs ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} OBJECT ${srcs})
endfunction()
