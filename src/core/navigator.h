#pragma once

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
    // Ends the program at once: no question, no further window event, nothing saved.
    virtual void endProgram() = 0;
};
