#pragma once

#include <QDialog>
#include <QtGlobal>

struct AppContext;

// The pen-width dialog of the writing drill: five widths as option buttons and OK. The dialog
// always opens at "ふつう", and choosing it there counts as a choice; after exec() the caller
// reads the last choice with futosa(), however the dialog was closed.
class Frmfutosa final : public QDialog {
    Q_OBJECT
public:
    explicit Frmfutosa(AppContext &context, QWidget *parent = nullptr);

    // The chosen width, 0 (もっとほそい) to 4 (もっとふとい).
    qint16 futosa() const { return m_futosa; }

private:
    qint16 m_futosa = 2;
};
