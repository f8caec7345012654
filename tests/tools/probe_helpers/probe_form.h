#pragma once

#include "platform/form.h"
#include "probe_command.h"

// The probe's one window, "Probe": a text box and a button that reports
// what the text box holds, so that tests can type and click for real. Its
// Timer1 runs the command once the program is up; Timer2 ends the program
// (end-in-pause). Each step prints one line on standard output.
class ProbeForm : public platform::Form {
public:
    explicit ProbeForm(ProbeCommand command);

private:
    void run();
    void launch();
    void pause();
    void fileExists();
    void endInPause();

    ProbeCommand command_;
};
