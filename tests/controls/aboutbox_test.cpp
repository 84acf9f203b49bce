#include "aboutbox.h"

#include "aboutdialog.h"
#include "conversions.h"
#include "dialogs.h"
#include "errors.h"
#include "qt_printers.h"
#include "tcolor.h"
#include "test_colours.h"
#include "test_support.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>

namespace {

using namespace PaletteRgb;

// 512 × 1024 × 1024 bytes, which the dialog shows as 524 288 Ko.
constexpr std::uint64_t megabytes512 = 536870912;

// A missing label yields a marker text instead of a null dereference, so the failure message names
// the label that was not found.
QString labelText(QWidget* dialog, const char* name)
{
    auto* label = dialog->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

class AboutBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previousBeep = SetBeepHandler([this] { ++beeps; });
        box.SetProductName(QStringLiteral("Tromblo"));
        box.SetVersion(QStringLiteral("Version 1.00 - Win9x et Win XP"));
        box.SetCopyright(QStringLiteral("© 2026 Les développeurs de Tromblo"));
        box.setMemoryStatusSource([this] {
            ++memoryReads;
            return memory;
        });
    }

    void TearDown() override { SetBeepHandler(previousBeep); }

    // Runs Execute, hands the open dialog to the inspector, then closes it
    // with the given action. Returns whether a dialog opened.
    bool execute(const std::function<void(QWidget*)>& inspect,
                 const std::function<void(QWidget*)>& close)
    {
        bool opened = false;
        const ModalAnswer answer([&](QWidget* dialog) {
            opened = true;
            inspect(dialog);
            close(dialog);
        });
        box.Execute();
        return opened;
    }

    // Runs inside the dialog's own event loop, so it has to end that loop one way or another for
    // Execute to return.
    static void clickOk(QWidget* dialog)
    {
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("Button1"));
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
        // Should the click not have closed it, end the dialog so the test goes on.
        if (dialog->isVisible())
            static_cast<QDialog*>(dialog)->reject();
    }

    TAboutBox box;
    // 37 is the share in use, in percent; the dialog shows the free share, 100 - 37 = 63.
    TMemoryStatus memory{megabytes512, 37};
    int memoryReads = 0;
    int beeps = 0;
    BeepHandler previousBeep;
};

TEST_F(AboutBoxTest, ShowsTheTextsAndTheMemoryFigures)
{
    QStringList shown;
    // The texts are copied while the dialog is open and compared afterwards, so a failed check
    // cannot leave it waiting.
    const bool opened = execute(
        [&](QWidget* dialog) {
            shown << dialog->windowTitle() << labelText(dialog, "Label1")
                  << labelText(dialog, "Label2") << labelText(dialog, "Label3")
                  << labelText(dialog, "lblPhysMem") << labelText(dialog, "lblPhysRes");
        },
        clickOk);
    ASSERT_TRUE(opened);
    // Taken from the current settings instead of being written into the expected text, so the test
    // does not depend on the locale.
    const QChar separator = formatSettings().thousandSeparator;
    EXPECT_EQ(shown, QStringList({
                         QStringLiteral("A propos de..."),
                         QStringLiteral("Tromblo"),
                         QStringLiteral("Version 1.00 - Win9x et Win XP"),
                         QStringLiteral("© 2026 Les développeurs de Tromblo"),
                         QStringLiteral("Mémoire physique totale : 524") + separator +
                             QStringLiteral("288 Ko"),
                         QStringLiteral("Ressources système      : 63% libre."),
                     }));
    // Opening the dialog beeps once.
    EXPECT_EQ(beeps, 1);
}

TEST_F(AboutBoxTest, RoundsTheKilobytesAndShowsMemoryBeyondFourGigabytes)
{
    // The cast on the first factor makes the whole product 64-bit; in int, 6 × 1024³ would
    // overflow. A load of 100 covers the other end of the range, where nothing is free.
    memory = {std::uint64_t(6) * 1024 * 1024 * 1024 + 1536, 100};
    QString total;
    QString free;
    execute(
        [&](QWidget* dialog) {
            total = labelText(dialog, "lblPhysMem");
            free = labelText(dialog, "lblPhysRes");
        },
        clickOk);
    const QChar sep = formatSettings().thousandSeparator;
    // 6 Gio and 1.5 Kio: 6 291 457.5 Ko, rounded to the nearest.
    EXPECT_EQ(total, QStringLiteral("Mémoire physique totale : 6") + sep + QStringLiteral("291") +
                         sep + QStringLiteral("458 Ko"));
    EXPECT_EQ(free, QStringLiteral("Ressources système      : 0% libre."));
}

