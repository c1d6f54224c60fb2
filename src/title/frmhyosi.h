#pragma once

#include <QMainWindow>

struct AppContext;

// The title screen: the problem list, the drill mode, and the way to everything else.
class Frmhyosi final : public QMainWindow {
    Q_OBJECT
public:
    explicit Frmhyosi(AppContext &context, QWidget *parent = nullptr);

private:
    AppContext &m_context;
};
