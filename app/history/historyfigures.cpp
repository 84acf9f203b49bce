#include "historyfigures.h"

#include "conversions.h"
#include "indications.h"

#include <QStringList>

#include <algorithm>

namespace {

// So many dated items at most in one line; the table holds the rest.
constexpr int mostListed = 10;

QString daysText(int days)
{
    return days == 1 ? QStringLiteral("1 jour") : QStringLiteral("%1 jours").arg(days);
}

QString inrText(double inr)
{
    return QString::number(inr, 'g', 4).replace(QLatin1Char('.'), QLatin1Char(','));
}

// The first mostListed items of a list of so many, joined by semicolons.
QString listed(const QStringList& items, qsizetype total)
{
    if (total == 0)
        return QStringLiteral("aucun");
    QStringList shown = items;
    if (total > mostListed)
        shown << QStringLiteral("et %1 autres").arg(total - mostListed);
    return shown.join(QStringLiteral(" ; "));
}

QString timeInRangeText(const TimeInRange& time)
{
    QString text =
        time.known()
            ? QStringLiteral("%1 % (méthode de Rosendaal, %2 %3 du %4 au %5)")
                  .arg(time.percent())
                  .arg(daysText(time.daysMeasured),
                       time.daysMeasured == 1 ? QStringLiteral("mesuré")
                                              : QStringLiteral("mesurés"),
                       DateToStr(time.firstDay), DateToStr(time.lastDay))
            : QStringLiteral("non calculable, il faut au moins deux contrôles de jours "
                             "différents, à %1 jours au plus l'un de l'autre, sur la période")
                  .arg(TimeInRange::longestInterpolatedInterval);
    if (time.daysLeftOut > 0) {
        QStringList gaps;
        for (const TimeInRange::Gap& gap : time.gaps)
            gaps << QStringLiteral("du %1 au %2").arg(DateToStr(gap.from), DateToStr(gap.to));
        text +=
            QStringLiteral(" ; %1 de la période %2 de côté, faute de contrôle pendant plus de "
                           "%3 jours (%4)")
                .arg(daysText(time.daysLeftOut),
                     time.daysLeftOut == 1 ? QStringLiteral("laissé") : QStringLiteral("laissés"))
                .arg(TimeInRange::longestInterpolatedInterval)
                .arg(gaps.join(QStringLiteral(", ")));
    }
    return text;
}

bool inRange(const DailyTest& test)
{
    const TargetRange range = TargetRangeOf(test.target);
    return test.inr >= range.lower && test.inr <= range.upper;
}

} // namespace

HistoryFigures FiguresOf(const QList<RecordedResult>& history, const QDate& first,
                         const QDate& today)
{
    return FiguresOf(*LoadedHistoryOf(history), first, today);
}

HistoryFigures FiguresOf(const LoadedHistory& history, const QDate& first, const QDate& today)
{
    HistoryFigures figures;
    const auto future = std::upper_bound(
        history.results.begin(), history.results.end(), today,
        [](const QDate& day, const RecordedResult& result) { return day < result.sampleDate; });
    figures.future = QList<RecordedResult>(future, history.results.end());
    // A later result must not lend its target to the tests before it either.
    const QList<DailyTest> all =
        figures.future.isEmpty()
            ? history.tests
            : OneTestPerDay(QList<RecordedResult>(history.results.begin(), future));
    figures.time = TimeInTargetRange(all, first, today);

    for (qsizetype i = 0; i < all.size(); ++i) {
        const DailyTest& test = all[i];
        if (first.isValid() && test.day < first)
            continue;
        if (!figures.tests.isEmpty()) {
            const int interval = int(figures.tests.constLast().day.daysTo(test.day));
            if (interval > figures.longestInterval) {
                figures.longestInterval = interval;
                figures.longestFrom = figures.tests.constLast().day;
                figures.longestTo = test.day;
            }
        }
        figures.tests << test;
        if (inRange(test))
            ++figures.testsInRange;
        if (test.inr < HistoryFigures::farBelow || test.inr > HistoryFigures::farAbove)
            figures.farOutside.prepend(test);
        const QDate planned = test.nextTestDate;
        if (!planned.isValid() || planned <= test.day || planned >= today)
            continue;
        if (i + 1 < all.size()) {
            const QDate done = all[i + 1].day;
            if (done > planned)
                figures.late.prepend({planned, done, int(planned.daysTo(done))});
        } else {
            figures.late.prepend({planned, QDate(), int(planned.daysTo(today))});
        }
    }
    return figures;
}

