# Runs one scripted play-through headless on a fresh data folder; its screenshots land in OUT.
# A line "# args: ..." in the script adds options to the run (for instance the bot, to steer).
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/data)
file(STRINGS ${SCRIPT} argLines REGEX "^# args:")
set(extra "")
foreach(line ${argLines})
  string(REGEX REPLACE "^# args:[ ]*" "" rest "${line}")
  separate_arguments(more UNIX_COMMAND "${rest}")
  list(APPEND extra ${more})
endforeach()
execute_process(
  COMMAND ${LINKRUN} --headless --script ${SCRIPT} --size 540x960 --data-dir ${OUT}/data --trace ${OUT}/trace.jsonl ${extra}
  WORKING_DIRECTORY ${OUT}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SCRIPT}: exit ${rc}")
endif()
