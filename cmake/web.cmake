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
# Its code is built twice. The site's own build uses the browser's wasm exceptions: a third
# smaller, and a scene builds about twice as fast as with exceptions emulated in JavaScript, where
# every call that may throw goes through a trampoline. WebKit's in-place wasm interpreter
# (WebKitGTK 2.50, and so Safari and every browser on iOS) lets some native exceptions pass a
# matching catch (a missing object ended the whole game there), so a second build with emulated
# exceptions, juicemaker-compat, is made in ${CMAKE_BINARY_DIR}/compat for WebKit and for engines
# without wasm exceptions; the page picks one of the two.
option(JM_WEB_COMPAT_CODE "Build only juicemaker-compat, the game's code with emulated exceptions" OFF)
if(JM_WEB_COMPAT_CODE)
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions)
else()
  add_compile_options(-fwasm-exceptions)
  add_link_options(-fwasm-exceptions)
endif()

# The game's code: the page's module, with the scene files inside the wasm (the first frame
# needs them and a separate download would be one more round trip before it).
function(jm_web_code target)
  # The names of the site's pictures, a line each, so that the game can say in which order the
  # page reads those no scene names.
  file(GLOB_RECURSE JM_SITE_PICTURES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/content
       ${CMAKE_SOURCE_DIR}/content/pictures/*.svg)
  list(JOIN JM_SITE_PICTURES "\n" picture_lines)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/pictures.list CONTENT "${picture_lines}\n" @ONLY)
  add_executable(${target} ${CMAKE_SOURCE_DIR}/app/web/web_main.cpp)
  target_link_libraries(${target} PRIVATE app)
  jm_strict(${target})
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sEXIT_RUNTIME=0
    -sEXPORTED_RUNTIME_METHODS=[addRunDependency,removeRunDependency]
    "--embed-file=${CMAKE_SOURCE_DIR}/content/scenes@/content/scenes"
    "--embed-file=${CMAKE_BINARY_DIR}/pictures.list@/content/pictures.list")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${CMAKE_SOURCE_DIR}/content/scenes ${CMAKE_BINARY_DIR}/pictures.list)
  file(GLOB JM_SCENE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/scenes/*.json)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${JM_SCENE_FILES})
endfunction()

if(JM_WEB_COMPAT_CODE)
  function(jm_web_site)
    jm_web_code(juicemaker-compat)
  endfunction()
  return()
endif()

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

# The code with emulated exceptions, for the browsers that need it.
ExternalProject_Add(compat_code
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${CMAKE_BINARY_DIR}/compat
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
             -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
             -DJM_WEB_COMPAT_CODE=ON
             -DJM_WERROR=${JM_WERROR}
             -DJM_ASSERTIONS=${JM_ASSERTIONS}
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target juicemaker-compat
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  USES_TERMINAL_BUILD ON)

function(jm_web_site)
  jm_web_code(juicemaker)
  set_target_properties(juicemaker PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${JM_SITE})

  add_custom_target(site ALL
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -DSITE=${JM_SITE}
            -DHOST=${CMAKE_BINARY_DIR}/host -DCOMPAT=${CMAKE_BINARY_DIR}/compat
            -P ${CMAKE_SOURCE_DIR}/cmake/web_site.cmake
    DEPENDS juicemaker host_tools compat_code
    COMMENT "Assembling the site in ${JM_SITE}"
    VERBATIM)
endfunction()
