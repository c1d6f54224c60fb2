#include "problem_set_list.h"

#include "item_writer.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#endif

using namespace Qt::StringLiterals;

namespace {

const QString errorTitle = u"エラー"_s;
const QString renameNote = u"　（名前を変えてね）"_s;

// Control characters would break the list's one line per set.
QString visible(QString name)
{
    for (QChar &c : name) {
        if (c.category() == QChar::Other_Control)
            c = QChar::ReplacementCharacter;
    }
    return name;
}

ProblemSetEntry entryFor(const QString &fileName)
{
    ProblemSetEntry entry{visible(fileName), fileName, problemSetNameRefusal(fileName)};
    if (entry.refusal)
        entry.shown += renameNote;
    return entry;
}

// A name the file system holds in bytes that are no text: it is shown with U+FFFD for those
// bytes, and no file can be opened by the name shown.
ProblemSetEntry undecodableEntry(const QByteArray &bytes)
{
    return {visible(QString::fromUtf8(bytes)) + renameNote, QString(),
            Message{u"このファイルの名前には、読めない文字が入っています。\r"
                    u"ファイルの名前を変えてから、えらんでください。"_s,
                    errorTitle}};
}

#ifdef Q_OS_UNIX
bool endsInSetExtension(const QByteArray &bytes)
{
    if (bytes.size() < 4 || bytes.startsWith('.'))
        return false;
    const char *end = bytes.constData() + bytes.size() - 4;
    return end[0] == '.' && (end[1] | 0x20) == 'k' && (end[2] | 0x20) == 'a' && end[3] == '5';
}

// True for a regular file of the folder that can be read: the entry's type where the file
// system gives it, a look at the file itself only where it does not.
bool readableFile(DIR *dir, const dirent *found)
{
    const int folder = ::dirfd(dir);
    if (found->d_type == DT_UNKNOWN || found->d_type == DT_LNK) {
        struct stat info {};
        if (::fstatat(folder, found->d_name, &info, 0) != 0 || !S_ISREG(info.st_mode))
            return false;
    } else if (found->d_type != DT_REG) {
        return false;
    }
    return ::faccessat(folder, found->d_name, R_OK, 0) == 0;
}

// The folder read by its bytes in one pass: Qt leaves out every name that is not valid in the
// file system's encoding, and such a set would be missing from the list without a word.
std::optional<QList<ProblemSetEntry>> readByBytes(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(path.constData()), ::closedir);
    if (!dir)
        return std::nullopt;
    QList<ProblemSetEntry> entries;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    while (const dirent *found = ::readdir(dir.get())) {
        const QByteArray bytes =
            QByteArray::fromRawData(found->d_name, qsizetype(std::strlen(found->d_name)));
        if (!endsInSetExtension(bytes) || !readableFile(dir.get(), found))
            continue;
        utf8.resetState();
        const QString name = utf8.decode(bytes);
        entries.append(utf8.hasError() ? undecodableEntry(QByteArray(bytes)) : entryFor(name));
    }
    return entries;
}
#endif

} // namespace

std::optional<Message> problemSetNameRefusal(const QString &fileName)
{
    const QString bad = unstorableCharacter(fileName);
    if (bad.isEmpty())
        return std::nullopt;
    return Message{u"このファイルの名前には、成績に書けない文字「%1」が入っています。\r"
                   u"ファイルの名前を変えてから、えらんでください。"_s.arg(bad),
                   errorTitle};
}

QList<ProblemSetEntry> listProblemSets(const QString &folder)
{
    QList<ProblemSetEntry> entries;
#ifdef Q_OS_UNIX
    if (auto read = readByBytes(folder))
        entries = std::move(*read);
#else
    const QStringList names = QDir(folder).entryList({u"*.ka5"_s}, QDir::Files | QDir::Readable);
    for (const QString &name : names)
        entries.append(entryFor(name));
#endif
    // Each name's collation key is made once, not in every comparison.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseSensitive);
    std::vector<std::pair<QCollatorSortKey, qsizetype>> keys;
    keys.reserve(std::size_t(entries.size()));
    for (qsizetype i = 0; i < entries.size(); ++i)
        keys.emplace_back(collator.sortKey(entries.at(i).shown), i);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto &a, const auto &b) { return a.first.compare(b.first) < 0; });
    QList<ProblemSetEntry> sorted;
    sorted.reserve(entries.size());
    for (const auto &key : keys)
        sorted.append(std::move(entries[key.second]));
    return sorted;
}
