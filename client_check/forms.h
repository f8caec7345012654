#pragma once

#include "error1.h"
#include "form1.h"
#include "tavrolin_project_form1.h"

namespace ultimate {

// The program's three windows, each existing once for the whole run. Each
// form reaches the others through this set; none of them is loaded until its
// first use.
struct Forms {
    ultimate::TavrolinProjectForm1 TavrolinProjectForm1{*this};
    ultimate::error1 error1{*this};
    ultimate::Form1 Form1{*this};
};

}  // namespace ultimate
