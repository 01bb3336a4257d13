# The page: schoolday.js + schoolday.wasm + schoolday.data (the fonts), beside app/web/index.html.
# emcc's own page output needs a minifier Debian lacks; ours is a plain HTML file.
add_executable(schoolday web_main.cpp)
target_link_libraries(schoolday PRIVATE schoolday_app engine_web schoolday_flags)
set(web_fonts /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@/fonts/DejaVuSans.ttf
              /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf
              /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf@/fonts/NotoColorEmoji.ttf)
set(web_link -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
             -sPTHREAD_POOL_SIZE=6 -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web,worker
             "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency']")
foreach(font ${web_fonts})
  list(APPEND web_link "SHELL:--preload-file ${font}")
endforeach()
target_link_options(schoolday PRIVATE ${web_link})
set_target_properties(schoolday PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/page SUFFIX .js)
add_custom_command(TARGET schoolday POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/web/index.html ${PROJECT_BINARY_DIR}/page/index.html
                   VERBATIM)
