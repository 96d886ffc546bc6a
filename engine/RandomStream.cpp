#include "engine/RandomStream.h"

#include "base/Assert.h"

#include <cstdint>

namespace qa {

namespace {

// A uniform draw in [0, n) by multiply and shift, rejecting the few low products that would
// favour some values. Written out because the standard libraries' distributions differ: with
// this, a seeded run draws the same numbers on the desktop and in the browser.
std::uint32_t drawBelow(std::mt19937& g, std::uint32_t n)
{
    QA_ASSERT(n > 0);  // range gives an empty range its lower end without drawing
    std::uint64_t product = std::uint64_t(g()) * n;
    auto low = std::uint32_t(product);
    if (low < n) {
        const std::uint32_t threshold = -n % n;
        while (low < threshold) {
            product = std::uint64_t(g()) * n;
            low = std::uint32_t(product);
        }
    }
    return std::uint32_t(product >> 32);
}

}  // namespace

int RandomStream::range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive) return minInclusive;
    auto span = std::uint32_t(std::int64_t(maxExclusive) - minInclusive);
    return int(std::int64_t(minInclusive) + drawBelow(generator_, span));
}

}  // namespace qa
