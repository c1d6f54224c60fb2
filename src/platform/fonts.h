#pragma once

#include <QFont>
#include <QString>

#include <functional>
#include <thread>

class QPaintDevice;
class QWidget;
struct SharedState;

// Maps the font names the windows were designed with (ＭＳ ゴシック, ＭＳ 明朝, ...) to the
// universal-design school fonts installed with the program.
void installFontSubstitutions();

// Starts reading the system's font configuration on a thread of its own and gives that thread.
// The first text of the program needs it, and reading it takes longer than any other single
// step of the start; begun before the application object is made, it is read beside that.
// The thread is to be joined before any font is asked for.
std::thread readFontConfigurationAside();

// The installed family a design family name stands for: the first installed of its
// substitutes, or the name itself when it is installed or nothing stands for it.
QString installedFamily(const QString &family);

// The name a family keeps under every locale, given any of its names: the English name the
// font gives itself (which fontconfig and the font database know under every locale, though a
// Japanese locale lists the family by its Japanese name). The name itself when no installed
// font has it. The settings keep this name.
QString lastingFamily(const QString &family);

// The name the font database lists the family by under the running locale, as the font dialog
// shows it, given any of its names; the name itself when no installed font has it.
QString listedFamily(const QString &family);

// A font of a window's design: family, size in points (fractions kept), bold. The family is
// the installed one the design name stands for.
QFont designFont(const QString &family, double pointSize, bool bold = false);

// The design fonts by the names the windows were designed with.
QFont gothicFont(double pointSize, bool bold = false);  // ＭＳ ゴシック
QFont pGothicFont(double pointSize, bool bold = false); // ＭＳ Ｐゴシック
QFont minchoFont(double pointSize, bool bold = false);  // ＭＳ 明朝
QFont pMinchoFont(double pointSize, bool bold = false); // ＭＳ Ｐ明朝

// Gives the widget's own font the size in points, fractions kept. Fonts of this size and
// larger are drawn without hinting.
inline constexpr double unhintedPointSize = 14.0;
void setPointSize(QFont &font, double points);
void setPointSize(QWidget *widget, double points);

// The font every control without a font of its own design uses, and Qt's dialogs and message
// boxes: the school gothic at a size a child reads.
QFont applicationFont();

// The size of the menus of a window that fills a screen this many pixels high: 12 points on
// the 600 pixels the windows were designed for, growing with the screen as the windows do.
double menuPointSize(int screenHeight);

// Gives the menu bar, and every menu that opens from it, the application font at this size.
void setMenuFont(QWidget *menuBar, double points);

// The size in points, at most designPoints, at which text in font's face is drawn whole within
// room pixels of width on device: designPoints itself when the text fits at it, else the
// largest size a little below that still fits.
double fittingPointSize(QFont font, const QString &text, double designPoints, double room,
                        const QPaintDevice *device);

// The stroke-order font: each kanji drawn with its strokes numbered in the order they are
// written (Debian package fonts-kanjistrokeorders). Its numbers are small and need about 100
// points to be read.
inline const QString strokeOrderFamily = QStringLiteral("KanjiStrokeOrders");
QFont strokeOrderFont(double pointSize);

// Whether the installed family has a glyph of its own for a character, without falling back
// to another font; an empty function when the family is not installed.
std::function<bool(char32_t)> ownGlyphs(const QString &family);

// The display font of the shared settings applied to font, keeping its size; a family the
// settings name in another language is asked for by its lasting name.
QFont withDisplayFont(QFont font, const SharedState &state);

inline const QString msGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString msPGothic = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString msMincho = QStringLiteral("ＭＳ 明朝");
inline const QString msPMincho = QStringLiteral("ＭＳ Ｐ明朝");
