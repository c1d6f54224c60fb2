#include "editor_rules.h"

#include "item_writer.h"

#include <algorithm>
#include <limits>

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
    qint64 value = 0;
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
        value = value * 10 + (text.at(i).unicode() - u'0');
        // Past 16 bits the rest of the digits cannot change the clamped result.
        if (value > std::numeric_limits<qint16>::max() + 1)
            break;
    }
    if (negative)
        value = -value;
    return static_cast<qint16>(std::clamp<qint64>(value, std::numeric_limits<qint16>::min(),
                                                  std::numeric_limits<qint16>::max()));
}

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

QString countLine(int mondai_saigo)
{
    return QStringLiteral("全部で ") + QString::number(mondai_saigo + 1) +
           QStringLiteral(" 問です。");
}

namespace {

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
