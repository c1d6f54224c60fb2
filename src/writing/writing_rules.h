#pragma once

#include <QRect>
#include <QString>
#include <QtGlobal>

#include <optional>

// The rules of the writing drill that need no window: the kana overlay, the pen widths, the
// answer-dependent font sizes, the strip cells, the scale and the points caption. The question
// order, the question captions and the overlay's place are shared with the reading drill
// (drill_rules.h).
namespace kakikata {

// The highlighted kana word laid over the sentence.
struct KanaOverlay {
    bool visible = false;
    QString text;
};

// The part of the sentence from the 1-based character iti, mojisu characters long; hidden when
// either number is 0 (the problem gives no place for its word).
KanaOverlay kanaOverlay(const QString &mondai_bun, qint16 iti, qint16 mojisu);

// The multiplier of a pen-width choice 0..4 (3, 6, 10, 15, 20), nothing for any other value.
std::optional<int> penMultiplier(qint16 futosa);

// The pen width in whole pixels for a choice at a scale factor; nothing for an unknown choice.
std::optional<qint16> penWidth(qint16 futosa, float bairitu);

// The pen width the layout starts with, the same as the "ふつう" choice.
qint16 startingPenWidth(float bairitu);

// Characters as the learner sees them (a character outside the basic plane counts once).
qsizetype characterCount(const QString &text);

// An answer of exactly one character is shown larger, both in the answer label and on the board.
double answerLabelPointSize(const QString &answer, float bairitu);
double boardPointSize(const QString &answer, float bairitu);

// Cell p (0..9) of the saved-answers strip: two rows of five squares of 200 units.
QRect stripCell(int p, float bairitu);

// The window's scale factor: its inner width over the 1016 units the layout was drawn for,
// limited by the inner height so that the bottom row of buttons always stays on screen.
float writingScale(int innerWidth, int innerHeight);

// The design height the layout needs: its lowest row ends at 650 units, with the top row's
// margin of 20 units below it.
inline constexpr int designHeight = 670;
inline constexpr int designWidth = 1016;

// The points of seikai_su right answers, as "10点".
QString pointsCaption(qint16 seikai_su);

} // namespace kakikata
