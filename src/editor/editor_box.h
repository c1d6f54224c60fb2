#pragma once

#include <QLineEdit>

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

private:
    class Limit;
    int m_limit;
    Limit *m_validator;
};
