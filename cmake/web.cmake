# The browser build, configured with emcmake (scripts/web.sh). Two programs
# come from the same libraries: the page's game (WebGL2, the page's input,
# OpenAL and local storage, all provided by emscripten itself) and a node
# program that runs the headless scripted runs, so that their output can be
# compared with the native build's.

set(FUSEBOX_DESKTOP OFF CACHE BOOL "" FORCE)
set(FUSEBOX_TESTS OFF CACHE BOOL "" FORCE)
set(FUSEBOX_BENCH OFF CACHE BOOL "" FORCE)

# The download is what a phone waits for: the program is built for size
# (-Oz, which a frame of play does not notice next to -Os: see docs/web.md).
set(CMAKE_C_FLAGS_MINSIZEREL "-Oz -DNDEBUG")
set(CMAKE_CXX_FLAGS_MINSIZEREL "-Oz -DNDEBUG")

# C++ exceptions (the content loader's JSON parser throws) as wasm exceptions:
# smaller and faster than emscripten's JavaScript ones.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# The browser's C++ library has only <experimental/coroutine>, which its
# compiler still accepts with a warning (engine/coroutine_support.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The header-only libraries come from an include folder that holds only
# them: the system include folder would bring the native C library's headers
# in front of emscripten's own.
set(FUSEBOX_WEB_INCLUDE ${CMAKE_BINARY_DIR}/third_party)
file(MAKE_DIRECTORY ${FUSEBOX_WEB_INCLUDE})
foreach(library glm nlohmann stb)
  if(NOT EXISTS /usr/include/${library})
    message(FATAL_ERROR "/usr/include/${library} not found: run scripts/install-deps.sh")
  endif()
  file(CREATE_LINK /usr/include/${library} ${FUSEBOX_WEB_INCLUDE}/${library} SYMBOLIC)
endforeach()
add_library(glm::glm INTERFACE IMPORTED)
set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${FUSEBOX_WEB_INCLUDE})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${FUSEBOX_WEB_INCLUDE})
add_library(fusebox_stb INTERFACE)
target_include_directories(fusebox_stb SYSTEM INTERFACE ${FUSEBOX_WEB_INCLUDE}/stb)

# Where the page's files go (scripts/web.sh adds the page, manifest, icons
# and service worker beside them).
set(FUSEBOX_SITE_DIR ${CMAKE_BINARY_DIR}/site CACHE PATH "Output folder of the page's program")

