#include "dialogs.h"

#include "application.h"
#include "errors.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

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
    dialog.setMinimumWidth(340);
    if (auto* edit = dialog.findChild<QLineEdit*>())
        edit->setMaxLength(255);
    if (dialog.exec() != QDialog::Accepted)
        return defaultText;
    return dialog.textValue();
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
