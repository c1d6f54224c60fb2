/*
 * Stands in for the real navigator without opening any window: each request appends one word to a
 * list, which therefore also shows the order of the requests.
 */
#pragma once

#include "navigator.h"

#include <QStringList>

// Records which window was asked for: "title", "reading", "writing", "score", "editor",
// "results", "end".
class RecordingNavigator final : public Navigator {
public:
    void openTitle() override { opened.append(QStringLiteral("title")); }
    void openDrill(bool kaki_mode) override
    {
        // The drill's two modes are recorded as different words, so a test sees which was asked
        // for.
        opened.append(kaki_mode ? QStringLiteral("writing") : QStringLiteral("reading"));
    }
    void openScore() override { opened.append(QStringLiteral("score")); }
    void openEditor() override { opened.append(QStringLiteral("editor")); }
    void showResultsTable(QWidget *) override { opened.append(QStringLiteral("results")); }
    void endProgram() override { opened.append(QStringLiteral("end")); }
    QStringList opened;
};
