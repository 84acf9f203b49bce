// The chart alone in a window, with its demonstration content: press on the
// plot for the values under the mouse, above or below it to edit the header or
// the x-axis caption, drag its right edge to move the legend boundary, and pick
// a graph type from the list.
//   chart-demo

#include "application.h"
#include "plotvixgraph.h"

#include <QComboBox>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Resizes the chart's picture with its control, as an owner must.
class ResizingChart : public TPlotvixGraph
{
public:
    using TPlotvixGraph::TPlotvixGraph;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        TPlotvixGraph::resizeEvent(event);
        ResizeGraph();
    }
};

} // namespace

int main(int argc, char** argv)
{
    Application app(argc, argv);
    Application::setTitle(QStringLiteral("PlotvixGraph"));

    QWidget window;
    window.setWindowTitle(QStringLiteral("PlotvixGraph"));
    auto* types = new QComboBox(&window);
    const char* names[] = {
        "1 - barres groupées",     "2 - barres empilées", "3 - lignes",
        "4 - barres et moyenne",   "5 - pourcentages",    "6 - camembert",
        "7 - lignes et marqueurs", "8 - marqueurs",       "9 - barres horizontales"};
    for (const char* name : names)
        types->addItem(QString::fromUtf8(name));
    auto* chart = new ResizingChart(&window);
    chart->setMinimumSize(400, 300);

    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(types);
    layout->addWidget(chart, 1);
    QObject::connect(types, &QComboBox::currentIndexChanged, chart, [chart](int index) {
        chart->SetDefaultGraphType(index + 1);
        chart->UpdateGraph();
    });

    window.resize(700, 480);
    window.show();
    return app.exec();
}
