#include "chartdrawing.h"

#include "chartmath.h"
#include "chartscale.h"
#include "chartstate.h"

ChartDrawing::ChartDrawing(ChartState& chart, TCanvas& canvas, DrawingPass pass)
    : ChartPrimitives(chart, canvas), m_pass(pass), m_graphType(GraphTypeOf(m_data))
{
}

bool ChartDrawing::DrawGraph()
{
    ClearChart();
    LayOut();
    DrawFrame();
    DrawXLabelsAndLegends(m_layout.SlotWidth);
    DrawHeader(m_data.Header);
    DrawXAxisHeader(m_data.XAxisHeader);

    // Bars, lines and markers change nothing in the chart: without a surface
    // they only matter by the error they might raise.
    if (m_pass == DrawingPass::Measuring && DataDrawsWithoutError())
        return true;

    switch (m_graphType) {
    case GraphType::GroupedBars:
        DrawGroupedBars();
        return true;
    case GraphType::StackedBars:
        DrawStackedBars();
        return true;
    case GraphType::Lines:
        DrawLines();
        SetPenColor(0);
        return true;
    case GraphType::GroupedBarsWithAverage:
        DrawGroupedBars();
        DrawAverageLine();
        return true;
    case GraphType::PercentageBars:
        DrawPercentageBars();
        return true;
    case GraphType::Pie:
        DrawPieChart(1);
        return true;
    case GraphType::LinesWithMarkers:
        DrawLines();
        DrawMarkers();
        SetPenColor(0);
        return true;
    case GraphType::Markers:
        DrawMarkers();
        SetPenColor(0);
        return true;
    case GraphType::DeviationBars:
        DrawHorizontalBars();
        return true;
    default:
        return false;
    }
}

void ChartDrawing::ClearChart()
{
    SetPenColor(-1);
    DrawBox(-1, 0, 0, 3 * m_data.PlotLeft + m_data.PlotWidth + m_properties.LegendWidth,
            5 * m_data.PlotTop + m_data.PlotHeight);
    SetBrushColor(0);
    SetPenColor(0);
}

void ChartDrawing::LayOut()
{
    ApplyLayoutLimits(m_data);

    // On screen the plot starts below the header; its bottom edge stays put.
    // A page keeps the plot rectangle that printing worked out for it.
    if (!m_chart.Printing) {
        UseHeaderFont();
        const int top = MeasureTextHeight(QStringLiteral("Mg")) + 8;
        m_data.PlotHeight += m_data.PlotTop - top;
        m_data.PlotTop = top;
    }

    FillYLegends(m_data);

    // What ShowBars and ShowLines restore: the scale as this drawing found it,
    // before the stacked types put their own.
    m_chart.SavedZeroOffset = m_data.ZeroOffset;
    if (m_graphType == GraphType::StackedBars || m_graphType == GraphType::PercentageBars)
        m_data.ZeroOffset = 0;
    m_chart.SavedScaleStep = m_data.ScaleStep;
    m_chart.SavedYLegendCount = m_data.YLegendCount;
    if (m_graphType == GraphType::PercentageBars) {
        m_data.ScaleStep = 10;
        m_data.YLegendCount = 10;
        for (int k = 1; k <= 11; ++k)
            SetDecimalText(m_data.YLegends[k], (k - 1) * 10);
    }

    UseAxisFont();
    m_layout = ComputeLayout(m_data);

    // A time axis when every point shown has its date.
    bool dated = m_data.PointCount >= 1 && m_graphType != GraphType::Pie &&
                 m_graphType != GraphType::DeviationBars;
    QList<QDate> dates;
    for (int p = 1; p <= m_data.PointCount && dated; ++p) {
        dated = m_chart.PointDates[p].isValid();
        dates << m_chart.PointDates[p];
    }
    if (dated) {
        UseLegendFont();
        m_dateAxis.emplace(dates, m_data.PlotLeft,
                           m_data.PlotLeft + (m_data.PointCount + 1) * m_layout.SlotWidth,
                           DateTextWidth());
        UseAxisFont();
    }
    if (!m_chart.Printing)
        m_chart.ScreenDateAxis = m_dateAxis;
}

int ChartDrawing::DateTextWidth() const
{
    // Digits are all as wide in the chart's fonts: every date is as wide as this one.
    return MeasureTextWidth(QStringLiteral("00/00/00"));
}

void ChartDrawing::DrawFrame()
{
    const GraphData& data = m_data;
    const int divisionHeight = m_layout.DivisionHeight;
    const int axisEnd = data.PlotLeft + (data.PointCount + 1) * m_layout.SlotWidth;

    MovePen(data.PlotLeft, data.PlotTop);
    DrawAxisLineTo(data.PlotLeft, data.PlotTop + (data.YLegendCount + 1) * divisionHeight);

    for (int k = 1; k <= data.YLegendCount + 1; ++k) {
        const int y = m_layout.ZeroLineY - (k - 1 - data.ZeroOffset) * divisionHeight;
        DrawTextRight(data.PlotLeft - 3, y, data.YLegends[k]);
        DrawDottedLine(data.PlotLeft, y, axisEnd, y);
    }

    MovePen(data.PlotLeft, m_layout.BaseLineY);
    DrawAxisLineTo(axisEnd, m_layout.BaseLineY);
}

void ChartDrawing::DrawHeader(const QString& text)
{
    UseHeaderFont();
    DrawTextCentred(m_data.PlotLeft + RoundToInt(m_data.PlotWidth / 2.0L),
                    m_data.PlotTop - MeasureTextHeight(text) - 2, text);
    UseAxisFont();
}

