# The libraries of the browser build, compiled to WebAssembly from Debian's source packages by
# tools/web.sh into SPIDER_WEB_PREFIX. They get the same target names as on the desktop, so the
# kinds' build files need no second spelling.
set(SPIDER_WEB_PREFIX "" CACHE PATH "Where tools/web.sh installed the WebAssembly libraries")
if(NOT EXISTS "${SPIDER_WEB_PREFIX}/include/glm/glm.hpp")
  message(FATAL_ERROR "SPIDER_WEB_PREFIX (${SPIDER_WEB_PREFIX}) holds no WebAssembly libraries: build with tools/web.sh")
endif()

function(spider_web_library target)
  cmake_parse_arguments(ARG "" "" "FILES;INCLUDE" ${ARGN})
  set(paths "")
  foreach(file IN LISTS ARG_FILES)
    if(NOT EXISTS "${SPIDER_WEB_PREFIX}/lib/${file}")
      message(FATAL_ERROR "${SPIDER_WEB_PREFIX}/lib/${file} is missing: build with tools/web.sh")
    endif()
    list(APPEND paths "${SPIDER_WEB_PREFIX}/lib/${file}")
  endforeach()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${paths}"
    INTERFACE_INCLUDE_DIRECTORIES "${SPIDER_WEB_PREFIX}/include;${ARG_INCLUDE}")
endfunction()

spider_web_library(glm::glm)
spider_web_library(nlohmann_json::nlohmann_json)
spider_web_library(fmt::fmt FILES libfmt.a)
spider_web_library(SQLite::SQLite3 FILES libsqlite3.a)
set(BULLET_INCLUDE_DIRS "${SPIDER_WEB_PREFIX}/include/bullet")
set(BULLET_LIBRARIES "${SPIDER_WEB_PREFIX}/lib/libBulletDynamics.a;${SPIDER_WEB_PREFIX}/lib/libBulletCollision.a;${SPIDER_WEB_PREFIX}/lib/libLinearMath.a")
# Recast/Detour only when tools/web.sh could get its source; platform/CMakeLists.txt says what then.
find_library(RECAST_LIB Recast PATHS "${SPIDER_WEB_PREFIX}/lib" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_library(DETOUR_LIB Detour PATHS "${SPIDER_WEB_PREFIX}/lib" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_library(DETOUR_CROWD_LIB DetourCrowd PATHS "${SPIDER_WEB_PREFIX}/lib" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_path(RECAST_INCLUDE Recast.h PATHS "${SPIDER_WEB_PREFIX}/include" PATH_SUFFIXES recastnavigation
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)

# The engine throws and catches at each callback boundary, so exceptions are real in the page too.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# emscripten's C++ library keeps the coroutine types in std::experimental; this header names them
# in std, as the standard does.
include_directories(SYSTEM ${PROJECT_SOURCE_DIR}/platform/backend/web/compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)
