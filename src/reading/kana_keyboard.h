#pragma once

#include <QString>
#include <QWidget>

#include <array>

class QPushButton;

// The panel of 90 kana keys (picboard with its keys lbl1_0 .. lbl1_89). Each key with a kana
// reports it through kanaPressed; the 15 blank keys are disabled.
class KanaKeyboard final : public QWidget {
    Q_OBJECT
public:
    explicit KanaKeyboard(QWidget *parent = nullptr);

    // Places the panel and its keys for the window's scale factor.
    void place(float bairitu);
    // Key captions in the panel's own font face at the scaled sizes.
    void setFontSizes(float bairitu);

signals:
    void kanaPressed(const QString &kana);

private:
    std::array<QPushButton *, 90> m_keys{};
};
