#include "file_dialog.h"
#include "qt_dialog_service.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QFontDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

using namespace Qt::StringLiterals;

// Qt's own dialogs as the program shows them, on a machine whose locale is not Japanese.
class TestQtDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyDialogSpeaksJapanese_data();
    void everyDialogSpeaksJapanese();
    void fileDetailsInJapaneseAndWhole();
    void typedNameTakenWhole_data();
    void typedNameTakenWhole();
};

namespace {

QTreeView *detailView(const QFileDialog &dialog)
{
    return dialog.findChild<QTreeView *>(u"treeView"_s);
}

// The row of the file named name in the dialog's detail view, once the folder has been read.
QModelIndex rowOf(const QTreeView *view, const QString &name)
{
    const QAbstractItemModel *model = view->model();
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
        const QModelIndex index = model->index(row, 0, view->rootIndex());
        if (index.data().toString() == name)
            return index;
    }
    return {};
}

// True when every cell of the columns after the name is as wide as the text it shows needs.
bool detailsFit(const QTreeView *view)
{
    const QAbstractItemModel *model = view->model();
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.font = view->font();
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
        for (int column = 1; column < view->header()->count(); ++column) {
            const QModelIndex index = model->index(row, column, view->rootIndex());
            if (view->itemDelegateForIndex(index)->sizeHint(option, index).width() >
                view->header()->sectionSize(column))
                return false;
        }
    }
    return true;
}

} // namespace

void TestQtDialogs::initTestCase()
{
    // Qt's file dialog keeps its column widths and history in the user's settings.
    QStandardPaths::setTestModeEnabled(true);
    QSettings(QSettings::UserScope, u"QtProject"_s).clear();
    // The checks below mean something only where the system speaks another language.
    QVERIFY(QLocale::system().language() != QLocale::Japanese);
}

void TestQtDialogs::everyDialogSpeaksJapanese_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("open") << u"open"_s;
    QTest::newRow("save") << u"save"_s;
    QTest::newRow("font") << u"font"_s;
    QTest::newRow("colour") << u"colour"_s;
    // From the print module, loaded as the program loads it.
    QTest::newRow("print") << u"print"_s;
}

void TestQtDialogs::everyDialogSpeaksJapanese()
{
    QFETCH(QString, dialog);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QtDialogService service(QStringLiteral(MANAPON_PRINT_MODULE));
    QLocale seen(QLocale::C);
    QString kind;
    QTimer::singleShot(0, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        seen = modal->locale();
        kind = QString::fromLatin1(modal->metaObject()->className());
        static_cast<QDialog *>(modal)->reject();
    });

    bool answered = true;
    if (dialog == u"open")
        answered = !service.openFileName(nullptr, folder.path(), u"漢字問題５年|*.ka5"_s).isEmpty();
    else if (dialog == u"save")
        answered = !service.saveFileName(nullptr, folder.path(), u"漢字問題５年|*.ka5"_s, u"ka5"_s)
                        .isEmpty();
    else if (dialog == u"print")
        answered = service.print(nullptr, u"みんなの成績"_s, [](QPagedPaintDevice &) {
            return true;
        }) != PrintOutcome::Cancelled;
    else if (dialog == u"font")
        answered = service.chooseFont(nullptr, QFont()).has_value();
    else
        answered = service.chooseColor(nullptr, Qt::green).has_value();

    QVERIFY(!kind.isEmpty());
    if (dialog == u"print")
        QCOMPARE(kind, u"QPrintDialog"_s);
    QVERIFY(!answered);
    QCOMPARE(seen, QLocale(QLocale::Japanese, QLocale::Japan));
}

void TestQtDialogs::fileDetailsInJapaneseAndWhole()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString name = u"５年の漢字01.ka5"_s;
    QFile set(folder.filePath(name));
    QVERIFY(set.open(QIODevice::WriteOnly));
    QCOMPARE(set.write(QByteArray(315, 'x')), 315);
    QVERIFY(set.flush());
    QVERIFY(set.setFileTime(QDateTime(QDate(2026, 12, 20), QTime(9, 30)),
                            QFileDevice::FileModificationTime));
    set.close();
    // A size wider than the column Qt makes for "128.88 GB", kept sparse.
    QFile big(folder.filePath(u"おおきい.ka5"_s));
    QVERIFY(big.open(QIODevice::WriteOnly));
    QVERIFY(big.resize(qint64(1023) * 1024 * 1024 + 1023 * 1024));
    big.close();

    FileDialog dialog(nullptr, folder.path(), qtNameFilters(u"漢字問題５年|*.ka5"_s));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QTreeView *view = detailView(dialog);
    QVERIFY(view);
    QTRY_VERIFY(rowOf(view, name).isValid());
    const QModelIndex row = rowOf(view, name);

    const QString size = row.siblingAtColumn(1).data().toString();
    const QString date = row.siblingAtColumn(3).data().toString();
    QCOMPARE(size, u"315 バイト"_s);
    QCOMPARE(date, u"2026/12/20 9:30"_s);
    QTRY_VERIFY(rowOf(view, u"おおきい.ka5"_s).isValid());
    QCOMPARE(rowOf(view, u"おおきい.ka5"_s).siblingAtColumn(1).data().toString(),
             japaneseLocale().formattedDataSize(big.size()));
    // Every size, type and date shows whole once the folder has been read.
    QTRY_VERIFY(detailsFit(view));
    QVERIFY(view->header()->sectionSize(3) >= view->fontMetrics().horizontalAdvance(date));
}

void TestQtDialogs::typedNameTakenWhole_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    // Qt alone reads a"b as the quoted list of one name, b, and saves to "b.ka5".
    QTest::newRow("double quote") << u"a\"b"_s << u"a\"b"_s;
    QTest::newRow("quoted name") << u"\"c\""_s << u"\"c\""_s;
    QTest::newRow("plain name gets the extension") << u"どうぶつ"_s << u"どうぶつ.ka5"_s;
}

void TestQtDialogs::typedNameTakenWhole()
{
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    FileDialog dialog(nullptr, folder.path(), qtNameFilters(u"漢字問題５年|*.ka5"_s));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(u"ka5"_s);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *edit = dialog.findChild<QLineEdit *>(u"fileNameEdit"_s);
    QVERIFY(edit);
    edit->setFocus();
    edit->setText(typed);

    QTest::keyClick(edit, Qt::Key_Return);

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.chosenFile(), QDir(folder.path()).filePath(chosen));
}

QTEST_MAIN(TestQtDialogs)
#include "tst_qt_dialogs.moc"
