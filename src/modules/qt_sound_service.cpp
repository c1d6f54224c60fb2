/*
 * Keeps one sound effect per file path, made on first request by either preparing or playing, and
 * lets one sound play at a time.
 */
#include "qt_sound_service.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

QtSoundService::QtSoundService(QObject *parent) : QObject(parent) {}

QSoundEffect *QtSoundService::effect(const QString &filePath)
{
    auto found = m_effects.constFind(filePath);
    if (found != m_effects.constEnd())
        return found.value();
    QSoundEffect *created = nullptr;
    if (QFileInfo(filePath).isFile()) {
        created = new QSoundEffect(this);
        created->setSource(QUrl::fromLocalFile(filePath));
    }
    // A null is kept too: a path with no file at its first request stays silent, even if the file
    // appears later.
    m_effects.insert(filePath, created);
    return created;
}

void QtSoundService::prepare(const QString &filePath)
{
    effect(filePath);
}

void QtSoundService::play(const QString &filePath)
{
    QSoundEffect *next = effect(filePath);
    // Runs even when next is null, so a missing file still silences the others.
    for (QSoundEffect *playing : std::as_const(m_effects)) {
        if (playing && playing != next)
            playing->stop();
    }
    if (next) {
        next->stop();
        next->play();
    }
}
