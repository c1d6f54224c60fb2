// Every reader of the program's files reads in one pass: however its items and blank lines are
// laid out, how often the item reader comes back to a part of the file grows with the size of
// the file, never with the size times the number of items. Counted, not timed: the reader is
// given memory of the test's own whose pages are closed until they are looked at, and every
// look at a closed page is counted.

#include "item_reader.h"
#include "learner_list.h"
#include "problem_set_file.h"
#include "results_file.h"
#include "settings_file.h"
#include "shared_state.h"
#include "test_environment.h"
#include "weak_file.h"

#include <QTest>

#include <atomic>
#include <csignal>
#include <cstring>
#include <functional>
#include <sys/mman.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

using Read = std::function<void(ItemReader &)>;

// What comes before the blank lines, and how it is read. Every blank line is an item of its
// own (an empty one) as long as something follows it, which the data's last line does; inside
// quotes the blank lines belong to the quoted item.
struct Kind {
    QByteArray head;
    Read read;
    QByteArray tail = "x\r\n"; // the data's last line
};

QByteArray repeated(const QByteArray &piece, qsizetype times)
{
    QByteArray bytes;
    bytes.reserve(piece.size() * times);
    for (qsizetype i = 0; i < times; ++i)
        bytes += piece;
    return bytes;
}

Kind kind(const QString &name)
{
    if (name == u"learner list")
        return {" 32767 \r\n", [](ItemReader &r) { QCOMPARE(readLearnerList(r).size(), 32767); }};
    if (name == u"results file")
        return {"100\r\n", [](ItemReader &r) { QCOMPARE(int(readResults(r).kiroku_su()), 100); }};
    if (name == u"settings file")
        return {QByteArray(), [](ItemReader &r) { QVERIFY(!readSettings(r).has_value()); }};
    if (name == u"weak file")
        return {"200\r\n", [](ItemReader &r) {
                    const WeakFileRead read = readWeakItems(r);
                    QCOMPARE(read.state, DataStatus::Damaged);
                    QCOMPARE(read.entries.size(), 0);
                }};
    // One problem whose sentence holds all the blank lines: one huge line.
    if (name == u"weak file, one sentence")
        return {cp932(u"1\r\n\"かわ"_s),
                [](ItemReader &r) {
                    const WeakFileRead read = readWeakItems(r);
                    QCOMPARE(read.state, DataStatus::Read);
                    QCOMPARE(read.entries.size(), 1);
                    QVERIFY(read.entries.first().problem.mondai_bun.startsWith(u"かわ"_s));
                    QCOMPARE(read.entries.first().problem.kanji, u"川"_s);
                },
                cp932(u"\",\"川\",1,2,\"よむ\",1,1,\"2026/12/18\",\"\",0\r\n"_s)};
    if (name == u"problem set")
        return {"9\r\n", [](ItemReader &r) {
                    SharedState state;
                    QVERIFY(readProblemSet(state, r, false));
                    QCOMPARE(state.mondai_bun[9], QString());
                }};
    // Plain items, each followed by a question whether the data has ended.
    return {QByteArray(), [](ItemReader &r) {
                for (int items = 0; items < 20000; ++items) {
                    QVERIFY(r.readString().has_value());
                    QVERIFY(!r.atEnd());
                }
            }};
}

