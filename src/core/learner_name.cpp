#include "learner_name.h"

#include "item_writer.h"
#include "sjis.h"

namespace {

// Characters that a file name on Linux, macOS or Windows cannot hold, plus the comma and the
// double quote, which the learner list and the results files cannot hold.
bool isForbidden(QChar c)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|,");
    return c.unicode() < 0x20 || c.unicode() == 0x7F || forbidden.contains(c);
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\u3000' || c == u'\t';
}

// A file name holds at most 255 bytes; the results file's name leaves room for the lock beside
// it (".lock") and for the temporary file a save writes first (seven characters more).
constexpr int maxFileNameBytes = 255 - 7;

} // namespace

QString learnerName(const QString &typed)
{
    return sjis::mapLookalikes(typed);
}

std::optional<QString> learnerNameProblem(const QString &typed)
{
    const QString name = learnerName(typed);
    if (name.isEmpty())
        return QStringLiteral("名前を入れてください。");
    if (isBlank(name.front()) || isBlank(name.back()))
        return QStringLiteral("名前のはじめと終わりに空白は使えません。");
    // "siyou" would make the learner's results file the learner list itself, so that
    // deleting the learner deleted the list.
    if (name == u"." || name == u".." || name.compare(u"siyou", Qt::CaseInsensitive) == 0)
        return QStringLiteral("この名前は使えません。");
    for (QChar c : name) {
        if (isForbidden(c))
            return QStringLiteral("名前に使えない文字があります。\r"
                                  "＼ / : * ? \" < > | , は使えません。");
    }
    if (!sjis::canEncode(name))
        return QStringLiteral("名前に使えない文字があります。\r「%1」は使えません。")
            .arg(unstorableCharacter(name));
    if (learnerResultsFileName(name).toUtf8().size() > maxFileNameBytes)
        return QStringLiteral("名前が長すぎます。");
    return std::nullopt;
}

QString learnerResultsFileName(const QString &name)
{
    return QStringLiteral("k5") + learnerName(name) + QStringLiteral(".dat");
}

QString learnerWeakFileName(const QString &name)
{
    return QStringLiteral("k5") + learnerName(name) + QStringLiteral(".nig");
}

std::optional<QString> chosenFileName(bool kojin_kiroku, const QString &siyousya,
                                      const QString &sharedName,
                                      QString (*learnerFileName)(const QString &))
{
    if (!kojin_kiroku)
        return sharedName;
    if (!isUsableLearnerName(siyousya))
        return std::nullopt;
    return learnerFileName(siyousya);
}
