#pragma once

#include <QRect>
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

class RandomSource;

// The rules of the writing drill that need no window: the question order, the kana overlay,
// the pen widths, the answer-dependent font sizes, the strip cells and the captions.
namespace kakikata {

inline constexpr int questionCount = 10;

// Entry p is the problem index asked at position p.
using Order = std::array<qint16, questionCount>;

// A new question order, reseeding the generator first so that every opening differs. Positions
// 1 to 9 always form one single cycle; position 0 then trades places with a drawn position.
Order ransu(RandomSource &random);

// The highlighted kana word laid over the sentence.
struct KanaOverlay {
    bool visible = false;
    QString text;
};

// The part of the sentence from the 1-based character iti, mojisu characters long; hidden when
// either number is 0 (the problem gives no place for its word).
KanaOverlay kanaOverlay(const QString &mondai_bun, qint16 iti, qint16 mojisu);

// The overlay's left edge: 1.32 pixels per point of the sentence's font size for each character
// before the kana word, which covers the word exactly when the characters are full-width.
double kanaOverlayLeft(double sentenceLeft, double sentencePointSize, qint16 iti);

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

// だい1もん, as the layout shows the first question.
QString firstQuestionCaption();
// だい N もん, with a blank on each side of the number, for position mondai_no (0-based).
QString questionCaption(int mondai_no);
// The points of seikai_su right answers, as "10点".
QString pointsCaption(qint16 seikai_su);

} // namespace kakikata
