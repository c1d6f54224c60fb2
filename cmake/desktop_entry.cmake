# Writes the desktop entry of an installation.
#   include() it with SOURCE (the template), OUTPUT, EXECUTABLE (the installed program's full
#   path) and APP_ID set.

# The executable as one argument of the entry's Exec key: a path with a space or another
# reserved character is quoted, and the quoting is escaped as a string value of the entry.
function(manapon_desktop_exec path result)
    string(REPLACE "%" "%%" arg "${path}")
    if(arg MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`]")
        string(REPLACE "\\" "\\\\" arg "${arg}")
        string(REPLACE "\"" "\\\"" arg "${arg}")
        string(REPLACE "`" "\\`" arg "${arg}")
        string(REPLACE "$" "\\$" arg "${arg}")
        set(arg "\"${arg}\"")
    endif()
    string(REPLACE "\\" "\\\\" arg "${arg}")
    set(${result} "${arg}" PARENT_SCOPE)
endfunction()

if(DEFINED OUTPUT)
    manapon_desktop_exec("${EXECUTABLE}" MANAPON_EXEC)
    set(MANAPON_APP_ID "${APP_ID}")
    configure_file("${SOURCE}" "${OUTPUT}" @ONLY)
endif()
