# cpack -G DEB in a release build configured with -DCMAKE_INSTALL_PREFIX=/usr (scripts/package):
# the Debian package of the standard install.
set(MANAPON_PACKAGE_MAINTAINER "kobatoapri <manapon@kobatoapri.invalid>"
    CACHE STRING "The Debian package's maintainer, as Name <address>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME manapon)
set(CPACK_PACKAGE_VENDOR kobatoapri)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${MANAPON_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "kanji drill for the fifth school year")
set(CPACK_PACKAGE_DESCRIPTION [=[
Manapon (まなぽん。５年) drills the kanji that Japanese children learn in
their fifth school year, over problem sets of ten short sentences. In the
reading drill the child enters the kana reading of a word written in kanji;
in the writing drill the child writes the kanji with the mouse on a drawing
board and grades the drawing.
.
Teachers and parents make their own problem sets in the built-in editor, and
the results of every drill can be kept for everybody together or for each
learner. Eighteen ready-made sets cover all 193 kanji of the fifth year.]=])
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MANAPON_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The Qt libraries come from the executable and its modules themselves; the fonts the
# windows are drawn with (the stroke-order font of the writing drill's かきじゅん among them)
# and the Japanese texts of Qt's own buttons are named here. kanjidic and python3-kanjidraw are
# needed by the build alone: the stroke counts are compiled into the program, and the stroke
# check's data is made into a file of the package's own.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-klee, fonts-morisawa-bizud-gothic | fonts-ipafont-gothic, fonts-morisawa-bizud-mincho | fonts-ipafont-mincho, fonts-kanjistrokeorders, qt6-translations-l10n")
# Qt's PostgreSQL driver, for a class that keeps its results on a class server.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libqt6sql6-psql")
# A Japanese input method for typing problems in the editor.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "ibus-mozc | fcitx5-mozc")
include(CPack)
