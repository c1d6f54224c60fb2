/*
 * Turns the display settings into the items of one line and back, and copies them to and from the
 * shared state. Writer and reader share no description of the line, so a change to the order or
 * number of items must be made in both.
 */
#include "settings_file.h"

#include "item_reader.h"
#include "item_writer.h"

ItemWriter settingsFileItems(const DisplaySettings &settings)
{
    ItemWriter writer;
    writer.string(settings.mondai_folder)
        .string(settings.font_name)
        .boolean(settings.font_bold)
        .boolean(settings.font_italic)
        .endLine();
    return writer;
}

SettingsRead readSettingsFileState(const QString &path)
{
    // The check only judges the items and drops what it parsed; the settings returned come from
    // the second reading below.
    DataFileRead file = readDataFile(path, [](ItemReader &reader) {
        return readSettings(reader) ? DataStatus::Read : DataStatus::Damaged;
    });
    if (!file.reader)
        return {std::nullopt, file.state};
    return {readSettings(*file.reader), file.state};
}

std::optional<DisplaySettings> readSettings(ItemReader &reader)
{
    const auto folder = reader.readString();
    const auto font = reader.readString();
    const auto bold = reader.readBoolean();
    const auto italic = reader.readBoolean();
    // Tests whether each item was read, not its value: a bold of false passes.
    if (!folder || !font || !bold || !italic)
        return std::nullopt;
    return DisplaySettings{*folder, *font, *bold, *italic};
}

DisplaySettings displaySettings(const SharedState &state)
{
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
