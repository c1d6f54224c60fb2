#pragma once

#include <QString>

#include <optional>

// What a problem gives the screen: the expected reading and the sentence with the kanji word.
struct CutProblem {
    QString kotae;
    QString hyouji_bun;
};

// Cuts the reading at 1-based position iti, mojisu characters long, out of mondai_bun and puts
// kanji_kotae in its place. Nothing when the word does not fit the sentence.
std::optional<CutProblem> cutProblem(const QString &mondai_bun, const QString &kanji_kotae, int iti,
                                     int mojisu);

// Whether the kanji highlight is shown over the sentence at all.
bool highlightShown(int iti, int mojisu);

// The scored and the unscored check compare alike: exactly, character for character.
bool readingMatches(const QString &typed, const QString &kotae);

// The hint: the first character of the reading, or nothing for an empty reading.
QString hintOf(const QString &kotae);

inline const QString redoCaption = QStringLiteral("なおし");
inline const QString hintCaption = QStringLiteral("？");
inline const QString rightMark = QStringLiteral("○");
inline const QString wrongMark = QStringLiteral("×");
inline constexpr const char *rightSound = "seikai.wav";
inline constexpr const char *wrongSound = "matigai.wav";
inline const QString unusableProblemPrompt = QStringLiteral("この問題は使えません。");
inline const QString unusableProblemTitle = QStringLiteral("問題の変更");
