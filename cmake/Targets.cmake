if(DODU_PREBUILT_CONTENT)
    set(DODU_CONTENT_DIR ${DODU_PREBUILT_CONTENT})
else()
    set(DODU_CONTENT_DIR ${CMAKE_BINARY_DIR}/content)
endif()

set(DODU_COMMON_HEADERS
    <algorithm> <array> <chrono> <coroutine> <filesystem> <functional> <map> <memory> <optional> <ranges> <set>
    <span> <string> <unordered_map> <variant> <vector> <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>
    <nlohmann/json.hpp>)

# Makes the library `name` of every source in the folder `name`. Its headers are reached through a
# folder that holds nothing else, so only the targets that link a layer can include it.
function(dodu_layer name)
    cmake_parse_arguments(ARG "" "" "USES;PRIVATE;EXCLUDE" ${ARGN})
    set(folder ${CMAKE_CURRENT_SOURCE_DIR}/${name})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    foreach(excluded ${ARG_EXCLUDE})
        list(REMOVE_ITEM sources ${folder}/${excluded})
    endforeach()
    if(NOT sources)
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${ARG_USES})
        return()
    endif()

    set(gate ${CMAKE_BINARY_DIR}/include/${name})
    file(MAKE_DIRECTORY ${gate})
    file(CREATE_LINK ${folder} ${gate}/${name} SYMBOLIC)

    # Components, server functions and content jobs register themselves, so no object may be dropped.
    add_library(${name}-objects STATIC ${sources})
    target_include_directories(${name}-objects PUBLIC ${gate})
    target_link_libraries(${name}-objects PUBLIC ${ARG_USES} PRIVATE ${ARG_PRIVATE})
    target_precompile_headers(${name}-objects PRIVATE ${DODU_COMMON_HEADERS})
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE $<LINK_LIBRARY:WHOLE_ARCHIVE,${name}-objects>)
endfunction()

# For the layers in which the time is spent.
function(dodu_optimise name)
    if(TARGET ${name}-objects AND NOT DODU_SANITIZE)
        target_compile_options(${name}-objects PRIVATE -O2)
    endif()
endfunction()

# Makes the program `name`-tests of every source in the folder `name`, split into SHARDS runs.
function(dodu_tests name)
    cmake_parse_arguments(ARG "" "SHARDS;PROCESSORS" "USES" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name}-tests ${sources})
    target_link_libraries(${name}-tests PRIVATE ${ARG_USES} testing GTest::gmock_main)
    target_compile_options(${name}-tests PRIVATE -O0)
    target_precompile_headers(${name}-tests PRIVATE ${DODU_COMMON_HEADERS} <gmock/gmock.h>)
    add_dependencies(${name}-tests content)

    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(shard RANGE ${last})
        add_test(NAME ${name}.${shard} COMMAND ${name}-tests --gtest_brief=1)
        set_tests_properties(${name}.${shard} PROPERTIES
            ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}" TIMEOUT 1200)
        if(ARG_PROCESSORS)
            set_tests_properties(${name}.${shard} PROPERTIES PROCESSORS ${ARG_PROCESSORS})
        endif()
    endforeach()
endfunction()
