# The browser build (emcmake cmake -S . -B build-web): the game as a static site in
# ${CMAKE_BINARY_DIR}/site. Emscripten here is Debian's, offline: no ports, and no system include
# folder on the path, since its headers are for this machine's C library, not the browser's.

set(JM_WITH_SDL OFF CACHE BOOL "" FORCE)
set(JM_BENCH OFF CACHE BOOL "" FORCE)

# nlohmann-json is header-only: a folder holding just a link to its headers.
set(JM_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
find_path(JM_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(MAKE_DIRECTORY ${JM_WEB_INCLUDE})
file(CREATE_LINK ${JM_NLOHMANN_DIR}/nlohmann ${JM_WEB_INCLUDE}/nlohmann SYMBOLIC)
add_library(jm_nlohmann INTERFACE)
target_include_directories(jm_nlohmann SYSTEM INTERFACE ${JM_WEB_INCLUDE})
add_library(nlohmann_json::nlohmann_json ALIAS jm_nlohmann)

# Debian's emcc runs its JavaScript tools on the machine's Node with Debian's JS modules (acorn);
# the link step says so itself, so that a plain `cmake --build` works from any shell.
find_path(JM_NODE_MODULES acorn/package.json PATHS /usr/share/nodejs /usr/lib/nodejs NO_CMAKE_FIND_ROOT_PATH)
if(JM_NODE_MODULES)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${JM_NODE_MODULES})
endif()

# The game throws and catches its own errors (a missing object ends one handler, not the game).
# Emulated exceptions: every call that may throw goes through a JavaScript trampoline, which
# makes a scene's build about twice as slow as the browser's own exceptions (-fwasm-exceptions)
# would. Those are not used because WebKit's in-place wasm interpreter (WebKitGTK 2.50) lets
# some of them pass a matching catch: a missing object ended the whole game there.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

set(JM_SITE ${CMAKE_BINARY_DIR}/site)

# The sounds are synthesised by a native build of the tools in ${CMAKE_BINARY_DIR}/host.
include(ExternalProject)
find_program(JM_HOST_CXX NAMES c++ g++ clang++ NO_CMAKE_FIND_ROOT_PATH REQUIRED)
ExternalProject_Add(host_tools
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${CMAKE_BINARY_DIR}/host
  CMAKE_ARGS -DJM_HOST_TOOLS_ONLY=ON -DCMAKE_BUILD_TYPE=Release
             -DCMAKE_CXX_COMPILER=${JM_HOST_CXX}
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  USES_TERMINAL_BUILD ON)

function(jm_web_site)
  add_executable(juicemaker app/web/web_main.cpp)
  target_link_libraries(juicemaker PRIVATE app)
  jm_strict(juicemaker)
  set_target_properties(juicemaker PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${JM_SITE})
  # The scene files go inside the wasm: the first frame needs them and a separate download
  # would be one more round trip before it.
  target_link_options(juicemaker PRIVATE
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sEXIT_RUNTIME=0
    -sEXPORTED_RUNTIME_METHODS=[addRunDependency,removeRunDependency]
    "--embed-file=${CMAKE_SOURCE_DIR}/content/scenes@/content/scenes")
  set_property(TARGET juicemaker APPEND PROPERTY LINK_DEPENDS
    ${CMAKE_SOURCE_DIR}/content/scenes)
  file(GLOB JM_SCENE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/scenes/*.json)
  set_property(TARGET juicemaker APPEND PROPERTY LINK_DEPENDS ${JM_SCENE_FILES})

  add_custom_target(site ALL
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -DSITE=${JM_SITE}
            -DHOST=${CMAKE_BINARY_DIR}/host -P ${CMAKE_SOURCE_DIR}/cmake/web_site.cmake
    DEPENDS juicemaker host_tools
    COMMENT "Assembling the site in ${JM_SITE}"
    VERBATIM)
endfunction()
