// Pictures written as JPEG files, whole or not at all: a reader never finds half a file.
#pragma once

#include "platform/Platform.h"

#include <string>

namespace qa {

bool writeJpeg(const std::string& path, const Picture& picture, int quality = 85);

}  // namespace qa
