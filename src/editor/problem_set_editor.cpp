#include "problem_set_editor.h"

#include "conversation.h"
#include "problem_set_file.h"
#include "program_folder.h"
#include "shared_state.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The part of the shared state a load may overwrite before it fails.
struct ProblemSlots {
    qint16 mondai_saigo;
    std::array<QString, 11> mondai_bun;
    std::array<QString, 11> kotae;
    std::array<qint16, 10> iti;
    std::array<qint16, 10> mojisu;

    static ProblemSlots of(const SharedState &state)
    {
        return {state.mondai_saigo, state.mondai_bun, state.kotae, state.iti, state.mojisu};
    }
    void restore(SharedState &state) const
    {
        state.mondai_saigo = mondai_saigo;
        state.mondai_bun = mondai_bun;
        state.kotae = kotae;
        state.iti = iti;
        state.mojisu = mojisu;
    }
};

const QString openFilter = u"漢字問題５年|*.ka5|漢字問題ファイル|*.kam"_s;
const QString saveFilter = u"漢字問題５年|*.ka5"_s;

QString helpText()
{
    return QStringList{
        u"位置と文字数を入れると、その部分が"_s,
        u"赤く色が変わります。"_s,
        QString(),
        u"位置--漢字に変えたい部分が、前から何文字目か。"_s,
        u"　　　先頭なら１です。"_s,
        QString(),
        u"文字数--読み仮名の文字数です。"_s,
        u"　　　　「かわ」は、２です。"_s,
    }
        .join(u'\r');
}

// The save dialog is refused a problem folder it could not list and go into, so that the
// teacher is told at once rather than left in a dialog somewhere else.
bool canOpenFolder(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QFileInfo info(folder);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

} // namespace

ProblemSetEditor::ProblemSetEditor(SharedState &state, const ProgramFolder &folder,
                                   Conversation &conversation, QObject *parent)
    : QObject(parent), m_state(state), m_folder(folder), m_conversation(conversation)
{
    m_state.mondai_saigo = 0;
    m_state.iti.fill(0);
    m_state.mojisu.fill(0);
}

void ProblemSetEditor::setBoxes(const EditorBoxes &boxes)
{
    m_view.boxes = boxes;
}

void ProblemSetEditor::storeBoxes()
{
    const EditorBoxes &boxes = m_view.boxes;
    m_state.mondai_bun[m_ima_no] = boxes.text1;
    m_state.kotae[m_ima_no] = boxes.text2;
    m_state.iti[m_ima_no] = boxNumber(boxes.text3);
    m_state.mojisu[m_ima_no] = boxNumber(boxes.text4);
}

void ProblemSetEditor::fillBoxesWithNumbers()
{
    m_view.boxes = {m_state.mondai_bun[m_ima_no], m_state.kotae[m_ima_no],
                    QString::number(m_state.iti[m_ima_no]),
                    QString::number(m_state.mojisu[m_ima_no])};
}

void ProblemSetEditor::clearSlots()
{
    for (int k = 0; k <= 9; ++k) {
        m_state.iti[k] = 0;
        m_state.mojisu[k] = 0;
        m_state.mondai_bun[k].clear();
        m_state.kotae[k].clear();
    }
}

void ProblemSetEditor::tugi()
{
    if (m_ima_no >= 9) {
        m_view.label1 = tenthProblemCaption();
        emit viewChanged();
        return;
    }
    storeBoxes();
    ++m_ima_no;
    EditorBoxes &boxes = m_view.boxes;
    boxes.text1 = m_state.mondai_bun[m_ima_no];
    boxes.text2 = m_state.kotae[m_ima_no];
    // A slot that was given a position or a length shows them again, loaded or typed: empty
    // boxes would be stored back as 0 and lose them.
    const bool holdsNumbers = m_state.iti[m_ima_no] != 0 || m_state.mojisu[m_ima_no] != 0;
    if (m_yomikomi_zumi || holdsNumbers) {
        boxes.text3 = QString::number(m_state.iti[m_ima_no]);
        boxes.text4 = QString::number(m_state.mojisu[m_ima_no]);
    } else {
        boxes.text3.clear();
        boxes.text4.clear();
    }
    m_view.label1 = spacedProblemCaption(m_ima_no + 1);
    if (m_ima_no >= m_state.mondai_saigo)
        m_state.mondai_saigo = m_ima_no;
    m_view.label2 = countLine(m_state.mondai_saigo);
    emit viewChanged();
    emit sentenceFocusRequested();
}

