# dunmoor-tool levels check: one line per file, candidates with --all-routes, exit 1 on a bad file.
# Run with -DTOOL=<dunmoor-tool> -DSOURCE_DIR=<project root>.
set(fixtures "${SOURCE_DIR}/tests/board/fixtures")

function(run_tool expected_code out_var)
  execute_process(COMMAND "${TOOL}" levels check ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL expected_code)
    message(FATAL_ERROR "exit ${code}, expected ${expected_code}: ${ARGN}\n${out}${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

function(expect_match text regex)
  if(NOT text MATCHES "${regex}")
    message(FATAL_ERROR "output does not match '${regex}':\n${text}")
  endif()
endfunction()

run_tool(0 out --all-routes "${fixtures}/solved-two-routes.json")
expect_match("${out}" "^valid [^\n]*solved-two-routes.json: itemsShuffled is solved by \\(1, 2\\) \\([0-9], 2\\) [^\n]*\\(1, 0\\)\n")
expect_match("${out}" "\n  candidate \\(1, 2\\) \\(0, 2\\) \\(0, 1\\) \\(0, 0\\) \\(1, 0\\)\n")
expect_match("${out}" "\n  candidate \\(1, 2\\) \\(2, 2\\) \\(2, 1\\) \\(2, 0\\) \\(1, 0\\)\n$")

run_tool(0 out "${fixtures}/solved-two-routes.json")
expect_match("${out}" "^valid [^\n]*: itemsShuffled is solved by [^\n]*\n$")

file(GLOB shipped "${SOURCE_DIR}/content/levels/*.json")
run_tool(0 out ${shipped})
expect_match("${out}" "^(valid [^\n]*: itemsShuffled is not solved\n)+$")

run_tool(1 out "${fixtures}/valid.json" "${fixtures}/invalid/two-holes.json")
expect_match("${out}" "^valid [^\n]*valid.json: itemsShuffled is not solved\ninvalid [^\n]*two-holes.json: itemsShuffled cell \\(2, 2\\): a second Empty cell")

run_tool(2 out)
