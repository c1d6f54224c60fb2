#pragma once

#include <QDialog>

struct AppContext;

class Frmkekka final : public QDialog {
    Q_OBJECT
public:
    explicit Frmkekka(AppContext &context, QWidget *parent = nullptr);

private:
    AppContext &m_context;
};
