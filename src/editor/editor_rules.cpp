/*
 * Turns the text of a box into a 16-bit number, words the editor's captions and decides whether a
 * set or its file name can be saved. The functions keep no state, so ProblemSetEditor can call
 * them in any order. The two save checks return a finished message, or nothing when there is no
 * objection: hozon() runs the one on the texts before it asks for the save dialog, and hozonTo()
 * runs the one on the name once a file is chosen.
 */
#include "editor_rules.h"

#include "item_writer.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace {

// 0 to 9 for an ASCII or a full-width digit, which a Japanese input method left on gives;
// -1 for anything else.
int digitValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'０' && c <= u'９')
        return c.unicode() - u'０';
    return -1;
}

} // namespace

// Whatever follows the digits is ignored, so " -5x" gives -5. A blank after the sign ends the
// number before it starts, so "- 5" gives 0.
qint16 boxNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == u' ' || text.at(i) == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    // The value is built without its sign, and the loop breaks off only above 32768, so that
    // "-32768" comes through whole. "40000" breaks off at 40000 and is clamped to 32767.
    qint64 value = 0;
    for (; i < text.size() && digitValue(text.at(i)) >= 0; ++i) {
        value = value * 10 + digitValue(text.at(i));
        // Past 16 bits the rest of the digits cannot change the clamped result.
        if (value > std::numeric_limits<qint16>::max() + 1)
            break;
    }
    if (negative)
        value = -value;
    return static_cast<qint16>(std::clamp<qint64>(value, std::numeric_limits<qint16>::min(),
                                                  std::numeric_limits<qint16>::max()));
}

// The only caption with a full-width digit. It is the first label1 of a new view and stands until
// a command sets another.
QString designProblemCaption()
{
    return QStringLiteral("第１問");
}

QString spacedProblemCaption(int number)
{
    return QStringLiteral("第 ") + QString::number(number) + QStringLiteral(" 問");
}

QString loadedProblemCaption(int number)
{
    return QStringLiteral("第") + QString::number(number) + QStringLiteral("問");
}

QString tenthProblemCaption()
{
    return QStringLiteral("第10問");
}

// mondai_saigo is a slot index that starts at 0, so 9 reads as 10 problems and 0 as one.
QString countLine(int mondai_saigo)
{
    return QStringLiteral("全部で ") + QString::number(mondai_saigo + 1) +
           QStringLiteral(" 問です。");
}

namespace {

// number is the problem number as the user sees it, starting at 1, not the slot index.
std::optional<Message> unsavableItem(const QString &text, int number, const QString &item)
{
    const QString where =
        QStringLiteral("第") + QString::number(number) + QStringLiteral("問の") + item;
    // A quote is named first wherever it stands: it is the one character to explain.
    const QString bad = text.contains(u'"') ? QStringLiteral("\"") : unstorableCharacter(text);
    if (bad == u"\"") {
        return Message{where + QStringLiteral("に「\"」が入っています。\r") +
                           QStringLiteral("「\"」は保存できないので、ほかの文字に"
                                          "かえてください。"),
                       QStringLiteral("保存できません")};
    }
    if (!bad.isEmpty()) {
        return Message{where + QStringLiteral("に保存できない文字「") + bad +
                           QStringLiteral("」が入っています。\r") +
                           QStringLiteral("ほかの文字にかえてください。"),
                       QStringLiteral("保存できません")};
    }
    return std::nullopt;
}

} // namespace

// Goes slot by slot, the sentence before the answer, and stops at the first hit: a bad answer in
// problem 2 is reported before a bad sentence in problem 3. The texts have an eleventh slot, which
// is not part of the set and is not checked.
std::optional<Message> unsavableText(const SharedState &state)
{
    for (int k = 0; k <= 9; ++k) {
        if (auto refusal = unsavableItem(state.mondai_bun[k], k + 1, QStringLiteral("問題")))
            return refusal;
        if (auto refusal = unsavableItem(state.kotae[k], k + 1, QStringLiteral("答え")))
            return refusal;
    }
    return std::nullopt;
}

std::optional<Message> unsavableFileName(const QString &path)
{
    // Only the last part of the path counts; a quote in the name of a folder above it is no reason
    // to refuse.
    const QString bad = unstorableCharacter(QFileInfo(path).fileName());
    if (bad.isEmpty())
        return std::nullopt;
    const QString kept = QStringLiteral("作った問題は、そのまま残っています。");
    if (bad == u"\"") {
        return Message{QStringLiteral("ファイルの名前に「\"」は使えません。\r") +
                           QStringLiteral("ほかの名前で保存してください。\r") + kept,
                       QStringLiteral("保存できません")};
    }
    return Message{QStringLiteral("ファイルの名前に、成績に書けない文字「") + bad +
                       QStringLiteral("」が入っています。\r") +
                       QStringLiteral("ほかの名前で保存してください。\r") + kept,
                   QStringLiteral("保存できません")};
}
