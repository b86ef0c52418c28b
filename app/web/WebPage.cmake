# The page (tools/web.sh): spider.js, spider.wasm and the data file spider.data holding the
# resources and the baked glyph atlas, beside index.html, its manifest and icon, in SPIDER_WEB_SITE.
set(SPIDER_WEB_SITE "${PROJECT_BINARY_DIR}/site" CACHE PATH "Where the page is put together")
set(SPIDER_GLYPH_BAKER "" CACHE FILEPATH "The native glyph_baker program (tools/glyph_baker)")
if(NOT EXISTS "${SPIDER_GLYPH_BAKER}")
  message(FATAL_ERROR "SPIDER_GLYPH_BAKER (${SPIDER_GLYPH_BAKER}) is no program: build with tools/web.sh")
endif()

set(font ${PROJECT_SOURCE_DIR}/assets/fonts/DejaVuSans-Bold.ttf)
set(glyphs ${PROJECT_BINARY_DIR}/glyphs/DejaVuSans-Bold.atlas)
file(GLOB_RECURSE resources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
add_custom_command(OUTPUT ${glyphs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/glyphs
  COMMAND ${SPIDER_GLYPH_BAKER} ${font} ${PROJECT_SOURCE_DIR}/assets ${glyphs}
  DEPENDS ${SPIDER_GLYPH_BAKER} ${resources} VERBATIM)
add_custom_target(spider_glyphs DEPENDS ${glyphs})

add_executable(spider_web web/web_main.cpp command_line.cpp scene_start.cpp watch_printer.cpp)
target_link_libraries(spider_web PRIVATE spider_game spider_backend_web)
set_target_properties(spider_web PROPERTIES OUTPUT_NAME spider SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${SPIDER_WEB_SITE}
  LINK_DEPENDS "${resources};${glyphs}")
add_dependencies(spider_web spider_glyphs)
# The font itself stays out of the data file: the page draws text from the baked atlas.
target_link_options(spider_web PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_RUNTIME_METHODS=ccall
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_spider_widget_point
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets" "SHELL:--exclude-file *.ttf"
  "SHELL:--preload-file ${glyphs}@/glyphs/DejaVuSans-Bold.atlas")

set(page ${PROJECT_SOURCE_DIR}/platform/backend/web/page)
add_custom_command(TARGET spider_web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page}/index.html ${page}/manifest.webmanifest ${page}/icon.svg
    ${SPIDER_WEB_SITE} VERBATIM)
