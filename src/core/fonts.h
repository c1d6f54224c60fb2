#pragma once

#include <QFont>
#include <QString>

class QWidget;
struct SharedState;

// Maps the font names the windows were designed with (ＭＳ ゴシック, ＭＳ 明朝, ...) to the
// universal-design school fonts installed with the program.
void installFontSubstitutions();

// A font of a window's design: family, size in points (fractions kept), bold.
QFont designFont(const QString &family, double pointSize, bool bold = false);

// Gives the widget's own font the size in points, fractions kept.
void setPointSize(QWidget *widget, double points);

// The display font of the shared settings applied to font, keeping its size.
QFont withDisplayFont(QFont font, const SharedState &state);

inline constexpr const char16_t *msGothic = u"ＭＳ ゴシック";
inline constexpr const char16_t *msPGothic = u"ＭＳ Ｐゴシック";
inline constexpr const char16_t *msMincho = u"ＭＳ 明朝";
inline constexpr const char16_t *msPMincho = u"ＭＳ Ｐ明朝";
