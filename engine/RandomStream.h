// A stream of random draws for the screens, the same on the desktop and in the browser under
// the same seed.
#pragma once

#include <random>

namespace qa {

class RandomStream {
public:
    int range(int minInclusive, int maxExclusive);  // the lower end for an empty range
    void seed(unsigned seed) { generator_.seed(seed); }

private:
    std::mt19937 generator_{std::random_device{}()};
};

}  // namespace qa
