# The browser build: engine, wire records, framework and game for wasm32-wasi with the engine's web
# platform, linked into mindlab.wasm with its page and JavaScript glue beside it. There is no SDL,
# libcurl or SQLite here. Header-only libraries come from Debian's headers through a folder of
# links that holds only them, since -I/usr/include would bring in the host's C library.
include(cmake/LayerIncludes.cmake)

set(WEB_HEADERS ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${WEB_HEADERS})
foreach(folder fmt nlohmann)
  if(NOT EXISTS ${WEB_HEADERS}/${folder})
    file(CREATE_LINK /usr/include/${folder} ${WEB_HEADERS}/${folder} SYMBOLIC)
  endif()
endforeach()

add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt SYSTEM INTERFACE ${WEB_HEADERS})
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${WEB_HEADERS})
# This libc++ has no exception support: a JSON error ends the program instead of throwing.
target_compile_definitions(nlohmann_json::nlohmann_json INTERFACE JSON_NOEXCEPTION)

# This libc++ has no file streams and no std::filesystem operations: engine/files has its own.
add_compile_definitions(MINDLAB_NO_FILE_STREAMS)
add_compile_options(-fno-exceptions -Wno-unused-command-line-argument)

set(MINDLAB_VERSION ${PROJECT_VERSION})
# The page's assets are served beside the program; no file is read from this path in a browser.
set(MINDLAB_ASSETS_DIR "/assets")

add_subdirectory(engine)
add_subdirectory(wire)
add_subdirectory(framework)
add_subdirectory(game)
add_subdirectory(script)
add_subdirectory(browser)
