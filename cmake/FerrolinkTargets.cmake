# Helpers that keep every library, test and benchmark built the same way.
#
#   fl_library(<name> SOURCES ... [DEPS ...])
#       One library per source folder (static, or shared with FL_SHARED_LIBRARIES). Code includes
#       headers by their path below Source/, e.g. #include "Core/Helper/Text/StringConversion.h".
#   fl_test(<name> SOURCES ... [DEPS ...])
#       One GoogleTest program per test folder; each test case becomes a ctest test labelled <name>.
#   fl_benchmark(<name> SOURCES ... [DEPS ...])
#   fl_add_subdirectories()
#       Adds every direct child folder that holds a CMakeLists.txt, in name order.

if(FL_SHARED_LIBRARIES)
    set(FL_LIBRARY_TYPE SHARED)
else()
    set(FL_LIBRARY_TYPE STATIC)
endif()

function(fl_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} ${FL_LIBRARY_TYPE} ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/Source ${PROJECT_BINARY_DIR}/Generated)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} Threads::Threads)
endfunction()

function(fl_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/Tests ${PROJECT_SOURCE_DIR}/Source)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} fl_test_support GTest::gtest GTest::gmock GTest::gtest_main)
    # The program's name is each test's label, so one program's tests run with `ctest -L <name>`.
    # NO_PRETTY_VALUES: a parameterised test is named as GoogleTest names it (Suite.Test/CaseName, which
    # --gtest_filter takes), not after its printed parameter, which for a struct is a dump of its bytes;
    # every instantiation gives its cases readable names.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                         PROPERTIES TIMEOUT 120 LABELS ${name})
endfunction()

function(fl_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

macro(fl_add_subdirectories)
    file(GLOB _fl_children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
    list(SORT _fl_children)
    foreach(_fl_child IN LISTS _fl_children)
        if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_fl_child}
           AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_fl_child}/CMakeLists.txt)
            add_subdirectory(${_fl_child})
        endif()
    endforeach()
endmacro()
