# Long-running robustness checks outside the unit tests. The preference
# crash trial: CI runs 20 trials, docs/robustness.md the 1,000-trial soak.
add_executable(prefs_crash_trial ${PROJECT_SOURCE_DIR}/tests/soak/prefs_crash_trial.cpp)
target_link_libraries(prefs_crash_trial PRIVATE sl_platform)
add_test(NAME PrefsCrashTrial COMMAND prefs_crash_trial --trials 20)
