# The update feed is fetched over https only, from a path ending in /kovani/version.json. The
# address is compiled into a string, so it is held to plain host and path characters. Empty
# means no feed.
function(kovani_check_update_feed address)
    if(address STREQUAL "")
        return()
    endif()
    set(host "[A-Za-z0-9][A-Za-z0-9.-]*(:[0-9]+)?")
    set(prefix "(/[A-Za-z0-9._~%-]+)*")
    if(NOT address MATCHES "^https://${host}${prefix}/kovani/version\\.json$")
        message(FATAL_ERROR
            "KOVANI_UPDATE_FEED must be an https address whose path ends in "
            "/kovani/version.json (no query or fragment) or empty, not \"${address}\".")
    endif()
endfunction()
