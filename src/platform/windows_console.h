#pragma once

// The Windows console as the game drives it, and the control handler that
// gives it back its colours when the process is ended from outside: here
// rather than inside windows.cpp, so that the tests can call them.
#include "console/screen.h"

#include <windows.h>

#include <atomic>

namespace pendu::platform {

// The console's text attribute and the command processor's "cls". The
// attribute found when it is made is the one given back, by the game at
// its end, or by the control handler on another thread; once given back by
// the handler it stays, whatever the game's thread sets after.
class WindowsConsole final : public NativeConsole {
  public:
    // Without colours (NO_COLOR), the attribute is never changed.
    WindowsConsole(HANDLE output, bool colours);

    void setColour(TextColour colour) override;
    void clear() override;
    void restoreColours() override;

    // The colours back for good: the process is about to end.
    void restoreColoursForGood();

  private:
    HANDLE output_;
    bool colours_;
    // Light grey on black, the console's own default, if it cannot say.
    WORD attributeAtStart_ = FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;
    SRWLOCK lock_ = SRWLOCK_INIT;
    bool restoredForGood_ = false;
};

// The console the control handler gives back; none at first.
void restoreOnControlEvents(WindowsConsole* console);

// Ctrl-C, Ctrl-Break, the console closed, the session ended: the console's
// colours back, then FALSE, so that the event ends the process as it would
// have without this handler. Called on a thread of its own.
BOOL WINAPI onControlEvent(DWORD event);

} // namespace pendu::platform
