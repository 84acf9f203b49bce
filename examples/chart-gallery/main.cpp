// Writes a PNG picture of each graph type of the chart's demonstration content,
// and of the chart as the follow-up window feeds it, into the folder named on
// the command line.

#include "application.h"
#include "plotvixgraph.h"

#include <QDir>
#include <QTextStream>

namespace {

bool save(const TPlotvixGraph& graph, const QDir& folder, const QString& name)
{
    const QString path = folder.filePath(name);
    if (graph.picture().save(path))
        return true;
    QTextStream(stderr) << "cannot write " << path << '\n';
    return false;
}

bool writeGraphTypes(const QDir& folder)
{
    bool written = true;
    for (int type = 1; type <= 9; ++type) {
        TPlotvixGraph graph;
        graph.resize(600, 400);
        graph.SetDefaultGraphType(type);
        graph.ResizeGraph();
        graph.UpdateGraph();
        written = save(graph, folder, QStringLiteral("type%1.png").arg(type)) && written;
    }
    return written;
}

// The chart of the follow-up window: the target range's norms around five
// INR results.
bool writeFollowUp(const QDir& folder)
{
    TPlotvixGraph graph;
    graph.setGeometry(8, 8, 281, 113);
    graph.SetDefaultGraphType(7);
    graph.SetDefaultYLegends(5);
    graph.SetMouseEdit(false);
    graph.SetMouseInfo(false);
    graph.SetLegendWidth(0);
    graph.SetThickLineWidth(2);
    graph.SetAxisLineWidth(2);
    graph.SetHeaderFontSize(8);
    graph.SetLegendFontSize(8);
    graph.SetAxisFontSize(8);
    graph.SetHeaderFontColor(clBlack);
    graph.ResizeGraph();

    const double inr[] = {2.4, 3.1, 2.8, 1.9, 2.6};
    graph.ClearGraph();
    for (int p = 1; p <= 5; ++p) {
        graph.SetValue(1, p, 2.0);
        graph.SetValue(2, p, inr[p - 1]);
        graph.SetValue(3, p, 3.0);
        graph.SetPointLabel(p, QStringLiteral("%1/12").arg(p, 2, 10, QLatin1Char('0')));
    }
    graph.SetHeader(QStringLiteral("DUPONT Jean"));
    graph.SetShowLegend(false);
    graph.UpdateGraph();
    graph.ShowLines();
    bool written = save(graph, folder, QStringLiteral("followup-lines.png"));
    graph.ShowBars();
    return save(graph, folder, QStringLiteral("followup-bars.png")) && written;
}

} // namespace

int main(int argc, char** argv)
{
    // Nothing is shown: the pictures are drawn off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2) {
        QTextStream(stderr) << "usage: chart-gallery <folder>\n";
        return 2;
    }
    const QDir folder(arguments.at(1));
    if (!folder.mkpath(QStringLiteral("."))) {
        QTextStream(stderr) << "cannot make " << folder.path() << '\n';
        return 1;
    }
    // Both files are written, even when the first one fails.
    const bool graphTypesWritten = writeGraphTypes(folder);
    const bool followUpWritten = writeFollowUp(folder);
    return graphTypesWritten && followUpWritten ? 0 : 1;
}
