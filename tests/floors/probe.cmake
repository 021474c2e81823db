# Builds one floor's probe and checks that each of its headers was refused as not there.
#   cmake -DBUILD=DIR -DTARGET=floor_probe_NAME -DKEEP_GOING="-k;0" -DHEADERS="h1;h2" -P probe.cmake
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target ${TARGET} -- ${KEEP_GOING}
                OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
set(through "")
foreach(header ${HEADERS})
  string(REPLACE "." "\\." pattern "${header}")
  # GCC: "HEADER: No such file or directory"; clang: "'HEADER' file not found".
  if(NOT output MATCHES "${pattern}: No such file" AND NOT output MATCHES "'${pattern}' file not found")
    list(APPEND through ${header})
  endif()
endforeach()
if(through)
  list(JOIN through "\n  " named)
  message(FATAL_ERROR "${TARGET}: these includes got through the floor:\n  ${named}\n"
                      "The build said:\n${output}")
endif()
if(status EQUAL 0)
  message(FATAL_ERROR "${TARGET} built, but it includes only headers it may not see")
endif()
list(LENGTH HEADERS count)
message("${TARGET}: all ${count} includes refused")
