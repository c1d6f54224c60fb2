#pragma once

#include <QDialog>

struct AppContext;

class Frmfile final : public QDialog {
    Q_OBJECT
public:
    explicit Frmfile(AppContext &context, QWidget *parent = nullptr);

private:
    AppContext &m_context;
};
