// The follow-up window's fifteen cells at an advice: the rows move up one,
// the new result fills the last row, and the window's next activation reads
// the patient file again and sets all fifteen cells to the texts they show.

#include "followupcells_bench.h"

#include "alignedit.h"

#include <QApplication>
#include <QDate>
#include <QGroupBox>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <array>

namespace {

using Cells = std::array<std::array<TAlignEdit*, 3>, 5>;

// The cells as the window places and sets them up, in a shown window.
Cells PlaceCells(QWidget& window)
{
    constexpr std::array<int, 3> left{24, 96, 144};
    constexpr std::array<int, 3> width{73, 49, 49};
    constexpr std::array<TAlignment, 3> alignment{taLeftJustify, taCenter, taCenter};
    auto* box = new QGroupBox(QStringLiteral("Suivi"), &window);
    box->setGeometry(0, 0, 200, 170);
    Cells cells{};
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 3; ++c) {
            auto* cell = new TAlignEdit(box);
            cell->setGeometry(left[c], 40 + 24 * r, width[c], 21);
            cell->SetAlignment(alignment[c]);
            cell->setReadOnly(true);
            cell->setFocusPolicy(Qt::ClickFocus);
            cells[r][c] = cell;
        }
    }
    return cells;
}

void BenchAdviceRoundTrip(benchmark::State& state)
{
    QWidget window;
    window.resize(220, 180);
    const Cells cells = PlaceCells(window);
    window.show();
    QApplication::processEvents();
    const std::array<const char*, 4> inr{"2,4", "3,1", "2,8", "1,9"};
    QDate date(2004, 12, 1);
    int advice = 0;
    for (auto _ : state) {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c)
                cells[r][c]->setText(cells[r + 1][c]->text());
        cells[4][0]->setText(date.toString(QStringLiteral("dd/MM/yyyy")));
        cells[4][1]->setText(QString::fromLatin1(inr[std::size_t(advice % 4)]));
        cells[4][2]->setText(QStringLiteral("="));
        date = date.addDays(7);
        ++advice;
        // The activation after the advice: the same texts, read from the file.
        std::array<std::array<QString, 3>, 5> read;
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                read[r][c] = cells[r][c]->text();
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                cells[r][c]->setText(read[r][c]);
    }
}

} // namespace

void RegisterFollowUpCellsBenchmarks()
{
    benchmark::RegisterBenchmark("BM_FollowUpCells_AdviceRoundTrip", BenchAdviceRoundTrip)
        ->Unit(benchmark::kMicrosecond);
}
