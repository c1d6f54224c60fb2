#pragma once

#include <QMainWindow>

struct AppContext;

class Frmyomikata final : public QMainWindow {
    Q_OBJECT
public:
    explicit Frmyomikata(AppContext &context, QWidget *parent = nullptr);

private:
    AppContext &m_context;
};
