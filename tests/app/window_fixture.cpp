#include "window_fixture.h"

#include "alignedit.h"
#include "dateedit.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

ModalAnswer::ModalAnswer(std::function<void(QWidget*)> handler)
    : m_watch(whenModalOpens(std::move(handler)))
{
}

ModalAnswer::~ModalAnswer()
{
    m_watch->stop();
}

FollowUpEnvironment WindowTest::environment()
{
    FollowUpEnvironment given;
    given.patientFile = patientFile();
    given.colourSchemeFile = colourSchemeFile();
    given.printer = &printer;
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
    window->sampleDateEdit->setText(date);
    window->inrEdit->setText(inr);
    window->giveAdvice();
}

QString WindowTest::cell(int r, int c) const
{
    return window->followUpCells[r - 1][c - 1]->text();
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
        if (label->isVisibleTo(area))
            labels.append(label);
    }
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
