# Fills the site folder around the linked juicemaker.js/.wasm: the same code built with emulated
# exceptions (juicemaker-compat.js/.wasm), the page, its scripts, pictures, font and sounds, then
# the list of every file and the offline worker made from that list.
#   cmake -DSOURCE=repo -DSITE=build-web/site -DHOST=build-web/host -DCOMPAT=build-web/compat \
#         -P cmake/web_site.cmake

foreach(var SOURCE SITE HOST COMPAT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "web_site.cmake: -D${var}=... is required")
  endif()
endforeach()

# Copies only what changed, so an unchanged site keeps its timestamps (and its worker version).
function(copy_into from to)
  get_filename_component(dir ${to} DIRECTORY)
  file(MAKE_DIRECTORY ${dir})
  execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${from} ${to}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "web_site.cmake: cannot copy ${from} to ${to}")
  endif()
endfunction()

foreach(f juicemaker-compat.js juicemaker-compat.wasm)
  if(NOT EXISTS ${COMPAT}/${f})
    message(FATAL_ERROR "web_site.cmake: ${COMPAT}/${f} is missing (the compat_code build makes it)")
  endif()
  copy_into(${COMPAT}/${f} ${SITE}/${f})
endforeach()

# The page's scripts are ES modules; each concern the page loads (and can tell missing) is
# bundled with the modules it imports into one classic script, strict as its modules are, so
# that the page downloads as few files as before and the game's code finds their globals when
# it runs.
find_program(ESBUILD esbuild)
if(NOT ESBUILD)
  message(FATAL_ERROR "web_site.cmake: esbuild is missing (scripts/setup.sh installs it)")
endif()
function(bundle_into from to)
  execute_process(COMMAND ${ESBUILD} ${from} --bundle --format=iife "--banner:js='use strict';"
                          --log-level=warning --outfile=${to}.new
                  WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "web_site.cmake: esbuild could not bundle ${from}")
  endif()
  copy_into(${to}.new ${to})
  file(REMOVE ${to}.new)
endfunction()

# The backend's scripts load in this order, before the module; the page names those that exist,
# so that a build without one of them does not ask the server for a missing file. The painter
# is a classic script as it stands: the worker that paints starts from its text.
set(tags "")
foreach(name painter canvas input screen audio)
  set(f ${SOURCE}/platform/web/js/${name}.js)
  if(EXISTS ${f})
    if(name STREQUAL "painter")
      copy_into(${f} ${SITE}/js/${name}.js)
    else()
      bundle_into(${f} ${SITE}/js/${name}.js)
    endif()
    string(APPEND tags "<script src=\"js/${name}.js\"></script>\n")
  endif()
endforeach()
set(worker "")
if(EXISTS ${SOURCE}/web/pwa/register.js)
  set(worker "<script src=\"js/register.js\"></script>")
endif()
bundle_into(${SOURCE}/web/js/boot.js ${SITE}/js/boot.js)
# The page's words are a classic script it loads itself, in its own HTML's way.
copy_into(${SOURCE}/web/js/words.js ${SITE}/js/words.js)
# The game's own privacy policy, a page of the site beside the game, kept offline with the rest.
copy_into(${SOURCE}/content/privacy.html ${SITE}/privacy.html)

