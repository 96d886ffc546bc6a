// The drawing pad's wipe request: an app-wide value that any screen script may raise (the letter
// detail pages do at each letter) and the pad carries out in its next frame step, so the screens
// that ask for a clean pad need not know the pad itself.
#pragma once

namespace qa {

struct DrawingHandOff {
    static inline bool clear = false;
    static void resetAppValues() { clear = false; }
};

}  // namespace qa
