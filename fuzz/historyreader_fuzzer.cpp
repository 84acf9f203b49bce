// Bytes in as an INR history file: every result read has a plausible date and
// an INR the advice takes, comes from one line of the file, and is written
// back by the program as a line that reads as the same result; appending one
// more line as the program does (on a line of its own) keeps every result read
// before and adds that line's as the last.

#include "historyreader.h"

#include <QByteArray>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// A broken promise stops the run, saying which one.
void fail(const char* promise)
{
    std::fprintf(stderr, "historyreader_fuzzer: %s\n", promise);
    std::abort();
}

#define CHECK(condition) ((condition) ? void() : fail(#condition))

bool sameResult(const RecordedResult& a, const RecordedResult& b)
{
    return a.sampleDate == b.sampleDate && a.inr == b.inr &&
           a.texts.sampleDate == b.texts.sampleDate && a.texts.inr == b.texts.inr &&
           a.texts.advice == b.texts.advice && a.texts.doseChange == b.texts.doseChange &&
           a.texts.target == b.texts.target && a.texts.nextTestDate == b.texts.nextTestDate &&
           a.texts.patientName == b.texts.patientName;
}

bool onOneLine(const InrResult& texts)
{
    for (const QString* field : {&texts.sampleDate, &texts.inr, &texts.advice, &texts.doseChange,
                                 &texts.target, &texts.nextTestDate, &texts.patientName}) {
        if (field->contains(QLatin1Char('\n')) || field->contains(QLatin1Char('\r')))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QList<RecordedResult> before = RecordedResultsIn(bytes);
    for (const RecordedResult& result : before) {
        CHECK(result.sampleDate.isValid());
        CHECK(result.sampleDate.year() >= PlausibleYears::first &&
              result.sampleDate.year() <= PlausibleYears::last);
        CHECK(std::isfinite(result.inr) && result.inr >= 0 && result.inr < 100);
        CHECK(result.texts.inr.size() > 0);
        CHECK(onOneLine(result.texts));
        const QList<RecordedResult> again = RecordedResultsIn(InrHistory::resultLine(result.texts));
        CHECK(again.size() == 1 && sameResult(again.front(), result));
    }

    const QByteArray added = InrHistory::resultLine(
        {QStringLiteral("16/12/2026"), QStringLiteral("2,5"),
         QStringLiteral("Pas de modification de la posologie actuelle d'anticoagulant."),
         QStringLiteral("idem"), QStringLiteral("INR entre 2 et 3"), QStringLiteral("15/01/2027"),
         QStringLiteral("Marie \"Mimi\" Durand")});
    const QByteArray lineEnd = bytes.isEmpty() || bytes.endsWith('\n') ? "" : "\n";
    const QList<RecordedResult> after = RecordedResultsIn(bytes + lineEnd + added);
    // The line that the new one ended may be read now, no other.
    CHECK(after.size() == before.size() + 1 || after.size() == before.size() + 2);
    for (qsizetype i = 0; i < before.size(); ++i)
        CHECK(sameResult(before[i], after[i]));
    CHECK(after.last().sampleDate == QDate(2026, 12, 16) && after.last().inr == 2.5 &&
          after.last().texts.nextTestDate == QStringLiteral("15/01/2027") &&
          after.last().texts.patientName == QStringLiteral("Marie \"Mimi\" Durand"));
    return 0;
}
