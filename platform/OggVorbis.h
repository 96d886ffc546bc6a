// Recordings to and from Ogg Vorbis, the app's clip format: a kept recording is encoded with
// libvorbis, and a clip that comes from outside (a voice pack) is decoded whole to check it.
#pragma once

#include "platform/VoiceEdit.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qa {

// `sound` as an Ogg Vorbis file (mono, at its own rate), or nothing when libvorbis refuses it.
// The same sound always gives the same bytes.
std::optional<std::vector<std::uint8_t>> encodeVorbis(const Sound& sound, const std::string& title);

// The whole of an Ogg Vorbis file as mono sound, or nothing with `why` saying what is wrong.
// Decoding stops after `maxSeconds` of sound (a longer clip is refused as too long), and its
// memory is bounded whatever the file claims.
std::optional<Sound> decodeVorbis(std::span<const std::uint8_t> file, double maxSeconds, std::string& why);

}  // namespace qa
