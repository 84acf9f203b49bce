#include "followupchart.h"

#include "plotvixgraph.h"
#include "tcolor.h"

void SetUpAsFollowUpChart(TPlotvixGraph& chart)
{
    chart.SetDefaultGraphType(7);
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
}
