#pragma once

#include "stroke_data.h"
#include "window_conversation.h"
#include "writing_drill.h"

#include <QColor>
#include <QMainWindow>

class DrawingBoard;
class PictureBox;
class StrokeGuide;
class StrokeOrderCard;
class QAction;
class QLabel;
class QPushButton;
struct AppContext;

// The writing drill's screen: the sentence with its kana word highlighted, the board with its
// tool panel, the answer, the question number and the points, and the buttons and menus that
// start the drill's and the board's operations. It fills the screen and scales with it, draws
// the drill's view and carries out what the drill asks of it besides.
class Frmkakikata final : public QMainWindow {
    Q_OBJECT
public:
    explicit Frmkakikata(AppContext &context, QWidget *parent = nullptr);

    float bairitu() const { return m_bairitu; }

private:
    void buildMenus();
    void buildControls();
    void connectControls();
    void set_form();
    void applyDisplayFont();
    void showView();
    double sentencePoints() const;
    double hintPoints() const;
    void fitSentence();
    void placeKana();
    void showGuide();
    void placeCard();
    void fitHint();
    void saveCell(int cell);
    void playSound(const QString &fileName);
    void openScore();

    void chooseWidth();
    void chooseColour();
    void back();

    AppContext &m_context;
    WindowConversation m_conversation;
    WritingDrill m_drill;
    // Read once for the window; found in the program folder, else where the program is installed.
    kakijyun::StrokeData m_strokeData;
    StrokeGuide *m_guide = nullptr;
    float m_bairitu = 1.0f;
    // The colour dialog's own colour, kept from one use to the next while the window is open.
    QColor m_cd1Colour;

    QWidget *m_form = nullptr;
    QLabel *m_lblkai = nullptr;
    QLabel *m_lblten = nullptr;
    QLabel *m_lblmondai = nullptr;
    QLabel *m_lblkana = nullptr;
    QLabel *m_lblkotae = nullptr;
    PictureBox *m_picback = nullptr;
    DrawingBoard *m_pickotae = nullptr;
    PictureBox *m_pichozon = nullptr;
    QWidget *m_pictool = nullptr;
    QPushButton *m_cmdtasikame = nullptr;
    QPushButton *m_cmdmaru = nullptr;
    QPushButton *m_cmdbatu = nullptr;
    QPushButton *m_cmdrensyu = nullptr;
    QPushButton *m_cmdtugi = nullptr;
    QPushButton *m_cmdsen = nullptr;
    QPushButton *m_cmdkesu = nullptr;
    QPushButton *m_cmdyarinaosi = nullptr;
    QPushButton *m_cmdclear = nullptr;
    QPushButton *m_cmdfutosa = nullptr;
    QPushButton *m_cmdcolor = nullptr;
    QPushButton *m_cmdkakijyun = nullptr;
    QLabel *m_lblkakusu = nullptr;
    StrokeOrderCard *m_pickakijyun = nullptr;

    // A command with a button and a menu item is the menu item's action, bound to its button.
    QAction *m_mnutasikame = nullptr;
    QAction *m_mnumaru = nullptr;
    QAction *m_mnubatu = nullptr;
    QAction *m_mnurensyu = nullptr;
    QAction *m_mnutugi = nullptr;
    QAction *m_mnumodoru = nullptr;
    QAction *m_mnuend = nullptr;
    QAction *m_mnusen = nullptr;
    QAction *m_mnukesigomu = nullptr;
    QAction *m_mnuyarinaosu = nullptr;
    QAction *m_mnuclear = nullptr;
    QAction *m_mnufutosa = nullptr;
    QAction *m_mnucolor = nullptr;
    QAction *m_mnukakijyun = nullptr;
    QAction *m_mnudasu = nullptr;
    QAction *m_mnukakusu = nullptr;
    QAction *m_mnuhelp = nullptr;
};
