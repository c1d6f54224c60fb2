/*
 * Sizes a dialog once from the screen, with one factor b for window, fonts and control places
 * alike, then fills it with a caption, a chart of the records and a closing button. The chart
 * takes its points in the constructor, so later changes to the records do not reach it.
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

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The chart's design size, on the smallest screen the program is used on.
constexpr int designWidth = 600;
constexpr int designHeight = 450;

} // namespace

Frmgurafu::Frmgurafu(AppContext &context, const QString &caption,
                     const QList<ResultRecord> &records, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(u"frmgurafu"_s);
    setWindowTitle(u"せいせきのグラフ"_s);
    const QRect screen = context.screen.geometry();
    // The smaller ratio keeps the window inside the screen whatever its shape: 1920 × 1080 gives
    // 2.4 and 1.8, so b is 1.8 and the window about 1080 × 810.
    m_bairitu = std::min(float(screen.width()) / 800.0f, float(screen.height()) / 600.0f);
    const float b = m_bairitu;
    setFixedSize(scaled(designWidth, b), scaled(designHeight, b));

    QLabel *label = makeLabel(this, u"lblgurafu"_s, caption, Qt::AlignLeft | Qt::AlignVCenter);
    label->setFont(pGothicFont(14 * double(b), true));
    placeScaled(label, 20, 8, 560, 32, b);

    auto *chart = new ResultsChartView(this);
    chart->setObjectName(u"picgurafu"_s);
    chart->setAccessibleName(u"せいせきのグラフ"_s);
    chart->setScale(b);
    chart->setPoints(chartPoints(records), int(records.size()));
    placeScaled(chart, 20, 44, 560, 346, b);

    QPushButton *close = makeCommandButton(this, u"cmdtojiru"_s, u"とじる"_s);
    close->setFont(pGothicFont(12 * double(b)));
    close->setDefault(true);
    placeScaled(close, 250, 400, 100, 36, b);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // Centring needs the final size, so it follows setFixedSize().
    centreOnScreen(this, screen);
    nameControls(this);
}