# The UI font, cut down to the characters the renderer bakes (the ranges of
# WantedCodepoints in src/platform/gl/font_atlas.cpp): the whole font would be
# most of the download.
set(FUSEBOX_FONT_SOURCE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(FUSEBOX_WEB_FONT ${CMAKE_BINARY_DIR}/font/DejaVuSans.ttf)
find_program(PYFTSUBSET pyftsubset REQUIRED)
add_custom_command(OUTPUT ${FUSEBOX_WEB_FONT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/font
  COMMAND ${PYFTSUBSET} ${FUSEBOX_FONT_SOURCE}
    --unicodes=U+0020-007E,U+00A0-00FF,U+0152,U+0153,U+0178,U+1E9E,U+2013,U+2014,U+2018,U+2019,U+201C,U+201D,U+201E,U+2022,U+2026,U+20AC,U+2192,U+FFFD
    --no-hinting --desubroutinize --layout-features= --drop-tables+=FFTM --output-file=${FUSEBOX_WEB_FONT}
  DEPENDS ${FUSEBOX_FONT_SOURCE}
  COMMENT "Cutting the UI font down to the baked characters")
add_custom_target(fusebox_web_font DEPENDS ${FUSEBOX_WEB_FONT})

# The content as the page's package holds it: the JSON files without their
# layout (web/pack_content.py), a third less to download once compressed.
file(GLOB_RECURSE FUSEBOX_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set(FUSEBOX_WEB_CONTENT ${CMAKE_BINARY_DIR}/content)
set(FUSEBOX_WEB_CONTENT_STAMP ${CMAKE_BINARY_DIR}/content.stamp)
find_program(PYTHON3 python3 REQUIRED)
add_custom_command(OUTPUT ${FUSEBOX_WEB_CONTENT_STAMP}
  COMMAND ${PYTHON3} ${CMAKE_SOURCE_DIR}/web/pack_content.py ${CMAKE_SOURCE_DIR}/assets ${FUSEBOX_WEB_CONTENT}
  COMMAND ${CMAKE_COMMAND} -E touch ${FUSEBOX_WEB_CONTENT_STAMP}
  DEPENDS ${FUSEBOX_ASSET_FILES} ${CMAKE_SOURCE_DIR}/web/pack_content.py
  COMMENT "Packing the content without its JSON layout")
add_custom_target(fusebox_web_content DEPENDS ${FUSEBOX_WEB_CONTENT_STAMP})

function(fusebox_web_programs)
  file(GLOB_RECURSE WEB_SOURCES CONFIGURE_DEPENDS src/platform/web/*.cpp src/platform/audio/openal*.cpp)
  # The input translation is plain C++ and already in fusebox_platform.
  list(FILTER WEB_SOURCES EXCLUDE REGEX "src/platform/web/web_input\\.cpp$")
  add_library(fusebox_web STATIC ${WEB_SOURCES})
  target_link_libraries(fusebox_web PUBLIC fusebox_gl)

  # The game in the page. Its content (assets/ and the font) is one package
  # that the page fetches beside the program and mounts at /assets.
  # Its own main() (in windowed_web.cpp): a page only plays.
  add_executable(fusebox_page src/app/windowed_web.cpp)
  target_link_libraries(fusebox_page PRIVATE fusebox_app fusebox_web)
  target_compile_definitions(fusebox_page PRIVATE
    FUSEBOX_ASSETS_DIR="/assets" FUSEBOX_FONT_PATH="/assets/fonts/DejaVuSans.ttf")
  add_dependencies(fusebox_page fusebox_web_font fusebox_web_content)
  set_target_properties(fusebox_page PROPERTIES
    OUTPUT_NAME fusebox SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${FUSEBOX_SITE_DIR}
    LINK_DEPENDS "${FUSEBOX_WEB_CONTENT_STAMP};${FUSEBOX_WEB_FONT}")
  target_link_options(fusebox_page PRIVATE
    -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lopenal
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
    -sEXPORTED_FUNCTIONS=_main,_fusebox_probe,_fusebox_save_last_run,_fusebox_storage_changed,_fusebox_storage_flush -sEXPORTED_RUNTIME_METHODS=ccall
    # Less runtime JS to download: only the Module fields web/index.html
    # sets are read, no GL extension is switched on unasked (the renderer
    # needs none beyond WebGL2), every browser that runs WebGL2 has
    # TextDecoder, and nothing is evaluated from strings.
    "-sINCOMING_MODULE_JS_API=[canvas,print,printErr,onAbort,preRun,postRun,locateFile,instantiateWasm]"
    -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0 -sTEXTDECODER=2
    -sHTML5_SUPPORT_DEFERRING_USER_SENSITIVE_REQUESTS=0 -sDYNAMIC_EXECUTION=0
    "SHELL:--preload-file ${FUSEBOX_WEB_CONTENT}@/assets"
    "SHELL:--preload-file ${FUSEBOX_WEB_FONT}@/assets/fonts/DejaVuSans.ttf")

  # The headless program under node, on the real file system, for scripted runs.
  add_executable(fusebox_node src/app/main.cpp src/app/windowed_none.cpp)
  target_link_libraries(fusebox_node PRIVATE fusebox_app)
  target_compile_definitions(fusebox_node PRIVATE FUSEBOX_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")
  set_target_properties(fusebox_node PROPERTIES OUTPUT_NAME fusebox-node SUFFIX ".js")
  target_link_options(fusebox_node PRIVATE
    -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
endfunction()
