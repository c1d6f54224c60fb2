/*
 * Gives accessible names and descriptions to a window's controls in two passes over the same list
 * of child widgets. The first copies tooltips into empty descriptions and, where no caption shows,
 * into empty names. The second asks partName for a name for what is still nameless, built mostly
 * from the name of an enclosing view or box.
 */
#include "accessible_names.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QWidget>

namespace {

// Text of nothing but spaces counts as no caption, so a button showing " " can still be named from
// its tooltip.
bool showsCaption(const QWidget *control)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return !button->text().trimmed().isEmpty();
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return !label->text().trimmed().isEmpty();
    return false;
}

// The nearest enclosing widget of the given kind, below window.
template <class T> T *enclosing(const QWidget *control, const QWidget *window)
{
    // The search starts at the parent, so a header, itself an item view, finds its table and not
    // itself; window is never returned.
    for (QWidget *up = control->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (auto *found = qobject_cast<T *>(up))
            return found;
    }
    return nullptr;
}

// A name for a part that a composite control builds for itself.
QString partName(QWidget *control, const QWidget *window)
{
    // Tested before the list case below, which a header would also match.
    if (auto *header = qobject_cast<QHeaderView *>(control)) {
        if (const auto *view = enclosing<QAbstractItemView>(header, window))
            if (!view->accessibleName().isEmpty())
                return view->accessibleName() + (header->orientation() == Qt::Horizontal
                                                     ? QStringLiteral("の列の見出し")
                                                     : QStringLiteral("の行の見出し"));
    }
    if (qobject_cast<QAbstractItemView *>(control)) {
        if (const auto *box = enclosing<QComboBox>(control, window))
            if (!box->accessibleName().isEmpty())
                return box->accessibleName() + QStringLiteral("の一覧");
    }
    if (qobject_cast<QAbstractButton *>(control) &&
        qobject_cast<QMenuBar *>(control->parentWidget()))
        return QStringLiteral("ほかのメニュー");
    if (qobject_cast<QAbstractButton *>(control)) {
        if (const auto *view = enclosing<QAbstractItemView>(control, window))
            if (!view->accessibleName().isEmpty())
                return view->accessibleName() + QStringLiteral("の左上のます");
    }
    // An empty result leaves the control unnamed, as when its owner has no name either.
    return QString();
}

} // namespace

void nameControls(QWidget *window)
{
    const QList<QWidget *> controls = window->findChildren<QWidget *>();
    // Parts take their owner's name, so owners are named first.
    for (QWidget *control : controls) {
        const QString tip = control->toolTip();
        if (!tip.isEmpty() && control->accessibleDescription().isEmpty())
            control->setAccessibleDescription(tip);
        // A captioned button with a tooltip gets the description only.
        if (!tip.isEmpty() && control->accessibleName().isEmpty() && !showsCaption(control))
            control->setAccessibleName(tip);
    }
    for (QWidget *control : controls) {
        if (!control->accessibleName().isEmpty() || showsCaption(control))
            continue;
        const QString name = partName(control, window);
        if (!name.isEmpty())
            control->setAccessibleName(name);
    }
}
