/*
 * Converts the display settings between the shared state, a plain struct and the items of the
 * settings file. Reading yields all four settings or none, together with the state the file was
 * found in. A change to one setting goes through a locked read, change and write, so the other
 * settings come from the file and not from this process's memory.
 */
#include "settings_file.h"

#include "item_reader.h"
#include "item_writer.h"

namespace {

ItemWriter settingsItems(const DisplaySettings &settings)
{
    ItemWriter writer;
    // The order is the file format: readSettings takes the items back in the same order, so both
    // must change together.
    writer.string(settings.mondai_folder)
        .string(settings.font_name)
        .boolean(settings.font_bold)
        .boolean(settings.font_italic)
        .endLine();
    return writer;
}

} // namespace

QString settingsFileText(const DisplaySettings &settings)
{
    return settingsItems(settings).text();
}

std::optional<DisplaySettings> readSettingsFile(const QString &path)
{
    return readSettingsFileState(path).settings;
}

SettingsRead readSettingsFileState(const QString &path)
{
    DataFileRead file = readDataFile(path);
    if (!file.reader)
        return {std::nullopt, file.state};
    // A file that could be read but holds a damaged item gives its state with no settings, which
    // updateSettingsFile answers with the fallback.
    return {readSettings(*file.reader), file.state};
}

std::optional<DisplaySettings> readSettings(ItemReader &reader)
{
    const auto folder = reader.readString();
    const auto font = reader.readString();
    const auto bold = reader.readBoolean();
    const auto italic = reader.readBoolean();
    if (!folder || !font || !bold || !italic)
        return std::nullopt;
    return DisplaySettings{*folder, *font, *bold, *italic};
}

SaveResult writeSettingsFile(const QString &path, const DisplaySettings &settings)
{
    return saveDataItems(path, settingsItems(settings));
}

SaveResult updateSettingsFile(const QString &path, const DisplaySettings &fallback,
                              const std::function<void(DisplaySettings &)> &change)
{
    // Held until the function returns, so the lock covers both the read and the write. Released in
    // between, it would let another copy's change be overwritten.
    const DataFileLock lock(path);
    if (!lock.held())
        return lock.failure();
    const SettingsRead read = readSettingsFileState(path);
    // Refused and Unreadable must return before the fallback is chosen; otherwise a file whose
    // content could not be seen would be replaced by the fallback settings.
    if (read.state == DataReadState::Refused)
        return SaveResult::Refused;
    if (read.state == DataReadState::Unreadable)
        return SaveResult::Unreadable;
    DisplaySettings settings = read.settings.value_or(fallback);
    change(settings);
    return writeSettingsFile(path, settings);
}

DisplaySettings displaySettings(const SharedState &state)
{
    // The values follow the order of the struct's fields; swapping the two strings or the two
    // flags would still compile.
    return DisplaySettings{state.mondai_folder, state.font_name, state.font_bold,
                           state.font_italic};
}

void applyDisplaySettings(SharedState &state, const DisplaySettings &settings)
{
    state.mondai_folder = settings.mondai_folder;
    state.font_name = settings.font_name;
    state.font_bold = settings.font_bold;
    state.font_italic = settings.font_italic;
}
