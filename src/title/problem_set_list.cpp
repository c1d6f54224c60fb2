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

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#endif

using namespace Qt::StringLiterals;

namespace {

const QString errorTitle = u"エラー"_s;
const QString renameNote = u"　（名前を変えてね）"_s;

// The control characters (general category Cc), which would break the list's one line per set.
bool isControl(QChar c)
{
    return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F);
}

QString visible(const QString &name)
{
    // Most names have none, and are shown as they are without a copy.
    if (std::none_of(name.begin(), name.end(), isControl))
        return name;
    QString shown = name;
    for (QChar &c : shown) {
        if (isControl(c))
            c = QChar::ReplacementCharacter;
    }
    return shown;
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

// A set as the list orders it: by its collation key, made once for each name.
using KeyedEntry = std::pair<QCollatorSortKey, ProblemSetEntry>;

bool byKey(const KeyedEntry &a, const KeyedEntry &b)
{
    return a.first.compare(b.first) < 0;
}

bool byKeyOf(const KeyedEntry *a, const KeyedEntry *b)
{
    return byKey(*a, *b);
}

QCollator listCollator()
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseSensitive);
    return collator;
}

#ifdef Q_OS_UNIX
bool endsInSetExtension(const char *name, std::size_t size)
{
    if (size < 4 || name[0] == '.')
        return false;
    const char *end = name + size - 4;
    return end[0] == '.' && (end[1] | 0x20) == 'k' && (end[2] | 0x20) == 'a' && end[3] == '5';
}

// An entry of the folder whose name has the set extension.
struct FoundName {
    QByteArray bytes;
    unsigned char type; // as readdir gives it
};

// True for a regular file of the folder that can be read: the entry's type where the file
// system gives it, a look at the file itself only where it does not.
bool readableFile(int folder, const FoundName &found)
{
    if (found.type == DT_UNKNOWN || found.type == DT_LNK) {
        struct stat info {};
        if (::fstatat(folder, found.bytes.constData(), &info, 0) != 0 || !S_ISREG(info.st_mode))
            return false;
    } else if (found.type != DT_REG) {
        return false;
    }
    return ::faccessat(folder, found.bytes.constData(), R_OK, 0) == 0;
}

// The sets among some of the folder's names, in the folder's order, and the same in the
// list's order. Every call has its own converter and collator, so that parts of a big folder
// can be worked on side by side.
void listSlice(int folder, const std::vector<FoundName> &names, std::vector<KeyedEntry> &listed,
               std::vector<KeyedEntry *> &order)
{
    const QCollator collator = listCollator();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    listed.reserve(names.size());
    for (const FoundName &found : names) {
        if (!readableFile(folder, found))
            continue;
        utf8.resetState();
        const QString name = utf8.decode(found.bytes);
        ProblemSetEntry entry = utf8.hasError() ? undecodableEntry(found.bytes) : entryFor(name);
        QCollatorSortKey key = collator.sortKey(entry.shown);
        listed.emplace_back(std::move(key), std::move(entry));
    }
    // Sorted by reference: a set is much larger than a pointer to it.
    order.reserve(listed.size());
    for (KeyedEntry &set : listed)
        order.push_back(&set);
    std::stable_sort(order.begin(), order.end(), byKeyOf);
}

// Merges the runs first to last of order (runs holds where each begins, and the end of the
// last), each in order, into one run in place. Neighbours are merged pairwise, so that each
// set takes part in few merges, and the halves of a large span side by side. Merging is stable:
// of equal keys, the earlier run's comes first.
void mergeRuns(std::vector<KeyedEntry *> &order, const std::vector<std::ptrdiff_t> &runs,
               std::size_t first, std::size_t last)
{
    if (last - first < 2)
        return;
    const std::size_t middle = (first + last) / 2;
    constexpr std::ptrdiff_t sideBySide = 4000;
    {
        std::optional<std::jthread> left;
        if (runs[last] - runs[first] >= sideBySide) {
            try {
                left.emplace([&] { mergeRuns(order, runs, first, middle); });
            } catch (const std::system_error &) {
                // No thread to be had: merged here, one half after the other.
            }
        }
        if (!left)
            mergeRuns(order, runs, first, middle);
        mergeRuns(order, runs, middle, last);
    }
    std::inplace_merge(order.begin() + runs[first], order.begin() + runs[middle],
                       order.begin() + runs[last], byKeyOf);
}

// Names of the folder, five hundred at a time, handed to whoever works on them next.
class NameQueue {
public:
    static constexpr std::size_t chunkSize = 500;

    struct Chunk {
        std::vector<FoundName> names;
        // Written by the one thread that took the chunk.
        std::vector<KeyedEntry> listed;
        std::vector<KeyedEntry *> order;
    };

    void add(FoundName name)
    {
        if (m_filling.names.empty())
            m_filling.names.reserve(chunkSize);
        m_filling.names.push_back(std::move(name));
        if (m_filling.names.size() == chunkSize)
            publish();
    }

