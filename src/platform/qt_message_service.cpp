/*
 * Shows both kinds of box through runBox, which blocks until the box is closed and returns the
 * button that closed it.
 */
#include "qt_message_service.h"

#include <QMessageBox>

namespace {

int runBox(QWidget *parent, const Message &message, QMessageBox::StandardButtons buttons,
           QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(parent);
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(message.title);
    // Prompts separate their lines with a carriage return; the box shows them as lines.
    QString text = message.prompt;
    text.replace(u'\r', u'\n');
    box.setText(text);
    // Keeps Qt from detecting rich text, so a prompt holding "<b>" shows those characters as
    // written.
    box.setTextFormat(Qt::PlainText);
    box.setStandardButtons(buttons);
    box.setDefaultButton(defaultButton);
    return box.exec();
}

} // namespace

void QtMessageService::inform(QWidget *parent, const Message &message)
{
    runBox(parent, message, QMessageBox::Ok, QMessageBox::Ok);
}

bool QtMessageService::ask(QWidget *parent, const Message &message)
{
    // Escape or closing the box counts as No, the box's escape button, and so gives false.
    return runBox(parent, message, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
           QMessageBox::Yes;
}
