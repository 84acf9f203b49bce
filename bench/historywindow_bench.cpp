// The history window opened on a history of many results, from the reading of
// the file to the window shown with its table, chart and figures; and a
// change of period. The source builds against any version of the window that
// takes a history, a patient and today, so that the same files can be timed
// on two versions.

#include "historywindow_bench.h"

#include "historyreport.h"
#include "historywindow.h"
#include "inrhistory.h"

// Whether the window reads its history aside, on a worker thread, with a
// cache kept from one opening to the next, and makes its report telling how
// far it has come.
#if __has_include("historyloading.h")
#include "historyloading.h"
#define READS_ASIDE 1
#else
#define READS_ASIDE 0
#endif

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

const QDate today(2026, 12, 16);

// A history of so many results up to today, one every third day, or several a
// day when that would reach back before 1950 (a history holds no result
// older), the INR going round the range and beyond, written as the program
// appends it.
QByteArray HistoryOf(int results)
{
    QByteArray bytes = InrHistory::line(InrHistory::columnNames());
    const char* inrs[] = {"2,4", "3,6", "1,8", "2,7", "5,2", "2,1", "2,9", "1,3"};
    constexpr qint64 mostDays = 25000; // back to 1958
    const qint64 span = std::min<qint64>(3 * qint64(results), mostDays);
    for (int i = results - 1; i >= 0; --i) {
        const QDate day = today.addDays(-(qint64(i) * span / results));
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
    QString folder() const { return m_folder.path(); }
    // None there: the charts take their default colours.
    QString colourSchemeFile() const
    {
        return QDir(folder()).filePath(QStringLiteral("MERIDAN.INI"));
    }

private:
    QTemporaryDir m_folder;
    InrHistory m_history;
};

const PatientTreatment patient{QStringLiteral("Jean Test"), QStringLiteral("Embolie pulmonaire"),
                               QStringLiteral("INR entre 2 et 3")};

// Runs the events until the window shows its history, and gives the longest
// the user-interface thread was taken by any one step, from the start.
std::chrono::nanoseconds ShowHistory(HistoryWindow& window,
                                     std::chrono::steady_clock::time_point start)
{
    using Clock = std::chrono::steady_clock;
    window.show();
    std::chrono::nanoseconds longest = Clock::now() - start;
#if READS_ASIDE
    while (!window.isRead()) {
        const Clock::time_point before = Clock::now();
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        longest = std::max<std::chrono::nanoseconds>(longest, Clock::now() - before);
    }
#endif
    const Clock::time_point before = Clock::now();
    QApplication::processEvents();
    return std::max<std::chrono::nanoseconds>(longest, Clock::now() - before);
}

// From nothing to the window showing the six months of a history never read.
void BM_OpenHistoryWindow(benchmark::State& state)
{
    const HistoryFile file(int(state.range(0)));
    QPrinter printer;
    std::chrono::nanoseconds longest{0};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        HistoryWindow window(file.history(), patient, today, printer, file.colourSchemeFile());
        longest = std::max(longest, ShowHistory(window, start));
    }
    state.counters["longest_stall_ms"] = double(longest.count()) / 1e6;
}

// A change of period in a window that shows its history.
void BM_ChangeHistoryPeriod(benchmark::State& state)
{
    const HistoryFile file(int(state.range(0)));
    QPrinter printer;
    HistoryWindow window(file.history(), patient, today, printer, file.colourSchemeFile());
    ShowHistory(window, std::chrono::steady_clock::now());
    bool whole = false;
    for (auto _ : state) {
        whole = !whole;
        window.showPeriod(whole ? HistoryWindow::WholeHistory : HistoryWindow::LastSixMonths);
        QApplication::processEvents();
    }
}

// The window opened again on a history whose file has not changed.
void BM_ReopenHistoryWindow(benchmark::State& state)
{
#if READS_ASIDE
    const HistoryFile file(int(state.range(0)));
    QPrinter printer;
    HistoryCache cache;
    {
        HistoryWindow first(file.history(), patient, today, printer, file.colourSchemeFile(),
                            nullptr, &cache);
        ShowHistory(first, std::chrono::steady_clock::now());
    }
    for (auto _ : state) {
        HistoryWindow window(file.history(), patient, today, printer, file.colourSchemeFile(),
                             nullptr, &cache);
        ShowHistory(window, std::chrono::steady_clock::now());
    }
#else
    state.SkipWithError("this window keeps nothing from one opening to the next");
#endif
}

// The report of the whole history as a PDF file, and the longest time the
// patient waits between two news of its progress (each lets the window
// answer, and the patient cancel); without news, the whole making.
void BM_WriteHistoryReport(benchmark::State& state)
{
    const HistoryFile file(int(state.range(0)));
    QPrinter printer;
    HistoryWindow window(file.history(), patient, today, printer, file.colourSchemeFile());
    ShowHistory(window, std::chrono::steady_clock::now());
    window.showPeriod(HistoryWindow::WholeHistory);
    const HistoryReport report(window.reportContent(), file.colourSchemeFile());
    const QString pdf = QDir(file.folder()).filePath(QStringLiteral("rapport.pdf"));
    using Clock = std::chrono::steady_clock;
    std::chrono::nanoseconds longest{0};
    for (auto _ : state) {
        Clock::time_point last = Clock::now();
#if READS_ASIDE
        report.writePdf(pdf, [&](qint64, qint64) {
            const Clock::time_point now = Clock::now();
            longest = std::max<std::chrono::nanoseconds>(longest, now - last);
            last = now;
            return true;
        });
#else
        report.writePdf(pdf);
#endif
        longest = std::max<std::chrono::nanoseconds>(longest, Clock::now() - last);
    }
    state.counters["longest_silence_ms"] = double(longest.count()) / 1e6;
}

} // namespace

void RegisterHistoryWindowBenchmarks()
{
    benchmark::RegisterBenchmark("HistoryWindow/Open", BM_OpenHistoryWindow)
        ->Arg(800)
        ->Arg(100000)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("HistoryWindow/Reopen", BM_ReopenHistoryWindow)
        ->Arg(800)
        ->Arg(100000)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("HistoryReport/WritePdf", BM_WriteHistoryReport)
        ->Arg(800)
        ->Arg(100000)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("HistoryWindow/ChangePeriod", BM_ChangeHistoryPeriod)
        ->Arg(800)
        ->Arg(100000)
        ->Unit(benchmark::kMillisecond);
}
