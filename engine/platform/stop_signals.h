// StopSignals: SIGINT and SIGTERM as a request to end the run the way closing the window does.
//
// Once installed, the first SIGINT or SIGTERM is only noted; the frame loop's caller sees it after
// the frame, ends the run, and so still flushes the store and writes its report. A second one of
// the same signal takes the default action (the process ends at once), for a run that hangs on
// its way out. SDL is told to leave both signals alone: its own handlers turn them into a quit
// event that only a window's event loop ever reads.
#pragma once

namespace engine {

class StopSignals {
  public:
    // Catches SIGINT and SIGTERM from now on. Call before SDL starts.
    static void Install();
    // Back to the default actions; forgets a signal received.
    static void Uninstall();
    // The signal received since Install (SIGINT or SIGTERM), or 0.
    [[nodiscard]] static int Received();
    // "SIGINT", "SIGTERM" or "" for Received().
    [[nodiscard]] static const char* ReceivedName();
};

}  // namespace engine
