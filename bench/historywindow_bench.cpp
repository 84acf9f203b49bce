// The history window opened on a history of many results, from the reading of
// the file to the window shown with its table, chart and figures; and a
// change of period. The source builds against any version of the window that
// takes a history, a patient and today, so that the same files can be timed
// on two versions.

#include "historywindow_bench.h"

#include "historywindow.h"
#include "inrhistory.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QDate today(2026, 12, 16);

// A history of so many results, one every third day up to today, the INR
// going round the range and beyond, written as the program appends it.
QByteArray HistoryOf(int results)
{
    QByteArray bytes = InrHistory::line(InrHistory::columnNames());
    const char* inrs[] = {"2,4", "3,6", "1,8", "2,7", "5,2", "2,1", "2,9", "1,3"};
    for (int i = results - 1; i >= 0; --i) {
        const QDate day = today.addDays(-3 * i);
        bytes += InrHistory::line({day.toString(QStringLiteral("dd/MM/yyyy")),
                                   QString::fromLatin1(inrs[i % 8]),
                                   QStringLiteral("Pas de modification de la dose"),
                                   QStringLiteral("idem"), QStringLiteral("INR entre 2 et 3"),
                                   day.addDays(30).toString(QStringLiteral("dd/MM/yyyy"))});
    }
    return bytes;
}

class HistoryFile
{
public:
    explicit HistoryFile(int results)
        : m_history(m_folder.filePath(QStringLiteral("tromblo-historique.csv")))
    {
        QFile file(m_history.fileName());
        if (file.open(QIODevice::WriteOnly))
            file.write(HistoryOf(results));
    }
    const InrHistory& history() const { return m_history; }

private:
    QTemporaryDir m_folder;
    InrHistory m_history;
};

void BM_OpenHistoryWindow(benchmark::State& state)
{
    const HistoryFile file(int(state.range(0)));
    for (auto _ : state) {
        HistoryWindow window(file.history(),
                             {QStringLiteral("Jean Test"), QStringLiteral("Embolie pulmonaire"),
                              QStringLiteral("INR entre 2 et 3")},
                             today);
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(&window);
    }
}

void BM_ChangeHistoryPeriod(benchmark::State& state)
{
    const HistoryFile file(int(state.range(0)));
    HistoryWindow window(file.history(),
                         {QStringLiteral("Jean Test"), QStringLiteral("Embolie pulmonaire"),
                          QStringLiteral("INR entre 2 et 3")},
                         today);
    window.show();
    QApplication::processEvents();
    bool whole = false;
    for (auto _ : state) {
        whole = !whole;
        window.showPeriod(whole ? HistoryWindow::WholeHistory : HistoryWindow::LastSixMonths);
        QApplication::processEvents();
    }
}

} // namespace

void RegisterHistoryWindowBenchmarks()
{
    benchmark::RegisterBenchmark("HistoryWindow/Open", BM_OpenHistoryWindow)
        ->Arg(800)
        ->Arg(100000)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("HistoryWindow/ChangePeriod", BM_ChangeHistoryPeriod)
        ->Arg(800)
        ->Arg(100000)
        ->Unit(benchmark::kMillisecond);
}
