#pragma once

#include <QRect>

// Where the score screen's controls go and how large their text is, for the window's inner
// size in pixels. The screen is cut into bands of U = a fifth of the inner height, V = a fifth
// of U; the labels' text grows with the height over 579 pixels, the buttons' over 569.
struct ScorePlacement {
    QRect label1;
    QRect label2;
    QRect label3;
    QRect cmdkekka;
    QRect command1;
    QRect command2;
    QRect command3;
    // The line that says the run is being saved, when that takes a while: beside the
    // buttons, on the left of the lowest one.
    QRect savingNotice;
    int label1Points = 0;
    int label2Points = 0;
    int label3Points = 0;
    int commandPoints = 0; // Command1 to Command3; cmdkekka keeps its design size
};

ScorePlacement scorePlacement(int innerWidth, int innerHeight);

// The results button keeps this size whatever the screen.
inline constexpr double cmdkekkaPoints = 13.5;
