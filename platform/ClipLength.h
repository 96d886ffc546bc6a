// How long a sound file plays, read from its headers alone: the sample rate and the last
// granule position of an Ogg Vorbis stream, or the format and data chunks of a WAV file.
// No decoder is needed, so the desktop, the tests and the browser build share it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>

namespace qa {

// Reads up to `count` bytes at `offset` into `out`; returns how many it read.
using ReadAt = std::function<std::size_t(std::uint64_t offset, std::size_t count, std::uint8_t* out)>;

// The longest clip the app takes: the music is a minute and a half. A file that claims more is
// damaged (a last page claiming 2^62 samples) and is taken for no clip at all, so nothing ever
// waits for it.
constexpr double kMaxClipSeconds = 600;

// Seconds of sound in a file of `size` bytes, or nullopt when it is neither a playable
// Ogg Vorbis nor a PCM WAV file of at most kMaxClipSeconds. The file versions read only a
// regular file (never a FIFO or a device, which could hold them without end).
std::optional<double> clipSeconds(std::uint64_t size, const ReadAt& read);
std::optional<double> clipSeconds(std::span<const std::uint8_t> file);
std::optional<double> clipFileSeconds(const std::filesystem::path& path);

// Whether an Ogg Vorbis file's comment header is whole and every length in it ends inside it.
// stb_vorbis trusts those lengths (a comment of 0xFFFFFFFF bytes overruns its buffer), so the
// mixer hands it only files that pass.
bool vorbisCommentsSound(std::uint64_t size, const ReadAt& read);
bool vorbisCommentsSound(std::span<const std::uint8_t> file);
bool vorbisFileCommentsSound(const std::filesystem::path& path);

}  // namespace qa
