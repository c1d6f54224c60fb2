#pragma once

#include "conversation_relay.h"
#include "frmkekka.h"
#include "sample_data.h"
#include "score_screen.h"
#include "scripted_conversation.h"
#include "window_conversation.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class QTableWidget;
class QWidget;

struct AppContext;

namespace records {

// A results table as the program opens it, over the book of the learner choice: load() reads
// the records as the title screen's look does; recordRun() first records the run that just
// ended the way the score screen does, and tells what that found over the table.
class OpenResultsTable {
public:
    explicit OpenResultsTable(AppContext &context, QWidget *parent = nullptr);
    void load();
    void recordRun();

private:
    AppContext &m_context;
    // What the score screen says goes over the table once the table is built; nothing is said
    // before.
    ScriptedConversation m_beforeTable;
    ConversationRelay m_scoreConversation{m_beforeTable};
    ScoreScreen m_score;

public:
    Frmkekka table;

private:
    WindowConversation m_overTable;
};

// A results file holding these records (five fields each), as the program writes it.
QByteArray resultsFile(const QList<QStringList> &records);

// n sample records "なまえ1" ... whose grade is gakunen.
QList<QStringList> sampleRecords(int n, const QString &gakunen = QStringLiteral("２年"));

// Text typed through the input method, as Japanese reaches a box: committed in one piece at
// the cursor.
void commitText(QWidget *box, const QString &text);

// The text the results grid shows at row and column, counted as the grid counts them: row 0 is
// the fixed header row and column 0 the fixed column of row labels.
QString gridCell(const QTableWidget *grid, int row, int column);

// Every record row of the grid, rows 1 to rows, columns 1 to 5.
QList<QStringList> gridRecords(const QTableWidget *grid, int rows);

// The text of every cell of a grid without fixed rows or columns, row by row as they stand
// (empty for a cell without an item); the captions are not among them.
QList<QStringList> gridRows(const QTableWidget *grid);

// The text of a PDF file as pdftotext reads it, pages separated by form feeds; empty when the
// file cannot be read. hasPdfText() tells whether the tool is there.
bool hasPdfText();
QString pdfText(const QString &path);
// The PostScript names of the fonts a PDF file embeds, as pdffonts lists them (without the
// subset tag); empty when pdffonts is missing or cannot read the file.
QStringList pdfFonts(const QString &path);

// Answers the next modal window from inside its own event loop, as a person at the screen
// would, once it is on screen and ready() holds. If ready() never holds the window is answered
// anyway after a long while, so that a failing test fails on its checks instead of hanging.
class ModalAnswer final : public QObject {
public:
    static void when(std::function<bool()> ready, std::function<void(QWidget *)> answer);
    static void next(std::function<void(QWidget *)> answer) { when(nullptr, std::move(answer)); }

private:
    ModalAnswer(std::function<bool()> ready, std::function<void(QWidget *)> answer);
    void attempt();

    std::function<bool()> m_ready;
    std::function<void(QWidget *)> m_answer;
    QTimer m_timer;
    int m_attemptsLeft = 1000;
};

} // namespace records
