#pragma once

#include "client_check/error1.h"
#include "client_check/form1.h"
#include "client_check/tavrolin_project_form1.h"

namespace client_check {

// The program's three windows, each existing once for the whole run. Each
// form reaches the others through this set; none of them is loaded until its
// first use.
struct Forms {
    client_check::TavrolinProjectForm1 TavrolinProjectForm1{*this};
    client_check::error1 error1{*this};
    client_check::Form1 Form1{*this};
};

}  // namespace client_check
