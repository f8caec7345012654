#pragma once

#include "platform/form.h"

namespace update_checker {

// The notice that a newer version exists: download it, or carry on.
class newversion : public platform::Form {
public:
    newversion();
};

}  // namespace update_checker
