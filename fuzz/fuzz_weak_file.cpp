// Reads any bytes as a weak-problem file and records a drill on it. Never more problems than
// the file may hold; a drill set of ten or none; a file that cannot be read whole, or that the
// program says it could not update, is left byte for byte; one it updates reads back the same.
#include "folder_store.h"
#include "fuzz_scratch.h"
#include "memory_settings_store.h"
#include "program_folder.h"
#include "weak_file.h"
#include "weak_list.h"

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
    const ProgramFolder folder(fuzzScratchFolder("weak"));
    const QString path = folder.filePath(sharedWeakFileName);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(bytes);
    }
    const WeakFileRead read = readWeakFile(path);
    if (read.entries.size() > weakFileLimit)
        std::abort();
    const WeakList list(read.entries);
    for (bool kaki : {false, true}) {
        const qsizetype drill = list.drillSet(kaki).size();
        if (drill != 0 && drill != WeakList::setSize)
            std::abort();
    }

    // A drill without problems leaves the list as it was read; only the file can change.
    MemorySettingsStore settings;
    // Alone on its folder: no lock to wait for, and a file that ends early is not read again.
    FolderStore store(folder, settings, std::chrono::milliseconds(0));
    const DataStatus recorded = store.recordWeakProblems({}, {}, QDate(2026, 12, 20));
    if (read.state == DataStatus::Damaged && recorded != DataStatus::Damaged)
        std::abort();
    if (recorded != DataStatus::Saved) {
        if (fuzzFileBytes(path) != bytes)
            std::abort();
        return 0;
    }
    const WeakFileRead back = readWeakFile(path);
    if (back.state != DataStatus::Read || back.entries != list.entries())
        std::abort();
    return 0;
}
