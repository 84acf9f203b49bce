#pragma once

#include "tcolor.h"

#include <QPoint>
#include <QString>
#include <QVector>

struct ChartState;
class TCanvas;
struct ChartProperties;
struct ChartFonts;
struct GraphData;
class ValueTable;

// The first count characters of a text; none when count is 0 or less.
QString FirstCharacters(const QString& text, int count);

// The small drawing operations on which all of the chart's drawing rests.
// Colours are named by colour index and looked up in the current scheme; the
// canvas keeps pen, brush and font from one operation to the next.
class ChartPrimitives
{
public:
    ChartPrimitives(ChartState& chart, TCanvas& canvas);

protected:
    void setPenColor(int index);
    void setBrushColor(int index);
    void setFontColor(int index);
    void setDottedPen();
    void setSolidPen();

    void movePen(int x, int y);
    void drawLineTo(int x, int y);
    void drawThickLineTo(int x, int y);
    void drawAxisLineTo(int x, int y);
    void drawDottedLine(int x1, int y1, int x2, int y2);

    int measureTextWidth(const QString& text) const;
    int measureTextHeight(const QString& text) const;
    // Top-left corner at (x, y + 1).
    void drawText(int x, int y, const QString& text);
    // Top at y + 1, centred on x.
    void drawTextCentred(int x, int y, const QString& text);
    // Right edge at x, middle at y.
    void drawTextRight(int x, int y, const QString& text);

    void drawBox(int index, int x1, int y1, int x2, int y2);
    void drawPieShape(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void drawPolygon(const QVector<QPoint>& points);
    void drawMarker(int x, int y);
    void drawLegendSwatch(int index, int x, int y, int width, int height);

    void useHeaderFont();
    void useLegendFont();
    void useAxisFont();

    ChartState& m_chart;
    TCanvas& m_canvas;
    GraphData& m_data;
    const ValueTable& m_values;
    const ChartProperties& m_properties;
    const ChartFonts& m_fonts;

private:
    void useFont(const QString& name, int size, TColor color);

    // A marker's corners, kept from one marker to the next: a chart draws
    // one at every point, and a list made for each cost as much as its pixels.
    QVector<QPoint> m_markerCorners;
};
