#include "window_fixture.h"

#include "chartstylemarks.h"
#include "plotvixgraph.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

// The menu shows a check mark on the style the chart is drawn in, whatever
// the two stored check marks say.
class ChartStyleMarksTest : public WindowTest
{
protected:
    QAction* entry(const char* text) const
    {
        for (QAction* action : editMenu()->actions())
            if (action->text() == QString::fromUtf8(text))
                return action;
        return nullptr;
    }
};

TEST_F(ChartStyleMarksTest, TheMenuMarksTheStyleTheChartIsDrawnIn)
{
    struct Case
    {
        const char* settings;
        bool barsMarked;
        int graphType;
    };
    for (const Case& c :
         {Case{"00", false, 7}, Case{"01", false, 7}, Case{"10", true, 1}, Case{"11", true, 1}}) {
        writePatientFile(
            patientFileWith({"2", "2", "2", "2", "2"}, "INR entre 2 et 3", c.settings));
        openWindow();
        window->reload();
        ASSERT_NE(entry("Courbe en barres"), nullptr);
        ASSERT_NE(entry("Courbe en lignes"), nullptr);
        EXPECT_EQ(entry("Courbe en barres")->isChecked(), c.barsMarked) << c.settings;
        EXPECT_EQ(entry("Courbe en lignes")->isChecked(), !c.barsMarked) << c.settings;
        EXPECT_EQ(chartWidget()->data().GraphType, c.graphType) << c.settings;
        EXPECT_TRUE(entry("Courbe en barres")->actionGroup()->isExclusive());
    }
}

TEST_F(ChartStyleMarksTest, ChoosingAnEntryRunsItsCommandAndMovesTheMark)
{
    writePatientFile(patientFileWith({"2", "2", "2", "2", "2"}, "INR entre 2 et 3", "00"));
    openWindow();
    window->reload();
    struct Choice
    {
        const char* entry;
        int graphType;
        bool bars;
    };
    // Each entry twice, from the other style and from its own.
    for (const Choice& c :
         {Choice{"Courbe en barres", 1, true}, Choice{"Courbe en barres", 1, true},
          Choice{"Courbe en lignes", 7, false}, Choice{"Courbe en lignes", 7, false},
          Choice{"Courbe en barres", 1, true}, Choice{"Courbe en lignes", 7, false}}) {
        entry(c.entry)->trigger();
        EXPECT_EQ(chartWidget()->data().GraphType, c.graphType) << c.entry;
        EXPECT_EQ(barChartAction()->isChecked(), c.bars) << c.entry;
        EXPECT_EQ(lineChartAction()->isChecked(), !c.bars) << c.entry;
        EXPECT_EQ(entry("Courbe en barres")->isChecked(), c.bars) << c.entry;
        EXPECT_EQ(entry("Courbe en lignes")->isChecked(), !c.bars) << c.entry;
    }
    window->saveState();
    EXPECT_TRUE(readPatientFile().startsWith("[Default]\r\nSettings=01\r\n"));
}
