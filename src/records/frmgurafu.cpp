/*
 * Builds the chart window in its constructor: fitting the design to the screen yields one scale,
 * which then sizes both the placed controls and the chart's own drawing.
 */
#include "frmgurafu.h"

#include "accessible_names.h"
#include "app_context.h"
#include "fonts.h"
#include "results_chart.h"
#include "results_chart_view.h"
#include "scaling.h"
#include "screen_service.h"
#include "widget_style.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// The chart's design size, on the smallest screen the program is used on, 800 by 600.
constexpr int designWidth = 600;
constexpr int designHeight = 450;
// Each name matches an object name set in the constructor. The chart ends at 44 + 346 = 390, ten
// above the button, whose foot at 436 stays inside the height of 450.
constexpr ControlPlace chartPlacement[] = {
    {"lblgurafu", {20, 8, 560, 32}, 14},
    {"picgurafu", {20, 44, 560, 346}},
    {"cmdtojiru", {250, 400, 100, 36}, 12},
};

} // namespace

Frmgurafu::Frmgurafu(AppContext &context, const QString &caption,
                     const QList<ResultRecord> &records, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(u"frmgurafu"_s);
    setWindowTitle(u"せいせきのグラフ"_s);
    const QRect screen = context.screen.geometry();
    // Comes before the placement rule and the chart's setScale, which both take this factor.
    m_bairitu = fitDesignToScreen(this, screen, designWidth, designHeight);
    const PlacementRule rule = PlacementRule::scaledBy(m_bairitu);
    refuseMinimising(this);

    QLabel *label = makeLabel(this, u"lblgurafu"_s, caption, Qt::AlignLeft | Qt::AlignVCenter);
    label->setFont(pGothicFont(0, true)); // at the placement's size

    auto *chart = new ResultsChartView(this);
    chart->setObjectName(u"picgurafu"_s);
    chart->setAccessibleName(u"せいせきのグラフ"_s);
    chart->setScale(m_bairitu);
    chart->setPoints(chartPoints(records), int(records.size()));

    QPushButton *close = makeCommandButton(this, u"cmdtojiru"_s, u"とじる"_s);
    close->setFont(pGothicFont(0)); // at the placement's size
    close->setDefault(true);
    // accept() also deletes the window when its opener has set WA_DeleteOnClose, as the results
    // table does.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Runs once all three controls exist, and gives the fonts made with size 0 their real size.
    applyPlacement(this, chartPlacement, rule);
    nameControls(this);
}
