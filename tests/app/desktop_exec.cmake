# The Exec value of the desktop entry for executables at awkward paths, as the desktop entry
# rules quote and escape them.
#   cmake -DROOT=SOURCE_ROOT -P desktop_exec.cmake
include("${ROOT}/cmake/desktop_entry.cmake")

set(failures 0)
function(expect path wanted)
    manapon_desktop_exec("${path}" got)
    if(NOT got STREQUAL wanted)
        message(SEND_ERROR "Exec for '${path}' is '${got}', not '${wanted}'")
    else()
        message(STATUS "PASS: '${path}' -> '${got}'")
    endif()
endfunction()

expect("/usr/bin/manapon" "/usr/bin/manapon")
expect("/home/先生/まなぽん/bin/manapon" "/home/先生/まなぽん/bin/manapon")
expect("/tmp/sp ace/bin/manapon" "\"/tmp/sp ace/bin/manapon\"")
expect("/opt/100%/bin/manapon" "/opt/100%%/bin/manapon")
expect("/opt/a;b/manapon" "\"/opt/a;b/manapon\"")
expect("/opt/it's/manapon" "\"/opt/it's/manapon\"")
# A quote, a dollar and a back-quote are escaped inside the quotes; a backslash is escaped
# there and again as a string value.
expect("/opt/say \"hi\"/manapon" "\"/opt/say \\\\\"hi\\\\\"/manapon\"")
expect("/opt/$HOME/manapon" "\"/opt/\\\\$HOME/manapon\"")
expect("/opt/a`b/manapon" "\"/opt/a\\\\`b/manapon\"")
expect("/opt/back\\slash/manapon" "\"/opt/back\\\\\\\\slash/manapon\"")
