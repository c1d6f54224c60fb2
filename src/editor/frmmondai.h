#pragma once

#include "problem_set_editor.h"
#include "window_conversation.h"

#include <QMainWindow>

struct AppContext;
class EditorBox;
class QAction;
class QLabel;

// "問題を作る": where a teacher or parent makes a set of ten problems, loads one to change
// it, and saves it into the problem folder. The window forwards every command to
// ProblemSetEditor and draws its view.
class Frmmondai final : public QMainWindow {
    Q_OBJECT
public:
    explicit Frmmondai(AppContext &context, QWidget *parent = nullptr);

private:
    void buildMenus();
    void buildControls();
    void connectEditor();
    void showView();

    void cancel();
    void end();

    AppContext &m_context;
    WindowConversation m_conversation;
    ProblemSetEditor m_editor;

    // The commands that have a button as well as a menu item.
    QAction *m_yomikomu = nullptr;
    QAction *m_hozon = nullptr;
    QAction *m_cancel = nullptr;
    QAction *m_tugi = nullptr;
    QAction *m_modoru = nullptr;
    QAction *m_kesu = nullptr;

    QLabel *m_label1 = nullptr;
    QLabel *m_label2 = nullptr;
    EditorBox *m_text1 = nullptr;
    EditorBox *m_text2 = nullptr;
    EditorBox *m_text3 = nullptr;
    EditorBox *m_text4 = nullptr;
};
