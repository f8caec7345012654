#pragma once

#include "platform/form.h"

namespace client_check {

struct Forms;

// "Poker Site not found": offers the client's download page, or leads on to
// the closing window. Closing it runs no code.
class error1 : public platform::Form {
public:
    explicit error1(Forms& forms);

private:
    void Command1_Click();
    void Command2_Click();

    Forms& forms_;
};

}  // namespace client_check
