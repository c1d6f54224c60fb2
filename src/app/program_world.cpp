#include "program_world.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

ProgramWorld::ProgramWorld()
    : m_folder(QApplication::applicationDirPath()),
      m_sound(m_folder.filePath(QStringLiteral("libmanapon_sound.so"))),
      m_context{m_state,    m_folder, m_messages, m_dialogs, m_sound,
                m_settings, m_random, m_clock,    m_screen,  m_navigator}
{
    m_navigator.setContext(&m_context);
}

ProgramWorld::~ProgramWorld()
{
    QList<QPointer<QWidget>> remaining;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->parentWidget())
            remaining.append(window);
    }
    for (const QPointer<QWidget> &window : remaining)
        delete window.data();
}
