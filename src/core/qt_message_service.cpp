/*
 * Both kinds of box go through runBox, which shows the prompt modally and returns the pressed
 * button's StandardButton value.
 */
#include "qt_message_service.h"

#include <QMessageBox>

namespace {

int runBox(QWidget *parent, const QString &prompt, const QString &title,
           QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(parent);
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(title);
    // Prompts separate their lines with a carriage return; the box shows them as lines.
    QString text = prompt;
    text.replace(u'\r', u'\n');
    box.setText(text);
    // Without this Qt guesses the format, and a prompt that looks like HTML would be rendered as
    // rich text.
    box.setTextFormat(Qt::PlainText);
    box.setStandardButtons(buttons);
    box.setDefaultButton(defaultButton);
    return box.exec();
}

} // namespace

void QtMessageService::inform(QWidget *parent, const QString &prompt, const QString &title)
{
    runBox(parent, prompt, title, QMessageBox::Ok, QMessageBox::Ok);
}

bool QtMessageService::ask(QWidget *parent, const QString &prompt, const QString &title)
{
    // Escape or closing the box counts as No, the only button with a reject or no role, so it
    // gives false.
    return runBox(parent, prompt, title, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
           QMessageBox::Yes;
}
