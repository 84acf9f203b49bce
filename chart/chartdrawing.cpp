#include "chartdrawing.h"

#include "chartmath.h"
#include "chartscale.h"
#include "chartstate.h"

// The graph type is read from the record once, so it stays the same throughout a drawing.
ChartDrawing::ChartDrawing(ChartState& chart, TCanvas& canvas, DrawingPass pass)
    : ChartPrimitives(chart, canvas), m_pass(pass), m_graphType(GraphTypeOf(m_data))
{
}

bool ChartDrawing::drawGraph()
{
    clearChart();
    layOut();
    drawFrame();
    drawXLabelsAndLegends(m_layout.slotWidth);
    drawHeader(m_data.Header);
    drawXAxisHeader(m_data.XAxisHeader);

    // Bars, lines and markers change nothing in the chart: without a surface
    // they only matter by the error they might raise.
    if (m_pass == DrawingPass::Measuring && dataDrawsWithoutError())
        return true;

    switch (m_graphType) {
    case GraphType::GroupedBars:
        drawGroupedBars();
        return true;
    case GraphType::StackedBars:
        drawStackedBars();
        return true;
    case GraphType::Lines:
        drawLines();
        setPenColor(0);
        return true;
    case GraphType::GroupedBarsWithAverage:
        drawGroupedBars();
        drawAverageLine();
        return true;
    case GraphType::PercentageBars:
        drawPercentageBars();
        return true;
    case GraphType::Pie:
        drawPieChart(1);
        return true;
    case GraphType::LinesWithMarkers:
        drawLines();
        drawMarkers();
        setPenColor(0);
        return true;
    case GraphType::Markers:
        drawMarkers();
        setPenColor(0);
        return true;
    case GraphType::DeviationBars:
        drawHorizontalBars();
        return true;
    default:
        return false;
    }
}

void ChartDrawing::clearChart()
{
    setPenColor(-1);
    drawBox(-1, 0, 0, 3 * m_data.PlotLeft + m_data.PlotWidth + m_properties.legendWidth,
            5 * m_data.PlotTop + m_data.PlotHeight);
    setBrushColor(0);
    setPenColor(0);
}

void ChartDrawing::layOut()
{
    ApplyLayoutLimits(m_data);

    // On screen the plot starts below the header; its bottom edge stays put.
    // A page keeps the plot rectangle that printing worked out for it.
    if (!m_chart.printing) {
        useHeaderFont();
        const int top = measureTextHeight(QStringLiteral("Mg")) + 8;
        m_data.PlotHeight += m_data.PlotTop - top;
        m_data.PlotTop = top;
    }

    FillYLegends(m_data);

    // What ShowBars and ShowLines restore: the scale as this drawing found it,
    // before the stacked types put their own.
    m_chart.savedZeroOffset = m_data.ZeroOffset;
    if (m_graphType == GraphType::StackedBars || m_graphType == GraphType::PercentageBars)
        m_data.ZeroOffset = 0;
    m_chart.savedScaleStep = m_data.ScaleStep;
    m_chart.savedYLegendCount = m_data.YLegendCount;
    if (m_graphType == GraphType::PercentageBars) {
        m_data.ScaleStep = 10;
        m_data.YLegendCount = 10;
        for (int k = 1; k <= 11; ++k)
            SetDecimalText(m_data.YLegends[k], (k - 1) * 10);
    }

    useAxisFont();
    m_layout = ComputeLayout(m_data);

    // A time axis when every point shown has its date.
    bool dated = m_data.PointCount >= 1 && m_graphType != GraphType::Pie &&
                 m_graphType != GraphType::DeviationBars;
    QList<QDate> dates;
    for (int p = 1; p <= m_data.PointCount && dated; ++p) {
        dated = m_chart.pointDates[p].isValid();
        dates << m_chart.pointDates[p];
    }
    if (dated) {
        useLegendFont();
        m_dateAxis.emplace(dates, m_data.PlotLeft,
                           m_data.PlotLeft + (m_data.PointCount + 1) * m_layout.slotWidth,
                           dateTextWidth());
        useAxisFont();
    }
    if (!m_chart.printing)
        m_chart.screenDateAxis = m_dateAxis;
}

int ChartDrawing::dateTextWidth() const
{
    // Digits are all as wide in the chart's fonts: every date is as wide as this one.
    return measureTextWidth(QStringLiteral("00/00/00"));
}

void ChartDrawing::drawFrame()
{
    const GraphData& data = m_data;
    const int divisionHeight = m_layout.divisionHeight;
    const int axisEnd = data.PlotLeft + (data.PointCount + 1) * m_layout.slotWidth;

    movePen(data.PlotLeft, data.PlotTop);
    drawAxisLineTo(data.PlotLeft, data.PlotTop + (data.YLegendCount + 1) * divisionHeight);

    for (int k = 1; k <= data.YLegendCount + 1; ++k) {
        const int y = m_layout.zeroLineY - (k - 1 - data.ZeroOffset) * divisionHeight;
        drawTextRight(data.PlotLeft - 3, y, data.YLegends[k]);
        drawDottedLine(data.PlotLeft, y, axisEnd, y);
    }

    movePen(data.PlotLeft, m_layout.baseLineY);
    drawAxisLineTo(axisEnd, m_layout.baseLineY);
}

void ChartDrawing::drawHeader(const QString& text)
{
    useHeaderFont();
    drawTextCentred(m_data.PlotLeft + RoundToInt(m_data.PlotWidth / 2.0L),
                    m_data.PlotTop - measureTextHeight(text) - 2, text);
    useAxisFont();
}

