#pragma once

#include "platform/form.h"

namespace client_check {

struct Forms;

// The closing window: thanks the user and invites them to the forum. Every
// way out of it ends the program.
class Form1 : public platform::Form {
public:
    explicit Form1(Forms& forms);

private:
    void Form_Load();
    void Timer1_Timer();
    void Command1_Click();
    void Command2_Click();
    void Form_Unload();

    Forms& forms_;
    platform::Button noThanks_;        // Command2, "No, thanks!"
    platform::Timer noThanksGreying_;  // Timer1: greys "No, thanks!" once
};

}  // namespace client_check
