# dunmoor-tool levels validate: every shipped level is valid, found with and without naming the
# files; a broken level is reported as "FILE: problem" under the summary's count; bad arguments.
# Run with -DTOOL=<dunmoor-tool> -DSOURCE_DIR=<project root> -DWORK_DIR=<a scratch folder>.
#
# The native suite runs under AddressSanitizer and UndefinedBehaviorSanitizer, which slow the
# route search several times over, so the shipped levels are held to 20 ms a board here instead
# of the 2 ms the limit means; that limit is about the release build, whose figures
# `levels stats` reports.
set(levels "${SOURCE_DIR}/content/levels")
set(limit --search-limit-ms 20)

# validate(<exit code> <stdout var> <working folder> ARGS...)
function(validate expected out_var folder)
  execute_process(COMMAND "${TOOL}" levels validate ${ARGN} WORKING_DIRECTORY "${folder}" RESULT_VARIABLE code
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code STREQUAL "${expected}")
    message(FATAL_ERROR "levels validate ${ARGN} (in ${folder}): exit ${code}, expected ${expected}\n${out}${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

function(expect_equal text expected)
  if(NOT text STREQUAL expected)
    message(FATAL_ERROR "output:\n${text}\nexpected:\n${expected}")
  endif()
endfunction()

file(GLOB shipped "${levels}/*.json")
list(SORT shipped)
list(LENGTH shipped count)
if(count EQUAL 0)
  message(FATAL_ERROR "no shipped level in ${levels}")
endif()
set(all_valid "validated ${count} levels: all valid\n")

# Every shipped level, named one by one.
validate(0 out "${SOURCE_DIR}" ${limit} ${shipped})
expect_equal("${out}" "${all_valid}")

# Without files, content/levels is found from the root of a tree, as ./dev tool runs it, and from a
# folder inside it: a small tree of its own, so the shipped set is not validated three times over.
list(GET shipped 0 first)
list(GET shipped 1 second)
set(tree "${WORK_DIR}/levels-validate-tree")
file(REMOVE_RECURSE "${tree}")
file(MAKE_DIRECTORY "${tree}/content/levels" "${tree}/tests/tools")
file(COPY_FILE "${first}" "${tree}/content/levels/0001.json")
file(COPY_FILE "${second}" "${tree}/content/levels/0002.json")
validate(0 out "${tree}" ${limit})
expect_equal("${out}" "validated 2 levels: all valid\n")
validate(0 out "${tree}/tests/tools" ${limit})
expect_equal("${out}" "validated 2 levels: all valid\n")
file(REMOVE_RECURSE "${tree}")

# A folder of its own: one valid level and one with two holes.
set(folder "${WORK_DIR}/levels-validate")
file(REMOVE_RECURSE "${folder}")
file(MAKE_DIRECTORY "${folder}")
file(COPY_FILE "${first}" "${folder}/0001-valid.json")
file(COPY_FILE "${SOURCE_DIR}/tests/tools/fixtures/broken/two-holes.json" "${folder}/0002-two-holes.json")
validate(1 out "${WORK_DIR}" ${limit} --levels-dir "${folder}")
expect_equal("${out}" "${folder}/0002-two-holes.json: itemsShuffled cell (2, 0): a second Empty cell (the first is \
(0, 1)); a level has exactly one hole\n1 problem in 1 of 2 levels\n")

# Mistakes in what was asked: exit 2.
validate(2 out "${SOURCE_DIR}" --search-limit-ms)
validate(2 out "${SOURCE_DIR}" --search-limit-ms 0 "${first}")
validate(2 out "${SOURCE_DIR}" --search-limit-ms fast "${first}")
validate(2 out "${SOURCE_DIR}" --quick "${first}")
validate(2 out "${SOURCE_DIR}" --levels-dir "${folder}" "${first}")
file(REMOVE_RECURSE "${folder}")
file(MAKE_DIRECTORY "${folder}")
validate(2 out "${SOURCE_DIR}" --levels-dir "${folder}")
message(STATUS "dunmoor-tool levels validate: ${count} shipped levels valid, a broken one reported, refusals as expected")
