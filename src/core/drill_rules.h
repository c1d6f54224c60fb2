#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

class RandomSource;
struct SharedState;

// The rules both drills share: the question order, the question captions and the place of the
// label laid over the sentence's word.
namespace drill {

inline constexpr int questionCount = 10;

// Entry n holds the problem asked as question n + 1.
using QuestionOrder = std::array<qint16, questionCount>;

// A shuffled question order over problems 0..9, drawn from random after reseeding it, so that
// every drill differs. Positions 1..9 are shuffled into one single cycle, so no problem 1..9 is
// asked in its own place; then position 0 swaps with a position drawn from all ten.
QuestionOrder ransu(RandomSource &random);

// How each drill's screen writes its question captions.
enum class CaptionLook {
    Reading, // だい１もん, then だい2もん .. だい10もん
    Writing, // だい1もん, then だい 2 もん .. だい 10 もん
};

// The caption of question number (1-based). The first question's caption is the one the
// drill's layout was drawn with, which the reading drill writes with a full-width digit.
QString questionCaption(int number, CaptionLook look);

// The left edge of the label laid over the word at the 1-based character iti of the sentence:
// every character before the word counts as one full-width character of the sentence's font,
// 1.32 pixels per point, which covers the word when the characters are full-width.
qint16 wordLeft(double sentenceLeft, double sentencePoints, int iti);

// Whether the word at the 1-based character iti, mojisu characters long, lies within the
// sentence; an empty word may stand right behind the last character.
bool wordFits(const QString &mondai_bun, int iti, int mojisu);

// The sentence with its word at the 1-based character iti, mojisu characters long, written as
// kanji instead; nothing when the word does not fit the sentence. An empty word puts the kanji
// in at its place.
std::optional<QString> sentenceWithKanjiWord(const QString &mondai_bun, const QString &kanji,
                                             int iti, int mojisu);

// Whether problem k of the shared arrays can be asked in the drill kaki_mode chooses: it needs
// a sentence, and the reading drill a word inside it, the writing drill a kanji answer to show.
// A problem that cannot be asked earns nothing, whatever the child answers, and is left out of
// what the weak-problem memory counts, so that the empty slots of a short set never score.
bool problemUsable(const SharedState &state, int k);

} // namespace drill
