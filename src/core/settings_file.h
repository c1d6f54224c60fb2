#pragma once

#include "shared_state.h"
#include "text_file.h"

#include <QString>

#include <optional>

class ItemReader;

using namespace Qt::StringLiterals;

inline const QString settingsFileName = u"manasettei.dat"_s;
inline const QString appPathFolder = u"app_path"_s;
inline const QString defaultFontName = u"Klee One"_s;

struct DisplaySettings {
    QString mondai_folder = appPathFolder;
    QString font_name = defaultFontName;
    bool font_bold = false;
    bool font_italic = false;
};

// The one line of "manasettei.dat": problem folder, font name, bold, italic.
QString settingsFileText(const DisplaySettings &settings);

// Reads the settings file; nullopt when it is missing or any of its four items is damaged.
std::optional<DisplaySettings> readSettingsFile(const QString &path);
std::optional<DisplaySettings> readSettings(ItemReader &reader);

// Replaces the settings file; anything but Saved leaves the old file whole.
SaveResult writeSettingsFile(const QString &path, const DisplaySettings &settings);

// The settings as the shared state holds them, and back.
DisplaySettings displaySettings(const SharedState &state);
void applyDisplaySettings(SharedState &state, const DisplaySettings &settings);