void ChartDrawing::DrawXAxisHeader(const QString& text)
{
    UseAxisFont();
    const bool belowPlot = m_chart.HasNegatives || m_graphType == GraphType::DeviationBars;
    const int base = belowPlot ? m_data.PlotTop + m_data.PlotHeight : m_layout.BaseLineY;
    DrawTextCentred(m_data.PlotLeft + RoundToInt(m_data.PlotWidth / 2.0L),
                    MeasureTextHeight(text) + base, text);
    UseAxisFont();
}

void ChartDrawing::MeasureLegend()
{
    m_legendChars =
        RoundToInt(Divide(m_properties.LegendWidth, MeasureTextWidth(QStringLiteral("1"))));
    if (m_legendChars > 3 && m_legendChars < 35)
        m_legendChars -= 3;
}

int ChartDrawing::LegendLineHeight(long double factor) const
{
    return RoundToInt(MeasureTextHeight(QStringLiteral("Mg")) * factor);
}

QString ChartDrawing::LegendText(int number, const QString& label) const
{
    return QString::number(number) + QLatin1Char('.') + FirstCharacters(label, m_legendChars);
}

void ChartDrawing::DrawXLabelsAndLegends(int slotWidth)
{
    UseLegendFont();
    MeasureLegend();
    bool longLabels = m_graphType == GraphType::DeviationBars;
    // A time axis writes dates of its own, not the point labels.
    for (int p = 1; p <= m_data.PointCount && !longLabels && !m_dateAxis; ++p)
        longLabels = m_data.PointLabels[p].size() >= 10;

    int seriesOffset = 0;
    if (longLabels) {
        // The labels go to the point legend box; the axis shows their numbers.
        DrawPointLabels(slotWidth, true);
        UseLegendFont();
        m_legendLineHeight = LegendLineHeight(1.1L);
        if (m_properties.ShowLegend) {
            DrawPointLegendBox();
            seriesOffset = m_data.PointCount * m_legendLineHeight + (m_chart.Printing ? 17 : 12);
        }
    } else if (m_dateAxis) {
        SetPenColor(0);
        DrawDateLabels();
    } else {
        SetPenColor(0);
        DrawPointLabels(slotWidth, false);
    }

    if (m_data.SeriesCount != 1 && m_properties.ShowLegend)
        DrawSeriesLegendBox(seriesOffset);
}

void ChartDrawing::DrawPointLabels(int slotWidth, bool numbersOnly)
{
    const GraphData& data = m_data;
    if (m_graphType == GraphType::DeviationBars) {
        // The rows of the horizontal bars are numbered at their middle.
        for (int p = 1; p <= data.PointCount; ++p)
            DrawTextRight(data.PlotLeft - 2, data.PlotTop + (p - 1) * slotWidth + slotWidth / 2,
                          QString::number(p));
        return;
    }
    const int y = m_chart.HasNegatives ? data.PlotHeight + 3 : m_layout.LabelLineY;
    const auto label = [&](int p) {
        return numbersOnly ? QString::number(p) : data.PointLabels[p];
    };
    if (data.PointCount < 50) {
        for (int p = 1; p <= data.PointCount; ++p)
            DrawTextCentred(data.PlotLeft + p * slotWidth, y, label(p));
    } else {
        for (int i = 1; i <= data.PointCount / 10; ++i)
            DrawTextCentred(data.PlotLeft + 10 * i * slotWidth, y, label(10 * i));
    }
}

void ChartDrawing::DrawDateLabels()
{
    const QString form = QStringLiteral("dd/MM/yy");
    const int gap = MeasureTextWidth(QStringLiteral("00"));
    const int y = m_chart.HasNegatives ? m_data.PlotHeight + 3 : m_layout.LabelLineY;
    for (const QDate& day : m_dateAxis->labelDates(gap))
        DrawTextCentred(m_dateAxis->x(day), y, day.toString(form));
}

void ChartDrawing::DrawPointLegendBox()
{
    const GraphData& data = m_data;
    const int right = data.PlotLeft + data.PlotWidth;
    const int width = m_properties.LegendWidth;
    const int line = m_legendLineHeight;
    DrawBox(0, right + 6, data.PlotTop + 10 - line, right + width + 6,
            data.PlotTop + (data.PointCount - 1) * line + 11);
    DrawBox(-1, right + 3, data.PlotTop + 7 - line, right + width + 3,
            data.PlotTop + (data.PointCount - 1) * line + 8);
    for (int p = 1; p <= data.PointCount; ++p)
        DrawText(right + 7, data.PlotTop + (p - 2) * line + 7, LegendText(p, data.PointLabels[p]));
}

void ChartDrawing::DrawSeriesLegendBox(int offset)
{
    const GraphData& data = m_data;
    UseLegendFont();
    m_legendLineHeight = LegendLineHeight(1.1L);
    const int right = data.PlotLeft + data.PlotWidth;
    const int width = m_properties.LegendWidth;
    const int line = m_legendLineHeight;
    const int top = data.PlotTop + offset;
    DrawBox(0, right + 6, top + 6, right + width + 6, top + data.SeriesCount * line + 11);
    DrawBox(-1, right + 3, top + 3, right + width + 3, top + data.SeriesCount * line + 8);
    const int swatchWidth = MeasureTextWidth(QStringLiteral("12"));
    for (int s = 1; s <= data.SeriesCount; ++s) {
        const int y = top + (s - 1) * line + 7;
        DrawLegendSwatch(s, right + 7, y, swatchWidth - 2, line - 2);
        SetFontColor(0);
        DrawText(right + 7 + swatchWidth, y, LegendText(s, data.SeriesLegends[s]));
    }
}
