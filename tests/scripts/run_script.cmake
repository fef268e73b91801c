# Runs one scripted play-through headless on a fresh data folder; its screenshots land in OUT.
# A line "# args: ..." in the script adds options to the run (for instance the bot, to steer).
# A line "# then: FILE" (FILE beside the script, not named *.script) runs FILE as a further launch
# on the same data folder once the run before has ended, with its own "# args:" lines; its
# screenshots land in OUT too, its trace in OUT/trace.N.jsonl.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/data)
get_filename_component(dir ${SCRIPT} DIRECTORY)
file(STRINGS ${SCRIPT} thenLines REGEX "^# then:")
set(launches ${SCRIPT})
foreach(line ${thenLines})
  string(REGEX REPLACE "^# then:[ ]*" "" next "${line}")
  list(APPEND launches ${dir}/${next})
endforeach()
set(index 0)
foreach(launch ${launches})
  file(STRINGS ${launch} argLines REGEX "^# args:")
  set(extra "")
  foreach(line ${argLines})
    string(REGEX REPLACE "^# args:[ ]*" "" rest "${line}")
    separate_arguments(more UNIX_COMMAND "${rest}")
    list(APPEND extra ${more})
  endforeach()
  if(index EQUAL 0)
    set(trace ${OUT}/trace.jsonl)
  else()
    set(trace ${OUT}/trace.${index}.jsonl)
  endif()
  execute_process(
    COMMAND ${LINKRUN} --headless --script ${launch} --size 540x960 --data-dir ${OUT}/data --trace ${trace} ${extra}
    WORKING_DIRECTORY ${OUT}
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${launch}: exit ${rc}")
  endif()
  math(EXPR index "${index} + 1")
endforeach()
