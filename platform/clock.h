#pragma once

namespace platform {

// The time of day in seconds since midnight, with a fraction, in single
// precision. Local time, as the desktop clock shows it.
float timeOfDay();

// Test seam: seconds added to the real clock before it is folded into a day.
// TAVROLIN_CLOCK_OFFSET sets it at start-up; tests in-process may set it too.
// A value that is not finite or lies beyond a day (86400 s) counts as 0.
void setClockOffset(double seconds);

}  // namespace platform
