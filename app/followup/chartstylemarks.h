#pragma once

#include <QObject>

class QAction;
class QActionGroup;

// The menu's "Courbe en barres" and "Courbe en lignes" entries. The window's
// two checkable chart-style actions keep the stored state, which may check
// both or neither (a first start); the chart shows bars when the bars action
// is checked and lines otherwise. The entries, an exclusive group, always
// show a check mark on the style that the chart is drawn in, and choosing one
// triggers its action.
class ChartStyleMarks : public QObject
{
public:
    ChartStyleMarks(QAction* bars, QAction* lines, QObject* parent);

    QAction* barsEntry() const { return barsShown; }
    QAction* linesEntry() const { return linesShown; }

private:
    void follow();

    QAction* bars;
    QAction* barsShown;
    QAction* linesShown;
};
