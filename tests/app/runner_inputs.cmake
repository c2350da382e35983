# The runner's inputs: bad lines and options are errors that say why, and
# what it prints cannot carry control characters to the terminal.
set(INPUTS ${CMAKE_CURRENT_SOURCE_DIR}/inputs)
set(WINDOW_DATA ${CMAKE_SOURCE_DIR}/tests/fixtures/window)
rooster_script_messages(app_input_ ${INPUTS}
    "wait_huge|wait_huge.txt:1: wait needs at most 86400 seconds"
    "wait_centuries|wait_centuries.txt:2: wait needs at most 86400 seconds"
    "frames_too_many|frames_too_many.txt:1: frames needs at most 5184000 frames"
    "quit_extra|quit_extra.txt:1: quit takes nothing after it"
    "dump_static|LevelCounter = 3\nlevelCounter1 = 1\nislevellocked = false"
    # Last: its unmatched [ would join the entries after it.
    "dump_control|key\\\\x1b\\[2J = \"bell\\\\x07 cr\\\\r\"")
foreach(script byte_order_mark escaped_quote_comment)
  add_test(NAME app_input_${script}
    COMMAND $<TARGET_FILE:rooster> --headless --data ${WINDOW_DATA} --script ${INPUTS}/${script}.txt)
endforeach()
add_test(NAME app_input_script_folder
  COMMAND $<TARGET_FILE:rooster> --headless --data ${WINDOW_DATA} --script ${INPUTS})
set_tests_properties(app_input_script_folder PROPERTIES PASS_REGULAR_EXPRESSION "is a folder, not a file")
add_test(NAME app_input_empty_prefs
  COMMAND $<TARGET_FILE:rooster> --headless --data ${WINDOW_DATA} --script ${WINDOW_DATA}/scripts/wait.txt --prefs "")
set_tests_properties(app_input_empty_prefs PROPERTIES PASS_REGULAR_EXPRESSION "--prefs needs a file name")

# A screenshot on a full disk (a file size limit here) fails the run and
# leaves no truncated picture.
set(FULL_SHOT ${CMAKE_CURRENT_BINARY_DIR}/shots/full-disk.png)
add_test(NAME app_screenshot_full_disk
  COMMAND sh -c "rm -f '${FULL_SHOT}'; trap '' XFSZ; exec prlimit --fsize=2048 \"$0\" \"$@\""
          $<TARGET_FILE:rooster> --headless --data ${WINDOW_DATA} --script ${WINDOW_DATA}/scripts/wait.txt
          --screenshot ${FULL_SHOT})
set_tests_properties(app_screenshot_full_disk PROPERTIES
  PASS_REGULAR_EXPRESSION "full-disk.png: cannot write the file \\(write: File too large\\)" FIXTURES_SETUP full_shot)
add_test(NAME app_screenshot_full_disk_leaves_nothing
  COMMAND sh -c "! ls '${CMAKE_CURRENT_BINARY_DIR}/shots' | grep -q full-disk")
set_tests_properties(app_screenshot_full_disk_leaves_nothing PROPERTIES FIXTURES_REQUIRED full_shot)

# Writes that never reach the store (another program holds its write lock)
# make the run fail and say so.
add_test(NAME app_unsaved_writes_fail_the_run
  COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/unsaved_writes.py $<TARGET_FILE:rooster> ${WINDOW_DATA}
          ${CMAKE_CURRENT_BINARY_DIR}/unsaved.db)
