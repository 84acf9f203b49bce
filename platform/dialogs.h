#pragma once

#include <QString>

class QWidget;

// The error box: the application title, an error icon, OK, and the message with
// the full-stop rule.
void ShowErrorBox(const QString& message);

// The simple message box under the application title, with OK.
void ShowMessage(const QString& text);

// The information box: caption "Information", information icon, OK.
void ShowInformation(const QString& text);

// The modal input box: caption, prompt, an edit of at most 255 characters
// holding the default, and the buttons "OK" and "Annuler". Cancel gives the default.
QString InputBox(const QString& caption, const QString& prompt, const QString& defaultText);

// The platform's standard beep.
void MessageBeep();
