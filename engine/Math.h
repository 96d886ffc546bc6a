// The shared maths (base/Math.h), as the engine and the screens know it.
#pragma once

#include "base/Math.h"
