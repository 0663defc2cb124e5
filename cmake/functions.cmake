include(GoogleTest)

# Every source file below a folder, except the main() of a program.
function(mosaro_sources result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "main\\.cpp$")
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# mosaro_layer(<folder> ON <layers below> USES <outside libraries>): one folder of src/ as one library.
function(mosaro_layer name)
    cmake_parse_arguments(LAYER "" "" "ON;USES" ${ARGN})
    mosaro_sources(sources ${name})
    if(NOT sources)
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${LAYER_ON})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${LAYER_ON} PRIVATE ${LAYER_USES})
endfunction()

# mosaro_tests(<folder> <libraries>): one folder of tests/ as the program <folder>_tests.
function(mosaro_tests name)
    mosaro_sources(sources ${name})
    if(NOT sources)
        return()
    endif()
    add_executable(${name}_tests ${sources})
    target_link_libraries(${name}_tests PRIVATE ${ARGN} GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${name}_tests TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES TIMEOUT 1200)
endfunction()
