#include "problem_set_editor.h"

#include "problem_set_file.h"

#include <algorithm>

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

} // namespace

ProblemSetEditor::ProblemSetEditor(SharedState &state)
    : m_state(state), m_label1(designProblemCaption())
{
    m_state.mondai_saigo = 0;
    m_state.iti.fill(0);
    m_state.mojisu.fill(0);
}

void ProblemSetEditor::storeBoxes()
{
    m_state.mondai_bun[m_ima_no] = m_boxes.text1;
    m_state.kotae[m_ima_no] = m_boxes.text2;
    m_state.iti[m_ima_no] = boxNumber(m_boxes.text3);
    m_state.mojisu[m_ima_no] = boxNumber(m_boxes.text4);
}

void ProblemSetEditor::fillBoxesWithNumbers()
{
    m_boxes = {m_state.mondai_bun[m_ima_no], m_state.kotae[m_ima_no],
               QString::number(m_state.iti[m_ima_no]), QString::number(m_state.mojisu[m_ima_no])};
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

bool ProblemSetEditor::tugi()
{
    if (m_ima_no >= 9) {
        m_label1 = tenthProblemCaption();
        return false;
    }
    storeBoxes();
    ++m_ima_no;
    m_boxes.text1 = m_state.mondai_bun[m_ima_no];
    m_boxes.text2 = m_state.kotae[m_ima_no];
    if (m_yomikomi_zumi) {
        m_boxes.text3 = QString::number(m_state.iti[m_ima_no]);
        m_boxes.text4 = QString::number(m_state.mojisu[m_ima_no]);
    } else {
        m_boxes.text3.clear();
        m_boxes.text4.clear();
    }
    m_label1 = spacedProblemCaption(m_ima_no + 1);
    if (m_ima_no >= m_state.mondai_saigo)
        m_state.mondai_saigo = m_ima_no;
    m_label2 = countLine(m_state.mondai_saigo);
    return true;
}

void ProblemSetEditor::modoru()
{
    if (m_ima_no == 0)
        return;
    --m_ima_no;
    fillBoxesWithNumbers();
    m_label1 = spacedProblemCaption(m_ima_no + 1);
}

bool ProblemSetEditor::kesuNeedsLastNotice() const
{
    return m_ima_no == m_state.mondai_saigo;
}

void ProblemSetEditor::kesu()
{
    const int last = std::min<int>(m_state.mondai_saigo, 9);
    for (int i = m_ima_no; i <= last; ++i) {
        // Slot 10 of the texts is always empty; the numbers of the slot after the tenth are 0.
        m_state.mondai_bun[i] = m_state.mondai_bun[i + 1];
        m_state.kotae[i] = m_state.kotae[i + 1];
        m_state.iti[i] = i < 9 ? m_state.iti[i + 1] : qint16(0);
        m_state.mojisu[i] = i < 9 ? m_state.mojisu[i + 1] : qint16(0);
    }
    if (m_state.mondai_saigo == 0) {
        m_label2 = QStringLiteral("問題がありません。");
        return;
    }
    --m_state.mondai_saigo;
    if (m_ima_no > 0)
        --m_ima_no;
    fillBoxesWithNumbers();
    m_label1 = spacedProblemCaption(m_ima_no + 1);
    m_label2 = countLine(m_state.mondai_saigo);
}

void ProblemSetEditor::hajimekara()
{
    m_ima_no = 0;
    m_state.mondai_saigo = 0;
    m_boxes = {};
    m_label1 = spacedProblemCaption(1);
    m_label2 = countLine(m_state.mondai_saigo);
    clearSlots();
}

std::optional<Message> ProblemSetEditor::yomikomu(const QString &path)
{
    // A file that fails half-way has already overwritten slots behind the boxes; putting
    // them back, and keeping how the boxes are filled, leaves the set on screen exactly as it
    // was, as a cancelled open does.
    const ProblemSlots before = ProblemSlots::of(m_state);
    if (!mondai_yomikomi(m_state, path, true)) {
        before.restore(m_state);
        return unreadableProblemSetMessage();
    }
    m_yomikomi_zumi = true;
    m_ima_no = 0;
    fillBoxesWithNumbers();
    m_label1 = loadedProblemCaption(1);
    m_label2 = countLine(m_state.mondai_saigo);
    return std::nullopt;
}

std::optional<Message> ProblemSetEditor::beginSave()
{
    if (m_state.mondai_saigo != 9) {
        return Message{QStringLiteral("問題は１０問必ず作成してください。"),
                             QStringLiteral("問題数がたりません。")};
    }
    storeBoxes();
    return unsavableText(m_state);
}

std::optional<Message> ProblemSetEditor::finishSave(const QString &path)
{
    if (mondai_hozon(m_state, path) != SaveResult::Saved) {
        return Message{QStringLiteral("ファイルに書き込めませんでした。\r") +
                                 QStringLiteral("作った問題は、そのまま残っています。"),
                             QStringLiteral("保存できません")};
    }
    m_state.mondai_saigo = 0;
    m_ima_no = 0;
    clearSlots();
    m_boxes = {};
    m_label1 = spacedProblemCaption(1);
    m_label2.clear();
    return std::nullopt;
}
