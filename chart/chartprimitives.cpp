#include "chartprimitives.h"

#include "canvas.h"
#include "chartmath.h"
#include "chartstate.h"

QString FirstCharacters(const QString& text, int count)
{
    // QString::left takes a negative count as the whole text, so counts below 1 are caught first.
    return count > 0 ? text.left(count) : QString();
}

ChartPrimitives::ChartPrimitives(ChartState& chart, TCanvas& canvas)
    : m_chart(chart), m_canvas(canvas), m_data(chart.data), m_values(chart.values),
      m_properties(chart.properties), m_fonts(chart.fonts)
{
}

void ChartPrimitives::setPenColor(int index)
{
    m_canvas.SetPenColor(m_chart.colors.schemeColor(m_properties.colorScheme, index));
}

void ChartPrimitives::setBrushColor(int index)
{
    m_canvas.SetBrushColor(m_chart.colors.schemeColor(m_properties.colorScheme, index));
}

void ChartPrimitives::setFontColor(int index)
{
    m_canvas.SetFontColor(m_chart.colors.schemeColor(m_properties.colorScheme, index));
}

void ChartPrimitives::setDottedPen()
{
    m_canvas.SetPenStyle(TPenStyle::Dot);
}

void ChartPrimitives::setSolidPen()
{
    m_canvas.SetPenStyle(TPenStyle::Solid);
}

void ChartPrimitives::movePen(int x, int y)
{
    m_canvas.MoveTo(x, y);
}

void ChartPrimitives::drawLineTo(int x, int y)
{
    m_canvas.LineTo(x, y);
}

void ChartPrimitives::drawThickLineTo(int x, int y)
{
    m_canvas.SetPenWidth(m_properties.thickLineWidth);
    m_canvas.LineTo(x, y);
    m_canvas.SetPenWidth(1);
}

void ChartPrimitives::drawAxisLineTo(int x, int y)
{
    m_canvas.SetPenWidth(m_properties.axisLineWidth);
    m_canvas.LineTo(x, y);
    m_canvas.SetPenWidth(1);
}

void ChartPrimitives::drawDottedLine(int x1, int y1, int x2, int y2)
{
    setDottedPen();
    m_canvas.MoveTo(x1, y1);
    m_canvas.LineTo(x2, y2);
    setSolidPen();
}

int ChartPrimitives::measureTextWidth(const QString& text) const
{
    return m_canvas.TextWidth(text);
}

int ChartPrimitives::measureTextHeight(const QString& text) const
{
    return m_canvas.TextHeight(text);
}

void ChartPrimitives::drawText(int x, int y, const QString& text)
{
    m_canvas.TextOut(x, y + 1, text);
}

void ChartPrimitives::drawTextCentred(int x, int y, const QString& text)
{
    const int width = measureTextWidth(text);
    m_canvas.TextOut(x - RoundToInt(width / 2.0L), y + 1, text);
}

void ChartPrimitives::drawTextRight(int x, int y, const QString& text)
{
    const int width = measureTextWidth(text);
    const int height = measureTextHeight(text);
    m_canvas.TextOut(x - width, y - RoundToInt(height / 2.0L), text);
}

void ChartPrimitives::drawBox(int index, int x1, int y1, int x2, int y2)
{
    setBrushColor(index);
    m_canvas.Rectangle(x1, y1, x2, y2);
}

void ChartPrimitives::drawPieShape(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    m_canvas.Pie(x1, y1, x2, y2, x3, y3, x4, y4);
}

void ChartPrimitives::drawPolygon(const QVector<QPoint>& points)
{
    m_canvas.Polygon(points);
}

void ChartPrimitives::drawMarker(int x, int y)
{
    const int size = m_data.MarkerSize;
    m_markerCorners.resize(4);
    m_markerCorners[0] = QPoint(x, y - size);
    m_markerCorners[1] = QPoint(x + size, y);
    m_markerCorners[2] = QPoint(x, y + size);
    m_markerCorners[3] = QPoint(x - size, y);
    drawPolygon(m_markerCorners);
}

void ChartPrimitives::drawLegendSwatch(int index, int x, int y, int width, int height)
{
    drawBox(index, x, y, x + width, y + height);
    setBrushColor(-1);
}

void ChartPrimitives::useFont(const QString& name, int size, TColor color)
{
    m_canvas.SetBrushColor(clWhite);
    m_canvas.SetFontName(name);
    m_canvas.SetFontSize(size);
    m_canvas.SetFontColor(color);
}

void ChartPrimitives::useHeaderFont()
{
    useFont(m_fonts.headerFontName, m_properties.headerFontSize, m_properties.headerFontColor);
}

void ChartPrimitives::useLegendFont()
{
    useFont(m_fonts.legendFontName, m_properties.legendFontSize, m_properties.legendFontColor);
}

void ChartPrimitives::useAxisFont()
{
    useFont(m_fonts.axisFontName, m_properties.axisFontSize, m_properties.axisFontColor);
}
