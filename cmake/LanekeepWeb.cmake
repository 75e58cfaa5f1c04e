# The browser build (emscripten): its third-party libraries come from the prefix that
# scripts/web-deps builds from Debian's source packages, Recast/Detour from third_party/.
set(LANEKEEP_WEB_PREFIX "$ENV{LANEKEEP_WEB_PREFIX}" CACHE PATH
    "Prefix of the web build's libraries (scripts/web-deps prints it)")
if(NOT EXISTS "${LANEKEEP_WEB_PREFIX}/.complete")
    message(FATAL_ERROR "LANEKEEP_WEB_PREFIX (${LANEKEEP_WEB_PREFIX}) holds no built libraries: "
        "build the browser version with scripts/web, which makes them first")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${LANEKEEP_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${LANEKEEP_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${LANEKEEP_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Every object of ours: exceptions (the content readers catch nlohmann's), libc++ 14's
# <coroutine> (emscripten's libc++ has none) and tail calls, which clang 14 needs to compile
# the routines' symmetric transfer for wasm. SDL2's headers come before emscripten's SDL 1.
# Only the routines' transfers may be tail calls: clang 14 also turns a plain last call into one
# when it hands a struct by value, and then the callee reads the struct from the caller's frame,
# which the tail call has already given up (the map generator's end tile took another cell's
# position). -ffp-contract=off: no fused multiply-adds, as natively, so that both round alike.
add_compile_options(-fexceptions -mtail-call -fno-optimize-sibling-calls -ffp-contract=off)
add_link_options(-fexceptions -mtail-call -sALLOW_MEMORY_GROWTH=1)
include_directories(BEFORE SYSTEM "${LANEKEEP_WEB_PREFIX}/include/SDL2"
    "${LANEKEEP_WEB_PREFIX}/include/coroutine-headers")

add_library(Threads::Threads INTERFACE IMPORTED)

add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES
    IMPORTED_LOCATION "${LANEKEEP_WEB_PREFIX}/lib/libsqlite3.a"
    INTERFACE_INCLUDE_DIRECTORIES "${LANEKEEP_WEB_PREFIX}/include")

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${LANEKEEP_WEB_PREFIX}/include")

set(recast_root "${PROJECT_SOURCE_DIR}/third_party/recastnavigation")
file(GLOB recast_sources "${recast_root}/Recast/Source/*.cpp" "${recast_root}/Detour/Source/*.cpp"
    "${recast_root}/DetourCrowd/Source/*.cpp")
add_library(recastnavigation STATIC ${recast_sources})
target_include_directories(recastnavigation SYSTEM PUBLIC "${recast_root}/Recast/Include"
    "${recast_root}/Detour/Include" "${recast_root}/DetourCrowd/Include")
# Detour's own cosf and sinf give Debian glibc's bits, as the desktop build's library does.
target_compile_options(recastnavigation PRIVATE -include "${recast_root}/ForcedTrig.h")
target_include_directories(recastnavigation PRIVATE "${PROJECT_SOURCE_DIR}")

add_library(lanekeep_options INTERFACE)
target_compile_options(lanekeep_options INTERFACE -Wall -Wextra -Wpedantic -Werror)