void ProblemSetEditor::modoru()
{
    if (m_ima_no > 0) {
        // What was typed into the problem shown is kept, as moving forward keeps it. Boxes
        // that were not edited show what their slot holds, so storing them changes nothing.
        storeBoxes();
        --m_ima_no;
        fillBoxesWithNumbers();
        m_view.label1 = spacedProblemCaption(m_ima_no + 1);
    }
    // On the first problem the boxes are drawn again all the same, as they always were.
    emit viewChanged();
}

void ProblemSetEditor::kesu()
{
    const QString title = u"問題の削除"_s;
    if (m_ima_no == m_state.mondai_saigo)
        m_conversation.inform({u"この問題が最後です。"_s, title});
    if (!m_conversation.ask({u"この問題を消していいですか。もどすことはできません。"_s, title}))
        return;
    const int last = std::min<int>(m_state.mondai_saigo, 9);
    for (int i = m_ima_no; i <= last; ++i) {
        // Slot 10 of the texts is always empty; the numbers of the slot after the tenth are 0.
        m_state.mondai_bun[i] = m_state.mondai_bun[i + 1];
        m_state.kotae[i] = m_state.kotae[i + 1];
        m_state.iti[i] = i < 9 ? m_state.iti[i + 1] : qint16(0);
        m_state.mojisu[i] = i < 9 ? m_state.mojisu[i + 1] : qint16(0);
    }
    if (m_state.mondai_saigo == 0) {
        m_view.label2 = u"問題がありません。"_s;
    } else {
        --m_state.mondai_saigo;
        if (m_ima_no > 0)
            --m_ima_no;
        fillBoxesWithNumbers();
        m_view.label1 = spacedProblemCaption(m_ima_no + 1);
        m_view.label2 = countLine(m_state.mondai_saigo);
    }
    emit viewChanged();
}

void ProblemSetEditor::hajimekara()
{
    m_ima_no = 0;
    m_state.mondai_saigo = 0;
    m_view.boxes = {};
    m_view.label1 = spacedProblemCaption(1);
    m_view.label2 = countLine(m_state.mondai_saigo);
    clearSlots();
    emit viewChanged();
    emit sentenceFocusRequested();
}

void ProblemSetEditor::yomikomu()
{
    const QString path = m_conversation.chooseFileToOpen(m_folder.path(), openFilter);
    if (path.isEmpty())
        return;
    // A file that fails half-way has already overwritten slots behind the boxes; putting
    // them back, and keeping how the boxes are filled, leaves the set on screen exactly as it
    // was, as a cancelled open does.
    const ProblemSlots before = ProblemSlots::of(m_state);
    if (!mondai_yomikomi(m_state, path, true)) {
        before.restore(m_state);
        m_conversation.inform(unreadableProblemSetMessage());
        return;
    }
    m_yomikomi_zumi = true;
    m_ima_no = 0;
    fillBoxesWithNumbers();
    m_view.label1 = loadedProblemCaption(1);
    m_view.label2 = countLine(m_state.mondai_saigo);
    emit viewChanged();
}

void ProblemSetEditor::hozon()
{
    if (m_state.mondai_saigo != 9) {
        m_conversation.inform({u"問題は１０問必ず作成してください。"_s, u"問題数がたりません。"_s});
        return;
    }
    storeBoxes();
    if (const auto refusal = unsavableText(m_state)) {
        m_conversation.inform(*refusal);
        return;
    }
    const QString folder = m_folder.problemFolder(m_state.mondai_folder);
    if (!canOpenFolder(folder)) {
        m_conversation.inform(
            {u"問題の保存場所が開けません。\r作った問題は、そのまま残っています。"_s,
             u"保存できません"_s});
        return;
    }
    hozonTo(m_conversation.chooseFileToSave(folder, saveFilter, u"ka5"_s));
}

void ProblemSetEditor::hozonTo(const QString &path)
{
    // A cancelled dialog keeps the ten problems, so that no work is lost by a slip.
    if (path.isEmpty())
        return;
    if (const auto refusal = unsavableFileName(path)) {
        m_conversation.inform(*refusal);
        return;
    }
    if (mondai_hozon(m_state, path) != DataStatus::Saved) {
        m_conversation.inform(
            {u"ファイルに書き込めませんでした。\r作った問題は、そのまま残っています。"_s,
             u"保存できません"_s});
        return;
    }
    m_state.mondai_saigo = 0;
    m_ima_no = 0;
    clearSlots();
    m_view.boxes = {};
    m_view.label1 = spacedProblemCaption(1);
    m_view.label2.clear();
    emit viewChanged();
    emit sentenceFocusRequested();
}

void ProblemSetEditor::setumei()
{
    m_conversation.inform({helpText(), u"読んでね"_s});
}
