// The results that could not reach the history (a full disk, a folder that
// took no file): kept in the patient file, written at the next save.

#include "followup.h"

#include "inrhistory.h"

#include <QFileInfo>

bool FollowUp::recordInHistory(const InrResult& result)
{
    const InrHistory history(historyFile());
    // The results kept back go first, so that the history keeps their order.
    writePendingResults();
    if (pendingHistoryLines.isEmpty() && history.append(result, storedResults()))
        return true;
    // A history that did not start takes in the table's results before this one.
    const QFileInfo file(history.fileName());
    if (pendingHistoryLines.isEmpty() && (!file.isFile() || file.size() == 0)) {
        for (const InrResult& earlier : storedResults())
            pendingHistoryLines << QString::fromUtf8(InrHistory::resultLine(earlier).chopped(1));
    }
    pendingHistoryLines << QString::fromUtf8(InrHistory::resultLine(result).chopped(1));
    return false;
}

void FollowUp::writePendingResults()
{
    const InrHistory history(historyFile());
    // A line already there was written by a run killed before it could store
    // that it had been.
    while (!pendingHistoryLines.isEmpty() &&
           history.appendUnlessHeld(pendingHistoryLines.front().toUtf8() + '\n'))
        pendingHistoryLines.removeFirst();
}
