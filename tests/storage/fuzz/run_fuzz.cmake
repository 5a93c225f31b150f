# Builds the fuzz targets with clang in their own folder, or runs one of them: first on every
# file of its corpus once, whole (the inputs that once crashed are kept there), then fuzzing
# for SECONDS seconds from that corpus. New inputs go to the build folder, never into the
# repository; a crash fails the test and leaves its input (<target>-crash-*) in the build
# folder.
#   cmake -DCLANGXX=... -DREPO=... -DBUILD=... -P run_fuzz.cmake
#   cmake -DBUILD=... -DTARGET=save_fuzz -DCORPUS=... -DSECONDS=20 -P run_fuzz.cmake
set(here ${CMAKE_CURRENT_LIST_DIR})

if(NOT TARGET)
    if(NOT CLANGXX)
        message(FATAL_ERROR "clang++ not found: install the packages of scripts/packages.txt")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${here}/project -B ${BUILD} -G Ninja
                            -DCMAKE_CXX_COMPILER=${CLANGXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo
                            -DTINDRA_ROOT=${REPO}
                    RESULT_VARIABLE rc OUTPUT_QUIET)
    if(rc)
        message(FATAL_ERROR "configuring the fuzz targets failed")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} -j 4 RESULT_VARIABLE rc)
    if(rc)
        message(FATAL_ERROR "building the fuzz targets failed")
    endif()
    return()
endif()

# The target's own output (the parser's lines on standard output) is closed; libFuzzer's and
# the sanitizers' reports on standard error stay.
set(options -timeout=10 -rss_limit_mb=2048 -close_fd_mask=1 -artifact_prefix=${BUILD}/${TARGET}-)
file(GLOB seeds ${CORPUS}/*)
execute_process(COMMAND ${BUILD}/${TARGET} ${options} ${seeds} RESULT_VARIABLE rc)
if(rc)
    message(FATAL_ERROR "${TARGET} fails on an input of its corpus ${CORPUS}")
endif()
file(MAKE_DIRECTORY ${BUILD}/${TARGET}-found)
execute_process(COMMAND ${BUILD}/${TARGET} ${options} -max_total_time=${SECONDS}
                        -print_final_stats=1 ${BUILD}/${TARGET}-found ${CORPUS}
                RESULT_VARIABLE rc)
if(rc)
    message(FATAL_ERROR "${TARGET} found a fault; its input is in ${BUILD}")
endif()
