# Flags for our own targets only; third-party headers come in as SYSTEM includes.
add_library(schoolday_flags INTERFACE)
target_compile_options(schoolday_flags INTERFACE -Wall -Wextra -Wpedantic)
if(SCHOOLDAY_WERROR)
  target_compile_options(schoolday_flags INTERFACE -Werror)
endif()
if(SCHOOLDAY_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # The same checks, made cheaper to run: -Og runs the sanitized tests about three times faster than
  # unoptimised code and compiles no slower; -g1 keeps the line tables a sanitizer report needs and
  # compiles and links faster than -g. A program that is not position independent starts faster:
  # the sanitizers' per-check data need no relocating, which is most of a test's time in the small
  # tests (each runs as a process of its own).
  add_compile_options(-Og -g1)
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE OFF)
endif()
