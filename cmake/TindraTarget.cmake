# Project-wide compile settings, applied per target so that Debian's headers stay untouched.

if(TINDRA_SANITIZE)
    # gcc leaves float-to-int conversions out of "undefined"; a huge number read from a file
    # and cast to int is exactly the fault to catch.
    set(TINDRA_SANITIZER_FLAGS -fsanitize=address,undefined,float-cast-overflow
                               -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_options(${TINDRA_SANITIZER_FLAGS})
    add_link_options(${TINDRA_SANITIZER_FLAGS})
endif()

# Every first-party target calls this: include root, warnings, optional -Werror.
function(tindra_target target)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    # Position-independent code (for libtindra.so) may still inline and call our own functions
    # directly: nothing replaces them at load time. (WebAssembly has no such code.)
    if(NOT EMSCRIPTEN)
        target_compile_options(${target} PRIVATE -fno-semantic-interposition)
    endif()
    if(TINDRA_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# tindra_library(<name> DIRS <folders...> [EXCLUDE <folders or files...>] [DEPS <targets...>])
# A static library of every .cpp under the given folders (relative to the source root),
# leaving out the excluded files and those under the excluded folders.
function(tindra_library name)
    cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;DEPS" ${ARGN})
    set(sources)
    foreach(dir IN LISTS ARG_DIRS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    foreach(dir IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${dir}(/|$)")
    endforeach()
    add_library(${name} STATIC ${sources} ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
    tindra_target(${name})
    if(ARG_DEPS)
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    endif()
endfunction()

# tindra_test(<name> SOURCES <files...> DEPS <targets...>)
# A GoogleTest executable whose tests CTest discovers one by one.
function(tindra_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/headless_environment.cpp)
    tindra_target(${name})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
