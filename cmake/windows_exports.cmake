# Writes piq.def, the names piq.dll exports: the PIQ_ functions, the point
# path the header reads and the two lifetime hooks the start-up layer calls,
# as exports.map gives them on Linux. Data is marked DATA, so that a program
# reaches it through the import (a plain name would be a jump to code).
# Run before the link:
#   cmake -DNM=... -DOUTPUT=piq.def -DOBJECTS_FILE=(the objects, one a line) -P this
file(STRINGS ${OBJECTS_FILE} OBJECTS)
execute_process(COMMAND ${NM} --defined-only --extern-only ${OBJECTS}
                OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} failed on the library's objects")
endif()
string(REGEX MATCHALL "[0-9a-fA-F]+ [TDRB] (PIQ_[A-Za-z0-9_]+|piq_points|piq_library_start|piq_library_shutdown)\n"
       lines "${listing}")
set(names "")
foreach(line ${lines})
  string(REGEX REPLACE ".* ([A-Za-z0-9_]+)\n" "\\1" name "${line}")
  if(line MATCHES " [DRB] ")
    string(APPEND name " DATA")
  endif()
  list(APPEND names "${name}")
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
set(text "LIBRARY piq.dll\nEXPORTS\n")
foreach(name ${names})
  string(APPEND text "  ${name}\n")
endforeach()
file(WRITE ${OUTPUT}.new "${text}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
