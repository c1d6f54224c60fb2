#include "app_navigator.h"
#include "every_window.h"
#include "frmfutosa.h"
#include "frmkekka.h"
#include "frmsiyousya.h"
#include "test_environment.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

// Each kind of window as the program shows it on a real X server, under the window manager the
// test was started with (MANAPON_WINDOW_MANAGER: "openbox", or "none" for a bare server), read
// back from the X properties the window and the window manager set and from the screen itself.
// tests/support/on_window_manager.sh starts both.

namespace {

bool underWindowManager()
{
    return qEnvironmentVariable("MANAPON_WINDOW_MANAGER") != u"none";
}

// The value of an X property of the window, as xprop prints it after "=", or nothing while the
// window has none.
std::optional<QString> xProperty(WId window, const QString &name)
{
    QProcess xprop;
    xprop.start(u"xprop"_s, {u"-id"_s, QString::number(window), u"-notype"_s, name});
    if (!xprop.waitForFinished(10000) || xprop.exitCode() != 0)
        return std::nullopt;
    const QString line = QString::fromLocal8Bit(xprop.readAllStandardOutput()).trimmed();
    const qsizetype equals = line.indexOf(u'=');
    if (!line.startsWith(name) || equals < 0)
        return std::nullopt;
    return line.mid(equals + 1).trimmed();
}

// What xprop prints of the property, all lines.
QString xPropertyText(WId window, const QString &name)
{
    QProcess xprop;
    xprop.start(u"xprop"_s, {u"-id"_s, QString::number(window), u"-notype"_s, name});
    if (!xprop.waitForFinished(10000))
        return {};
    return QString::fromLocal8Bit(xprop.readAllStandardOutput());
}

// Whether the window was ever minimised while watched.
class MinimiseWatch final : public QObject {
public:
    explicit MinimiseWatch(QWidget *window) : m_window(window) { window->installEventFilter(this); }
    ~MinimiseWatch() override { m_window->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::WindowStateChange &&
            m_window->isMinimized())
            minimised = true;
        return false;
    }
    bool minimised = false;

private:
    QWidget *m_window;
};

// The window manager sets the frame's extents once it has framed the window; the window is
// drawn on the screen after that.
bool managed(QWidget *window)
{
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    if (underWindowManager()) {
        for (int tries = 0; tries < 100; ++tries) {
            if (xProperty(window->winId(), u"_NET_FRAME_EXTENTS"_s))
                break;
            QTest::qWait(50);
        }
        if (!xProperty(window->winId(), u"_NET_FRAME_EXTENTS"_s))
            return false;
    }
    // The last configure and paint after the frame settles.
    QTest::qWait(500);
    return true;
}

// The functions the window asks the window manager to offer, from its Motif hints: the second
// number, which counts only when the first has its functions bit.
std::optional<unsigned> motifFunctions(WId window)
{
    const auto hints = xProperty(window, u"_MOTIF_WM_HINTS"_s);
    if (!hints)
        return std::nullopt;
    const QStringList numbers = hints->split(u',', Qt::SkipEmptyParts);
    if (numbers.size() < 2)
        return std::nullopt;
    bool flagsRead = false;
    bool functionsRead = false;
    const unsigned flags = numbers.at(0).trimmed().toUInt(&flagsRead, 0);
    const unsigned functions = numbers.at(1).trimmed().toUInt(&functionsRead, 0);
    if (!flagsRead || !functionsRead || !(flags & 1u))
        return std::nullopt;
    return functions;
}

constexpr unsigned motifMinimise = 0x08;
constexpr unsigned motifMaximise = 0x10;

} // namespace

class TestWindowManager : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void windowKinds_data();
    void windowKinds();
};

void TestWindowManager::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), u"xcb"_s);
    // A steady text cursor, so that the screen and the window's own drawing agree.
    QApplication::setCursorFlashTime(0);
}

void TestWindowManager::windowKinds_data()
{
    // "opened" is the main window the program's navigator opens; "dialog" the dialog the
    // program opens over it, if any, whose window the row looks at.
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("fillsScreen");
    QTest::newRow("title screen") << u"title"_s << QString() << true;
    QTest::newRow("reading drill") << u"reading"_s << QString() << true;
    QTest::newRow("writing drill") << u"writing"_s << QString() << true;
    QTest::newRow("score screen") << u"score"_s << QString() << true;
    QTest::newRow("pen width") << u"writing"_s << u"Frmfutosa"_s << false;
    QTest::newRow("learner selection") << u"title"_s << u"Frmsiyousya"_s << false;
    QTest::newRow("results table") << u"score"_s << u"Frmkekka"_s << false;
}

