# Scripted plays of the game's own scenes, through the headless runner.
set(GAME_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/scripts)
set(GAME_STORE ${CMAKE_CURRENT_BINARY_DIR}/game-runs.db)
foreach(script launch_to_start launch_without_internet level1_win level2_dealer level3_time_up
               car_level1_win car_crash_pay car_crash_give_up gameplay_car_in_and_out gameplay1_level1_win
               win_rewarded_skip win_skip_not_watched bet_wheel rooster_shop rooster_shop_home rooster_backdrop)
  add_test(NAME game_${script}
    COMMAND $<TARGET_FILE:rooster> --headless --data ${CMAKE_SOURCE_DIR} --script ${GAME_SCRIPTS}/${script}.txt)
endforeach()

# Fights, started at the fight scene (through the first scene, so the ad wrapper is live).
foreach(script fight_win fight_offer fight_pause_give_up)
  add_test(NAME game_${script}
    COMMAND $<TARGET_FILE:rooster> --headless --data ${CMAKE_SOURCE_DIR} --scene Gameplayfighting
            --script ${GAME_SCRIPTS}/${script}.txt)
endforeach()

# The same win played into a store file, then read back by a second run.
add_test(NAME game_store_reset COMMAND ${CMAKE_COMMAND} -E rm -f ${GAME_STORE} ${GAME_STORE}-wal ${GAME_STORE}-shm)
set_tests_properties(game_store_reset PROPERTIES FIXTURES_SETUP game_store_clean)
add_test(NAME game_win_saved
  COMMAND $<TARGET_FILE:rooster> --headless --data ${CMAKE_SOURCE_DIR} --prefs ${GAME_STORE}
          --script ${GAME_SCRIPTS}/level1_win.txt)
set_tests_properties(game_win_saved PROPERTIES FIXTURES_REQUIRED game_store_clean FIXTURES_SETUP game_store_won)
add_test(NAME game_win_read_back
  COMMAND $<TARGET_FILE:rooster> --headless --data ${CMAKE_SOURCE_DIR} --prefs ${GAME_STORE}
          --script ${GAME_SCRIPTS}/saved_between_runs.txt)
set_tests_properties(game_win_read_back PROPERTIES FIXTURES_REQUIRED game_store_won)

# A bad script line stops the run and names the line.
add_test(NAME game_bad_script_line
  COMMAND $<TARGET_FILE:rooster> --headless --data ${CMAKE_SOURCE_DIR} --script ${GAME_SCRIPTS}/bad_line.txt)
set_tests_properties(game_bad_script_line PROPERTIES PASS_REGULAR_EXPRESSION "bad_line.txt:3: unknown command 'jump'")
add_test(NAME game_unknown_tap
  COMMAND $<TARGET_FILE:rooster> --headless --data ${CMAKE_SOURCE_DIR} --script ${GAME_SCRIPTS}/unknown_tap.txt)
set_tests_properties(game_unknown_tap PROPERTIES PASS_REGULAR_EXPRESSION "unknown_tap.txt:2: .*NoSuchButton")
add_test(NAME game_start_at_gameplay
  COMMAND $<TARGET_FILE:rooster> --headless --data ${CMAKE_SOURCE_DIR} --scene Gameplay
          --script ${GAME_SCRIPTS}/start_at_gameplay.txt)
add_test(NAME game_tap_under_no_internet
  COMMAND $<TARGET_FILE:rooster> --headless --data ${CMAKE_SOURCE_DIR} --script ${GAME_SCRIPTS}/tap_under_no_internet.txt)
set_tests_properties(game_tap_under_no_internet PROPERTIES
  PASS_REGULAR_EXPRESSION "tap_under_no_internet.txt:4: tap: the button on \"PlayButton\" is covered by \"Panel\"")
add_test(NAME game_car_controls_under_dialogs
  COMMAND $<TARGET_FILE:rooster> --headless --data ${CMAKE_SOURCE_DIR} --script ${GAME_SCRIPTS}/car_controls_under_dialogs.txt)
set_tests_properties(game_car_controls_under_dialogs PROPERTIES
  PASS_REGULAR_EXPRESSION "car_controls_under_dialogs.txt:12: tap: the button on \"CarExit\" is covered by \"SettingsDialog\"")
add_test(NAME game_prefs_not_a_store
  COMMAND $<TARGET_FILE:rooster> --headless --data ${CMAKE_SOURCE_DIR} --prefs ${GAME_SCRIPTS}/bad_line.txt
          --script ${GAME_SCRIPTS}/launch_to_start.txt)
set_tests_properties(game_prefs_not_a_store PROPERTIES PASS_REGULAR_EXPRESSION "bad_line.txt.*not a prefs store")

# The menus: consent, new game, continue, the level select and the vehicle choice.
foreach(script menu_new_game menu_continue menu_level_select menu_vehicles menu_modes)
  add_test(NAME game_${script}
    COMMAND $<TARGET_FILE:rooster> --headless --data ${CMAKE_SOURCE_DIR} --script ${GAME_SCRIPTS}/${script}.txt)
endforeach()
set(MENU_STORE ${CMAKE_CURRENT_BINARY_DIR}/menu-runs.db)
add_test(NAME game_menu_store_reset COMMAND ${CMAKE_COMMAND} -E rm -f ${MENU_STORE} ${MENU_STORE}-wal ${MENU_STORE}-shm)
set_tests_properties(game_menu_store_reset PROPERTIES FIXTURES_SETUP menu_store_clean)
add_test(NAME game_menu_consent
  COMMAND $<TARGET_FILE:rooster> --headless --data ${CMAKE_SOURCE_DIR} --prefs ${MENU_STORE} --script ${GAME_SCRIPTS}/menu_consent.txt)
