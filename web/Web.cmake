# The browser build: the desktop backend through emscripten, assets preloaded into the page's
# file system, preferences in the browser's storage, and the page driving the frame.
set(QALAMORA_WEB_DIR ${PROJECT_SOURCE_DIR}/web)
# web/build hands over its staged copy (identical files packed once, see links.json).
set(QALAMORA_WEB_ASSETS ${PROJECT_SOURCE_DIR}/assets CACHE PATH "The assets packed into the page")

# Scene errors are exceptions; the toolchain's libc++ needs our <coroutine>.
target_compile_options(qalamora_core PUBLIC -fexceptions "SHELL:-isystem ${QALAMORA_WEB_DIR}/shim")
# The page's pictures are lossless WebP under their PNG names (web/pictures.py).
pkg_check_modules(WEBP REQUIRED IMPORTED_TARGET libwebpdecoder)
target_sources(qalamora_core PRIVATE ${PROJECT_SOURCE_DIR}/platform/web/WebpPictures.cpp)
target_compile_definitions(qalamora_core PRIVATE QALAMORA_WEBP)
target_link_libraries(qalamora_core PRIVATE PkgConfig::WEBP)
set_target_properties(qalamora PROPERTIES SUFFIX .js)
target_link_options(qalamora PRIVATE
  -fexceptions
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=ccall
  # What SDL's own JS needs from the runtime (audio resumed on the first gesture, and dynCall),
  # listed in a file: a '$' on the command line does not survive CMake's escaping.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${QALAMORA_WEB_DIR}/library-funcs.txt
  "SHELL:--preload-file ${QALAMORA_WEB_ASSETS}@/assets"
  "SHELL:--exclude-file ${QALAMORA_WEB_ASSETS}/sprites/manifest-*.json")
set_property(TARGET qalamora APPEND PROPERTY LINK_DEPENDS ${QALAMORA_WEB_DIR}/index.html)
if(EXISTS ${CMAKE_BINARY_DIR}/assets.stamp)
  set_property(TARGET qalamora APPEND PROPERTY LINK_DEPENDS ${CMAKE_BINARY_DIR}/assets.stamp)
else()
  file(WRITE ${CMAKE_BINARY_DIR}/links.json "[]")
endif()

# The page and its icon sit next to the program.
configure_file(${QALAMORA_WEB_DIR}/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/icons/hicolor/128x128/apps/app.qalamora.Qalamora.png
  ${CMAKE_BINARY_DIR}/icon.png COPYONLY)
