# dunmoor-tool levels check: one line per file, candidates with --all-routes, exit 1 on a bad file.
# Run with -DTOOL=<dunmoor-tool> -DSOURCE_DIR=<project root>.
include("${CMAKE_CURRENT_LIST_DIR}/../support/tool_checks.cmake")
set(fixtures "${SOURCE_DIR}/tests/board/fixtures")

tool_run(0 out err levels check --all-routes "${fixtures}/solved-two-routes.json")
expect_match("${out}" "^valid [^\n]*solved-two-routes.json: itemsShuffled is solved by \\(1, 2\\) \\([0-9], 2\\) [^\n]*\\(1, 0\\)\n")
expect_match("${out}" "\n  candidate \\(1, 2\\) \\(0, 2\\) \\(0, 1\\) \\(0, 0\\) \\(1, 0\\)\n")
expect_match("${out}" "\n  candidate \\(1, 2\\) \\(2, 2\\) \\(2, 1\\) \\(2, 0\\) \\(1, 0\\)\n$")

tool_run(0 out err levels check "${fixtures}/solved-two-routes.json")
expect_match("${out}" "^valid [^\n]*: itemsShuffled is solved by [^\n]*\n$")

file(GLOB shipped "${SOURCE_DIR}/content/levels/*.json")
tool_run(0 out err levels check ${shipped})
expect_match("${out}" "^(valid [^\n]*: itemsShuffled is not solved\n)+$")

tool_run(1 out err levels check "${fixtures}/valid.json" "${fixtures}/invalid/two-holes.json")
expect_match("${out}" "^valid [^\n]*valid.json: itemsShuffled is not solved\ninvalid [^\n]*two-holes.json: itemsShuffled cell \\(2, 2\\): a second Empty cell")

tool_run(2 out err levels check)
