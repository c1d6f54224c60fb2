#pragma once

#include <QLineEdit>

class QInputMethodEvent;
class QValidator;

// A text box whose length limit holds for what the user types, pastes or commits from the
// input method, but not for text the program puts into it: a problem loaded from a file is
// shown whole and stored back unchanged even when it is longer than the box allows. Typing
// into such a box adds nothing until it is shorter than the limit.
class EditorBox final : public QLineEdit {
    Q_OBJECT
public:
    EditorBox(int limit, QWidget *parent = nullptr);

    int limit() const { return m_limit; }

    // Shows text as it is, longer than the limit or not.
    void fill(const QString &text);

    // Takes plain keys only: the box tells the platform's input method that it takes no
    // composed text, so an input method that is switched on passes the keys through as they
    // are (digits stay ASCII, Tab moves on), and text committed by one anyway is dropped.
    void refuseInputMethod();

    using QLineEdit::inputMethodQuery;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    class Limit;
    int m_limit;
    Limit *m_validator;
    bool m_inputMethodRefused = false;
};
