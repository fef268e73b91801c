# Every dependency comes from Debian's packages (scripts/setup.sh installs them). The web build
# has its own list.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(spdlog REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(Bullet REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)

find_path(STB_INCLUDE_DIR stb_truetype.h PATHS /usr/include/stb REQUIRED)

find_file(LINKRUN_FONT_REGULAR DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu REQUIRED)
find_file(LINKRUN_FONT_BOLD DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu REQUIRED)

add_library(linkrun_deps INTERFACE)
target_include_directories(linkrun_deps SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS} ${STB_INCLUDE_DIR})
target_link_libraries(linkrun_deps INTERFACE
  Threads::Threads SQLite::SQLite3 spdlog::spdlog nlohmann_json::nlohmann_json CLI11::CLI11 glm::glm
  ${BULLET_LIBRARIES} PkgConfig::SDL2 PkgConfig::SDL2_MIXER PkgConfig::GLESV2 PkgConfig::EGL)
target_compile_definitions(linkrun_deps INTERFACE GLM_ENABLE_EXPERIMENTAL)