void ChartDrawing::drawXAxisHeader(const QString& text)
{
    useAxisFont();
    const bool belowPlot = m_chart.hasNegatives || m_graphType == GraphType::DeviationBars;
    const int base = belowPlot ? m_data.PlotTop + m_data.PlotHeight : m_layout.baseLineY;
    drawTextCentred(m_data.PlotLeft + RoundToInt(m_data.PlotWidth / 2.0L),
                    measureTextHeight(text) + base, text);
    useAxisFont();
}

void ChartDrawing::measureLegend()
{
    m_legendChars =
        RoundToInt(Divide(m_properties.legendWidth, measureTextWidth(QStringLiteral("1"))));
    if (m_legendChars > 3 && m_legendChars < 35)
        m_legendChars -= 3;
}

int ChartDrawing::legendLineHeight(long double factor) const
{
    return RoundToInt(measureTextHeight(QStringLiteral("Mg")) * factor);
}

QString ChartDrawing::legendText(int number, const QString& label) const
{
    return QString::number(number) + QLatin1Char('.') + FirstCharacters(label, m_legendChars);
}

void ChartDrawing::drawXLabelsAndLegends(int slotWidth)
{
    useLegendFont();
    measureLegend();
    bool longLabels = m_graphType == GraphType::DeviationBars;
    // A time axis writes dates of its own, not the point labels.
    for (int p = 1; p <= m_data.PointCount && !longLabels && !m_dateAxis; ++p)
        longLabels = m_data.PointLabels[p].size() >= 10;

    int seriesOffset = 0;
    if (longLabels) {
        // The labels go to the point legend box; the axis shows their numbers.
        drawPointLabels(slotWidth, true);
        useLegendFont();
        m_legendLineHeight = legendLineHeight(1.1L);
        if (m_properties.showLegend) {
            drawPointLegendBox();
            seriesOffset = m_data.PointCount * m_legendLineHeight + (m_chart.printing ? 17 : 12);
        }
    } else if (m_dateAxis) {
        setPenColor(0);
        drawDateLabels();
    } else {
        setPenColor(0);
        drawPointLabels(slotWidth, false);
    }

    if (m_data.SeriesCount != 1 && m_properties.showLegend)
        drawSeriesLegendBox(seriesOffset);
}

void ChartDrawing::drawPointLabels(int slotWidth, bool numbersOnly)
{
    const GraphData& data = m_data;
    if (m_graphType == GraphType::DeviationBars) {
        // The rows of the horizontal bars are numbered at their middle.
        for (int p = 1; p <= data.PointCount; ++p)
            drawTextRight(data.PlotLeft - 2, data.PlotTop + (p - 1) * slotWidth + slotWidth / 2,
                          QString::number(p));
        return;
    }
    const int y = m_chart.hasNegatives ? data.PlotHeight + 3 : m_layout.labelLineY;
    const auto label = [&](int p) {
        return numbersOnly ? QString::number(p) : data.PointLabels[p];
    };
    if (data.PointCount < 50) {
        for (int p = 1; p <= data.PointCount; ++p)
            drawTextCentred(data.PlotLeft + p * slotWidth, y, label(p));
    } else {
        for (int i = 1; i <= data.PointCount / 10; ++i)
            drawTextCentred(data.PlotLeft + 10 * i * slotWidth, y, label(10 * i));
    }
}

void ChartDrawing::drawDateLabels()
{
    const QString form = QStringLiteral("dd/MM/yy");
    const int gap = measureTextWidth(QStringLiteral("00"));
    const int y = m_chart.hasNegatives ? m_data.PlotHeight + 3 : m_layout.labelLineY;
    for (const QDate& day : m_dateAxis->labelDates(gap))
        drawTextCentred(m_dateAxis->x(day), y, day.toString(form));
}

void ChartDrawing::drawPointLegendBox()
{
    const GraphData& data = m_data;
    const int right = data.PlotLeft + data.PlotWidth;
    const int width = m_properties.legendWidth;
    const int line = m_legendLineHeight;
    drawBox(0, right + 6, data.PlotTop + 10 - line, right + width + 6,
            data.PlotTop + (data.PointCount - 1) * line + 11);
    drawBox(-1, right + 3, data.PlotTop + 7 - line, right + width + 3,
            data.PlotTop + (data.PointCount - 1) * line + 8);
    for (int p = 1; p <= data.PointCount; ++p)
        drawText(right + 7, data.PlotTop + (p - 2) * line + 7, legendText(p, data.PointLabels[p]));
}

void ChartDrawing::drawSeriesLegendBox(int offset)
{
    const GraphData& data = m_data;
    useLegendFont();
    m_legendLineHeight = legendLineHeight(1.1L);
    const int right = data.PlotLeft + data.PlotWidth;
    const int width = m_properties.legendWidth;
    const int line = m_legendLineHeight;
    const int top = data.PlotTop + offset;
    drawBox(0, right + 6, top + 6, right + width + 6, top + data.SeriesCount * line + 11);
    drawBox(-1, right + 3, top + 3, right + width + 3, top + data.SeriesCount * line + 8);
    const int swatchWidth = measureTextWidth(QStringLiteral("12"));
    for (int s = 1; s <= data.SeriesCount; ++s) {
        const int y = top + (s - 1) * line + 7;
        drawLegendSwatch(s, right + 7, y, swatchWidth - 2, line - 2);
        setFontColor(0);
        drawText(right + 7 + swatchWidth, y, legendText(s, data.SeriesLegends[s]));
    }
}
