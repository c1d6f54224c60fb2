#pragma once

#include <QMainWindow>

struct AppContext;

class Frmmondai final : public QMainWindow {
    Q_OBJECT
public:
    explicit Frmmondai(AppContext &context, QWidget *parent = nullptr);

private:
    AppContext &m_context;
};
