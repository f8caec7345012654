#pragma once

namespace ultimate {

// Captions the program's message boxes and its default error report.
inline constexpr char kProgramTitle[] = "Tavrolin v1.0 ( Corvessa )";

}  // namespace ultimate
