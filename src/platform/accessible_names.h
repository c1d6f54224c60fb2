#pragma once

class QWidget;

// Readies a window's controls for screen readers, once its controls are built. A control that
// shows a caption (a button, a label) is named by that caption, which the toolkit reports to
// the screen reader as it changes; so names set here are only for controls that show none:
// - a control with a tooltip has it as its description, and as its name when it has neither a
//   name nor a caption;
// - an item view's headers and a box's drop-down list are named after the control they belong
//   to, a caption-less table corner after its table, and the menu bar's button for the menus
//   that do not fit says so.
// Names the window set itself beforehand are kept.
void nameControls(QWidget *window);
