#pragma once

#include <QByteArray>

// Help files damaged on purpose, made from a sound compiled one.

// The first block of the directory names itself as the next one, and the
// pages it lists are marked empty: chmlib, listing them, goes round that block
// forever without ever handing back an object.
QByteArray LoopingHelpFile(const QByteArray& compiled);

// The compression's control data counts no window between resets: chmlib
// divides by zero.
QByteArray NoWindowsPerResetHelpFile(const QByteArray& compiled);
