#pragma once

#include "problem_set_editor.h"

#include <QMainWindow>

struct AppContext;
class EditorBox;
class QLabel;
class QPushButton;

// "問題を作る": where a teacher or parent makes a set of ten problems, loads one to change
// it, and saves it into the problem folder. The window forwards every action to
// ProblemSetEditor and shows what it reports.
class Frmmondai final : public QMainWindow {
    Q_OBJECT
public:
    explicit Frmmondai(AppContext &context, QWidget *parent = nullptr);

private:
    void buildControls();
    void buildMenus();
    void showEditor();
    void inform(const Message &message);

    void tugi();
    void modoru();
    void kesu();
    void hajimekara();
    void yomikomu();
    void hozon();
    void cancel();
    void end();
    void setumei();

    AppContext &m_context;
    ProblemSetEditor m_editor;

    QLabel *m_label1 = nullptr;
    QLabel *m_label2 = nullptr;
    EditorBox *m_text1 = nullptr;
    EditorBox *m_text2 = nullptr;
    EditorBox *m_text3 = nullptr;
    EditorBox *m_text4 = nullptr;
    QPushButton *m_tugi = nullptr;
    bool m_filling = false;
};
