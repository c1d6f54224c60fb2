#pragma once

class QString;
class QWidget;

// How windows open each other without knowing each other's classes. A main window asks for
// the next one and then closes itself.
class Navigator {
public:
    virtual ~Navigator() = default;
    virtual void openTitle() = 0;
    // The writing drill when kaki_mode is true, else the reading drill, over the loaded set.
    virtual void openDrill(bool kaki_mode) = 0;
    virtual void openScore() = 0;
    virtual void openEditor() = 0;
    // The results table, modal over parent, only to be looked at.
    virtual void showResultsTable(QWidget *parent) = 0;
    // The results table of everybody (kojin_kiroku false) or of the learner siyousya, modal
    // over parent, only to be looked at; the learner the drills record for stays as chosen.
    virtual void showLearnerResults(QWidget *parent, bool kojin_kiroku,
                                    const QString &siyousya) = 0;
    // The class overview, modal over parent.
    virtual void showClassOverview(QWidget *parent) = 0;
    // The drill of kaki_mode over the loaded set, started from a window that stands over
    // others (the class overview over a results table over the title or score screen): the
    // drill opens, then every other window of the program closes, as each would after
    // starting a drill of its own.
    virtual void openDrillInstead(bool kaki_mode) = 0;
    // Ends the program at once: no question, no further window event, nothing saved.
    virtual void endProgram() = 0;
};
