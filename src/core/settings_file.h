#pragma once

#include "data_file.h"
#include "shared_state.h"
#include "text_file.h"

#include <QString>

#include <functional>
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

// Reads the settings file; nullopt when it is missing or any of its four items is damaged,
// and when it is a link or no regular file, which is never read.
std::optional<DisplaySettings> readSettingsFile(const QString &path);
std::optional<DisplaySettings> readSettings(ItemReader &reader);

struct SettingsRead {
    std::optional<DisplaySettings> settings;
    DataReadState state = DataReadState::Missing;
};
// The same, telling how the file was found.
SettingsRead readSettingsFileState(const QString &path);

// Replaces the settings file (never through a link); anything but Saved leaves the old file
// whole. The caller holds the file's lock.
SaveResult writeSettingsFile(const QString &path, const DisplaySettings &settings);

// Changes one setting: under the file's lock the file is read again, change is applied to the
// settings it holds (to fallback when it is missing or damaged, as the start would) and the
// result is written, so that a setting another copy of the program stored meanwhile stays. A
// file that is a link, no regular file or unreadable is left as it is.
SaveResult updateSettingsFile(const QString &path, const DisplaySettings &fallback,
                              const std::function<void(DisplaySettings &)> &change);

// The settings as the shared state holds them, and back.
DisplaySettings displaySettings(const SharedState &state);
void applyDisplaySettings(SharedState &state, const DisplaySettings &settings);
