#include "application.h"
#include "chart_bench.h"
#include "followupcells_bench.h"
#include "historywindow_bench.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    // The charts draw into images; no screen is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RegisterChartBenchmarks();
    RegisterFollowUpCellsBenchmarks();
    RegisterHistoryWindowBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
