# The browser build (scripts/web): the app compiled to WebAssembly by
# emscripten against SDL2, SDL2_ttf, SDL2_image and FreeType built into
# MG_WEB_PREFIX. Only the app's libraries, the SDL drawing code and this
# backend are built; the server, the season builder, the tools and the
# suites stay native.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "MG_WEB needs emscripten's toolchain (emcmake cmake ...); scripts/web sets it up")
endif()
set(MG_WEB_PREFIX "" CACHE PATH "where scripts/web installed the libraries")

find_package(PkgConfig REQUIRED)
# emscripten has no threads here: the app runs on the page's one thread.
add_library(Threads::Threads INTERFACE IMPORTED)
# nlohmann-json is header-only: Debian's copy is seen through a folder of its
# own, so the host's other headers stay out of the sysroot's way.
set(mg_json_include ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${mg_json_include})
file(CREATE_LINK /usr/include/nlohmann ${mg_json_include}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${mg_json_include})
# No libcurl in a browser: the targets that would need it are never built.
add_library(CURL::libcurl INTERFACE IMPORTED)

foreach(lib SDL2 SDL2_image SDL2_ttf)
  add_library(PkgConfig::${lib} INTERFACE IMPORTED)
endforeach()
add_library(PkgConfig::SDL2_IMAGE ALIAS PkgConfig::SDL2_image)
add_library(PkgConfig::SDL2_TTF ALIAS PkgConfig::SDL2_ttf)
# Emscripten's own SDL1 headers sit on its system path, so the prefix's SDL2
# headers come first.
target_compile_options(PkgConfig::SDL2 INTERFACE "SHELL:-isystem ${MG_WEB_PREFIX}/include/SDL2"
                                                   "SHELL:-isystem ${MG_WEB_PREFIX}/include")
target_link_libraries(PkgConfig::SDL2 INTERFACE ${MG_WEB_PREFIX}/lib/libSDL2.a)
target_link_libraries(PkgConfig::SDL2_ttf INTERFACE ${MG_WEB_PREFIX}/lib/libSDL2_ttf.a ${MG_WEB_PREFIX}/lib/libfreetype.a
                      PkgConfig::SDL2)
target_link_libraries(PkgConfig::SDL2_image INTERFACE ${MG_WEB_PREFIX}/lib/libSDL2_image.a PkgConfig::SDL2)
add_compile_options(-Oz "SHELL:-isystem ${MG_WEB_PREFIX}/include/SDL2")

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(PYFTSUBSET pyftsubset REQUIRED)
find_program(PYTHON3 python3 REQUIRED)

add_subdirectory(common)
add_subdirectory(documents)
add_subdirectory(platform)
add_subdirectory(app)
# Scoring a column file is the one hot loop: built for speed, not size.
# Its runs of lines are scored with 128-bit SIMD, the scorer's SSE2 path on
# WebAssembly's own vector instructions.
target_compile_options(mg_scrutiny_model PRIVATE -O3 -msimd128 -msse2)
add_subdirectory(platform/web)
