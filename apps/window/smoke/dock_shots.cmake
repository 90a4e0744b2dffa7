# Pictures of docking beside fake-lightroom under Xvfb and openbox, in
# build/screenshots/. The stage comes from the dock's follow run.
add_executable(window_dock_shots dock_shots.cpp)
target_link_libraries(window_dock_shots PRIVATE dock_x_stage tandel_warnings)
target_compile_definitions(window_dock_shots PRIVATE
  SMOKE_WINDOW="$<TARGET_FILE:parvel-window>"
  SMOKE_SERVER_PEER="$<TARGET_FILE:server-peer>"
  SMOKE_PLUGIN_PEER="$<TARGET_FILE:plugin-peer>"
  SMOKE_STAND_INS="${CMAKE_CURRENT_SOURCE_DIR}/stand-ins")
set_source_files_properties(dock_shots.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
add_dependencies(window_dock_shots parvel-window server-peer plugin-peer fake-lightroom)
if(TANDEL_TESTS)
  add_test(NAME window.dock_shots COMMAND window_dock_shots ${PROJECT_SOURCE_DIR}/build/screenshots
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  # Alone: every window started by a test beside it would take its stand-in
  # Lightroom for the real one, and quit when it quits.
  set_tests_properties(window.dock_shots PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 RUN_SERIAL ON
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()
