#pragma once

#include <QProxyStyle>

// The look of the buttons whose face has a colour of its own: the face is filled flat in
// exactly that colour, framed by a plain three-dimensional bevel that is sunken while the
// button is down or chosen, with a two-pixel focus frame inside it. A chosen option button
// shows its face shaded deep along the top and left, inside the bevel. The application style
// would lighten and shade the colour into a gradient; every other control keeps that style.
class FaceStyle final : public QProxyStyle {
    Q_OBJECT
public:
    // The one instance the coloured buttons share; it draws through the application's style.
    static FaceStyle *instance();

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;

private:
    FaceStyle();
};
