#pragma once

#include "form.h"

// The notice that a newer version exists: download it, or carry on.
class newversion : public platform::Form {
public:
    newversion();
};

platform::FormDesign newversionDesign();
