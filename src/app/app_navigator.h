#pragma once

#include "navigator.h"

struct AppContext;

// Opens the program's real windows. Each main window is destroyed when it closes, so a window
// opened again is built afresh.
class AppNavigator final : public Navigator {
public:
    void setContext(AppContext *context) { m_context = context; }

    void openTitle() override;
    void openDrill(bool kaki_mode) override;
    void openScore() override;
    void openEditor() override;
    void showResultsTable(QWidget *parent) override;
    void showLearnerResults(QWidget *parent, bool kojin_kiroku, const QString &siyousya) override;
    void showClassOverview(QWidget *parent) override;
    void openDrillInstead(bool kaki_mode) override;
    void endProgram() override;

private:
    AppContext *m_context = nullptr;
};
