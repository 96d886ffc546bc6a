/*
 * Tells the engine which scene to expect before the timed wait begins; an empty name ends the wait
 * without a load.
 */
#include "frame/Splashscreen.h"

namespace qa {

void Splashscreen::start()
{
    engine().expectScene(nextLevel.value);
    startCoroutine(loadNextScene());
}

Sequence Splashscreen::loadNextScene()
{
    co_await seconds(delayTime);
    if (!nextLevel.value.empty()) engine().loadScene(nextLevel.value);
}

}  // namespace qa
