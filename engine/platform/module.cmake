# The web page opens addresses in the browser (engine/backend/web).
schoolday_module(NAME engine_platform DIR ${CMAKE_CURRENT_LIST_DIR} DEPS engine_core DESKTOP system_opener.cpp)
