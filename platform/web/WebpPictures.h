// Lossless WebP pictures, which the page's copy of the assets holds under the PNG file names
// (web/pictures.py): known by their signature, decoded with libwebp. Browser build only.
#pragma once

#include "platform/Images.h"

#include <cstdio>
#include <string>

namespace qa {

// The file starts with "RIFF", a size and "WEBP". Leaves the file's position at its start.
bool isWebp(std::FILE* in);
// The picture's size from its header; false when it is no readable WebP.
bool webpSize(const std::string& file, int& w, int& h);
// Like decodeImage: R, G, B, A bytes in memory that Image::Free releases.
bool decodeWebpImage(std::FILE* in, Image& image, std::string* why);
// Like decodePngInto, for an open WebP file.
bool decodeWebpInto(std::FILE* in, PngTarget& target, bool& mayBeClear, std::string* why);

}  // namespace qa
