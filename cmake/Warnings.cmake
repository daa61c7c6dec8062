add_library(moldacre_options INTERFACE)
target_compile_options(moldacre_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
  -Wno-unused-parameter $<$<BOOL:${MOLDACRE_WERROR}>:-Werror>)
target_include_directories(moldacre_options INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(moldacre_options INTERFACE MOLDACRE_VERSION="${PROJECT_VERSION}")
if(MOLDACRE_SANITIZE)
  target_compile_options(moldacre_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
  target_link_options(moldacre_options INTERFACE -fsanitize=address,undefined)
endif()

# Sources of a folder, found by pattern so that adding a file needs no edit here.
function(moldacre_sources out)
  set(files)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# A static library of the given folders; a folder not yet written still yields a library to link.
function(moldacre_library name)
  moldacre_sources(files ${ARGN})
  list(FILTER files EXCLUDE REGEX "/main\\.cpp$")
  if(NOT files)
    set(files ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${files})
endfunction()
