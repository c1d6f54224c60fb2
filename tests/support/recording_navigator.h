#pragma once

#include "navigator.h"

#include <QString>
#include <QStringList>

// Records which window was asked for: "title", "reading", "writing", "score", "editor",
// "results", "end"; a learner's results table as "results of " and the name ("results of
// everybody" for the shared results), the class overview as "overview", and a drill that
// closes every other window as "reading instead" or "writing instead".
class RecordingNavigator final : public Navigator {
public:
    void openTitle() override { opened.append(QStringLiteral("title")); }
    void openDrill(bool kaki_mode) override
    {
        opened.append(kaki_mode ? QStringLiteral("writing") : QStringLiteral("reading"));
    }
    void openScore() override { opened.append(QStringLiteral("score")); }
    void openEditor() override { opened.append(QStringLiteral("editor")); }
    void showResultsTable(QWidget *) override { opened.append(QStringLiteral("results")); }
    void showLearnerResults(QWidget *, bool kojin_kiroku, const QString &siyousya) override
    {
        opened.append(QStringLiteral("results of ") +
                      (kojin_kiroku ? siyousya : QStringLiteral("everybody")));
    }
    void showClassOverview(QWidget *) override { opened.append(QStringLiteral("overview")); }
    void openDrillInstead(bool kaki_mode) override
    {
        opened.append(kaki_mode ? QStringLiteral("writing instead")
                                : QStringLiteral("reading instead"));
    }
    void endProgram() override { opened.append(QStringLiteral("end")); }
    QStringList opened;
};
