#include "followupchart.h"

#include "contrast.h"
#include "graphtype.h"
#include "plotvixgraph.h"

#include <QLabel>

void SetUpAsFollowUpChart(TPlotvixGraph& chart)
{
    chart.SetDefaultGraphType(int(GraphType::LinesWithMarkers));
    chart.SetDefaultYLegends(5);
    chart.SetMouseEdit(false);
    chart.SetMouseInfo(false);
    chart.SetLegendWidth(0);
    chart.SetThickLineWidth(2);
    chart.SetAxisLineWidth(2);
    chart.SetHeaderFontSize(8);
    chart.SetLegendFontSize(8);
    chart.SetAxisFontSize(8);
    chart.SetHeaderFontColor(clBlack);
    chart.setClipToAxis(true);
    chart.setZeroIsNoValue(true);
    // The documented colours unless the desktop asks for high contrast: the
    // lime of the lower norm, say, is 1.4:1 on white.
    if (DesktopAsksHighContrast())
        chart.setMinimumContrast(TextContrastAA);
}

const std::array<FollowUpLegendEntry, 3>& FollowUpLegend()
{
    // The order is that of the star positions in the window, not of the series numbers:
    // updateChart puts the upper bound in series 3 and the measured values in series 2.
    static const std::array<FollowUpLegendEntry, 3> legend = {
        {{clLime, QStringLiteral("Norme inférieure")},
         {clRed, QStringLiteral("Norme supérieure")},
         {clBlue, QStringLiteral("Votre dosage")}}};
    return legend;
}

QLabel* NewFollowUpLegendStar(TColor color, QWidget* parent)
{
    auto* star = new QLabel(QStringLiteral("*"), parent);
    QFont bold = star->font();
    bold.setBold(true);
    star->setFont(bold);
    QPalette palette = star->palette();
    // The series' colour as the chart draws it on its white (the documented
    // colour unless the desktop asks for high contrast), made readable on a
    // dark desktop's own background.
    QColor shown = ToQColor(color);
    if (DesktopAsksHighContrast())
        shown = WithContrast(shown, Qt::white, TextContrastAA);
    const QColor background = palette.color(QPalette::Window);
    if (RelativeLuminance(background) < RelativeLuminance(Qt::white) / 2)
        shown = ReadableOn(shown, background, palette.color(QPalette::WindowText));
    palette.setColor(QPalette::WindowText, shown);
    star->setPalette(palette);
    return star;
}
