#pragma once

#include <QMainWindow>

struct AppContext;

class Frmkakikata final : public QMainWindow {
    Q_OBJECT
public:
    explicit Frmkakikata(AppContext &context, QWidget *parent = nullptr);

private:
    AppContext &m_context;
};
