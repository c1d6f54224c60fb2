# The program's icon and AppStream metainfo; the desktop entry is written when installing,
# since it names the installed executable.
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

configure_file("${MANAPON_DESKTOP_SRC}/manapon.metainfo.xml.in"
               "${MANAPON_DESKTOP_OUT}/${MANAPON_APP_ID}.metainfo.xml" @ONLY)
