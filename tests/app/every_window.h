#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class TestEnvironment;

// Every window of the program, built through its real class over a test environment, as the
// program opens it: the drills over a loaded problem set, the score screen with the results
// feature on, the title screen's pictures installed beside it.
namespace windows {

QStringList names();

// The window of the given class name, placed for env.screen; nullptr for an unknown name. The
// drills and the score screen work over problemSet, or over the tests' sample set when it is
// empty; the class overview writes a small class of learners into env's program folder.
std::unique_ptr<QWidget> open(const QString &name, TestEnvironment &env,
                              const QString &problemSet = QString());

// Copies the installed pictures into the environment's program folder.
void installPictures(const TestEnvironment &env);

// Something the child sees and uses, and a screen reader reaches: a button, a box, a list, a
// caption, a picture or a panel (named "pic..." or "img..." after the program's convention).
// The widgets that only hold others are not controls themselves; what they hold is.
bool isControl(const QWidget *widget);

// The controls that belong to window itself (not to a window it holds loaded).
QList<QWidget *> controlsOf(QWidget *window);

} // namespace windows
