/*
 * Turns the command line into options and runs the application, unless parsing already settles the
 * exit code.
 */
#include "app/application.h"
#include "app/command_line.h"

int main(int argc, char** argv) {
    app::Options options;
    if (auto code = app::ParseCommandLine(argc, argv, options)) return *code;
    app::Application application;
    return application.Run(options);
}
