/*
 * Turns the chart's small drawing steps into canvas calls, on behalf of the drawing classes that
 * derive from it. Colour indices go through the current scheme on their way to the pen, brush or
 * font, while positions and texts are adjusted by measured sizes. Pen position, colours and font
 * stay on the canvas between calls, so callers select a font before measuring and move the pen
 * before drawing a line to a point.
 */
#include "chartprimitives.h"

#include "canvas.h"
#include "chartmath.h"
#include "chartstate.h"

QString FirstCharacters(const QString& text, int count)
{
    // QString::left takes a negative count as the whole text, so counts below 1 are caught first.
    return count > 0 ? text.left(count) : QString();
}

// The members are references into the chart and canvas passed in, so both must outlive this
// object, and changes to the chart show at once.
ChartPrimitives::ChartPrimitives(ChartState& chart, TCanvas& canvas)
    : m_chart(chart), m_canvas(canvas), m_data(chart.Data), m_values(chart.Values),
      m_properties(chart.Properties), m_fonts(chart.Fonts)
{
}

void ChartPrimitives::SetPenColor(int index)
{
    m_canvas.SetPenColor(m_chart.Colors.SchemeColor(m_properties.ColorScheme, index));
}

void ChartPrimitives::SetBrushColor(int index)
{
    m_canvas.SetBrushColor(m_chart.Colors.SchemeColor(m_properties.ColorScheme, index));
}

void ChartPrimitives::SetFontColor(int index)
{
    m_canvas.SetFontColor(m_chart.Colors.SchemeColor(m_properties.ColorScheme, index));
}

void ChartPrimitives::SetDottedPen()
{
    m_canvas.SetPenStyle(TPenStyle::Dot);
}

void ChartPrimitives::SetSolidPen()
{
    m_canvas.SetPenStyle(TPenStyle::Solid);
}

void ChartPrimitives::MovePen(int x, int y)
{
    m_canvas.MoveTo(x, y);
}

void ChartPrimitives::DrawLineTo(int x, int y)
{
    m_canvas.LineTo(x, y);
}

void ChartPrimitives::DrawThickLineTo(int x, int y)
{
    m_canvas.SetPenWidth(m_properties.ThickLineWidth);
    m_canvas.LineTo(x, y);
    // Width 1 is the resting state that the other line calls count on; without this, later lines
    // would stay thick.
    m_canvas.SetPenWidth(1);
}

void ChartPrimitives::DrawAxisLineTo(int x, int y)
{
    m_canvas.SetPenWidth(m_properties.AxisLineWidth);
    m_canvas.LineTo(x, y);
    m_canvas.SetPenWidth(1);
}

void ChartPrimitives::DrawDottedLine(int x1, int y1, int x2, int y2)
{
    SetDottedPen();
    m_canvas.MoveTo(x1, y1);
    m_canvas.LineTo(x2, y2);
    // The pen is left solid whatever its style was before, and stands at the line's second end.
    SetSolidPen();
}

int ChartPrimitives::MeasureTextWidth(const QString& text) const
{
    return m_canvas.TextWidth(text);
}

int ChartPrimitives::MeasureTextHeight(const QString& text) const
{
    return m_canvas.TextHeight(text);
}

void ChartPrimitives::DrawText(int x, int y, const QString& text)
{
    m_canvas.TextOut(x, y + 1, text);
}

void ChartPrimitives::DrawTextCentred(int x, int y, const QString& text)
{
    const int width = MeasureTextWidth(text);
    // A text 40 wide centred on x = 100 starts at 80.
    m_canvas.TextOut(x - RoundToInt(width / 2.0L), y + 1, text);
}

void ChartPrimitives::DrawTextRight(int x, int y, const QString& text)
{
    const int width = MeasureTextWidth(text);
    const int height = MeasureTextHeight(text);
    // With x = 45, y = 100 and a text 20 by 12, the corner is (25, 94); there is no extra pixel
    // downwards here.
    m_canvas.TextOut(x - width, y - RoundToInt(height / 2.0L), text);
}

void ChartPrimitives::DrawBox(int index, int x1, int y1, int x2, int y2)
{
    // The brush keeps this colour after the box is drawn.
    SetBrushColor(index);
    m_canvas.Rectangle(x1, y1, x2, y2);
}

void ChartPrimitives::DrawPieShape(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    m_canvas.Pie(x1, y1, x2, y2, x3, y3, x4, y4);
}

void ChartPrimitives::DrawPolygon(const QVector<QPoint>& points)
{
    m_canvas.Polygon(points);
}

void ChartPrimitives::DrawMarker(int x, int y)
{
    const int size = m_data.MarkerSize;
    // Four corners make a diamond: size 3 at (50, 50) gives (50, 47), (53, 50), (50, 53) and (47,
    // 50).
    m_markerCorners.resize(4);
    m_markerCorners[0] = QPoint(x, y - size);
    m_markerCorners[1] = QPoint(x + size, y);
    m_markerCorners[2] = QPoint(x, y + size);
    m_markerCorners[3] = QPoint(x - size, y);
    DrawPolygon(m_markerCorners);
}

void ChartPrimitives::DrawLegendSwatch(int index, int x, int y, int width, int height)
{
    DrawBox(index, x, y, x + width, y + height);
    // Puts the brush back to the background index, so that the legend text drawn next does not
    // meet the swatch's colour.
    SetBrushColor(-1);
}

void ChartPrimitives::UseFont(const QString& name, int size, TColor color)
{
    // Selecting a font also replaces the brush, with fixed white rather than a scheme colour, so a
    // fill colour must be set afterwards.
    m_canvas.SetBrushColor(clWhite);
    m_canvas.SetFontName(name);
    m_canvas.SetFontSize(size);
    m_canvas.SetFontColor(color);
}

void ChartPrimitives::UseHeaderFont()
{
    UseFont(m_fonts.HeaderFontName, m_properties.HeaderFontSize, m_properties.HeaderFontColor);
}

void ChartPrimitives::UseLegendFont()
{
    UseFont(m_fonts.LegendFontName, m_properties.LegendFontSize, m_properties.LegendFontColor);
}

void ChartPrimitives::UseAxisFont()
{
    UseFont(m_fonts.AxisFontName, m_properties.AxisFontSize, m_properties.AxisFontColor);
}
