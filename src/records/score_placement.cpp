#include "score_placement.h"

#include <cmath>

namespace {

// A number of bands as whole pixels, halves to the even neighbour like every placement.
int bands(double count, int u)
{
    return int(std::nearbyint(count * u)); // the default rounding mode: halves to even
}

} // namespace

ScorePlacement scorePlacement(int innerWidth, int innerHeight)
{
    const int h = qMax(innerHeight, 0);
    const int w = qMax(innerWidth, 0);
    const int u = h / 5;
    const int v = u / 5;
    const int buttonLeft = w - 2 * u;
    const int buttonHeight = bands(0.25, u);

    ScorePlacement p;
    p.label1 = QRect(0, 0, w, u);
    p.label2 = QRect(2 * u, u, 2 * u, 2 * u);
    p.label3 = QRect(4 * u, 2 * u, u, 3 * v);
    p.cmdkekka = QRect(buttonLeft, bands(3.75, u), 2 * u, buttonHeight);
    p.command1 = QRect(buttonLeft, 4 * u, 2 * u, buttonHeight);
    p.command2 = QRect(buttonLeft, bands(4.25, u), 2 * u, buttonHeight);
    p.command3 = QRect(buttonLeft, bands(4.5, u), 2 * u, buttonHeight);
    p.savingNotice = QRect(v, bands(4.5, u), qMax(buttonLeft - 2 * v, 0), buttonHeight);
    p.label1Points = h * 60 / 579;
    p.label2Points = h * 120 / 579;
    p.label3Points = h * 40 / 579;
    p.commandPoints = 14 * h / 569;
    return p;
}
