// Application: wires the engine and the game together for one run of linkrun.
#pragma once

#include "app/command_line.h"

namespace app {

class Application {
  public:
    // Runs the game as the options say; returns the process exit code.
    int Run(const Options& options);
};

}  // namespace app
