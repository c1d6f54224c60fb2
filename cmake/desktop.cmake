# The program's icon, desktop entry and AppStream metainfo, and the install rules that put a
# complete program folder at the install prefix and the desktop files into the user's XDG data
# folders.
set(MANAPON_APP_ID "jp.kobatoapri.manapon")
set(MANAPON_DESKTOP_SRC "${PROJECT_SOURCE_DIR}/data/desktop")
set(MANAPON_DESKTOP_OUT "${CMAKE_BINARY_DIR}/desktop")

set(MANAPON_ICON_PNGS)
foreach(size 48 256)
    set(png "${MANAPON_DESKTOP_OUT}/icons/hicolor/${size}x${size}/apps/${MANAPON_APP_ID}.png")
    add_custom_command(OUTPUT "${png}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${MANAPON_DESKTOP_OUT}/icons/hicolor/${size}x${size}/apps"
        COMMAND render_icon "${MANAPON_DESKTOP_SRC}/manapon.svg" "${png}" ${size}
        DEPENDS render_icon "${MANAPON_DESKTOP_SRC}/manapon.svg"
        COMMENT "Rendering the ${size} pixel icon" VERBATIM)
    list(APPEND MANAPON_ICON_PNGS "${png}")
endforeach()
add_custom_target(manapon_icons ALL DEPENDS ${MANAPON_ICON_PNGS})

# Files for the build's own program folder, so that the checks can validate them.
set(MANAPON_EXECUTABLE "${MANAPON_PROGRAM_DIR}/manapon")
set(MANAPON_PROGRAM_FOLDER "${MANAPON_PROGRAM_DIR}")
configure_file("${MANAPON_DESKTOP_SRC}/manapon.desktop.in"
               "${MANAPON_DESKTOP_OUT}/${MANAPON_APP_ID}.desktop" @ONLY)
configure_file("${MANAPON_DESKTOP_SRC}/manapon.metainfo.xml.in"
               "${MANAPON_DESKTOP_OUT}/${MANAPON_APP_ID}.metainfo.xml" @ONLY)

# cmake --install BUILD --prefix FOLDER: the program folder at FOLDER.
install(TARGETS manapon RUNTIME DESTINATION .)
install(TARGETS manapon_sound LIBRARY DESTINATION .)
install(CODE "
    set(dest \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    file(GLOB keep \"${PROJECT_SOURCE_DIR}/data/*.dat\" \"${PROJECT_SOURCE_DIR}/data/sets/*.ka5\")
    file(GLOB assets \"${MANAPON_PROGRAM_DIR}/*.svg\" \"${MANAPON_PROGRAM_DIR}/*.wav\")
    execute_process(COMMAND \"${CMAKE_COMMAND}\" -DDEST=\${dest} \"-DKEEP=\${keep}\"
                            \"-DASSETS=\${assets}\" -P \"${PROJECT_SOURCE_DIR}/cmake/install_data.cmake\"
                    COMMAND_ERROR_IS_FATAL ANY)
")

option(MANAPON_INSTALL_DESKTOP "Install the desktop entry, icon and metainfo for the user" ON)
if(MANAPON_INSTALL_DESKTOP)
    install(CODE "
        set(prefix \"\${CMAKE_INSTALL_PREFIX}\")
        get_filename_component(prefix \"\${prefix}\" ABSOLUTE)
        if(DEFINED ENV{MANAPON_XDG_DATA_HOME})
            set(xdg \"\$ENV{MANAPON_XDG_DATA_HOME}\")
        elseif(DEFINED ENV{XDG_DATA_HOME} AND NOT \"\$ENV{XDG_DATA_HOME}\" STREQUAL \"\")
            set(xdg \"\$ENV{XDG_DATA_HOME}\")
        else()
            set(xdg \"\$ENV{HOME}/.local/share\")
        endif()
        set(xdg \"\$ENV{DESTDIR}\${xdg}\")
        set(MANAPON_APP_ID \"${MANAPON_APP_ID}\")
        set(MANAPON_EXECUTABLE \"\${prefix}/manapon\")
        set(MANAPON_PROGRAM_FOLDER \"\${prefix}\")
        configure_file(\"${MANAPON_DESKTOP_SRC}/manapon.desktop.in\"
                       \"\${xdg}/applications/${MANAPON_APP_ID}.desktop\" @ONLY)
        configure_file(\"${MANAPON_DESKTOP_SRC}/manapon.metainfo.xml.in\"
                       \"\${xdg}/metainfo/${MANAPON_APP_ID}.metainfo.xml\" @ONLY)
        file(MAKE_DIRECTORY \"\${xdg}/icons/hicolor/scalable/apps\")
        file(COPY_FILE \"${MANAPON_DESKTOP_SRC}/manapon.svg\"
             \"\${xdg}/icons/hicolor/scalable/apps/${MANAPON_APP_ID}.svg\" ONLY_IF_DIFFERENT)
        foreach(size 48 256)
            file(MAKE_DIRECTORY \"\${xdg}/icons/hicolor/\${size}x\${size}/apps\")
            file(COPY_FILE \"${MANAPON_DESKTOP_OUT}/icons/hicolor/\${size}x\${size}/apps/${MANAPON_APP_ID}.png\"
                 \"\${xdg}/icons/hicolor/\${size}x\${size}/apps/${MANAPON_APP_ID}.png\" ONLY_IF_DIFFERENT)
        endforeach()
        message(STATUS \"Desktop entry, icon and metainfo installed under \${xdg}\")
    ")
endif()
