#pragma once

#include "platform/form.h"

namespace update_checker {

class newversion;
struct VersionProbe;

// The update checker's status window: it reads the update page, runs the
// version probes and offers Skip.
class ver : public platform::Form {
public:
    explicit ver(newversion& notice);

private:
    void Form_Load();
    void Timer12_Timer();                        // the update-page reader
    void ProbeTimer(const VersionProbe& probe);  // Timer1 to Timer10

    newversion& newversion_;
    platform::Label statusLine_;    // Label1, in the status frame
    platform::Browser web_;         // reads the update page
    platform::TextBox updateText_;  // the page's excerpt, a hidden string holder
    platform::Timer pageReader_;    // Timer12
    platform::Timer lastProbe_;     // Timer10
};

}  // namespace update_checker
