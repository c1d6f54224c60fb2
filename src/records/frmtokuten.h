#pragma once

#include <QMainWindow>

struct AppContext;

class Frmtokuten final : public QMainWindow {
    Q_OBJECT
public:
    explicit Frmtokuten(AppContext &context, QWidget *parent = nullptr);

private:
    AppContext &m_context;
};
