# The page: zumbrel.js + zumbrel.wasm from the same app, game, platform and engine libraries as
# the desktop, the packed assets (the fonts, mounted under /assets)
# in zumbrel.data, and our own index.html and page script, all in ZUMBREL_WEB_OUT. The studio's
# remote values are compiled into the game, as on the desktop.
add_executable(zumbrel_web ${CMAKE_CURRENT_SOURCE_DIR}/web/WebMain.cpp)
target_link_libraries(zumbrel_web PRIVATE zumbrel_app)
set_target_properties(zumbrel_web PROPERTIES OUTPUT_NAME zumbrel SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY "${ZUMBREL_WEB_OUT}")

set(_packed
  "${ZUMBREL_WEB_FONT_SOURCE}/DejaVuSans.ttf"
  "${ZUMBREL_WEB_FONT_SOURCE}/DejaVuSans-Bold.ttf")
target_link_options(zumbrel_web PRIVATE
  "SHELL:-s ALLOW_MEMORY_GROWTH=1"
  "SHELL:-s INITIAL_MEMORY=67108864"
  "SHELL:-s FETCH=1"
  "SHELL:-s FORCE_FILESYSTEM=1"
  "SHELL:-s EXIT_RUNTIME=0"
  "SHELL:-s DISABLE_EXCEPTION_CATCHING=0"
  "SHELL:-s MIN_WEBGL_VERSION=1"
  "SHELL:-s ENVIRONMENT=web"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=['ccall','cwrap','UTF8ToString','FS','IDBFS','addRunDependency','removeRunDependency']"
  "SHELL:-s EXPORTED_FUNCTIONS=['_main','_free','_malloc']"
  "SHELL:--js-library ${CMAKE_CURRENT_SOURCE_DIR}/web/zumbrel-library.js"
  -lidbfs.js
  -lGL
  "SHELL:--preload-file ${ZUMBREL_WEB_FONT_SOURCE}/DejaVuSans.ttf@/assets/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${ZUMBREL_WEB_FONT_SOURCE}/DejaVuSans-Bold.ttf@/assets/fonts/DejaVuSans-Bold.ttf"
  "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/web/zumbrel-page.js")
set_property(TARGET zumbrel_web APPEND PROPERTY LINK_DEPENDS ${_packed}
  "${CMAKE_CURRENT_SOURCE_DIR}/web/zumbrel-page.js" "${CMAKE_CURRENT_SOURCE_DIR}/web/zumbrel-library.js")

# The page itself is ours (the toolchain's HTML step is not used); it is copied whenever it
# changes, with or without a new link.
add_custom_command(OUTPUT "${ZUMBREL_WEB_OUT}/index.html"
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_CURRENT_SOURCE_DIR}/web/index.html" "${ZUMBREL_WEB_OUT}/index.html"
  DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/web/index.html")
add_custom_target(zumbrel_web_page DEPENDS "${ZUMBREL_WEB_OUT}/index.html")
add_dependencies(zumbrel_web zumbrel_web_page)
