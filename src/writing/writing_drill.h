#pragma once

#include "drill_rules.h"
#include "writing_rules.h"

#include <QObject>
#include <QString>
#include <QtGlobal>

class Conversation;
class RandomSource;
struct SharedState;

// What the drill window shows, control by control.
struct WritingView {
    QString question = drill::questionCaption(1, drill::CaptionLook::Writing); // lblkai
    QString points;                                                            // lblten
    QString sentence;                                                          // lblmondai
    QString answer;                                                            // lblkotae
    kakikata::KanaOverlay kana;                                                // lblkana
    qint16 kanaIti = 0;           // the 1-based character where the kana word starts, for its place
    bool checkEnabled = true;     // cmdtasikame and mnutasikame
    bool gradingEnabled = false;  // cmdmaru, cmdbatu, mnumaru and mnubatu
    double answerPointSize = 0.0; // lblkotae
    double boardPointSize = 0.0;  // pickotae
};

// One pass of the writing drill over the ten problems of the shared state: the question order,
// the answer check, the learner's own grading and the end. Commands come in as method calls;
// the drill answers with viewChanged and the event signals, in the order the window must carry
// them out, and the window draws view(). It tells and asks the learner through its
// conversation.
class WritingDrill final : public QObject {
    Q_OBJECT
public:
    WritingDrill(SharedState &state, RandomSource &random, Conversation &conversation,
                 QObject *parent = nullptr);

    // A new order, the first question, no points, the pen choice back at "ふつう".
    void open(float bairitu);
    void check();
    void right();
    void wrong();
    void practise();
    // On the tenth question, the first time: asks whether to look at the saved answers, and
    // shows them on Yes; the drill ends on No, and on the next next() after looking.
    void next();
    // "このソフトの使い方": what the drill asks of the learner.
    void help();

    const WritingView &view() const { return m_view; }
    qint16 mondai_no() const { return m_mondai_no; }
    // The problem the current question asks.
    qint16 problem() const { return m_jyun[m_mondai_no]; }
    bool rensyu_zumi() const { return m_rensyu_zumi; }

    static QString rightSound();
    static QString wrongSound();

signals:
    void viewChanged();
    // Empty the board for the new question.
    void boardCleared();
    // Clear the board and write this answer on it in grey, as a model to trace over.
    void modelRequested(const QString &answer);
    // Copy the board into this cell (0..9) of the strip of saved answers.
    void cellSaved(int cell);
    // Show the strip of saved answers.
    void stripShown();
    // Play this file of the program folder.
    void soundRequested(const QString &fileName);
    // The drill is over: the score screen takes over.
    void ended();

private:
    const QString &currentAnswer() const;
    void jyunbi();
    void showPoints();
    void publish();

    SharedState &m_state;
    RandomSource &m_random;
    Conversation &m_conversation;
    WritingView m_view;
    drill::QuestionOrder m_jyun{};
    qint16 m_mondai_no = 0;
    // The problem whose check the next grading answers: a grading given after moving on is
    // still the drawing of the problem checked.
    qint16 m_checked = 0;
    bool m_rensyu_zumi = false;
    // The saved answers were looked at: next on the tenth question ends without asking.
    bool m_kotae_mita = false;
    float m_bairitu = 1.0f;
};
