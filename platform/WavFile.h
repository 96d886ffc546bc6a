// WAV files of one recording: read from outside (the microphone's stand-in, `--microphone`),
// written for a recording that is listened to before it is kept.
#pragma once

#include "platform/VoiceEdit.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qa {

// The sound of a PCM WAV file (8, 16, 24 or 32-bit integers, or 32-bit floats; its channels
// mixed into one), or nothing with `why` saying what is wrong.
std::optional<Sound> readWav(std::span<const std::uint8_t> file, std::string& why);

// `sound` as a 16-bit mono WAV file.
std::vector<std::uint8_t> wavBytes(const Sound& sound);

}  // namespace qa
