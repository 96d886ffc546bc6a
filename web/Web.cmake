# The browser build: the desktop backend through emscripten, the assets written into the page's
# file system by the page as their packs come (web/publish.py, web/index.html), preferences in
# the browser's storage, and the page driving the frame.
set(QALAMORA_WEB_DIR ${PROJECT_SOURCE_DIR}/web)

# Scene errors are exceptions; the toolchain's libc++ needs our <coroutine>.
target_compile_options(qalamora_core PUBLIC -fexceptions "SHELL:-isystem ${QALAMORA_WEB_DIR}/shim")
# The page's pictures are lossless WebP under their PNG names (web/pictures.py).
pkg_check_modules(WEBP REQUIRED IMPORTED_TARGET libwebpdecoder)
target_sources(qalamora_core PRIVATE ${PROJECT_SOURCE_DIR}/platform/web/WebpPictures.cpp
  ${PROJECT_SOURCE_DIR}/platform/web/PageAssets.cpp ${PROJECT_SOURCE_DIR}/platform/web/Page.cpp
  ${PROJECT_SOURCE_DIR}/platform/web/PageMicrophone.cpp)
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
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${QALAMORA_WEB_DIR}/library-funcs.txt)
