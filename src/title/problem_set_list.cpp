#include "problem_set_list.h"

#include "item_writer.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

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

bool isSetName(const QString &name)
{
    return !name.startsWith(u'.') && name.endsWith(u".ka5"_s, Qt::CaseInsensitive);
}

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
// The folder read by its bytes: Qt leaves out every name that is not valid in the file
// system's encoding, and such a set would be missing from the list without a word.
std::optional<QList<ProblemSetEntry>> readByBytes(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(path.constData()), ::closedir);
    if (!dir)
        return std::nullopt;
    QList<ProblemSetEntry> entries;
    while (const dirent *found = ::readdir(dir.get())) {
        const QByteArray bytes(found->d_name);
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString name = utf8.decode(bytes);
        if (!isSetName(QString::fromUtf8(bytes)))
            continue;
        if (utf8.hasError()) {
            const QByteArray file = path + '/' + bytes;
            struct stat info {};
            if (::stat(file.constData(), &info) == 0 && S_ISREG(info.st_mode) &&
                ::access(file.constData(), R_OK) == 0)
                entries.append(undecodableEntry(bytes));
            continue;
        }
        const QFileInfo info(QDir(folder).filePath(name));
        if (info.isFile() && info.isReadable())
            entries.append(entryFor(name));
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
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseSensitive);
    std::stable_sort(entries.begin(), entries.end(),
                     [&collator](const ProblemSetEntry &a, const ProblemSetEntry &b) {
                         return collator.compare(a.shown, b.shown) < 0;
                     });
    return entries;
}
