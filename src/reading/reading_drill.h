#pragma once

#include "drill_rules.h"
#include "reading_rules.h"

#include <QObject>
#include <QString>

class Conversation;
class RandomSource;
struct SharedState;

// What the drill window shows, control by control.
struct ReadingView {
    QString question = drill::questionCaption(1, drill::CaptionLook::Reading); // lblkai
    QString sentence = QStringLiteral("Label1");                               // lblmondai
    bool sentenceShown = true;                    // lblmondai and txtkana
    QString highlight = QStringLiteral("Label1"); // Label1
    bool highlightShown = true;
    bool highlightPlaced = false; // false until a question has placed the highlight
    int highlightIti = 1;         // the word position the highlight was placed for
    QString mark = rightMark;     // lblmaru
    bool markShown = false;
    QString hint = hintCaption; // lblhinto
    bool redoEnabled = false;   // cmdmodoru
    int pointsShown = 0;        // lblten(0) .. lblten(pointsShown - 1)
    QString reading;            // txtkana
};

// The reading drill without its window: question order, checks, redo, hint and the count of
// right answers. Commands come in as method calls; the drill answers with viewChanged and the
// event signals, and the window draws view(). It tells the person through its conversation.
//
// The pause after a check belongs to the window: check() ends by asking for it with
// pauseStarted(), and the window calls endPause() when it is over. Until then the drill shows
// the check and ignores everything but the hint.
class ReadingDrill final : public QObject {
    Q_OBJECT
public:
    ReadingDrill(SharedState &state, RandomSource &random, Conversation &conversation,
                 QObject *parent = nullptr);

    // The start of a drill: counts reset, order drawn, question 1 shown.
    void start();

    void check();
    void endPause();
    void redo();
    void hint();
    void clear();
    void pressKey(const QString &kana);
    // The reading box was edited from the computer's keyboard or the input method.
    void setReading(const QString &text);

    const ReadingView &view() const { return m_view; }

signals:
    void viewChanged();
    void readingFocusRequested();
    void soundRequested(const QString &fileName);
    void pauseStarted();
    // The tenth question has been checked: the score screen takes over.
    void ended();

private:
    int currentProblem() const;
    void mondai_hyouji();
    void jyunbi(int k);
    void hantei();
    void naosi_hantei();

    SharedState &m_state;
    RandomSource &m_random;
    Conversation &m_conversation;
    ReadingView m_view;
    drill::QuestionOrder m_jyun{};
    qint16 m_mondai_no = 0;
    bool m_tasikame_chuu = false;
    qint16 m_naosi = 0;
    bool m_ended = false;
};
