#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The error box: the application title, an error icon, OK, and the message with
// the full-stop rule.
void ShowErrorBox(const QString& message);

// The simple message box under the application title, with OK.
void ShowMessage(const QString& text);

// The information box: caption "Information", information icon, OK.
void ShowInformation(const QString& text);

// The input box's width: room for a name, and for the whole caption in a title
// bar drawn with the desktop's title font.
int InputBoxWidth(const QString& caption);

// The modal input box: caption, prompt, an edit of at most 255 characters
// holding the default, and the buttons "OK" and "Annuler". Cancel gives the default.
QString InputBox(const QString& caption, const QString& prompt, const QString& defaultText);
// The same box whose edit also lists choices, any of which the user may take
// instead of typing.
QString InputBox(const QString& caption, const QString& prompt, const QString& defaultText,
                 const QStringList& choices);

// A question under the application title with the buttons "Oui" and "Non";
// says whether the user answered "Oui". "Non" is the default button and the
// answer of Escape, so that a key pressed without reading changes nothing.
bool AskConfirmation(const QString& text);

// The platform's standard beep, with which the program answers what it refuses.
void MessageBeep();

// Puts a handler in place of the beep and returns the one it replaces; an empty
// handler brings back the platform's beep. Tests count beeps this way, since
// the offscreen platform makes no sound.
using BeepHandler = std::function<void()>;
BeepHandler SetBeepHandler(BeepHandler handler);
