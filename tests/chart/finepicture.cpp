#include "finepicture.h"

#include "plotvixgraph.h"

#include <QString>

void PlaceAndFeedAsTheWindow(TPlotvixGraph& chart, double zoom)
{
    chart.SetZoom(zoom);
    chart.resize(QSize(281, 113) * zoom);
    chart.SetDefaultGraphType(7);
    chart.SetDefaultYLegends(5);
    chart.SetLegendWidth(0);
    chart.SetThickLineWidth(2);
    chart.SetAxisLineWidth(2);
    chart.SetHeaderFontSize(8);
    chart.SetLegendFontSize(8);
    chart.SetAxisFontSize(8);
    chart.SetHeaderFontColor(clBlack);
    chart.ResizeGraph();
    const double inr[] = {2.0, 3.6, 2.4, 3.1, 2.7};
    chart.ClearGraph();
    for (int p = 1; p <= 5; ++p) {
        chart.SetValue(1, p, 2.0);
        chart.SetValue(2, p, inr[p - 1]);
        chart.SetValue(3, p, 3.0);
        chart.SetPointLabel(p, QStringLiteral("0%1/12").arg(p));
    }
    chart.SetHeader(QStringLiteral("DUPONT Jeanne"));
    chart.SetShowLegend(false);
    chart.UpdateGraph();
    chart.ShowLines();
}

int MixedBlocksWith(const QImage& picture, const QRect& layoutArea, QColor color)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb wanted = color.rgb();
    int mixed = 0;
    const QRect inside = layoutArea & QRect(0, 0, pixels.width() / 2, pixels.height() / 2);
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb block[] = {pixels.pixel(2 * x, 2 * y), pixels.pixel(2 * x + 1, 2 * y),
                                  pixels.pixel(2 * x, 2 * y + 1),
                                  pixels.pixel(2 * x + 1, 2 * y + 1)};
            bool holds = false;
            bool oneColour = true;
            for (const QRgb pixel : block) {
                holds = holds || pixel == wanted;
                oneColour = oneColour && pixel == block[0];
            }
            if (holds && !oneColour)
                ++mixed;
        }
    }
    return mixed;
}

QRect AreaOf(const QImage& picture, QColor color)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    const double ratio = picture.devicePixelRatio();
    QRect area;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (pixels.pixel(x, y) == color.rgb())
                area |= QRect(int(x / ratio), int(y / ratio), 1, 1);
    return area;
}

FineAreas FineAreasOf(TPlotvixGraph& chart)
{
    const QRect inr = AreaOf(chart.picture(), ToQColor(chart.SeriesColor(2)));
    // The markers reach 3 pixels beyond the first and the last point.
    return {QRect(inr.left() + 8, inr.top(), 10, inr.height()),
            QRect(inr.right() - 1, inr.top(), 2, inr.height()),
            QRect(0, 0, chart.width(), chart.data().PlotTop)};
}
