#pragma once

#include "editor_rules.h"
#include "shared_state.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// The texts of the editor's four boxes: sentence, answer, position and length.
struct EditorBoxes {
    QString text1; // sentence, goes to mondai_bun
    QString text2; // answer, goes to kotae
    QString text3; // position, goes to iti
    QString text4; // length, goes to mojisu

    bool operator==(const EditorBoxes &) const = default;
};

// The problem-set editor without its window. It works on the shared problem arrays one slot
// at a time, holds what the boxes and the two labels show, and tells the window which
// messages to show. The window copies what is typed into setBoxes and shows boxes(),
// label1() and label2() after every action.
class ProblemSetEditor {
public:
    // The state of a freshly opened editor: one problem, slot 0 shown, empty boxes, and
    // position and length 0 in every slot.
    explicit ProblemSetEditor(SharedState &state);

    const EditorBoxes &boxes() const { return m_boxes; }
    void setBoxes(const EditorBoxes &boxes) { m_boxes = boxes; }
    const QString &label1() const { return m_label1; }
    const QString &label2() const { return m_label2; }
    qint16 ima_no() const { return m_ima_no; }
    bool yomikomi_zumi() const { return m_yomikomi_zumi; }

    // "次の問題": stores the boxes and shows the next slot. Returns false on the tenth
    // problem, where only the number label changes; true when the focus goes to the sentence.
    bool tugi();

    // "もどる": shows the slot before, dropping whatever was typed since the boxes were filled.
    void modoru();

    // "けす" comes in two steps so that the window can ask in between: first the notice when
    // the problem shown is the last one, then the question, then kesu() on Yes.
    bool kesuNeedsLastNotice() const;
    void kesu();

    // "はじめから": an empty one-problem set; the focus goes to the sentence.
    void hajimekara();

    // "よみこむ" once the file is chosen. On a failure the message to show is returned, and
    // the set, the boxes, the labels and yomikomi_zumi are as they were before.
    std::optional<Message> yomikomu(const QString &path);

    // "保存する" before the file is chosen: the ten-problem rule, storing the boxes, and the
    // texts that cannot be written. nullopt means the window goes on to the save dialog.
    std::optional<Message> beginSave();

    // Writes the set to path. On success the editor is reset to an empty set; on a failure
    // the set stays in the editor and the message to show is returned.
    std::optional<Message> finishSave(const QString &path);

    // Message texts of the delete and load actions.
    static QString lastProblemNotice() { return QStringLiteral("この問題が最後です。"); }
    static QString deleteQuestion()
    {
        return QStringLiteral("この問題を消していいですか。もどすことはできません。");
    }
    static QString deleteTitle() { return QStringLiteral("問題の削除"); }

private:
    void storeBoxes();
    void fillBoxesWithNumbers();
    void clearSlots();

    SharedState &m_state;
    qint16 m_ima_no = 0;
    bool m_yomikomi_zumi = false;
    EditorBoxes m_boxes;
    QString m_label1;
    QString m_label2;
};
