#pragma once

#include "data_file.h"
#include "data_file_names.h"
#include "shared_state.h"
#include "text_file.h"

#include <QString>

#include <optional>

class ItemReader;
class ItemWriter;

inline const QString defaultFontName = QStringLiteral("Klee One");

struct DisplaySettings {
    QString mondai_folder = appPathFolder;
    QString font_name = defaultFontName;
    bool font_bold = false;
    bool font_italic = false;
};

// The one line of "manasettei.dat": problem folder, font name, bold, italic.
ItemWriter settingsFileItems(const DisplaySettings &settings);

// The settings the items hold; nullopt when any of the four is damaged.
std::optional<DisplaySettings> readSettings(ItemReader &reader);

struct SettingsRead {
    std::optional<DisplaySettings> settings;
    DataStatus state = DataStatus::Missing;
};
// Reads the settings file, telling how it was found: no settings when it is missing or any of
// its four items is damaged, and when it is a link or no regular file, which is never read.
SettingsRead readSettingsFileState(const QString &path);

// The settings as the shared state holds them, and back.
DisplaySettings displaySettings(const SharedState &state);
void applyDisplaySettings(SharedState &state, const DisplaySettings &settings);
