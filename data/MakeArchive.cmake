# Zips the staged archive tree into Wareloom.dat with entry names relative to the tree's top.
file(GLOB_RECURSE entries RELATIVE ${STAGE} ${STAGE}/*)
list(SORT entries)
file(REMOVE ${OUT}.tmp)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${OUT}.tmp --format=zip -- ${entries}
                WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "Could not pack ${OUT}")
endif()
file(RENAME ${OUT}.tmp ${OUT})
