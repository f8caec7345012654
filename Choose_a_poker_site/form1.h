#pragma once

#include "platform/form.h"

namespace site_chooser {

class forum;

// Step 1 of the wizard: the list of poker sites and Next, which starts step 2.
class Form1 : public platform::Form {
public:
    explicit Form1(forum& forumWindow);

    // The program's ordinary end after the user has closed this window: the
    // forum window comes up, and its timer ends the program during the wait.
    void Terminate();

private:
    void Next_Click();

    forum& forum_;
};

}  // namespace site_chooser
