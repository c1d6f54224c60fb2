// Reads any bytes as a results file. A file that reads whole and can be written back must
// read back the same records; a damaged one must never be replaced.
#include "data_file.h"
#include "item_writer.h"
#include "results_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

QString scratchPath(const char *name)
{
    static const QString folder = [] {
        const QString base = QFileInfo::exists(QStringLiteral("/dev/shm"))
                                 ? QStringLiteral("/dev/shm")
                                 : QDir::tempPath();
        const QString dir = base + QStringLiteral("/manapon-fuzz-%1").arg(::getpid());
        QDir().mkpath(dir);
        return dir;
    }();
    return folder + u'/' + QLatin1String(name);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString input = scratchPath("kanji25.dat");
    {
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(bytes);
    }
    const ResultsTable table = kiroku_yomu(input);
    if (table.kiroku_su() > ResultsTable::labelledRows)
        std::abort();
    // Written back as a change of the file writes it; a damaged file is never written.
    const DataStatus result = table.readState() == DataStatus::Damaged
                                  ? DataStatus::Damaged
                                  : saveDataItems(input, resultsFileItems(table));
    QFile after(input);
    if (!after.open(QIODevice::ReadOnly))
        std::abort();
    const QByteArray written = after.readAll();
    if (result != DataStatus::Saved) {
        if (written != bytes) // a refused write must leave the file as it was
            std::abort();
        return 0;
    }
    const ResultsTable back = kiroku_yomu(input);
    if (back.records() != table.records() || back.readState() != DataStatus::Read)
        std::abort();
    return 0;
}
