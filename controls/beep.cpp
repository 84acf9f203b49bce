/*
 * Lets callers swap the sound of a refused action for their own function, kept in one process-wide
 * handler.
 */
#include "beep.h"

#include "dialogs.h"

#include <utility>

namespace {
BeepHandler& beepHandler()
{
    // Built at the first call, so it is ready even for callers that run during static
    // initialisation.
    static BeepHandler handler;
    return handler;
}
} // namespace

void ControlBeep()
{
    if (beepHandler())
        beepHandler()();
    else
        MessageBeep();
}

BeepHandler SetBeepHandler(BeepHandler handler)
{
    return std::exchange(beepHandler(), std::move(handler));
}
