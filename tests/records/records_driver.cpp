/*
 * Helpers for the tests of the records screens: they write results files, open the results table
 * over a score screen, read grids and PDF files back as text, type into boxes and answer modal
 * windows. The grid and PDF readers return plain strings and lists, so a test can compare a whole
 * screen or page at once. The PDF readers run outside tools and return something empty on failure.
 * ModalAnswer works from a timer, because a modal window holds up the code that opened it.
 */
#include "records_driver.h"

#include "app_context.h"

#include "sjis.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTableWidget>

namespace records {

// The members are built in the order the class declares them, not the order written here: m_score
// has to exist before table takes its book, and table before m_overTable. Only then can the relay
// be switched to m_overTable.
OpenResultsTable::OpenResultsTable(AppContext &context, QWidget *parent)
    : m_context(context),
      m_score(context.state, context.store, context.clock, context.navigator, m_scoreConversation),
      table(context, m_score.book(), m_score.bookConversation(), parent),
      m_overTable(table, context.messages, context.dialogs)
{
    m_scoreConversation.hold(m_overTable);
}

void OpenResultsTable::load()
{
    m_score.book().load();
}

void OpenResultsTable::recordRun()
{
    // The score screen records a run only with the results feature on, as the program uses it.
    m_context.state.seiseki_siyou = true;
    m_score.load();
    m_score.shown();
}

// The count stands alone on the first line, then each field follows in quotes on a line of its
// own, so one record of five fields gives six lines in all. Quotes inside a field are not escaped.
QByteArray resultsFile(const QList<QStringList> &records)
{
    QString text = QString::number(records.size()) + QStringLiteral("\r\n");
    for (const QStringList &record : records) {
        for (const QString &field : record)
            text += u'"' + field + QStringLiteral("\"\r\n");
    }
    return cp932(text);
}

// The values go round so that neighbours differ: record 10 has 10 % 11 * 10 = 100 points, record
// 11 has 0. Days run from 1 to 30 without a leading zero; record 30 is back at day 1.
QList<QStringList> sampleRecords(int n, const QString &gakunen)
{
    QList<QStringList> list;
    for (int i = 1; i <= n; ++i)
        list.append({QStringLiteral("なまえ%1").arg(i), QStringLiteral("26/11/%1").arg(i % 30 + 1),
                     gakunen, QStringLiteral("よむ,どうぶつ"),
                     QStringLiteral("%1点").arg(i % 11 * 10)});
    return list;
}

bool hasPdfText()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

QString pdfText(const QString &path)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    // A tool that cannot be started also makes waitForFinished return false, so it ends here like
    // a crash, a run over 60 seconds or an error code.
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0)
        return QString();
    return QString::fromUtf8(tool.readAllStandardOutput());
}

QStringList pdfFonts(const QString &path)
{
    QProcess tool;
    tool.start(QStringLiteral("pdffonts"), {path});
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0)
        return {};
    // Two heading lines, then a font a line, its name first.
    QStringList fonts;
    const QStringList lines = QString::fromUtf8(tool.readAllStandardOutput()).split(u'\n');
    // The output ends in a line break, so split leaves an empty last entry; the test for an empty
    // name drops it.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        QString name = lines.at(i).section(u' ', 0, 0, QString::SectionSkipEmpty);
        if (name.isEmpty())
            continue;
        // A subset is named "ABCDEF+Name".
        if (name.indexOf(u'+') == 6)
            name = name.mid(7);
        fonts.append(name);
    }
    return fonts;
}

void commitText(QWidget *box, const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(box, &event);
}

QString gridCell(const QTableWidget *grid, int row, int column)
{
    // The corner of a table is a button and not an item, so its text has to come from the child
    // widget.
    if (row == 0 && column == 0) {
        const auto *corner = grid->findChild<QAbstractButton *>();
        return corner ? corner->text() : QString();
    }
    // Counting includes the fixed row and column, the widget's own indexes do not: row 3, column 2
    // is item(2, 1).
    const QTableWidgetItem *item = row == 0      ? grid->horizontalHeaderItem(column - 1)
                                   : column == 0 ? grid->verticalHeaderItem(row - 1)
                                                 : grid->item(row - 1, column - 1);
    return item ? item->text() : QString();
}

QList<QStringList> gridRecords(const QTableWidget *grid, int rows)
{
    QList<QStringList> list;
    for (int row = 1; row <= rows; ++row) {
        QStringList fields;
        for (int column = 1; column <= 5; ++column)
            fields.append(gridCell(grid, row, column));
        list.append(fields);
    }
    return list;
}

QList<QStringList> gridRows(const QTableWidget *grid)
{
    QList<QStringList> rows;
    for (int row = 0; row < grid->rowCount(); ++row) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells.append(grid->item(row, c) ? grid->item(row, c)->text() : QString());
        rows.append(cells);
    }
    return rows;
}

void ModalAnswer::when(std::function<bool()> ready, std::function<void(QWidget *)> answer)
{
    // Nobody keeps the pointer. The object has no parent and deletes itself once it has answered
    // or given up.
    new ModalAnswer(std::move(ready), std::move(answer));
}

ModalAnswer::ModalAnswer(std::function<bool()> ready, std::function<void(QWidget *)> answer)
    : m_ready(std::move(ready)), m_answer(std::move(answer))
{
    m_timer.setInterval(5);
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswer::attempt);
    m_timer.start();
}

void ModalAnswer::attempt()
{
    QWidget *modal = QApplication::activeModalWidget();
    // Every tick counts, also those before a window is there. At 5 ms a tick, ready() is no longer
    // asked for after 1000 ticks, about 5 seconds; with no window at all the wait ends after 2000
    // ticks, at -1000.
    --m_attemptsLeft;
    if (modal && modal->isVisible() && (!m_ready || m_ready() || m_attemptsLeft <= 0)) {
        // Stopped before the answer, which may run an event loop of its own; a tick in there would
        // answer a second time.
        m_timer.stop();
        m_answer(modal);
        deleteLater();
    } else if (m_attemptsLeft <= -1000) {
        m_timer.stop();
        deleteLater();
    }
}

} // namespace records