TEST_F(AboutBoxTest, ReadsTheFiguresAfreshAtEachOpening)
{
    QString first;
    QString second;
    execute([&](QWidget* dialog) { first = labelText(dialog, "lblPhysRes"); }, clickOk);
    memory.memoryLoad = 80;
    execute([&](QWidget* dialog) { second = labelText(dialog, "lblPhysRes"); }, clickOk);
    // One read per opening: the figures are neither cached between openings nor read twice within
    // one.
    EXPECT_EQ(memoryReads, 2);
    EXPECT_EQ(first, QStringLiteral("Ressources système      : 63% libre."));
    EXPECT_EQ(second, QStringLiteral("Ressources système      : 20% libre."));
    EXPECT_EQ(beeps, 2);
}

TEST_F(AboutBoxTest, TheCloseButtonEndsExecuteToo)
{
    bool wasVisible = false;
    // Closes through the window instead of the button, the other way a user can leave the dialog.
    const bool opened = execute([&](QWidget* dialog) { wasVisible = dialog->isVisible(); },
                                [](QWidget* dialog) { dialog->close(); });
    EXPECT_TRUE(opened);
    EXPECT_TRUE(wasVisible);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(AboutBoxTest, DialogHasItsFixedLayout)
{
    QSize clientSize;
    Qt::WindowFlags flags;
    QPoint label1;
    QPoint label2;
    QPoint label3;
    QPoint physMem;
    QPoint physRes;
    QRect button;
    QRect picture;
    // Positions and flags are collected in one opening and checked after it has closed.
    execute(
        [&](QWidget* dialog) {
            clientSize = dialog->size();
            flags = dialog->windowFlags();
            label1 = dialog->findChild<QLabel*>(QStringLiteral("Label1"))->pos();
            label2 = dialog->findChild<QLabel*>(QStringLiteral("Label2"))->pos();
            label3 = dialog->findChild<QLabel*>(QStringLiteral("Label3"))->pos();
            physMem = dialog->findChild<QLabel*>(QStringLiteral("lblPhysMem"))->pos();
            physRes = dialog->findChild<QLabel*>(QStringLiteral("lblPhysRes"))->pos();
            button = dialog->findChild<QPushButton*>(QStringLiteral("Button1"))->geometry();
            picture = dialog->findChild<QLabel*>(QStringLiteral("Image1"))->geometry();
        },
        clickOk);
    EXPECT_EQ(clientSize, QSize(294, 268));
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowContextHelpButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(label1, QPoint(88, 96));
    EXPECT_EQ(label2, QPoint(88, 120));
    EXPECT_EQ(label3, QPoint(88, 136));
    EXPECT_EQ(physMem, QPoint(86, 173));
    EXPECT_EQ(physRes, QPoint(86, 193));
    EXPECT_EQ(button, QRect(208, 223, 74, 26));
    // The picture starts four pixels outside the client area at the top left, and its width brings
    // it exactly to the right edge: -4 + 298 = 294.
    EXPECT_EQ(picture, QRect(-4, -4, 298, 81));
}

TEST_F(AboutBoxTest, TheSeparatorIsABlackAndAWhiteLine)
{
    QImage picture;
    execute([&](QWidget* dialog) { picture = dialog->grab().toImage(); }, clickOk);
    ASSERT_EQ(picture.size(), QSize(294, 268));
    for (int x = 86; x <= 280; ++x) {
        ASSERT_EQ(picture.pixel(x, 162), black) << x;
        ASSERT_EQ(picture.pixel(x, 163), white) << x;
    }
    const QRgb face = ToQColor(clBtnFace).rgb();
    for (const QPoint outside : {QPoint(85, 162), QPoint(281, 162), QPoint(85, 163),
                                 QPoint(281, 163), QPoint(150, 161), QPoint(150, 164)})
        EXPECT_EQ(picture.pixel(outside), face) << outside.x() << "," << outside.y();
}

TEST_F(AboutBoxTest, ShowsTheRealMemoryOfTheMachine)
{
    box.setMemoryStatusSource(GlobalMemoryStatus);
    QString total;
    QString free;
    execute(
        [&](QWidget* dialog) {
            total = labelText(dialog, "lblPhysMem");
            free = labelText(dialog, "lblPhysRes");
        },
        clickOk);
    const TMemoryStatus real = GlobalMemoryStatus();
    ASSERT_GT(real.totalPhys, 0u);
    EXPECT_LE(real.memoryLoad, 100u);
    EXPECT_EQ(total, QStringLiteral("Mémoire physique totale : ") +
                         FormatThousands(std::llround(real.totalPhys / 1024.0)) +
                         QStringLiteral(" Ko"));
    const QRegularExpression freeShare(
        QStringLiteral("^Ressources système      : (\\d{1,3})% libre\\.$"));
    const auto match = freeShare.match(free);
    ASSERT_TRUE(match.hasMatch()) << free.toStdString();
    EXPECT_LE(match.captured(1).toInt(), 100);
}

TEST_F(AboutBoxTest, ADialogThatCannotBeBuiltIsAnsweredByABeepAlone)
{
    box.setMemoryStatusSource([]() -> TMemoryStatus { throw ERangeError(QStringLiteral("no")); });
    box.Execute();       // returns at once: no dialog to answer
    EXPECT_EQ(beeps, 2); // the dialog's own beep, then the failure's
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    const QWidgetList windows = QApplication::topLevelWidgets();
    EXPECT_TRUE(std::none_of(windows.begin(), windows.end(),
                             [](QWidget* w) { return qobject_cast<TFAbout*>(w) != nullptr; }));
}

// Pairs a setter with its getter, so one test body serves the three texts.
struct TextCase
{
    const char* name;
    std::function<void(TAboutBox&, const QString&)> set;
    std::function<QString(const TAboutBox&)> get;
};

void PrintTo(const TextCase& c, std::ostream* out)
{
    *out << c.name;
}

class AboutBoxTextTest : public ::testing::TestWithParam<TextCase>
{
};

// The 150 letters repeat the alphabet, so a cut at the wrong place would change the result and not
// just its length.
TEST_P(AboutBoxTextTest, KeepsTheFirstHundredCharacters)
{
    TAboutBox box;
    QString text;
    for (int i = 0; i < 150; ++i)
        text += QChar(u'a' + i % 26);
    GetParam().set(box, text);
    EXPECT_EQ(GetParam().get(box), text.left(100));
    // A shorter text replaces the long one entirely.
    GetParam().set(box, QStringLiteral("court"));
    EXPECT_EQ(GetParam().get(box), QStringLiteral("court"));
    // A character written as two code units is not cut in half.
    const QString clef = QString(99, QLatin1Char('x')) + QString::fromUtf8("\xF0\x9D\x84\x9E");
    // 99 letters and a surrogate pair make 101 code units. A plain cut at 100 would keep half of
    // the pair, so the whole character goes and 99 remain.
    GetParam().set(box, clef);
    EXPECT_EQ(GetParam().get(box), QString(99, QLatin1Char('x')));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, AboutBoxTextTest,
    ::testing::Values(TextCase{"ProductName", &TAboutBox::SetProductName, &TAboutBox::ProductName},
                      TextCase{"Version", &TAboutBox::SetVersion, &TAboutBox::Version},
                      TextCase{"Copyright", &TAboutBox::SetCopyright, &TAboutBox::Copyright}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AboutBoxDefaultsTest, StartsWithACopyrightNoticeAndNoNames)
{
    // A box apart from the fixture, whose SetUp would already have filled in the texts.
    TAboutBox box;
    EXPECT_TRUE(box.ProductName().isEmpty());
    EXPECT_TRUE(box.Version().isEmpty());
    EXPECT_FALSE(box.Copyright().isEmpty());
}

} // namespace