    // After the last name: the rest becomes the last chunk. Closing again changes nothing.
    void close()
    {
        if (!m_filling.names.empty())
            publish();
        const std::lock_guard lock(m_mutex);
        m_closed = true;
        m_ready.notify_all();
    }

    // The next chunk to work on, or nothing once every chunk is taken and no more will come.
    Chunk *take()
    {
        std::unique_lock lock(m_mutex);
        m_ready.wait(lock, [this] { return m_taken < m_chunks.size() || m_closed; });
        return m_taken < m_chunks.size() ? &m_chunks[m_taken++] : nullptr;
    }

    // Only once no one works on the chunks any more.
    std::deque<Chunk> &chunks() { return m_chunks; }

private:
    void publish()
    {
        const std::lock_guard lock(m_mutex);
        m_chunks.push_back({std::move(m_filling.names), {}, {}});
        m_filling.names = {};
        m_ready.notify_one();
    }

    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<Chunk> m_chunks; // a deque keeps each chunk in place as more are added
    std::size_t m_taken = 0;
    bool m_closed = false;
    Chunk m_filling;
};

// The folder read by its bytes in one pass: Qt leaves out every name that is not valid in the
// file system's encoding, and such a set would be missing from the list without a word.
// A teacher's folder may hold thousands of sets; most of the time then goes into asking the
// system whether each file can be read and into making the names' collation keys. Once a
// folder turns out big, a few helpers work on its names five hundred at a time while the rest
// of the folder is still being read.
void readByBytes(const QString &folder, const ProblemSetDelivery &deliver)
{
    const QByteArray path = QFile::encodeName(folder);
    std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(path.constData()), ::closedir);
    if (!dir)
        return deliver({});
    const int fd = ::dirfd(dir.get());
    NameQueue queue;
    const auto work = [&queue, fd] {
        while (NameQueue::Chunk *chunk = queue.take())
            listSlice(fd, chunk->names, chunk->listed, chunk->order);
    };
    constexpr unsigned mostHelpers = 5;
    std::vector<std::jthread> helpers;
    {
        // Closed however this block is left, so that no helper waits for names for ever.
        const std::unique_ptr<NameQueue, void (*)(NameQueue *)> closing(
            &queue, [](NameQueue *names) { names->close(); });
        std::size_t count = 0;
        while (const dirent *entry = ::readdir(dir.get())) {
            const std::size_t size = std::strlen(entry->d_name);
            if (!endsInSetExtension(entry->d_name, size))
                continue;
            queue.add({QByteArray(entry->d_name, qsizetype(size)), entry->d_type});
            if (++count == NameQueue::chunkSize) {
                // Asked only now: a small folder needs no helpers and no look at the processors.
                const unsigned processors = std::thread::hardware_concurrency();
                const unsigned helperCount =
                    std::min(mostHelpers, processors > 0 ? processors - 1 : 1);
                for (unsigned i = 0; i < helperCount; ++i)
                    helpers.emplace_back(work);
            }
        }
    }
    work();
    for (std::jthread &helper : helpers)
        helper.join();

    // Each chunk is in order. They are merged by reference, in the order the folder gave
    // them, so that equal keys keep it; only then is each set moved, once, into the list.
    std::vector<KeyedEntry *> order;
    std::vector<std::ptrdiff_t> runs{0}; // where each chunk's sets begin in order, and the end
    for (const NameQueue::Chunk &chunk : queue.chunks()) {
        order.insert(order.end(), chunk.order.begin(), chunk.order.end());
        runs.push_back(std::ptrdiff_t(order.size()));
    }
    mergeRuns(order, runs, 0, runs.size() - 1);
    QList<ProblemSetEntry> sets;
    sets.reserve(qsizetype(order.size()));
    for (KeyedEntry *set : order)
        sets.append(std::move(set->second));
    // Handed on before the names and keys are freed, which takes a while of its own.
    deliver(std::move(sets));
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
    QList<ProblemSetEntry> listed;
    listProblemSets(folder, [&listed](QList<ProblemSetEntry> sets) { listed = std::move(sets); });
    return listed;
}

void listProblemSets(const QString &folder, const ProblemSetDelivery &deliver)
{
#ifdef Q_OS_UNIX
    readByBytes(folder, deliver);
#else
    const QCollator collator = listCollator();
    std::vector<KeyedEntry> listed;
    const QStringList names = QDir(folder).entryList({u"*.ka5"_s}, QDir::Files | QDir::Readable);
    for (const QString &name : names) {
        ProblemSetEntry entry = entryFor(name);
        QCollatorSortKey key = collator.sortKey(entry.shown);
        listed.emplace_back(std::move(key), std::move(entry));
    }
    std::stable_sort(listed.begin(), listed.end(), byKey);
    QList<ProblemSetEntry> sets;
    for (KeyedEntry &set : listed)
        sets.append(std::move(set.second));
    deliver(std::move(sets));
#endif
}
