# Third-party libraries, all from Debian packages (scripts/bootstrap installs them); the
# browser build has its own (cmake/LanekeepWeb.cmake).
if(EMSCRIPTEN)
    include(LanekeepWeb)
    return()
endif()
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)

# Debian's Recast/Detour ship no CMake config: find the headers and the three libraries by hand.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
add_library(recastnavigation INTERFACE)
target_include_directories(recastnavigation SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(recastnavigation INTERFACE ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})

if(LANEKEEP_BUILD_TESTS)
    find_package(GTest REQUIRED)
endif()
if(LANEKEEP_BUILD_BENCH)
    find_package(benchmark REQUIRED)
endif()

# Warnings as errors and, in the asan preset, the sanitizers: every target of ours links this.
add_library(lanekeep_options INTERFACE)
target_compile_options(lanekeep_options INTERFACE -Wall -Wextra -Wpedantic -Werror)
if(LANEKEEP_FUZZ)
    # Every library is instrumented for the fuzzer's coverage; only the fuzz programs link its
    # driver (fuzz/CMakeLists.txt). The sanitizers turn a quiet fault into a finding. Clang 14
    # cannot emit the indirect-call type check together with coverage for some coroutines
    # ("Cannot represent a difference across sections"), so that one check stays off here.
    target_compile_options(lanekeep_options INTERFACE
        -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
        -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(lanekeep_options INTERFACE -fsanitize=address,undefined)
elseif(LANEKEEP_SANITIZE)
    target_compile_options(lanekeep_options INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(lanekeep_options INTERFACE -fsanitize=address,undefined)
endif()
