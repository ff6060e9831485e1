# The browser build (configured with emcmake; tools/web does it): the libraries come from
# ZUMBREL_WEB_PREFIX, where tools/web builds them once from Debian's source packages, and are
# linked by path (the toolchain's own ports cannot be fetched or built here). The targets carry
# the desktop build's names, so engine/, platform/, game/ and app/ link them unchanged.

set(ZUMBREL_WEB_PREFIX "" CACHE PATH "Where tools/web installed the WebAssembly libraries")
set(ZUMBREL_WEB_OUT "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the page, script, wasm and packed assets go")
if(NOT ZUMBREL_WEB_PREFIX OR NOT EXISTS "${ZUMBREL_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "ZUMBREL_WEB_PREFIX must name the library cache that tools/web builds")
endif()

function(zumbrel_web_library target file)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${ZUMBREL_WEB_PREFIX}/lib/${file}"
    INTERFACE_INCLUDE_DIRECTORIES "${ARGN}")
endfunction()

set(_inc "${ZUMBREL_WEB_PREFIX}/include")
zumbrel_web_library(SDL2::SDL2 libSDL2.a "${_inc}/SDL2;${_inc}")
zumbrel_web_library(zumbrel_web_freetype libfreetype.a "${_inc}/freetype2")
zumbrel_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a "${_inc}/SDL2")
set_target_properties(SDL2_ttf::SDL2_ttf PROPERTIES INTERFACE_LINK_LIBRARIES "zumbrel_web_freetype;SDL2::SDL2")
zumbrel_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a "${_inc}/SDL2")
set_target_properties(SDL2_mixer::SDL2_mixer PROPERTIES INTERFACE_LINK_LIBRARIES "SDL2::SDL2")
zumbrel_web_library(box2d::box2d libbox2d.a "${_inc}")
zumbrel_web_library(SQLite::SQLite3 libsqlite3.a "${_inc}")
# No threads in the page: the target exists so the shared lists stay as they are.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
# The header-only JSON library of the build machine (Debian's nlohmann-json3-dev) serves as it
# is; its headers are copied apart so the host's other headers stay out of the page's build.
set(ZUMBREL_WEB_JSON_HEADERS "/usr/include/nlohmann" CACHE PATH "The nlohmann JSON headers")
if(NOT EXISTS "${ZUMBREL_WEB_JSON_HEADERS}/json.hpp")
  message(FATAL_ERROR "nlohmann/json.hpp not found in ${ZUMBREL_WEB_JSON_HEADERS} (apt-get install nlohmann-json3-dev)")
endif()
file(COPY "${ZUMBREL_WEB_JSON_HEADERS}" DESTINATION "${CMAKE_BINARY_DIR}/web-include")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_BINARY_DIR}/web-include")

# Exceptions are part of the game's failure handling (guards catch them), so they stay on.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
# The page's JavaScript snippets (EM_ASM) name their arguments $0, $1, ...
add_compile_options(-Wno-dollar-in-identifier-extension)
add_link_options(-fexceptions)

# The fonts are packed for the page under /assets.
set(ZUMBREL_FONT_DIR "/assets/fonts" CACHE PATH "Where the DejaVu fonts live" FORCE)
set(ZUMBREL_WEB_FONT_SOURCE "/usr/share/fonts/truetype/dejavu" CACHE PATH "The DejaVu fonts packed into the page")
