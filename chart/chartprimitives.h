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
    void SetPenColor(int index);
    void SetBrushColor(int index);
    void SetFontColor(int index);
    void SetDottedPen();
    void SetSolidPen();

    void MovePen(int x, int y);
    void DrawLineTo(int x, int y);
    void DrawThickLineTo(int x, int y);
    void DrawAxisLineTo(int x, int y);
    void DrawDottedLine(int x1, int y1, int x2, int y2);

    int MeasureTextWidth(const QString& text) const;
    int MeasureTextHeight(const QString& text) const;
    // Top-left corner at (x, y + 1).
    void DrawText(int x, int y, const QString& text);
    // Top at y + 1, centred on x.
    void DrawTextCentred(int x, int y, const QString& text);
    // Right edge at x, middle at y.
    void DrawTextRight(int x, int y, const QString& text);

    void DrawBox(int index, int x1, int y1, int x2, int y2);
    void DrawPieShape(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void DrawPolygon(const QVector<QPoint>& points);
    void DrawMarker(int x, int y);
    void DrawLegendSwatch(int index, int x, int y, int width, int height);

    void UseHeaderFont();
    void UseLegendFont();
    void UseAxisFont();

    ChartState& m_chart;
    TCanvas& m_canvas;
    GraphData& m_data;
    const ValueTable& m_values;
    const ChartProperties& m_properties;
    const ChartFonts& m_fonts;

private:
    void UseFont(const QString& name, int size, TColor color);

    // A marker's corners, kept from one marker to the next: a chart draws
    // one at every point, and a list made for each cost as much as its pixels.
    QVector<QPoint> m_markerCorners;
};
