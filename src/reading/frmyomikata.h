#pragma once

#include "reading_drill.h"
#include "window_conversation.h"

#include <QMainWindow>
#include <QTimer>

#include <array>

class ClickableLabel;
class KanaKeyboard;
class QLabel;
class QLineEdit;
class QPushButton;
struct AppContext;

// The reading drill's window: it fills the screen, scales its layout as far as the screen's
// height and width both allow, in the middle of the screen, and shows what the drill logic says.
// The pause after a check, as long as the context's drillPause, is this window's own timer, so
// it ends with the window.
class Frmyomikata final : public QMainWindow {
    Q_OBJECT
public:
    explicit Frmyomikata(AppContext &context, QWidget *parent = nullptr);

    float bairitu() const { return m_bairitu; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenu();
    void buildControls();
    void connectControls();
    void set_gamen();
    void applyDisplayFont();
    void fitSentence();
    // Gives the label's text the size, and draws it as high as the design's fonts drew theirs.
    void sizeText(QLabel *label, double points);
    double emPixels(double points) const;
    void placeHighlight(const ReadingView &view);
    void showView();
    void playSound(const QString &fileName);
    void backToTitle();
    void endProgram();
    void owari();

    AppContext &m_context;
    WindowConversation m_conversation;
    ReadingDrill m_drill;
    QTimer m_pause;
    float m_bairitu = 1.0f;

    QWidget *m_screen = nullptr;
    QWidget *m_area = nullptr;
    QLabel *m_lblkai = nullptr;
    QLabel *m_lblmondai = nullptr;
    QLabel *m_Label1 = nullptr;
    QLineEdit *m_txtkana = nullptr;
    ClickableLabel *m_lblhinto = nullptr;
    QLabel *m_lblmaru = nullptr;
    QPushButton *m_cmdmodoru = nullptr;
    QPushButton *m_cmdtasikame = nullptr;
    QPushButton *m_cmdkesu = nullptr;
    KanaKeyboard *m_picboard = nullptr;
    QWidget *m_picten = nullptr;
    std::array<QLabel *, 10> m_lblten{};
};
