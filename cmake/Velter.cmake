# Shared settings for every target of the project.

# Warnings are errors for our own code.
function(velter_target_defaults target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# velter_library(NAME SOURCES ... DEPS ...): one static library per layer, include root src/.
function(velter_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    velter_target_defaults(${name})
endfunction()

find_package(GTest REQUIRED)
include(GoogleTest)

# velter_test(NAME SOURCES ... DEPS ... [LABELS ...]): a GoogleTest program registered in CTest.
# Tests run headless; a test labelled "thread" also runs in the ThreadSanitizer build.
function(velter_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
    if(VELTER_THREAD_TESTS_ONLY AND NOT "thread" IN_LIST ARG_LABELS)
        return()
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    velter_target_defaults(${name})
    # An empty LABELS value would swallow the next property name, so it is passed only when set.
    set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    if(ARG_LABELS)
        list(APPEND properties LABELS ${ARG_LABELS})
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 120
        PROPERTIES ${properties})
endfunction()

# velter_x_test(NAME SOURCES ... DEPS ...): a GoogleTest program that runs its tests on a real,
# virtual X server (tests/support/on-xvfb), one such program at a time. Its leaks are not
# checked: the X connection's own threads end meanwhile and can crash the leak check.
function(velter_x_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    if(VELTER_THREAD_TESTS_ONLY)
        return()
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE VELTER_ARTIFACTS_DIR="${CMAKE_CURRENT_BINARY_DIR}")
    velter_target_defaults(${name})
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/support/on-xvfb $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=xcb;ASAN_OPTIONS=detect_leaks=0:halt_on_error=1:abort_on_error=1"
        RESOURCE_LOCK x-server
        TIMEOUT 300)
endfunction()
