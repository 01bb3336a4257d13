# The browser front-end (the web preset only). module_parts/ holds the web's own versions of the
# files other modules name DESKTOP; they compile into those modules.
if(NOT SCHOOLDAY_WEB)
  return()
endif()
target_sources(engine_render PRIVATE ${CMAKE_CURRENT_LIST_DIR}/module_parts/font_lookup_web.cpp)
target_sources(engine_net PRIVATE ${CMAKE_CURRENT_LIST_DIR}/module_parts/web_requests_web.cpp)
target_sources(engine_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/module_parts/system_opener_web.cpp)
schoolday_module(NAME engine_web DIR ${CMAKE_CURRENT_LIST_DIR} DEPS engine_sdl engine_prefs)
# The page's script side: IndexedDB under the data folder, loaded before main() runs.
set(SCHOOLDAY_WEB_PRE_JS ${CMAKE_CURRENT_LIST_DIR}/storage.js CACHE INTERNAL "")
target_link_options(engine_web INTERFACE -lidbfs.js "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/storage.js")
