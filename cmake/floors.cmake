# The floors of the game and of the executable, walled the way the engine's are
# (platform/CMakeLists.txt): a floor's include path holds a view of its own folder, and it sees
# another floor only by linking it, so an include of a folder it did not name fails to compile.
#
# A floor is named by its folder's path from the top of the tree: platform/scene, game/state,
# game/scenes/juice, app/options. `game` and `app` are the tops, whose own files stand on every
# floor below them. The target of a floor is its path with "_" for "/" (game_scenes_juice).

function(jm_floor_target path out)
  string(REPLACE "/" "_" target ${path})
  set(${out} ${target} PARENT_SCOPE)
endfunction()

# Links a floor's library to the floors its headers include (PUBLIC) and to those only its
# sources use (PRIVATE), so that the probes made from the same lists see what the build sees.
function(jm_link_floors target depends uses)
  foreach(dep ${depends})
    jm_floor_target(${dep} dep_target)
    target_link_libraries(${target} PUBLIC ${dep_target})
  endforeach()
  foreach(dep ${uses})
    jm_floor_target(${dep} dep_target)
    target_link_libraries(${target} PRIVATE ${dep_target})
  endforeach()
endfunction()

# The floors named in a floor's declarations, as paths. A name that starts with platform/, game or
# app is a path already; any other is a floor of the same tree (in game/scenes/juice, "state" is
# game/state).
function(jm_floor_paths beside out)
  set(paths "")
  foreach(name ${ARGN})
    if(name MATCHES "^(platform/|game$|game/|app$|app/)")
      list(APPEND paths ${name})
    else()
      list(APPEND paths ${beside}/${name})
    endif()
  endforeach()
  set(${out} ${paths} PARENT_SCOPE)
endfunction()

# jm_tree_floor(PATH [DEPENDS floor...] [USES floor...])
#   DEPENDS: floors its own headers include, which whoever includes them sees too;
#   USES: floors only its sources include, which stay its own.
# Its sources (but *_desktop.cpp in the browser, *_web.cpp on the desktop, and an executable's
# entry, *main.cpp, which its executable builds) make an object library; whoever gathers the
# floors into one library links it directly.
function(jm_tree_floor path)
  cmake_parse_arguments(FLOOR "" "" "DEPENDS;USES" ${ARGN})
  string(REGEX MATCH "^[^/]+" beside ${path})
  jm_floor_paths(${beside} depends ${FLOOR_DEPENDS})
  jm_floor_paths(${beside} uses ${FLOOR_USES})
  jm_floor_target(${path} target)

  set(view ${CMAKE_BINARY_DIR}/floors/${path})
  get_filename_component(parent ${view}/${path} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${path} ${view}/${path} SYMBOLIC)

  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${path}/*.cpp)
  if(EMSCRIPTEN)
    list(FILTER sources EXCLUDE REGEX "_desktop\\.cpp$")
  else()
    list(FILTER sources EXCLUDE REGEX "_web\\.cpp$")
  endif()
  list(FILTER sources EXCLUDE REGEX "(/|_)main\\.cpp$")
  add_library(${target} OBJECT ${sources})
  target_include_directories(${target} PUBLIC ${view})
  jm_link_floors(${target} "${depends}" "${uses}")
  jm_strict(${target})
  jm_declare_floor(${path} "${depends}" "${uses}")
endfunction()

# What the floor probes (tests/floors) are made from.
function(jm_declare_floor path depends uses)
  set_property(GLOBAL APPEND PROPERTY JM_TREE_FLOORS ${path})
  set_property(GLOBAL PROPERTY JM_TREE_FLOOR_DEPENDS_${path} ${depends})
  set_property(GLOBAL PROPERTY JM_TREE_FLOOR_USES_${path} ${uses})
endfunction()

# jm_top_floor(PATH [DEPENDS floor...] [USES floor...] [GATHERS floor...] [SHOWN])
#   The top of game/ or app/: a static library of the folder's own files and of the objects of
#   the floors it GATHERS; its include path holds a view of the folder's own headers alone.
#   SHOWN: whoever links it sees every floor it gathers too.
function(jm_top_floor path)
  cmake_parse_arguments(FLOOR "SHOWN" "" "DEPENDS;USES;GATHERS" ${ARGN})
  jm_floor_paths(${path} depends ${FLOOR_DEPENDS})
  jm_floor_paths(${path} uses ${FLOOR_USES})
  jm_floor_paths(${path} gathers ${FLOOR_GATHERS})
  jm_floor_target(${path} target)

  set(view ${CMAKE_BINARY_DIR}/floors/${path}/top)
  file(MAKE_DIRECTORY ${view}/${path})
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${path}/*.h)
  foreach(header ${headers})
    get_filename_component(leaf ${header} NAME)
    file(CREATE_LINK ${header} ${view}/${path}/${leaf} SYMBOLIC)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${path}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "(/|_)main\\.cpp$")
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${view})
  jm_link_floors(${target} "${depends}" "${uses}")
  if(FLOOR_SHOWN)
    set(gathered PUBLIC)
  else()
    set(gathered PRIVATE)
  endif()
  foreach(dep ${gathers})
    jm_floor_target(${dep} dep_target)
    target_link_libraries(${target} ${gathered} ${dep_target})
  endforeach()
  jm_strict(${target})
  jm_declare_floor(${path} "${depends}" "${uses}")
endfunction()
