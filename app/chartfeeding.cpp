// Feeding the chart from the window's texts, and the window's chart commands.

#include "followupwindow.h"

#include "alignedit.h"
#include "application.h"
#include "conversions.h"
#include "indications.h"
#include "plotvixgraph.h"
#include "printer.h"

#include <QAction>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>

void FollowUpWindow::DessinerGraphique()
{
    const TargetRange range = TargetRangeOf(Edit1->text());
    PlotvixGraph1->ClearGraph();
    for (int point = 1; point <= 5; ++point)
        PlotvixGraph1->SetValue(1, point, range.lower);
    for (int row = 1; row <= 5; ++row)
        PlotvixGraph1->SetValue(2, row, StrToFloat(alEdit[row - 1][1]->text()));
    for (int point = 1; point <= 5; ++point)
        PlotvixGraph1->SetValue(3, point, range.upper);
    for (int row = 1; row <= 5; ++row) {
        // The date without its year: 13/12/2004 gives 13/12.
        const QString date = alEdit[row - 1][0]->text();
        PlotvixGraph1->SetPointLabel(row, date.left(std::max(0, int(date.size()) - 5)));
    }
    PlotvixGraph1->SetHeader(Edit5->text());
    PlotvixGraph1->SetShowLegend(false);
    PlotvixGraph1->UpdateGraph();
    if (Courbeenbarres1->isChecked())
        PlotvixGraph1->ShowBars();
    else
        PlotvixGraph1->ShowLines();
}

void FollowUpWindow::Courbeenbarres1Click()
{
    PlotvixGraph1->ShowBars();
    Courbeenbarres1->setChecked(true);
    Courbeenlignes1->setChecked(false);
}

void FollowUpWindow::Courbeenlignes1Click()
{
    PlotvixGraph1->ShowLines();
    Courbeenbarres1->setChecked(false);
    Courbeenlignes1->setChecked(true);
}

void FollowUpWindow::tlbImprimerClick()
{
    QPrintDialog dialog(&Printer(), this);
    // The print dialog is the system's, not one of the program's forms.
    dialog.setProperty(Application::noActivationProperty, true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The job shows in the print queue under the program's and the patient's names.
    Printer().setDocName(QStringLiteral("Tromblo - ") + Edit5->text());
    PlotvixGraph1->PrintGraph();
}

void FollowUpWindow::tlbCopierGraphiqueClick()
{
    PlotvixGraph1->CopyToClipboard();
}

void FollowUpWindow::FormResize()
{
    PlotvixGraph1->ResizeGraph();
}
