# Runs a command and fails unless it exits with STATUS and its output (standard output and
# error together) matches OUTPUT. Arguments of COMMAND are separated by '|'.
#   cmake "-DCOMMAND=tindra|--frames|x" -DSTATUS=2 "-DOUTPUT=--frames wants" -P expect_run.cmake
string(REPLACE "|" ";" command "${COMMAND}")
execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE out)
if(NOT status STREQUAL STATUS)
    message(FATAL_ERROR "exit status ${status}, expected ${STATUS}:\n${out}")
endif()
if(NOT out MATCHES "${OUTPUT}")
    message(FATAL_ERROR "output does not match \"${OUTPUT}\":\n${out}")
endif()
