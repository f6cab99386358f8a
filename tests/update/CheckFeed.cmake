# Runs the configure-time check of the update feed on -DFEED=... in script mode.
include(${CMAKE_CURRENT_LIST_DIR}/../../src/update/UpdateFeed.cmake)
kovani_check_update_feed("${FEED}")
