#pragma once

#include "writing_rules.h"

#include <QString>
#include <QtGlobal>

#include <optional>

class RandomSource;
struct SharedState;

// One pass of the writing drill over the ten problems of the shared state: the question order,
// the answer check, the learner's own grading and the end. It holds no widget; after each
// operation it reports what the screen must show, and the operation's result says what the
// window must do besides (a sound, the board, the strip, the end prompt, the score screen).
class WritingDrill {
public:
    enum class Stage {
        BeforeCheck, // the current question has not been checked
        Checked,     // checked, not yet graded
        Graded,      // graded right or wrong
        EndPrompt,   // next on the tenth question waits for the learner's answer
        Reviewing,   // the strip of saved answers is shown over the tenth question
        Closed,      // the drill is over; the score screen takes over
    };

    // What the window must do after an operation, beyond showing the drill's new state.
    struct Effects {
        QString sound;                // a file of the program folder to play, or empty
        std::optional<int> saveCell;  // copy the board into this cell of the strip
        std::optional<QString> model; // clear the board and write this grey model on it
        bool clearBoard = false;      // empty the board
        bool askEnd = false;          // ask whether to look at the saved answers
        bool showStrip = false;       // show the strip of saved answers
        bool openScore = false;       // open the score screen and close the window
    };

    explicit WritingDrill(SharedState &state);

    // A new order, the first question, no points, the pen choice back at "ふつう".
    Effects open(RandomSource &random, float bairitu);
    Effects check();
    Effects right();
    Effects wrong();
    Effects practise();
    Effects next();
    // The learner's answer to the end prompt: true looks at the saved answers first.
    Effects answerEnd(bool lookAtAnswers);

    // The screen.
    const QString &lblkai() const { return m_lblkai; }
    const QString &lblten() const { return m_lblten; }
    const QString &lblmondai() const { return m_lblmondai; }
    const QString &lblkotae() const { return m_lblkotae; }
    const kakikata::KanaOverlay &kana() const { return m_kana; }
    // The 1-based character where the kana word starts, for the overlay's place.
    qint16 kanaIti() const;
    bool checkEnabled() const { return m_checkEnabled; }
    bool gradingEnabled() const { return m_gradingEnabled; }
    double answerLabelPointSize() const;
    double boardPointSize() const;

    // The drill's own state.
    Stage stage() const { return m_stage; }
    const kakikata::Order &jyun() const { return m_jyun; }
    qint16 mondai_no() const { return m_mondai_no; }
    qint16 problem() const { return m_jyun[m_mondai_no]; }
    bool rensyu_zumi() const { return m_rensyu_zumi; }
    bool kotae_mita() const { return m_kotae_mita; }
    float bairitu() const { return m_bairitu; }

    static QString rightSound();
    static QString wrongSound();
    static QString endPrompt();
    static QString endTitle();

private:
    const QString &currentAnswer() const;
    void jyunbi();
    void showPoints();

    SharedState &m_state;
    kakikata::Order m_jyun{};
    qint16 m_mondai_no = 0;
    bool m_rensyu_zumi = false;
    bool m_kotae_mita = false;
    float m_bairitu = 1.0f;
    Stage m_stage = Stage::BeforeCheck;

    QString m_lblkai;
    QString m_lblten;
    QString m_lblmondai;
    QString m_lblkotae;
    kakikata::KanaOverlay m_kana;
    bool m_checkEnabled = true;
    bool m_gradingEnabled = false;
};
