#include "window_fixture.h"

#include "alignedit.h"
#include "dateedit.h"
#include "plotvixgraph.h"
#include "scrollingtext.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>

namespace {

template <typename Control> Control* controlOf(const QWidget& window, const QString& name)
{
    auto* found = window.findChild<Control*>(name);
    EXPECT_NE(found, nullptr) << "no control " << name.toStdString();
    return found;
}

} // namespace

// Each control of the window, found by the name of the member that holds it.
#define WINDOW_CONTROL(Type, name)                                                                 \
    Type* WindowTest::name() const                                                                 \
    {                                                                                              \
        return controlOf<Type>(*window, QStringLiteral(#name));                                    \
    }

WINDOW_CONTROL(QLineEdit, inrEdit)
WINDOW_CONTROL(QLineEdit, adviceText)
WINDOW_CONTROL(QLineEdit, targetEdit)
WINDOW_CONTROL(QLineEdit, nextTestDateEdit)
WINDOW_CONTROL(QLineEdit, patientNameEdit)
WINDOW_CONTROL(TDateEdit, sampleDateEdit)
WINDOW_CONTROL(QComboBox, indicationComboBox)
WINDOW_CONTROL(TPlotvixGraph, chartWidget)
WINDOW_CONTROL(QAction, startNewAdviceAction)
WINDOW_CONTROL(QAction, adviseAction)
WINDOW_CONTROL(QAction, copyLastResultAction)
WINDOW_CONTROL(QAction, copyChartAction)
WINDOW_CONTROL(QAction, printChartAction)
WINDOW_CONTROL(QAction, resetTableAction)
WINDOW_CONTROL(QAction, helpAction)
WINDOW_CONTROL(QAction, quitAction)
WINDOW_CONTROL(QAction, barChartAction)
WINDOW_CONTROL(QAction, lineChartAction)
WINDOW_CONTROL(QAction, changePatientAction)
WINDOW_CONTROL(QAction, aboutAction)
WINDOW_CONTROL(QAction, historyAction)
WINDOW_CONTROL(QStatusBar, statusLine)
WINDOW_CONTROL(TALScrollingText, banner)
WINDOW_CONTROL(QToolBar, toolBar)
WINDOW_CONTROL(QLabel, indicationLabel)
WINDOW_CONTROL(QLabel, targetLabel)
WINDOW_CONTROL(QLabel, sampleDateLabel)
WINDOW_CONTROL(QLabel, inrLabel)
WINDOW_CONTROL(QLabel, adviceLabel)
WINDOW_CONTROL(QLabel, nextTestDateLabel)
WINDOW_CONTROL(QMenu, fileMenu)
WINDOW_CONTROL(QMenu, editMenu)
WINDOW_CONTROL(QMenu, helpMenu)
WINDOW_CONTROL(QMenu, clearRowMenu)
WINDOW_CONTROL(QGroupBox, treatmentGroupBox)
WINDOW_CONTROL(QGroupBox, resultsGroupBox)
WINDOW_CONTROL(QGroupBox, followUpGroupBox)
WINDOW_CONTROL(QFrame, treatmentPanel)
WINDOW_CONTROL(QFrame, resultsPanel)
WINDOW_CONTROL(QFrame, chartPanel)
WINDOW_CONTROL(QFrame, nextTestPanel)
WINDOW_CONTROL(QPlainTextEdit, clipboardText)

#undef WINDOW_CONTROL

TAlignEdit* WindowTest::followUpCells(int r, int c) const
{
    return controlOf<TAlignEdit>(*window,
                                 QStringLiteral("followUpCell_%1_%2").arg(r + 1).arg(c + 1));
}

QLabel* WindowTest::rowNumbers(int r) const
{
    return controlOf<QLabel>(*window, QStringLiteral("rowNumber_%1").arg(r + 1));
}

QAction* WindowTest::clearRowActions(int r) const
{
    return controlOf<QAction>(*window, QStringLiteral("clearRowAction_%1").arg(r + 1));
}

FollowUpEnvironment WindowTest::environment()
{
    FollowUpEnvironment given;
    given.patientFile = patientFile();
    given.colourSchemeFile = colourSchemeFile();
    given.printer = [this]() -> QPrinter& {
        ++printerAsked;
        return printer;
    };
    given.today = clock ? clock : [] { return QDate::currentDate(); };
    return given;
}

void WindowTest::watchQuestions()
{
    questionWatch.setInterval(5);
    QObject::connect(&questionWatch, &QTimer::timeout, [this]() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box->objectName() != QLatin1String("ConfirmationBox") || !box->isVisible())
            return;
        questionsAsked << box->text();
        const QString answer = answerYes ? QStringLiteral("&Oui") : QStringLiteral("&Non");
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == answer) {
                button->click();
                return;
            }
        }
        ADD_FAILURE() << "no button " << answer.toStdString();
        box->reject();
    });
    questionWatch.start();
}

