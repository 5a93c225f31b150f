# Builds the fuzz target with clang in its own folder, then fuzzes for SECONDS seconds from
# the seed corpus. New inputs go to the build folder, never into the repository; a crash
# fails the test and leaves its input (crash-*) in the build folder.
#   cmake -DCLANGXX=... -DREPO=... -DBUILD=... -DSECONDS=30 -P run_fuzz.cmake
if(NOT CLANGXX)
    message(FATAL_ERROR "clang++ not found: install the packages of scripts/packages.txt")
endif()
set(here ${CMAKE_CURRENT_LIST_DIR})

execute_process(COMMAND ${CMAKE_COMMAND} -S ${here}/project -B ${BUILD} -G Ninja
                        -DCMAKE_CXX_COMPILER=${CLANGXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo
                        -DTINDRA_ROOT=${REPO}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(rc)
    message(FATAL_ERROR "configuring the fuzz target failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} -j 4 RESULT_VARIABLE rc)
if(rc)
    message(FATAL_ERROR "building the fuzz target failed")
endif()

file(MAKE_DIRECTORY ${BUILD}/found)
execute_process(COMMAND ${BUILD}/xtree_fuzz -max_total_time=${SECONDS} -timeout=10
                        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix=${BUILD}/
                        ${BUILD}/found ${here}/corpus
                RESULT_VARIABLE rc)
if(rc)
    message(FATAL_ERROR "the fuzzer found a fault; its input is in ${BUILD}")
endif()
