#pragma once

#include <QObject>
#include <QString>

#include <functional>

class StrokeTally;
class WritingDrill;
struct SharedState;

// What the window shows of the stroke order and the stroke count.
struct StrokeGuideView {
    bool cardEnabled = false; // cmdkakijyun and mnukakijyun
    QString cardToolTip;      // why the card cannot be shown, or what it shows
    bool cardShown = false;   // the white card over the board
    QString cardText;         // the answer, drawn on the card in the stroke-order font
    QString hint;             // lblkakusu: empty until the check, and hidden while empty
};

// The stroke order ("かきじゅん") and the stroke count of the current answer. The card with the
// answer drawn in the stroke-order font can be shown once the answer may be seen: after the
// check, or once the practice model has put it on the board; before that it would give the
// answer away. It also needs the font, with a glyph for every character of the answer. After
// the check the hint tells how many strokes the learner drew and how many the answer has.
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

    StrokeGuide(const WritingDrill &drill, const SharedState &state, const StrokeTally &strokes,
                GlyphCheck hasGlyph, QObject *parent = nullptr);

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
    StrokeGuideView m_view;
    int m_question = -1;
};
