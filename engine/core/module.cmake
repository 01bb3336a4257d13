schoolday_module(NAME engine_core DIR ${CMAKE_CURRENT_LIST_DIR} DEPS glm::glm)
