# The few kinds of target that the folders declare. A target takes every source below its folder.

add_library(morvane_settings INTERFACE)
target_include_directories(morvane_settings INTERFACE ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(morvane_settings INTERFACE
    GLM_FORCE_CTOR_INIT GLM_FORCE_LEFT_HANDED MORVANE_DEVELOPMENT=$<BOOL:${MORVANE_DEVELOPMENT}>)
target_link_libraries(morvane_settings INTERFACE fmt::fmt glm::glm nlohmann_json::nlohmann_json Threads::Threads)
# Some libraries add this flag, and a precompiled header must agree with every file that uses it.
target_compile_options(morvane_settings INTERFACE -pthread)

# Precompiles cmake/precompiled.h and the EXTRA headers as the target NAME, for other targets to reuse.
function(morvane_precompiled_headers name)
    cmake_parse_arguments(ARG "" "" "EXTRA;OPTIONS" ${ARGN})
    set(list ${CMAKE_SOURCE_DIR}/cmake/precompiled.h)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list})
    file(STRINGS ${list} headers REGEX "^#include")
    list(TRANSFORM headers REPLACE "#include " "")
    list(APPEND headers ${ARG_EXTRA})

    file(CONFIGURE OUTPUT ${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE morvane_settings)
    target_compile_options(${name} PRIVATE ${ARG_OPTIONS})
    target_precompile_headers(${name} PRIVATE ${headers})

    # A precompiled header records the path of its checkout. The compiler cache therefore never stores it, and knows
    # it by a checksum file that is the same in every checkout.
    set_target_properties(${name} PROPERTIES CXX_COMPILER_LAUNCHER "")
    file(CONFIGURE OUTPUT CMakeFiles/${name}.dir/cmake_pch.hxx.pch.sum
        CONTENT "${headers} ${CMAKE_CXX_COMPILER_VERSION} ${fmt_VERSION} ${glm_VERSION} ${GTest_VERSION}")
endfunction()

# The engine and the content build crunch numbers, so they are optimised even in a debug build.
set(MORVANE_OPTIMISED $<$<CONFIG:Debug>:-O1>)
morvane_precompiled_headers(morvane_headers)
morvane_precompiled_headers(morvane_optimised_headers OPTIONS ${MORVANE_OPTIMISED})
morvane_precompiled_headers(morvane_test_headers EXTRA <gtest/gtest.h> <gmock/gmock.h>)
target_link_libraries(morvane_test_headers PRIVATE GTest::gmock)

# The sources below the folder, or only those below FOLDERS, less those below EXCEPT.
function(morvane_folder_sources result)
    cmake_parse_arguments(ARG "" "" "FOLDERS;EXCEPT" ${ARGN})
    set(patterns *.cpp)
    if(ARG_FOLDERS)
        list(TRANSFORM ARG_FOLDERS APPEND /*.cpp OUTPUT_VARIABLE patterns)
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    foreach(folder ${ARG_EXCEPT})
        list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/")
    endforeach()
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# morvane_library(NAME [OPTIMISED] [USES target...] [PRIVATE library...] [FOLDERS folder...] [EXCEPT folder...])
function(morvane_library name)
    cmake_parse_arguments(ARG "OPTIMISED" "" "USES;PRIVATE;FOLDERS;EXCEPT" ${ARGN})
    morvane_folder_sources(sources FOLDERS ${ARG_FOLDERS} EXCEPT ${ARG_EXCEPT})
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC morvane_settings ${ARG_USES} PRIVATE ${ARG_PRIVATE})
    if(ARG_OPTIMISED)
        target_compile_options(${name} PRIVATE ${MORVANE_OPTIMISED})
        target_precompile_headers(${name} REUSE_FROM morvane_optimised_headers)
    else()
        target_precompile_headers(${name} REUSE_FROM morvane_headers)
    endif()
endfunction()

# A part of the game. Features call each other in cycles, so programs link them all, through morvane_app.
function(morvane_feature name)
    morvane_library(morvane_${name} USES morvane_engine morvane_platform ${ARGN})
    set_property(GLOBAL APPEND PROPERTY MORVANE_FEATURES morvane_${name})
endfunction()

# morvane_program(NAME library...): the folder's main.cpp.
function(morvane_program name)
    add_executable(${name} main.cpp)
    target_link_libraries(${name} PRIVATE ${ARGN})
    target_precompile_headers(${name} REUSE_FROM morvane_headers)
endfunction()
