# The web build's dependencies: SDL2, SDL2_mixer, Bullet and SQLite built for WebAssembly by
# scripts/web_deps.sh into a prefix (LINKRUN_WEB_PREFIX), the header-only libraries linked in
# there from the system, and web/compat for what the web compiler's C++ library lacks.
set(LINKRUN_WEB_PREFIX "$ENV{LINKRUN_WEB_PREFIX}" CACHE PATH "Where scripts/web_deps.sh put the web libraries")
if(NOT LINKRUN_WEB_PREFIX OR NOT EXISTS "${LINKRUN_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "the web libraries are missing (LINKRUN_WEB_PREFIX='${LINKRUN_WEB_PREFIX}'): "
                      "build them with scripts/web.sh, or set LINKRUN_WEB_PREFIX to what scripts/web_deps.sh prints")
endif()
set(P ${LINKRUN_WEB_PREFIX})

# Named by path: the toolchain limits find_library to emscripten's own folder.
set(LINKRUN_WEB_LIBS SDL2_mixer SDL2 sqlite3 BulletDynamics BulletCollision LinearMath)
list(TRANSFORM LINKRUN_WEB_LIBS REPLACE "(.+)" "${P}/lib/lib\\1.a")
foreach(lib IN LISTS LINKRUN_WEB_LIBS)
  if(NOT EXISTS ${lib})
    message(FATAL_ERROR "${lib} is missing: run scripts/web.sh (it builds the web libraries)")
  endif()
endforeach()

find_file(LINKRUN_FONT_REGULAR DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_file(LINKRUN_FONT_BOLD DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu NO_CMAKE_FIND_ROOT_PATH REQUIRED)

add_library(linkrun_deps INTERFACE)
target_include_directories(linkrun_deps SYSTEM INTERFACE
  ${CMAKE_CURRENT_SOURCE_DIR}/web/compat ${P}/include ${P}/include/SDL2 ${P}/include/bullet ${P}/system-headers)
target_link_libraries(linkrun_deps INTERFACE ${LINKRUN_WEB_LIBS})
# spdlog and fmt compiled into the program rather than linked from the system's libraries.
target_compile_definitions(linkrun_deps INTERFACE GLM_ENABLE_EXPERIMENTAL SPDLOG_HEADER_ONLY FMT_HEADER_ONLY
                           SPDLOG_NO_THREAD_ID)
# The web compiler takes C++20 coroutines through its experimental header (web/compat/coroutine).
target_compile_options(linkrun_deps INTERFACE -Wno-deprecated-experimental-coroutine)
unset(P)
