#pragma once

#include "platform/form.h"

namespace client_check {

struct Forms;

// Step 2 of the wizard, the program's startup window: a short timed status
// sequence, then one check that the poker client is installed, which brings
// up error1 (missing) or the closing window Form1 (present).
class TavrolinProjectForm1 : public platform::Form {
public:
    explicit TavrolinProjectForm1(Forms& forms);

private:
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();

    Forms& forms_;
    platform::Label status_;        // the status line
    platform::TextBox clientPath_;  // "test", a hidden string holder
    platform::Timer loading_;       // Timer1
    platform::Timer checking_;      // Timer2
    platform::Timer clientCheck_;   // Timer3
};

}  // namespace client_check
