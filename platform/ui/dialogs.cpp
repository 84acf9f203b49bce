#include "dialogs.h"

#include "application.h"
#include "errors.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace {
void showBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
             bool activatesOnReturn = true)
{
    QMessageBox box(icon, caption, text, QMessageBox::Ok, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setProperty(Application::noActivationProperty, !activatesOnReturn);
    box.exec();
}
} // namespace

void ShowErrorBox(const QString& message)
{
    // The error box is the system's own box, not one of the program's forms: its
    // closing does not count as a return to the window (which would reload and
    // redraw, and could fail again the same way).
    showBox(QMessageBox::Critical, Application::title(), ErrorBoxText(message), false);
}

void ShowMessage(const QString& text)
{
    showBox(QMessageBox::NoIcon, Application::title(), text);
}

void ShowInformation(const QString& text)
{
    showBox(QMessageBox::Information, QStringLiteral("Information"), text);
}

bool AskConfirmation(const QString& text)
{
    QMessageBox box(QMessageBox::Question, Application::title(), text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("ConfirmationBox"));
    QPushButton* yes = box.addButton(QStringLiteral("&Oui"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Non"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    // A question asked in the middle of a command: its closing must not reload
    // the window under the command.
    box.setProperty(Application::noActivationProperty, true);
    box.exec();
    return box.clickedButton() == yes;
}

QString InputBox(const QString& caption, const QString& prompt, const QString& defaultText)
{
    return InputBox(caption, prompt, defaultText, {});
}

QString InputBox(const QString& caption, const QString& prompt, const QString& defaultText,
                 const QStringList& choices)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("InputBox"));
    dialog.setInputMode(QInputDialog::TextInput);
    if (!choices.isEmpty()) {
        dialog.setComboBoxItems(choices);
        dialog.setComboBoxEditable(true);
    }
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Annuler"));
    if (auto* edit = dialog.findChild<QLineEdit*>()) {
        edit->setMaxLength(255);
        // The dialog's layout sizes the box to its contents, whatever minimum
        // the box itself is given: the edit's width makes the box wide enough
        // for a name and for the whole caption in the title bar.
        const QMargins margins = dialog.layout() ? dialog.layout()->contentsMargins() : QMargins();
        edit->setMinimumWidth(InputBoxWidth(caption) - margins.left() - margins.right());
    }
    if (dialog.exec() != QDialog::Accepted)
        return defaultText;
    return dialog.textValue();
}

int InputBoxWidth(const QString& caption)
{
    // Room beside the caption for the title bar's icon and its three buttons,
    // drawn by the window manager or, on Wayland, by Qt itself.
    constexpr int titleBarRoom = 160;
    const QFontMetrics title(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    return std::max(340, title.horizontalAdvance(caption) + titleBarRoom);
}

namespace {
BeepHandler& beepHandler()
{
    static BeepHandler handler;
    return handler;
}
} // namespace

void MessageBeep()
{
    if (beepHandler())
        beepHandler()();
    else
        QApplication::beep();
}

BeepHandler SetBeepHandler(BeepHandler handler)
{
    return std::exchange(beepHandler(), std::move(handler));
}
