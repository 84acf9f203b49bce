#pragma once

#include <functional>

// The beep with which the controls answer what they refuse: the platform's
// standard beep, unless a handler has been put in its place (tests count beeps
// this way, since the offscreen platform makes no sound).
void ControlBeep();

using BeepHandler = std::function<void()>;

// Puts a handler in place of the beep and returns the one it replaces; an empty
// handler brings back the platform's beep.
BeepHandler SetBeepHandler(BeepHandler handler);