set_tests_properties(game_menu_consent PROPERTIES FIXTURES_REQUIRED menu_store_clean FIXTURES_SETUP menu_store_accepted)
add_test(NAME game_menu_consent_remembered
  COMMAND $<TARGET_FILE:rooster> --headless --data ${CMAKE_SOURCE_DIR} --prefs ${MENU_STORE}
          --script ${GAME_SCRIPTS}/menu_consent_remembered.txt)
set_tests_properties(game_menu_consent_remembered PROPERTIES FIXTURES_REQUIRED menu_store_accepted)
add_test(NAME game_menu_level_locked
  COMMAND $<TARGET_FILE:rooster> --headless --data ${CMAKE_SOURCE_DIR} --script ${GAME_SCRIPTS}/menu_level_locked.txt)
set_tests_properties(game_menu_level_locked PROPERTIES PASS_REGULAR_EXPRESSION "menu_level_locked.txt:6: .*Level 2.*switched off")

# The daily reward and the two wheels of the menus.
foreach(script daily_reward_streak daily_reward_new_year free_wheel coin_wheel rewards_scene_helpers)
  add_test(NAME game_${script}
    COMMAND $<TARGET_FILE:rooster> --headless --data ${CMAKE_SOURCE_DIR} --script ${GAME_SCRIPTS}/${script}.txt)
endforeach()

# A scripted win writes its analytics events, in order, to the file asked for.
set(GAME_EVENTS ${CMAKE_CURRENT_BINARY_DIR}/level1-win-events.jsonl)
add_test(NAME game_events_reset COMMAND ${CMAKE_COMMAND} -E rm -f ${GAME_EVENTS})
set_tests_properties(game_events_reset PROPERTIES FIXTURES_SETUP game_events_clean)
add_test(NAME game_win_analytics
  COMMAND $<TARGET_FILE:rooster> --headless --data ${CMAKE_SOURCE_DIR} --analytics ${GAME_EVENTS}
          --script ${GAME_SCRIPTS}/level1_win.txt)
set_tests_properties(game_win_analytics PROPERTIES FIXTURES_REQUIRED game_events_clean FIXTURES_SETUP game_events_written)
add_test(NAME game_win_analytics_in_order
  COMMAND ${CMAKE_COMMAND} -DFILE=${GAME_EVENTS} "-DNAMES=Gameplay;level_up;EarnCurrency;Gameplay"
          -P ${CMAKE_CURRENT_SOURCE_DIR}/check_events.cmake)
set_tests_properties(game_win_analytics_in_order PROPERTIES FIXTURES_REQUIRED game_events_written)

# The whole road from a fresh store file, with a screenshot of every screen,
# then a second launch on the same file that continues where it was left.
set(ROAD_STORE ${CMAKE_CURRENT_BINARY_DIR}/golden-road.db)
set(ROAD_SHOTS ${CMAKE_CURRENT_BINARY_DIR}/shots/road)
add_test(NAME game_road_reset
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${ROAD_STORE} ${ROAD_STORE}-wal ${ROAD_STORE}-shm ${ROAD_SHOTS})
set_tests_properties(game_road_reset PROPERTIES FIXTURES_SETUP road_clean)
add_test(NAME game_golden_road
  COMMAND $<TARGET_FILE:rooster> --headless --data ${CMAKE_SOURCE_DIR} --prefs ${ROAD_STORE}
          --screenshot-dir ${ROAD_SHOTS} --script ${GAME_SCRIPTS}/golden_road.txt)
set_tests_properties(game_golden_road PROPERTIES FIXTURES_REQUIRED road_clean FIXTURES_SETUP road_played)
add_test(NAME game_golden_road_continue
  COMMAND $<TARGET_FILE:rooster> --headless --data ${CMAKE_SOURCE_DIR} --prefs ${ROAD_STORE}
          --screenshot-dir ${ROAD_SHOTS} --script ${GAME_SCRIPTS}/golden_road_continue.txt)
set_tests_properties(game_golden_road_continue PROPERTIES FIXTURES_REQUIRED road_played FIXTURES_SETUP road_continued)
foreach(shot 01_first_scene 28_fight 35_second_level4)
  add_test(NAME game_golden_road_shot_${shot}
    COMMAND ${CMAKE_COMMAND} -DFILE=${ROAD_SHOTS}/${shot}.png -P ${CMAKE_CURRENT_SOURCE_DIR}/check_png.cmake)
  set_tests_properties(game_golden_road_shot_${shot} PROPERTIES FIXTURES_REQUIRED road_continued)
endforeach()
add_test(NAME game_screenshot_dir_is_a_file
  COMMAND $<TARGET_FILE:rooster> --headless --data ${CMAKE_SOURCE_DIR} --screenshot-dir ${GAME_SCRIPTS}/bad_line.txt
          --script ${GAME_SCRIPTS}/launch_to_start.txt)
set_tests_properties(game_screenshot_dir_is_a_file PROPERTIES PASS_REGULAR_EXPRESSION "bad_line.txt: cannot make the folder")
add_test(NAME game_screenshot_without_dir
  COMMAND $<TARGET_FILE:rooster> --headless --data ${CMAKE_SOURCE_DIR} --script ${GAME_SCRIPTS}/screenshot_without_dir.txt)
set_tests_properties(game_screenshot_without_dir PROPERTIES
  PASS_REGULAR_EXPRESSION "screenshot not_written.png skipped \\(no --screenshot-dir\\)")
