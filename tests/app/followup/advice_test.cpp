#include "advice.h"
#include "conversions.h"
#include "errors.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

const QString above = QStringLiteral("Modification de la posologie : - 1/4 cp et vérification INR");
const QString below = QStringLiteral("Modification de la posologie : + 1/4 cp et vérification INR");
const QString inRange =
    QStringLiteral("Pas de modification de la posologie actuelle d'anticoagulant.");
const QString farAbove =
    QStringLiteral("Supprimer prochaine prise, réduire suivantes, appel médecin !");

struct Case
{
    double inr;
    TargetRange range;
    const char* doseChange;
    const QString* text;
    int days;
};

TEST(Advice, DecidesTheDoseChangeTextAndNextTestByTheRange)
{
    const TargetRange normal{2.0, 3.0};
    const TargetRange higher{2.5, 3.5};
    const Case cases[] = {
        {1.9, normal, "+ 1/4 cp", &below, 3}, {0.0, normal, "+ 1/4 cp", &below, 3},
        {2.0, normal, "idem", &inRange, 30},  {2.5, normal, "idem", &inRange, 30},
        {3.0, normal, "idem", &inRange, 30},  {3.1, normal, "- 1/4 cp", &above, 3},
        {4.9, normal, "- 1/4 cp", &above, 3}, {5.0, normal, "0 cp", &farAbove, 3},
        {12.0, normal, "0 cp", &farAbove, 3}, {2.4, higher, "+ 1/4 cp", &below, 3},
        {2.5, higher, "idem", &inRange, 30},  {3.5, higher, "idem", &inRange, 30},
        {3.6, higher, "- 1/4 cp", &above, 3}, {3.8, higher, "- 1/4 cp", &above, 3},
        {4.0, higher, "- 1/4 cp", &above, 3}, {5.0, higher, "0 cp", &farAbove, 3},
    };
    for (const Case& c : cases) {
        const Advice advice = AdviceFor(c.inr, c.range);
        EXPECT_EQ(advice.doseChange, QString::fromUtf8(c.doseChange)) << c.inr;
        EXPECT_EQ(advice.text, *c.text) << c.inr;
        EXPECT_EQ(advice.daysToNextTest, c.days) << c.inr;
    }
}

TEST(Advice, AChangeIsShownRedOnWhiteAndNoChangeInTheNormalColours)
{
    const TargetRange normal{2.0, 3.0};
    for (double inr : {1.0, 3.5, 7.0}) {
        EXPECT_EQ(AdviceFor(inr, normal).background, clRed) << inr;
        EXPECT_EQ(AdviceFor(inr, normal).textColor, clWhite) << inr;
    }
    EXPECT_EQ(AdviceFor(2.5, normal).background, clWindow);
    EXPECT_EQ(AdviceFor(2.5, normal).textColor, clWindowText);
}

} // namespace

namespace {

TEST(InrValue, ReadsEveryValueABloodTestGivesAndRefusesTheSlipsOfTheKeyboard)
{
    const std::pair<const char*, double> read[] = {
        {"2,5", 2.5}, {"0,0", 0.0}, {"15", 15.0}, {"20", 20.0}, {"99,9", 99.9}};
    for (const auto& [text, value] : read)
        EXPECT_DOUBLE_EQ(InrValue(QString::fromUtf8(text), FormatSettings{}), value) << text;

    for (const char* text : {"100", "250", "99999999999999999999", "1e300"}) {
        try {
            InrValue(QString::fromUtf8(text), FormatSettings{});
            ADD_FAILURE() << text << " was taken";
        } catch (const ERangeError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("'%1' n'est pas un INR possible : un INR "
                                                  "mesuré est inférieur à 100")
                                       .arg(QString::fromUtf8(text)));
        }
    }
    EXPECT_THROW(InrValue(QStringLiteral("2,,5"), FormatSettings{}), EConvertError);
}

} // namespace