# Pictures keep their paths below content/, so a picture named in a scene is its own URL.
file(GLOB_RECURSE pictures RELATIVE ${SOURCE}/content ${SOURCE}/content/pictures/*.svg)
foreach(f ${pictures})
  copy_into(${SOURCE}/content/${f} ${SITE}/${f})
endforeach()
file(GLOB_RECURSE web_pictures RELATIVE ${SOURCE}/web ${SOURCE}/web/pictures/*.svg)
foreach(f ${web_pictures})
  copy_into(${SOURCE}/web/${f} ${SITE}/${f})
endforeach()
# Scene files are inside the wasm, and the pictures each one names are in pictures.json, so the
# site carries no copy of them (an older build's copy goes, or the worker would keep it).
file(REMOVE_RECURSE ${SITE}/scenes)

# The game's font, as the host build made it: without kerning, so that every browser lays texts
# out as the desktop does.
set(font ${HOST}/assets/fonts/ComicNeueUnkerned-Bold.otf)
if(NOT EXISTS ${font})
  message(FATAL_ERROR "web_site.cmake: ${font} is missing (the host build's font target makes it)")
endif()
# It and each language's own font, cut to its catalogue, under the desktop's names: the page
# fetches only the one its language writes in. (The font's name of older sites goes.)
file(REMOVE ${SITE}/fonts/ComicNeue-Bold.otf)
file(GLOB_RECURSE language_fonts RELATIVE ${HOST}/assets/fonts ${HOST}/assets/fonts/*.ttf
     ${HOST}/assets/fonts/*.otf)
foreach(f ${language_fonts})
  copy_into(${HOST}/assets/fonts/${f} ${SITE}/fonts/${f})
endforeach()

# The privacy policy in each language, as the host build wrote it.
file(GLOB pages RELATIVE ${HOST}/assets ${HOST}/assets/privacy-*.html)
foreach(f ${pages})
  copy_into(${HOST}/assets/${f} ${SITE}/${f})
endforeach()
# And the home-screen manifest in each language.
file(GLOB manifests RELATIVE ${HOST}/site-words ${HOST}/site-words/manifest-*.webmanifest)
foreach(f ${manifests})
  copy_into(${HOST}/site-words/${f} ${SITE}/${f})
endforeach()

# Each language's words, as the host build compiled them; the page fetches the chosen one only.
file(GLOB catalogues ${HOST}/assets/locale/*.mo)
file(GLOB stale RELATIVE ${SITE}/lang ${SITE}/lang/*.mo)
foreach(f ${stale})
  if(NOT EXISTS ${HOST}/assets/locale/${f})
    file(REMOVE ${SITE}/lang/${f})
  endif()
endforeach()
foreach(f ${catalogues})
  get_filename_component(name ${f} NAME)
  copy_into(${f} ${SITE}/lang/${name})
endforeach()

# Sounds: the synthesised WAVs, turned into what browsers play by the audio tool.
set(encoder ${SOURCE}/tools/websounds/encode.sh)
if(EXISTS ${encoder} AND EXISTS ${HOST}/assets/sounds)
  execute_process(COMMAND bash ${encoder} ${HOST}/assets/sounds ${SITE}/sounds
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "web_site.cmake: ${encoder} failed")
  endif()
endif()

find_program(NODE node REQUIRED)
execute_process(COMMAND ${NODE} ${SOURCE}/scripts/bundle-pictures.mjs ${SITE}
                        ${SOURCE}/content/scenes Splash RESULT_VARIABLE failed
                OUTPUT_VARIABLE bundle_first_bytes OUTPUT_STRIP_TRAILING_WHITESPACE)
if(failed)
  message(FATAL_ERROR "web_site.cmake: bundling the pictures failed")
endif()

# The page, written last: its loading picture counts the bytes of what the first frame waits
# for, so it carries their sizes.
# Both builds of the code are named: the page counts the one it runs.
set(first_frame juicemaker.js juicemaker.wasm juicemaker-compat.js juicemaker-compat.wasm
    js/boot.js pictures.json fonts/ComicNeueUnkerned-Bold.otf)
foreach(name painter canvas input screen audio)
  list(APPEND first_frame js/${name}.js)
endforeach()
set(sizes "")
foreach(f ${first_frame})
  if(EXISTS ${SITE}/${f})
    file(SIZE ${SITE}/${f} size)
    # Of the bundle, the first frame waits only for the first scene's pictures at its start.
    if(f STREQUAL "pictures.json" AND bundle_first_bytes MATCHES "^[0-9]+$")
      set(size ${bundle_first_bytes})
    endif()
    if(sizes STREQUAL "")
      string(APPEND sizes "\"${f}\":${size}")
    else()
      string(APPEND sizes ",\"${f}\":${size}")
    endif()
  endif()
endforeach()
file(READ ${SOURCE}/web/index.html page)
string(REPLACE "<!-- backend scripts -->\n" "${tags}" page "${page}")
string(REPLACE "<!-- offline worker -->" "${worker}" page "${page}")
set(sizes_tag "<script id=\"jm-sizes\" type=\"application/json\">")
string(REPLACE "${sizes_tag}{}" "${sizes_tag}{${sizes}}" page "${page}")
# The game's languages, which the page chooses from before any of the game's code arrives.
set(table ${HOST}/site-words/languages.json)
if(NOT EXISTS ${table})
  message(FATAL_ERROR "web_site.cmake: ${table} is missing (the host build's language_table makes it)")
endif()
file(READ ${table} languages)
string(STRIP "${languages}" languages)
set(languages_tag "<script id=\"jm-languages\" type=\"application/json\">")
set(english_only "${languages_tag}{\"codes\":[\"en\"]}")
string(FIND "${page}" "${english_only}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "web_site.cmake: web/index.html has no ${english_only}</script> to fill")
endif()
string(REPLACE "${english_only}" "${languages_tag}${languages}" page "${page}")
# The page is sent on every first visit, twice (to the page and to the offline worker): its
# comments and indentation stay in the source.
string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" page "${page}")
string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" page "${page}")
string(REGEX REPLACE "<!--([^-]|-[^-])*-->" "" page "${page}")
string(REGEX REPLACE "\n[ \t]+" "\n" page "${page}")
string(REGEX REPLACE "\n\n+" "\n" page "${page}")
file(WRITE ${SITE}/index.html.new "${page}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${SITE}/index.html.new
                ${SITE}/index.html)
file(REMOVE ${SITE}/index.html.new)

# Every file of the site, for the offline worker and preloaders; the worker's generator adds
# its own files to the list.
file(REMOVE ${SITE}/files.json ${SITE}/sw.js)
file(GLOB_RECURSE all RELATIVE ${SITE} ${SITE}/*)
list(SORT all)
set(json "[")
set(sep "")
foreach(f ${all})
  string(APPEND json "${sep}\n  \"${f}\"")
  set(sep ",")
endforeach()
string(APPEND json "\n]\n")
file(WRITE ${SITE}/files.json "${json}")

set(pwa ${SOURCE}/web/pwa/build-pwa.mjs)
if(EXISTS ${pwa})
  execute_process(COMMAND ${NODE} ${pwa} ${SITE} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "web_site.cmake: ${pwa} failed")
  endif()
endif()
