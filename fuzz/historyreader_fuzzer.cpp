// Bytes in as an INR history file: every result read has a real date and a
// positive INR, and appending one more line as the program does (on a line of
// its own) keeps every result read before and adds that line's as the last.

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
           a.texts.target == b.texts.target && a.texts.nextTestDate == b.texts.nextTestDate;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QList<RecordedResult> before = RecordedResultsIn(bytes);
    for (const RecordedResult& result : before) {
        CHECK(result.sampleDate.isValid());
        CHECK(std::isfinite(result.inr) && result.inr > 0);
        CHECK(result.texts.inr.size() > 0);
    }

    const QByteArray added = InrHistory::line(
        {QStringLiteral("16/12/2026"), QStringLiteral("2,5"),
         QStringLiteral("Pas de modification de la posologie actuelle d'anticoagulant."),
         QStringLiteral("idem"), QStringLiteral("INR entre 2 et 3"), QStringLiteral("15/01/2027")});
    const QByteArray lineEnd = bytes.isEmpty() || bytes.endsWith('\n') ? "" : "\n";
    const QList<RecordedResult> after = RecordedResultsIn(bytes + lineEnd + added);
    // The line that the new one ended may be read now, no other.
    CHECK(after.size() == before.size() + 1 || after.size() == before.size() + 2);
    for (qsizetype i = 0; i < before.size(); ++i)
        CHECK(sameResult(before[i], after[i]));
    CHECK(after.last().sampleDate == QDate(2026, 12, 16) && after.last().inr == 2.5 &&
          after.last().texts.nextTestDate == QStringLiteral("15/01/2027"));
    return 0;
}
