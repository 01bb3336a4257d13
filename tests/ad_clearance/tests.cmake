# Controls keep clear of the ads on ten screens, from a small phone to a 32:9 monitor and upright
# phones: the road from the start on each, and all twenty levels on the smallest and on an upright
# phone, where the layout is tightest. The hurdle race's levels also run at 1024x768 and 1600x720 at
# 2 px/dp, where the stick and Jump stand above the banner at a place that once stalled the race's
# autopilot (all twenty there cost about 14 s more on two cores). SCHOOLDAY_AD_CLEARANCE_ALL plays
# all twenty on every screen.
# Release build only: the sanitizer build's ad tests play the same flows one by one.
option(SCHOOLDAY_AD_CLEARANCE_ALL "Play every level on every screen of the ad clearance test" OFF)
if(NOT SCHOOLDAY_SANITIZE)
  set(all_levels 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20)
  set(race_levels 13 14 15 19 20)
  foreach(screen "1280x720 1" "854x480 1" "640x360 1" "480x320 1" "1024x768 1" "1600x720 2" "2400x1080 2.625"
                 "3840x1080 1" "1080x2400 1" "720x1280 1")
    separate_arguments(screen)
    list(GET screen 0 size)
    list(GET screen 1 density)
    set(what road)
    if(SCHOOLDAY_AD_CLEARANCE_ALL OR size STREQUAL "480x320" OR size STREQUAL "720x1280")
      list(APPEND what ${all_levels})
    elseif(size STREQUAL "1024x768" OR size STREQUAL "1600x720")
      list(APPEND what ${race_levels})
    endif()
    set(name "ad_clearance.${size}")
    add_test(NAME ${name} COMMAND ${CMAKE_CURRENT_LIST_DIR}/clear_of_ads.sh $<TARGET_FILE:schoolday> ${size} ${density} ${what})
    list(LENGTH what runs)
    set_tests_properties(${name} PROPERTIES COST ${runs} TIMEOUT 900)
  endforeach()
endif()
