#pragma once

#include "platform/form.h"

namespace site_chooser {

// The closing window: invites the user to the maker's forum, and ends the
// program after 9 seconds or once the forum has been opened.
class forum : public platform::Form {
public:
    forum();

private:
    void Command1_Click();
    void Timer1_Timer();
};

}  // namespace site_chooser
