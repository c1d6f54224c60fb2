#include "editor_box.h"

#include <QInputMethodEvent>
#include <QValidator>

#include <algorithm>

// Cuts back what an edit inserted beyond the limit, the way a length limit cuts typed text,
// keeping a longer text that was filled in by the program until the user shortens it.
class EditorBox::Limit final : public QValidator {
public:
    Limit(int limit, QObject *parent) : QValidator(parent), m_limit(limit), m_allowed(limit) {}

    void allow(qsizetype length) { m_allowed = std::max<qsizetype>(m_limit, length); }

    State validate(QString &input, int &pos) const override
    {
        const qsizetype excess = input.size() - m_allowed;
        if (excess > 0) {
            // The inserted text ends at the cursor; take the excess from its end.
            qsizetype end = std::clamp<qsizetype>(pos, excess, input.size());
            qsizetype start = end - excess;
            if (start > 0 && input.at(start).isLowSurrogate())
                --start;
            input.remove(start, end - start);
            pos = static_cast<int>(start);
        }
        m_allowed = std::max<qsizetype>(m_limit, input.size());
        return Acceptable;
    }

private:
    qsizetype m_limit;
    mutable qsizetype m_allowed;
};

EditorBox::EditorBox(int limit, QWidget *parent)
    : QLineEdit(parent), m_limit(limit), m_validator(new Limit(limit, this))
{
    setValidator(m_validator);
}

void EditorBox::fill(const QString &text)
{
    m_validator->allow(text.size());
    setText(text);
}

void EditorBox::refuseInputMethod()
{
    m_inputMethodRefused = true;
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhPreferLatin);
}

QVariant EditorBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // A line edit answers true here whatever its input-method attribute says, and this answer
    // is what the ibus input context reads to decide whether it composes the focused box's keys.
    if (m_inputMethodRefused && query == Qt::ImEnabled)
        return false;
    return QLineEdit::inputMethodQuery(query);
}

void EditorBox::inputMethodEvent(QInputMethodEvent *event)
{
    if (m_inputMethodRefused) {
        event->ignore();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}