void WindowTest::advise(const QString& date, const QString& inr)
{
    sampleDateEdit()->setText(date);
    inrEdit()->setText(inr);
    window->giveAdvice();
}

QString WindowTest::cell(int r, int c) const
{
    return followUpCells(r - 1, c - 1)->text();
}

void WindowTest::setCell(int r, int c, const QString& text)
{
    changeFollowUp([&](FollowUp& followUp) {
        FollowUpRow& row = followUp.rows[r - 1];
        QString* const columns[] = {&row.sampleDate, &row.inr, &row.doseChange};
        *columns[c - 1] = text;
    });
}

QByteArray windowsPatientFile()
{
    QFile file(QStringLiteral(TROMBLO_FIXTURES "/app/Tromblo-windows.ini"));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

QByteArray patientFileWith(const QStringList& inrValues, const QString& target,
                           const QString& settings, const QString& name)
{
    QString text =
        QStringLiteral("[Default]\r\nSettings=%1\r\n[Traitement]\r\nIndication=Fibrillation "
                       "auriculaire\r\n[Reference]\r\nValeur=%2\r\n")
            .arg(settings, target);
    // Sections and days count from 1, and the zero written before the day keeps it at two digits
    // for up to nine values.
    for (int r = 0; r < inrValues.size(); ++r) {
        text += QStringLiteral("[INR%1]\r\nDate=0%1/12/2004\r\nINR=%2\r\nPosologie=idem\r\n")
                    .arg(r + 1)
                    .arg(inrValues[r]);
    }
    text +=
        QStringLiteral("[Prochain]\r\nDate=04/01/2005\r\n[Enregistrement]\r\nNom=%1\r\n").arg(name);
    return text.toLatin1();
}

QString labelsLeftToRight(const QWidget* area)
{
    QList<QLabel*> labels;
    for (QLabel* label : area->findChildren<QLabel*>()) {
        // isVisibleTo leaves out labels hidden in their own right, yet works while the area itself
        // has not been shown.
        if (label->isVisibleTo(area))
            labels.append(label);
    }
    // mapTo puts labels from nested containers on the area's own x scale, so they can be compared.
    std::sort(labels.begin(), labels.end(), [area](const QLabel* a, const QLabel* b) {
        return a->mapTo(area, QPoint()).x() < b->mapTo(area, QPoint()).x();
    });
    QStringList seen;
    for (const QLabel* label : labels) {
        QString text = label->text();
        if (text == QLatin1String("*"))
            text += QStringLiteral("[%1%2]").arg(
                label->palette().color(QPalette::WindowText).name(),
                label->font().bold() ? QStringLiteral(" bold") : QString());
        seen << text;
    }
    return seen.join(u' ');
}

QString followUpLegendSeen()
{
    return QStringLiteral("*[#00ff00 bold] Norme inférieure *[#ff0000 bold] Norme supérieure "
                          "*[#0000ff bold] Votre dosage");
}