// Bytes in memory the test owns, all of whose pages are closed but the two looked at last: a
// look at a closed page faults, and the fault is counted and opens the page, closing the one
// opened the longest ago. Two stay open so that a look across a page boundary gets on. A
// reader that goes over the bytes a few times looks at each page a few times; one that goes
// back over what is left for every item looks at a page as often as it has items. Past
// `budget` looks every page is opened, so that such a reader ends at its own pace.
class WatchedBytes {
public:
    WatchedBytes(const QByteArray &bytes, qsizetype budget)
    {
        s_page = qsizetype(::sysconf(_SC_PAGESIZE));
        s_size = (bytes.size() + s_page - 1) / s_page * s_page;
        s_base = static_cast<char *>(::mmap(nullptr, std::size_t(s_size), PROT_READ | PROT_WRITE,
                                            MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        QVERIFY(s_base != MAP_FAILED);
        std::memcpy(s_base, bytes.constData(), std::size_t(bytes.size()));
        m_size = bytes.size();
        s_looks = 0;
        s_budget = budget;
        s_open[0] = s_open[1] = nullptr;
        struct sigaction watch {};
        watch.sa_sigaction = &WatchedBytes::onFault;
        watch.sa_flags = SA_SIGINFO;
        sigemptyset(&watch.sa_mask);
        QVERIFY(::sigaction(SIGSEGV, &watch, &s_before) == 0);
        QVERIFY(::mprotect(s_base, std::size_t(s_size), PROT_NONE) == 0);
    }
    ~WatchedBytes()
    {
        ::sigaction(SIGSEGV, &s_before, nullptr);
        ::munmap(s_base, std::size_t(s_size));
    }
    WatchedBytes(const WatchedBytes &) = delete;
    WatchedBytes &operator=(const WatchedBytes &) = delete;

    // The bytes, not copied.
    QByteArray data() const { return QByteArray::fromRawData(s_base, m_size); }
    qsizetype pages() const { return s_size / s_page; }
    qsizetype looks() const { return s_looks; }

private:
    static void onFault(int, siginfo_t *info, void *)
    {
        char *at = static_cast<char *>(info->si_addr);
        if (at < s_base || at >= s_base + s_size) {
            // Not the bytes': the fault is what it seems.
            ::sigaction(SIGSEGV, &s_before, nullptr);
            return;
        }
        if (++s_looks > s_budget) {
            ::mprotect(s_base, std::size_t(s_size), PROT_READ);
            return;
        }
        char *page = s_base + (at - s_base) / s_page * s_page;
        if (s_open[0])
            ::mprotect(s_open[0], std::size_t(s_page), PROT_NONE);
        s_open[0] = s_open[1];
        s_open[1] = page;
        ::mprotect(page, std::size_t(s_page), PROT_READ);
    }

    static inline char *s_base = nullptr;
    static inline qsizetype s_size = 0;
    static inline qsizetype s_page = 0;
    static inline char *s_open[2] = {};
    static inline std::atomic<qsizetype> s_looks = 0;
    static inline qsizetype s_budget = 0;
    static inline struct sigaction s_before {
    };
    qsizetype m_size = 0;
};

} // namespace

class TestReaderPasses : public QObject {
    Q_OBJECT
private slots:
    void blankLinesAreReadOnce_data();
    void blankLinesAreReadOnce();
};

void TestReaderPasses::blankLinesAreReadOnce_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QByteArray>("blank");
    QTest::addColumn<int>("megabytes"); // of blank lines after the items
    for (const QString &reader :
         {u"learner list"_s, u"results file"_s, u"settings file"_s, u"problem set"_s,
          u"weak file"_s, u"weak file, one sentence"_s, u"items"_s}) {
        for (const auto &[blankName, blank] : {std::pair{"CR LF", QByteArray("\r\n")},
                                               std::pair{"blanks and LF", QByteArray(" \t\n")}})
            for (int megabytes : {1, 4})
                QTest::newRow(qPrintable(
                    u"%1, %2, %3 MB"_s.arg(reader, QLatin1String(blankName)).arg(megabytes)))
                    << reader << blank << megabytes;
    }
    // The largest file the reader takes: 32767 names and then blank lines up to 16 MiB.
    QTest::newRow("learner list, CR LF, 16 MiB") << u"learner list"_s << QByteArray("\r\n") << 16;
}

void TestReaderPasses::blankLinesAreReadOnce()
{
    QFETCH(QString, reader);
    QFETCH(QByteArray, blank);
    QFETCH(int, megabytes);
    const Kind k = kind(reader);
    const qsizetype room =
        qMin<qsizetype>(qsizetype(megabytes) * 1024 * 1024, ItemReader::maxFileSize) -
        k.head.size();
    const QByteArray &tail = k.tail;
    const QByteArray data = k.head + repeated(blank, (room - tail.size()) / blank.size()) + tail;
    QVERIFY(data.size() <= ItemReader::maxFileSize);
    constexpr int mostLooksAPage = 4;
    qsizetype looks = 0;
    qsizetype pages = 0;
    {
        const WatchedBytes watched(data, (data.size() / 4096 + 2) * mostLooksAPage * 16);
        if (QTest::currentTestFailed())
            return;
        ItemReader r(watched.data());
        k.read(r);
        looks = watched.looks();
        pages = watched.pages();
    }
    if (QTest::currentTestFailed())
        return;
    const double perPage = double(looks) / double(pages);
    qInfo("%s: %lld bytes, %lld pages, %lld looks at one, %.2f a page", qPrintable(reader),
          qlonglong(data.size()), qlonglong(pages), qlonglong(looks), perPage);
    // A few looks at each page at most, whatever the size: one pass.
    QVERIFY2(perPage <= mostLooksAPage, qPrintable(QString::number(perPage)));
}

QTEST_GUILESS_MAIN(TestReaderPasses)
#include "tst_reader_passes.moc"
