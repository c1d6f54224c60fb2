#pragma once

#include "shared_state.h"

#include <QString>

#include <optional>

class ItemReader;

inline constexpr const char16_t *settingsFileName = u"manasettei.dat";
inline constexpr const char16_t *appPathFolder = u"app_path";
inline constexpr const char16_t *defaultFontName = u"Klee One";

struct DisplaySettings {
    QString mondai_folder = QString::fromUtf16(appPathFolder);
    QString font_name = QString::fromUtf16(defaultFontName);
    bool font_bold = false;
    bool font_italic = false;
};

// The one line of "manasettei.dat": problem folder, font name, bold, italic.
QString settingsFileText(const DisplaySettings &settings);

// Reads the settings file; nullopt when it is missing or any of its four items is damaged.
std::optional<DisplaySettings> readSettingsFile(const QString &path);
std::optional<DisplaySettings> readSettings(ItemReader &reader);

// Replaces the settings file. Returns false when it could not be written.
bool writeSettingsFile(const QString &path, const DisplaySettings &settings);

// The settings as the shared state holds them, and back.
DisplaySettings displaySettings(const SharedState &state);
void applyDisplaySettings(SharedState &state, const DisplaySettings &settings);