void TestWindowManager::windowKinds()
{
    QFETCH(QString, opened);
    QFETCH(QString, dialog);
    QFETCH(bool, fillsScreen);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    TestEnvironment env;
    env.screen.rect = screen;
    windows::installPictures(env);
    AppNavigator navigator;
    navigator.setContext(&env.context());
    if (opened == u"title") {
        env.writeBytes(u"sample.ka5"_s, sampleProblemSetBytes());
        navigator.openTitle();
    } else if (opened == u"reading" || opened == u"writing") {
        env.loadSampleSet(opened == u"writing");
        navigator.openDrill(opened == u"writing");
    } else {
        env.loadSampleSet(false);
        env.state.seikai_su = 10;
        navigator.openScore();
    }
    QWidget *main = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->isVisible())
            main = top;
    }
    QVERIFY(main);
    QVERIFY(managed(main));
    std::unique_ptr<QDialog> over;
    if (dialog == u"Frmfutosa")
        over = std::make_unique<Frmfutosa>(env.context(), main);
    else if (dialog == u"Frmsiyousya")
        over = std::make_unique<Frmsiyousya>(env.context(), main);
    else if (dialog == u"Frmkekka")
        over = std::make_unique<Frmkekka>(env.context(), main);
    if (over)
        over->open();
    QWidget *window = over ? over.get() : main;
    QVERIFY(managed(window));
    const WId id = window->winId();

    // Whatever the window manager, the window asks for neither a minimise nor a maximise.
    const auto functions = motifFunctions(id);
    QVERIFY(functions);
    QCOMPARE(*functions & (motifMinimise | motifMaximise), 0u);

    const QString state = xProperty(id, u"_NET_WM_STATE"_s).value_or(QString());
    QCOMPARE(state.contains(u"_NET_WM_STATE_FULLSCREEN"), fillsScreen);
    const QString saveTo = qEnvironmentVariable("MANAPON_SCREENSHOTS");
    const QImage onScreen =
        QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
            QImage::Format_RGB32);
    if (!saveTo.isEmpty())
        onScreen.save(
            QDir(saveTo).filePath(QString::fromLatin1(QTest::currentDataTag()) + u".png"_s));
    if (underWindowManager()) {
        const QString actions = xProperty(id, u"_NET_WM_ALLOWED_ACTIONS"_s).value_or(QString());
        const QString frame = xProperty(id, u"_NET_FRAME_EXTENTS"_s).value_or(QString());
        QVERIFY2(actions.contains(u"_NET_WM_ACTION_CLOSE"), qPrintable(actions));
        QVERIFY2(!actions.contains(u"_NET_WM_ACTION_MAXIMIZE"), qPrintable(actions));
        QVERIFY2(!actions.contains(u"_NET_WM_ACTION_RESIZE"), qPrintable(actions));
        if (fillsScreen) {
            QCOMPARE(frame, u"0, 0, 0, 0"_s);
        } else {
            // A frame with a title bar: its top is the widest side.
            const QStringList sides = frame.split(u", "_s);
            QCOMPARE(sides.size(), 4);
            QVERIFY2(sides.at(2).toInt() > sides.at(0).toInt(), qPrintable(frame));
        }
    }
    if (fillsScreen) {
        // The window's inner area is the screen: what the screen shows is what the window
        // draws, pixel for pixel, with nothing of a frame and nothing cut at an edge.
        QCOMPARE(window->frameGeometry(), screen);
        QCOMPARE(window->geometry(), screen);
        const QImage drawn = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(drawn.size(), screen.size());
        QCOMPARE(onScreen.size(), screen.size());
        QVERIFY(onScreen == drawn);
    }
    if (underWindowManager()) {
        // A window manager that offers minimising anyway gets the window straight back.
        MinimiseWatch watch(window);
        // A busy window manager may still be settling the window when the first request comes.
        for (int tries = 0; tries < 5 && !watch.minimised; ++tries) {
            QCOMPARE(QProcess::execute(u"xdotool"_s, {u"windowminimize"_s, QString::number(id)}),
                     0);
            if (QTest::qWaitFor([&] { return watch.minimised; }, 2000))
                break;
        }
        QVERIFY(watch.minimised);
        QVERIFY(QTest::qWaitFor(
            [&] {
                return !window->isMinimized() &&
                       xPropertyText(id, u"WM_STATE"_s).contains(u"window state: Normal");
            },
            5000));
        QVERIFY(window->isVisible());
    }
    over.reset();
    main->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTEST_MAIN(TestWindowManager)
#include "tst_window_manager.moc"
