# lanekeep_module(NAME [DEPS lib...]): the folder NAME becomes the static library lk_NAME.
# Sources are globbed so that adding a class is adding its two files.
function(lanekeep_module name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_library(lk_${name} STATIC ${sources})
    target_include_directories(lk_${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(lk_${name} PUBLIC lanekeep_options ${ARG_DEPS})
endfunction()

# lanekeep_tests(MODULE [DEPS lib...]): tests/MODULE/*.cpp become the program MODULE_tests.
function(lanekeep_tests module)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${module}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${module}_tests ${sources})
    target_include_directories(${module}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${module}_tests PRIVATE lk_${module} ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${module}_tests DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "LANEKEEP_CONTENT_DIR=${PROJECT_SOURCE_DIR}/content")
endfunction()

# Links every existing game module library to every other one.
function(lanekeep_link_game_modules)
    foreach(module ${ARGN})
        if(NOT TARGET lk_${module})
            continue()
        endif()
        foreach(other ${ARGN})
            if(TARGET lk_${other} AND NOT module STREQUAL other)
                target_link_libraries(lk_${module} PUBLIC lk_${other})
            endif()
        endforeach()
        # The modules call each other both ways; later passes over the archives resolve what a
        # late module needs from an early one. Unoptimised builds (asan) keep more calls, and a
        # chain such as menu -> tutorial -> director -> level table needs five.
        set_property(TARGET lk_${module} PROPERTY LINK_INTERFACE_MULTIPLICITY 5)
    endforeach()
endfunction()
