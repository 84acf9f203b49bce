#include "application.h"
#include "errors.h"
#include "test_support.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QObject>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// An object whose event handler fails, as a command does on a bad input.
class FailingHandler : public QObject
{
public:
    bool handled = false;
    bool event(QEvent* event) override
    {
        // Throws before the flag is set, so a failing event leaves handled as it was; any other
        // event type sets it.
        if (event->type() == QEvent::User)
            throw EConvertError(QStringLiteral("'x' n'est pas une date correcte"));
        handled = true;
        return QObject::event(event);
    }
};

TEST(ErrorBoxText, AddsAFullStopAfterLettersAndDigitsOnly)
{
    EXPECT_EQ(ErrorBoxText(QStringLiteral("Impossible d'écrire dans /a/b.ini")),
              QStringLiteral("Impossible d'écrire dans /a/b.ini."));
    EXPECT_EQ(ErrorBoxText(QStringLiteral("5")), QStringLiteral("5."));
    // Only the last character counts: the opening quote does not matter because the text ends in a
    // letter.
    EXPECT_EQ(ErrorBoxText(QStringLiteral("'x' n'est pas une date correcte")),
              QStringLiteral("'x' n'est pas une date correcte."));
    EXPECT_EQ(ErrorBoxText(QStringLiteral("Attention !")), QStringLiteral("Attention !"));
    EXPECT_EQ(ErrorBoxText(QStringLiteral("'abc'")), QStringLiteral("'abc'"));
    EXPECT_EQ(ErrorBoxText(QStringLiteral("(a)")), QStringLiteral("(a)"));
    EXPECT_EQ(ErrorBoxText(QStringLiteral("fin.")), QStringLiteral("fin."));
    EXPECT_EQ(ErrorBoxText(QString()), QString());
}

TEST(Application, AnErrorLeavingAHandlerShowsTheErrorBoxAndTheProgramGoesOn)
{
    Application::setTitle(QStringLiteral("Tromblo 1.0"));
    FailingHandler handler;
    CapturedBox box;
    acceptNextMessageBox(box);

    QEvent failing(QEvent::User);
    const bool result = QCoreApplication::sendEvent(&handler, &failing);

    // The handler threw and so returned nothing; false is the answer given in its place.
    EXPECT_FALSE(result);
    EXPECT_TRUE(box.seen);
    EXPECT_EQ(box.title, QStringLiteral("Tromblo 1.0"));
    EXPECT_EQ(box.text, QStringLiteral("'x' n'est pas une date correcte."));

    // The next event reaches the same handler normally.
    QEvent next(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&handler, &next);
    EXPECT_TRUE(handler.handled);
}

// Qt's own texts are French whatever the desktop's language (the tests run
// under a French and an English-speaking locale alike).
TEST(Application, QtsOwnTextsAreFrench)
{
    QLineEdit edit;
    // The caller owns this menu, which is also a child of the edit; declared later, it is
    // destroyed first and not deleted twice.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    // Removes the mnemonic mark and the shortcut after the tab, so that "Cou&per\tCtrl+X" becomes
    // "Couper".
    for (const QAction* action : menu->actions())
        texts << action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
    EXPECT_TRUE(texts.contains(QStringLiteral("Couper")))
        << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Coller")))
        << texts.join(QLatin1Char('|')).toStdString();

    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')),
              QStringLiteral("Annuler"));
}

} // namespace

namespace {

// Records every text that Qt looks up, and answers none itself.
class LookUpRecorder : public QTranslator
{
public:
    struct LookUp
    {
        QByteArray context, source, comment;
    };
    QString translate(const char* context, const char* source, const char* comment,
                      int) const override
    {
        if (source && *source)
            lookUps.push_back({context, source, comment});
        return QString();
    }
    bool isEmpty() const override { return false; }
    mutable std::vector<LookUp> lookUps;
};

// The texts of the print dialog that read the same in French.
const QStringList sameInFrench = {"Orientation", "Portrait", "mm",          "A4",
                                  "OK",          "Pages",    "Copies",      "Page",
                                  "...",         "Options",  "&Options >>", "&Options <<",
                                  "Standard",    "Secret",   "Didot (DD)",  "Pica (P\u0338)",
                                  "1 (1x1)",     "2 (2x1)",  "4 (2x2)",     "6 (2x3)",
                                  "9 (3x3)",     "16 (4x4)"};

} // namespace

TEST(Application, EveryTextOfThePrintDialogIsFrench)
{
    auto* recorder = new LookUpRecorder;
    QCoreApplication::installTranslator(recorder);
    {
        QPrinter printer;
        QPrintDialog dialog(&printer);
        dialog.show();
        QCoreApplication::processEvents();
    }
    QCoreApplication::removeTranslator(recorder);
    const std::vector<LookUpRecorder::LookUp> lookUps = std::move(recorder->lookUps);
    delete recorder;

    ASSERT_GT(lookUps.size(), 20u);
    QStringList english;
    for (const auto& lookUp : lookUps) {
        const QString source = QString::fromUtf8(lookUp.source);
        const QString shown = QCoreApplication::translate(
            lookUp.context.constData(), lookUp.source.constData(),
            lookUp.comment.isEmpty() ? nullptr : lookUp.comment.constData());
        if (shown == source && !sameInFrench.contains(source))
            english << QString::fromUtf8(lookUp.context) + QStringLiteral(": ") + source;
    }
    english.removeDuplicates();
    EXPECT_TRUE(english.isEmpty()) << english.join(QLatin1Char('\n')).toStdString();
}

// The printer's properties, which only a print queue opens.
TEST(Application, ThePrinterPropertiesAreFrench)
{
    struct Case
    {
        const char* context;
        const char* source;
        const char* french;
    };
    const Case cases[] = {
        {"QPrintPropertiesDialog", "Printer Properties", "Propriétés de l'imprimante"},
        {"QPrintPropertiesWidget", "Advanced", "Avancé"},
        {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
         "Certaines options sont en conflit. Veuillez les corriger."},
        {"QPrintSettingsOutput", "Double Sided Printing", "Impression recto verso"},
        {"QPrintSettingsOutput", "Long side binding", "Reliure sur le bord long"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QCoreApplication::translate(c.context, c.source), QString::fromUtf8(c.french))
            << c.source;
}
