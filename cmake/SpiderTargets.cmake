# How the project's libraries are built.
#
# Component types register themselves from static initialisers in their own .cpp files, so every
# object file of a library must reach the programs that use it: each library is an OBJECT library
# (NAME_objects) wrapped by an INTERFACE target (NAME) that carries its object files. CMake puts each
# object file on a link line once, however many paths lead to it.

# The standard and third-party headers nearly every file includes: with SPIDER_PRECOMPILED_HEADERS
# each target parses them once instead of once per file. Our own headers stay out, so an edit to
# one rebuilds only the files that include it.
set(SPIDER_PRECOMPILED
  <algorithm> <cmath> <cstdint> <cstdio> <filesystem> <fstream> <functional> <map> <memory> <optional>
  <string> <string_view> <unordered_map> <vector> <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>
  <nlohmann/json.hpp>)

# spider_precompile(TARGET [HEADER...]): the shared headers, and any more, precompiled for TARGET.
function(spider_precompile target)
  if(SPIDER_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} PRIVATE ${SPIDER_PRECOMPILED} ${ARGN})
  endif()
endfunction()

# spider_kind(KIND [DEPENDS kind...] [LIBRARIES lib...] [PRIVATE_LIBRARIES lib...])
#   An engine kind under platform/KIND: include/ holds its public headers (platform/KIND.h and
#   platform/KIND/*.h), src/ its sources and private headers, which only the kind itself sees.
#   Makes the target spider_KIND (alias spider::KIND; slashes in KIND become underscores).
function(spider_kind kind)
  cmake_parse_arguments(ARG "" "" "DEPENDS;LIBRARIES;PRIVATE_LIBRARIES" ${ARGN})
  string(REPLACE "/" "_" name "${kind}")
  set(deps "")
  foreach(dep IN LISTS ARG_DEPENDS)
    string(REPLACE "/" "_" dep "${dep}")
    list(APPEND deps spider_${dep})
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  spider_library(spider_${name} SOURCES ${sources}
    PUBLIC_INCLUDE ${CMAKE_CURRENT_SOURCE_DIR}/include
    PRIVATE_INCLUDE ${CMAKE_CURRENT_SOURCE_DIR}/src
    LIBRARIES ${deps} ${ARG_LIBRARIES}
    PRIVATE_LIBRARIES ${ARG_PRIVATE_LIBRARIES})
  add_library(spider::${name} ALIAS spider_${name})
  set_property(GLOBAL APPEND PROPERTY SPIDER_PRIVATE_INCLUDES ${CMAKE_CURRENT_SOURCE_DIR}/src)
endfunction()

# spider_library(NAME SOURCES ... [PUBLIC_INCLUDE dir...] [PRIVATE_INCLUDE dir...]
#                [LIBRARIES lib...] [PRIVATE_LIBRARIES lib...])
#   NAME_objects compiles the sources; NAME links them, once, into whatever links NAME.
function(spider_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_INCLUDE;PRIVATE_INCLUDE;LIBRARIES;PRIVATE_LIBRARIES" ${ARGN})
  add_library(${name}_objects OBJECT ${ARG_SOURCES})
  spider_precompile(${name}_objects)
  target_include_directories(${name}_objects PUBLIC ${ARG_PUBLIC_INCLUDE} PRIVATE ${ARG_PRIVATE_INCLUDE})
  target_link_libraries(${name}_objects PUBLIC ${ARG_LIBRARIES} PRIVATE ${ARG_PRIVATE_LIBRARIES})
  add_library(${name} INTERFACE)
  # The dependencies are named here too so the build graph (cmake --graphviz) shows the layering.
  # A precompiled header is listed among the objects (with make): it is no object to link.
  target_link_libraries(${name} INTERFACE ${name}_objects
    "$<FILTER:$<TARGET_OBJECTS:${name}_objects>,EXCLUDE,\\.(gch|pch)$>" ${ARG_LIBRARIES})
endfunction()
