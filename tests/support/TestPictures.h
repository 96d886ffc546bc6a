// Pictures a test makes for itself: see-through palette PNGs of any size (a 16384x16384 one
// takes a few hundred kilobytes), written with libpng.
#pragma once

#include <filesystem>
#include <string>

namespace qa::test {

// A w x h palette PNG whose one colour is fully transparent (1-bit indices, a tRNS entry).
void writeClearPng(const std::filesystem::path& file, int w, int h);

// A w x h 8-bit palette PNG with a transparent entry and a pattern of all its colours.
std::string palettePng(int w, int h);

// A copy of the shipped assets in `folder`, to damage one file of.
std::filesystem::path copyShippedAssets(const std::filesystem::path& folder);

}  // namespace qa::test
