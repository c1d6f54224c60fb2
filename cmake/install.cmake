# cmake --install BUILD [--prefix PREFIX] (DESTDIR honoured): the standard layout under the
# prefix. The read-only data go to share/manapon, from where each user's own program folder is
# filled on the first start; nothing of a user's is ever installed or replaced here.
set(MANAPON_SHARE "${PROJECT_SOURCE_DIR}/data")
set(MANAPON_PACKAGE_SRC "${MANAPON_SHARE}/package")
set(MANAPON_PACKAGE_OUT "${CMAKE_BINARY_DIR}/package")

install(TARGETS manapon RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(TARGETS manapon_sound manapon_print manapon_classserver LIBRARY DESTINATION "${MANAPON_INSTALL_MODULEDIR}")
# A stripped install (cmake --install --strip, and so the Debian package) also drops the
# compiler's version strings and the old-style notes, which nothing reads at run time, as
# Debian's own packages do; the build id stays for matching debugging information.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        set(prefix \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
        execute_process(
            COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                    \"\${prefix}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:manapon>\"
                    \"\${prefix}/${MANAPON_INSTALL_MODULEDIR}/$<TARGET_FILE_NAME:manapon_sound>\"
                    \"\${prefix}/${MANAPON_INSTALL_MODULEDIR}/$<TARGET_FILE_NAME:manapon_print>\"
                    \"\${prefix}/${MANAPON_INSTALL_MODULEDIR}/$<TARGET_FILE_NAME:manapon_classserver>\"
            COMMAND_ERROR_IS_FATAL ANY)
    endif()
")

file(GLOB MANAPON_INSTALLED_SETS CONFIGURE_DEPENDS "${MANAPON_SHARE}/sets/*.ka5")
install(FILES
        "${MANAPON_SHARE}/manasettei.dat" "${MANAPON_SHARE}/k5siyou.dat"
        "${MANAPON_SHARE}/kanji25.dat" ${MANAPON_INSTALLED_SETS}
        "${MANAPON_SHARE}/hyosi.svg" "${MANAPON_SHARE}/tokuten.svg"
        "${MANAPON_PROGRAM_DIR}/seikai.wav" "${MANAPON_PROGRAM_DIR}/matigai.wav"
        DESTINATION "${MANAPON_INSTALL_DATADIR}")
# The stroke check's data, made from KanjiVG's at build time, under KanjiVG's licence (CC BY-SA
# 3.0), read where it is installed.
install(FILES "${MANAPON_PROGRAM_DIR}/kanjivg-strokes.txt" DESTINATION "${MANAPON_INSTALL_DATADIR}")

# The desktop entry names the executable where it is installed, which only the install step
# knows (cmake --install --prefix).
install(CODE "
    set(prefix \"\${CMAKE_INSTALL_PREFIX}\")
    get_filename_component(prefix \"\${prefix}\" ABSOLUTE)
    set(SOURCE \"${MANAPON_DESKTOP_SRC}/manapon.desktop.in\")
    set(OUTPUT \"${MANAPON_DESKTOP_OUT}/installed/${MANAPON_APP_ID}.desktop\")
    set(EXECUTABLE \"\${prefix}/${CMAKE_INSTALL_BINDIR}/manapon\")
    set(APP_ID \"${MANAPON_APP_ID}\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/desktop_entry.cmake\")
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\"
         TYPE FILE FILES \"\${OUTPUT}\")
")
install(FILES "${MANAPON_DESKTOP_OUT}/${MANAPON_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${MANAPON_DESKTOP_SRC}/manapon.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
        RENAME "${MANAPON_APP_ID}.svg")
foreach(size 48 256)
    install(FILES "${MANAPON_DESKTOP_OUT}/icons/hicolor/${size}x${size}/apps/${MANAPON_APP_ID}.png"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()

# The manual page and the change log, compressed as Debian keeps them; the licence terms.
set(MANAPON_COMPRESSED)
foreach(doc manapon.1 changelog)
    add_custom_command(OUTPUT "${MANAPON_PACKAGE_OUT}/${doc}.gz"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${MANAPON_PACKAGE_OUT}"
        COMMAND gzip -9 -n -c "${MANAPON_PACKAGE_SRC}/${doc}" > "${MANAPON_PACKAGE_OUT}/${doc}.gz"
        DEPENDS "${MANAPON_PACKAGE_SRC}/${doc}"
        COMMENT "Compressing ${doc}")
    list(APPEND MANAPON_COMPRESSED "${MANAPON_PACKAGE_OUT}/${doc}.gz")
endforeach()
add_custom_target(manapon_docs ALL DEPENDS ${MANAPON_COMPRESSED})
install(FILES "${MANAPON_PACKAGE_OUT}/manapon.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${MANAPON_PACKAGE_OUT}/changelog.gz" "${MANAPON_PACKAGE_SRC}/copyright"
        DESTINATION "${CMAKE_INSTALL_DOCDIR}")
