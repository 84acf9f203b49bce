#pragma once

#include <QSize>

class QFont;
class QWidget;

// Large text: the follow-up window is laid out in pixels for a font 11
// pixels high (8 points at 96 dpi), the desktop font of the platform it was
// drawn for. A larger desktop font enlarges the whole window - layout,
// texts, chart and banner - by the ratio of the two, in quarter steps (a
// stock 9-point font stays at 1), never below 1, and only as far as the
// window still fits on the screen.
double LayoutScaleFor(const QFont& desktopFont, QSize designSize, QSize available);

// Enlarges the places and sizes (fixed sizes too) of the widgets within the
// root by the scale, their fonts enlarged already: a label takes the size
// its text takes in its font. Panels and group boxes are entered; the parts
// of other widgets (a combo box's edit, a toolbar's buttons) are theirs.
void ScaleLayout(QWidget* root, double scale);
