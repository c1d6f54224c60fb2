#pragma once

#include "stroke_data.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>

class StrokeTally;
class WritingDrill;
struct SharedState;

// A reference stroke the stroke check names, marked on the card by an arrow from its start to its
// end: the character of the answer it belongs to (from 0), its number in that character (from
// 1) and its ends on the character's 256 box.
struct StrokeMark {
    int character = 0;
    int number = 1;
    QPoint start;
    QPoint end;
    friend bool operator==(const StrokeMark &, const StrokeMark &) = default;
};

// What the window shows of the stroke order and the stroke count.
struct StrokeGuideView {
    bool cardEnabled = false; // cmdkakijyun and mnukakijyun
    QString cardToolTip;      // why the card cannot be shown, or what it shows
    bool cardShown = false;   // the white card over the board
    QString cardText;         // the answer, drawn on the card in the stroke-order font
    QString hint;             // lblkakusu: empty until the check, and hidden while empty
    QString hintToolTip;      // why the strokes are not checked, when they cannot be
    QList<StrokeMark> marks;  // the strokes the check names, on the card after the check
};

// The stroke order ("かきじゅん") and the stroke count of the current answer. The card with the
// answer drawn in the stroke-order font can be shown once the answer may be seen: after the
// check, or once the practice model has put it on the board; before that it would give the
// answer away. It also needs the font, with a glyph for every character of the answer. After
// the check the hint tells how many strokes the learner drew and how many the answer has; when
// the numbers agree and the stroke data knows every kanji of the answer, it adds whether the
// strokes were drawn in order and the right way, or names the first that was not, and the card
// marks the strokes named. This is a hint beside the learner's own grading, never a mark.
//
// The guide follows the drill: every change of the drill's view may change what can be shown,
// a new question hides the card and the hint, and the check takes the count of pen strokes on
// the board at that moment.
class StrokeGuide final : public QObject {
    Q_OBJECT
public:
    // Whether the stroke-order font has a glyph of its own for a character; an empty function
    // when the font is not installed.
    using GlyphCheck = std::function<bool(char32_t)>;

    // Without stroke data (nullptr, or data that could not be read) the strokes are counted but
    // not checked.
    StrokeGuide(const WritingDrill &drill, const SharedState &state, const StrokeTally &strokes,
                GlyphCheck hasGlyph, const kakijyun::StrokeData *references = nullptr,
                QObject *parent = nullptr);

    // Shows the card, when it can be shown.
    void showCard();
    // Hides the card: any command of the window and a click on the card do.
    void hideCard();

    const StrokeGuideView &view() const { return m_view; }

    static QString enabledToolTip();
    static QString beforeCheckToolTip();
    static QString noFontToolTip();
    static QString noGlyphToolTip(const QString &characters);
    static QString noAnswerToolTip();
    static QString noDataToolTip();
    static QString damagedDataToolTip();

signals:
    void viewChanged();

private:
    void follow();
    void takeHint();
    QString currentAnswer() const;
    void publish();

    const WritingDrill &m_drill;
    const SharedState &m_state;
    const StrokeTally &m_strokes;
    GlyphCheck m_hasGlyph;
    const kakijyun::StrokeData *m_references;
    StrokeGuideView m_view;
    int m_question = -1;
};
