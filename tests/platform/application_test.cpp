/*
 * Checks how an error message is punctuated, how an exception escaping an event handler becomes a
 * message box, and which language Qt's own widgets speak. The error test joins the first two: the
 * exception's text must reach the box with the full stop that ErrorBoxText adds. The title is set
 * and the box catcher armed before the event is sent, since the results are checked as soon as
 * sendEvent returns.
 */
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
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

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
