# Alone: scrollbar.cpp has slider.cpp's vertical() and reversed(), canvas.cpp rect_transform.cpp's
# same_bits(); ScreenTree's scratch holds a type from screen_tree.cpp's anonymous namespace.
schoolday_module(NAME engine_ui DIR ${CMAKE_CURRENT_LIST_DIR} DEPS engine_core engine_input engine_camera engine_graphics
                 ALONE scrollbar.cpp canvas.cpp screen_tree.cpp)
