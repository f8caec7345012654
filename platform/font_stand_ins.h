#pragma once

namespace platform {

// The design's Windows fonts are missing on Linux, and fontconfig's nearest
// match (DejaVu Sans) is wider than they are, so design texts would lose words
// in their labels. Declares the stand-ins that Qt uses in their place, whatever
// the user's fontconfig prefers; an installed original still comes first.
void installFontStandIns();

}  // namespace platform
