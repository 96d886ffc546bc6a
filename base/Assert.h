// QA_ASSERT states a promise of the app's own code: an index its caller guaranteed, a state that
// cannot happen. Data from outside (scene files, pictures, clips, the record) never reaches one:
// those are checked and reported where they are read. A broken promise is a fault to mend, so
// tests, debug and sanitizer builds stop at it; a release build writes one developer log line
// for the place ("assertion failed: CONDITION at FILE:LINE") and goes on, so a child's session
// is not ended by it.
#pragma once

namespace qa {

// `told` is the place's own flag: a release build logs each place once.
void assertionFailed(const char* condition, const char* file, int line, bool& told);
// Whether a broken promise stops the program (on in debug and sanitizer builds; tests turn it on).
void setAssertionsFatal(bool fatal);
bool assertionsFatal();

}  // namespace qa

#define QA_ASSERT(condition)                                                          \
    do {                                                                              \
        if (!(condition)) [[unlikely]] {                                              \
            static bool qaAssertTold_ = false;                                        \
            ::qa::assertionFailed(#condition, __FILE__, __LINE__, qaAssertTold_);     \
        }                                                                             \
    } while (0)
