schoolday_module(NAME engine_prefs DIR ${CMAKE_CURRENT_LIST_DIR} DEPS engine_core SQLite::SQLite3)
