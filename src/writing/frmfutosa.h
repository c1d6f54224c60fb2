#pragma once

#include <QDialog>

struct AppContext;

// The pen-width dialog of the writing drill: five widths as option buttons and OK. Each click
// on a width sets the shared futosa at once; the dialog always opens at "ふつう" and the
// caller reads futosa after it has closed.
class Frmfutosa final : public QDialog {
    Q_OBJECT
public:
    explicit Frmfutosa(AppContext &context, QWidget *parent = nullptr);

private:
    AppContext &m_context;
};