QList<std::pair<QString, QString>> FigureLines(const HistoryFigures& figures)
{
    const TimeInRange& time = figures.time;
    QList<std::pair<QString, QString>> lines;
    lines.append({QStringLiteral("Temps passé dans la cible"), timeInRangeText(time)});
    const QString unknown = QStringLiteral("non calculable");
    lines.append({QStringLiteral("Temps sous la cible"),
                  time.known() ? QStringLiteral("%1 %").arg(time.percentBelow()) : unknown});
    lines.append({QStringLiteral("Temps au-dessus de la cible"),
                  time.known() ? QStringLiteral("%1 %").arg(time.percentAbove()) : unknown});

    const int count = int(figures.tests.size());
    lines.append({QStringLiteral("Contrôles dans la cible"),
                  count == 0 ? QStringLiteral("aucun contrôle sur la période")
                             : QStringLiteral("%1 sur %2 (%3 %)")
                                   .arg(figures.testsInRange)
                                   .arg(count)
                                   .arg((figures.testsInRange * 200 + count) / (count * 2))});
    const bool sameDay = std::any_of(figures.tests.begin(), figures.tests.end(),
                                     [](const DailyTest& test) { return test.results > 1; });
    lines.append({QStringLiteral("Nombre de contrôles"),
                  sameDay ? QStringLiteral("%1 (plusieurs résultats d'un même jour comptent pour "
                                           "un contrôle, à leur moyenne)")
                                .arg(count)
                          : QString::number(count)});
    lines.append({QStringLiteral("Plus long intervalle entre deux contrôles"),
                  count < 2
                      ? QStringLiteral("moins de deux contrôles sur la période")
                      : QStringLiteral("%1, du %2 au %3")
                            .arg(daysText(figures.longestInterval), DateToStr(figures.longestFrom),
                                 DateToStr(figures.longestTo))});

    QStringList far;
    for (const DailyTest& test : figures.farOutside.mid(0, mostListed))
        far << QStringLiteral("%1 le %2").arg(inrText(test.inr), DateToStr(test.day));
    lines.append({QStringLiteral("INR très éloignés (sous 1,5 ou au-dessus de 4,5)"),
                  listed(far, figures.farOutside.size())});

    QStringList late;
    for (const HistoryFigures::LateTest& test : figures.late.mid(0, mostListed))
        late << (test.done.isValid() ? QStringLiteral("prévu le %1, fait le %2 (%3 de retard)")
                                           .arg(DateToStr(test.planned), DateToStr(test.done),
                                                daysText(test.daysLate))
                                     : QStringLiteral("prévu le %1, pas encore fait (%2 de retard)")
                                           .arg(DateToStr(test.planned), daysText(test.daysLate)));
    const qsizetype lateCount = figures.late.size();
    lines.append({QStringLiteral("Contrôles en retard"),
                  lateCount == 0
                      ? listed(late, 0)
                      : QStringLiteral("%1 : %2").arg(lateCount).arg(listed(late, lateCount))});

    if (!figures.future.isEmpty()) {
        QStringList future;
        for (const RecordedResult& result : figures.future.mid(0, mostListed))
            future << QStringLiteral("%1 (INR %2)")
                          .arg(DateToStr(result.sampleDate), result.texts.inr);
        lines.append({QStringLiteral("Résultats datés après aujourd'hui"),
                      QStringLiteral("non comptés ni montrés, vérifiez leur date : ") +
                          listed(future, figures.future.size())});
    }
    return lines;
}

QString TargetsOfPeriod(const HistoryFigures& figures)
{
    QStringList targets;
    for (const DailyTest& test : figures.tests) {
        if (!test.target.isEmpty() && (targets.isEmpty() || targets.constLast() != test.target))
            targets << test.target;
    }
    targets.removeDuplicates();
    return targets.join(QStringLiteral(" ; "));
}
