#pragma once

#include "editor_rules.h"

#include <QObject>
#include <QString>
#include <QtGlobal>

class Conversation;
class ProgramFolder;
struct SharedState;

// The texts of the editor's four boxes: sentence, answer, position and length.
struct EditorBoxes {
    QString text1; // sentence, goes to mondai_bun
    QString text2; // answer, goes to kotae
    QString text3; // position, goes to iti
    QString text4; // length, goes to mojisu

    bool operator==(const EditorBoxes &) const = default;
};

// What the editor window shows, control by control.
struct EditorView {
    EditorBoxes boxes;                       // Text1 .. Text4
    QString label1 = designProblemCaption(); // Label1: the problem shown
    QString label2;                          // Label2: how many problems the set has

    bool operator==(const EditorView &) const = default;
};

// The problem-set editor without its window. It works on the shared problem arrays one slot
// at a time. Commands come in as method calls; the editor answers with viewChanged and the
// event signals, and the window draws view(). It tells and asks the person through its
// conversation, and asks there for the files it reads and writes.
class ProblemSetEditor final : public QObject {
    Q_OBJECT
public:
    // The state of a freshly opened editor: one problem, slot 0 shown, empty boxes, and
    // position and length 0 in every slot.
    ProblemSetEditor(SharedState &state, const ProgramFolder &folder, Conversation &conversation,
                     QObject *parent = nullptr);

    const EditorView &view() const { return m_view; }

    // What was typed into the boxes. The window shows it already, so the view changes without
    // viewChanged.
    void setBoxes(const EditorBoxes &boxes);

    // "次の問題": stores the boxes and shows the next slot, the focus going to the sentence.
    // Its position and length boxes are filled after a load or when the slot holds a position
    // or a length, and left empty otherwise. On the tenth problem only the number label
    // changes.
    void tugi();

    // "もどる": stores the boxes and shows the slot before. On the first problem nothing
    // changes.
    void modoru();

    // "けす": the notice when the problem shown is the last one, then the question; Yes
    // deletes the problem shown.
    void kesu();

    // "はじめから": an empty one-problem set; the focus goes to the sentence.
    void hajimekara();

    // "よみこむ": reads the file the open dialog gives, the dialog opening in the program folder
    // whatever the problem folder is. A cancelled dialog changes nothing; on a failure the
    // set, the view and how "次の問題" fills the boxes are as they were before.
    void yomikomu();

    // "保存する": the ten-problem rule, storing the boxes, the texts that cannot be written and
    // the problem folder; when all pass, the set is written to the file the save dialog gives,
    // the dialog opening in the problem folder. A cancelled dialog keeps the ten problems. A
    // file name that no record could hold is refused with a message before anything is
    // written. On success the editor starts an empty set; on a failure or a refusal the set
    // stays.
    void hozon();

    // "位置と文字数について": how the position and the length pick the word.
    void setumei();

signals:
    void viewChanged();
    void sentenceFocusRequested();

private:
    void hozonTo(const QString &path);
    void storeBoxes();
    void fillBoxesWithNumbers();
    void clearSlots();

    SharedState &m_state;
    const ProgramFolder &m_folder;
    Conversation &m_conversation;
    EditorView m_view;
    qint16 m_ima_no = 0;
    // A set was loaded: "次の問題" shows position and length even where they are 0.
    bool m_yomikomi_zumi = false;
};
