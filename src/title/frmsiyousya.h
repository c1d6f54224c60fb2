#pragma once

#include <QDialog>

struct AppContext;

class Frmsiyousya final : public QDialog {
    Q_OBJECT
public:
    explicit Frmsiyousya(AppContext &context, QWidget *parent = nullptr);

private:
    AppContext &m_context;
};
