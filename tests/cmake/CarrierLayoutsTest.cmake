# shipping/CarrierLayouts.cmake against small pages in the form of
# docs/carriers.md: a page in its form gives the C++ rows; a page out of it
# stops the build with the page's name, the line's number and what was
# expected there.
#   cmake -DSCRATCH=<folder> -P CarrierLayoutsTest.cmake
# Each page is read by a cmake of its own, since a stopped build ends the process.
set(script ${CMAKE_CURRENT_LIST_DIR}/../../shipping/CarrierLayouts.cmake)
file(MAKE_DIRECTORY "${SCRATCH}")

set(settings "- encoding: cp932\n- line end: CRLF\n- header row: yes\n- rows per file: unlimited\n- file name: AB_YYYYMMDD-HHMM.csv\n")
set(table "| # | 見出し | 必須 | 上限 | 文字 | 内容 | 出典 |\n| --- | --- | --- | --- | --- | --- | --- |\n")
set(row1 "| 1 | お届け先名 | ○ | 全角16 | 任意 | 氏名 | [2][4] |\n")
set(row2 "| 2 | 郵便番号 | - | 数字7 | 数字 | 郵便番号 | [1] |\n")

set(failures 0)
# Reads the page ${content} for the layouts ${ids} and expects it read, with
# ${expected} in the C++ rows (${outcome} "read"), or stopped with output
# matching ${expected} (${outcome} "stopped").
function(expect name ids outcome expected content)
  set(page "${SCRATCH}/${name}.md")
  file(WRITE "${page}" "# Carriers\n\n${content}")
  file(REMOVE "${SCRATCH}/${name}.inc")
  execute_process(COMMAND ${CMAKE_COMMAND} -DDOC=${page} -DIDS=${ids} -DOUTPUT=${SCRATCH}/${name}.inc -P ${script}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  # CMake wraps its error messages; a wrap counts as a space.
  string(REGEX REPLACE "[ \n]+" " " output "${output}")
  if(status EQUAL 0)
    set(actual read)
    file(READ "${SCRATCH}/${name}.inc" output)
  else()
    set(actual stopped)
  endif()
  string(FIND "${output}" "${expected}" found)
  if(NOT actual STREQUAL outcome OR found EQUAL -1)
    message(NOTICE "${name}: expected ${outcome} with ${expected}, got ${actual}:\n${output}")
    math(EXPR failures "${failures} + 1")
    set(failures ${failures} PARENT_SCOPE)
  endif()
endfunction()

expect(in-form ab read
  "{1, u\"お届け先名\", true, LimitUnit::FullWidth, 16, ColumnKind::Any},\n    {2, u\"郵便番号\", false, LimitUnit::Digits, 7, ColumnKind::Digits},"
  "## ab: 運送 A\n\n${settings}\n${table}${row1}${row2}\nNotes.\n\n## Sources\n")
expect(preset-row ab read "{u\"ab\", u\"運送 A\", true, 0, u\"AB\", kColumns_ab},"
  "## ab: 運送 A\n\n${settings}\n${table}${row1}")
expect(bad-limit ab stopped "bad-limit.md:13: a limit 全角N, 半角N, 数字N or -, not \"全角\""
  "## ab: 運送 A\n\n${settings}\n${table}| 1 | お届け先名 | ○ | 全角 | 任意 | 氏名 | [2] |\n")
expect(bad-kind ab stopped "bad-kind.md:13: a kind of 全角, 半角, 半角カナ, 数字, 日付, コード, 任意, not \"漢字\""
  "## ab: 運送 A\n\n${settings}\n${table}| 1 | お届け先名 | ○ | 全角16 | 漢字 | 氏名 | [2] |\n")
expect(gap ab stopped "gap.md:14: column 2"
  "## ab: 運送 A\n\n${settings}\n${table}${row1}| 3 | 郵便番号 | - | 数字7 | 数字 | 郵便番号 | [1] |\n")
expect(six-cells ab stopped "six-cells.md:13: a column"
  "## ab: 運送 A\n\n${settings}\n${table}| 1 | お届け先名 | ○ | 全角16 | 任意 | 氏名 |\n")
expect(settings-order ab stopped "settings-order.md:6: \"- line end: ...\""
  "## ab: 運送 A\n\n- encoding: cp932\n- header row: yes\n")
expect(other-encoding ab stopped "other-encoding.md:5: \"- encoding: cp932\""
  "## ab: 運送 A\n\n- encoding: utf-8\n")
expect(numbered-unlimited ab stopped "numbered-unlimited.md:9: a file name with _NN"
  "## ab: 運送 A\n\n- encoding: cp932\n- line end: CRLF\n- header row: no\n- rows per file: unlimited\n- file name: AB_YYYYMMDD-HHMM_NN.csv\n")
expect(no-table ab stopped "no-table.md:11: the table's head"
  "## ab: 運送 A\n\n${settings}\nThe table follows.\n${table}${row1}")
expect(unknown-layout ab stopped "unknown-layout.md:3: a layout \"cd\" that the code does not know"
  "## cd: 運送 C\n\n${settings}\n${table}${row1}")
expect(missing-layout ab,cd stopped "missing-layout.md: no section \"## cd: <name>\""
  "## ab: 運送 A\n\n${settings}\n${table}${row1}")

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) failed")
endif()
