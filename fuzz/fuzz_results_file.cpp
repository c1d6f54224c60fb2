// Reads any bytes as a results file and records a run on it through the store. A file that
// cannot be read whole, or that the store says it did not change, is left byte for byte; one
// it changes reads back with the records read and the run after them.
#include "folder_store.h"
#include "fuzz_scratch.h"
#include "memory_settings_store.h"
#include "program_folder.h"
#include "results_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ProgramFolder folder(fuzzScratchFolder("results"));
    const QString path = folder.filePath(sharedResultsFileName);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(bytes);
    }
    const ResultsTable table = kiroku_yomu(path);
    if (table.kiroku_su() > ResultsTable::labelledRows)
        std::abort();
    MemorySettingsStore settings;
    // Alone on its folder: no lock to wait for, and a file that ends early is not read again.
    FolderStore store(folder, settings, std::chrono::milliseconds(0));
    const ResultRecord run{QStringLiteral("はなこ"), QStringLiteral("2026/12/20"),
                           QStringLiteral("５年"), QStringLiteral("よむ,どうぶつ"),
                           QStringLiteral("70点")};
    const DataStatus result = store.addRun({}, run);
    if (table.readState() == DataStatus::Damaged && result != DataStatus::Damaged)
        std::abort();
    if (result != DataStatus::Saved) {
        if (fuzzFileBytes(path) != bytes) // a refused write must leave the file as it was
            std::abort();
        return 0;
    }
    QList<ResultRecord> expected = table.records();
    expected.append(run);
    const ResultsTable back = kiroku_yomu(path);
    if (back.records() != expected || back.readState() != DataStatus::Read)
        std::abort();
    return 0;
}
