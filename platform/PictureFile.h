// Pictures written as JPEG files, whole or not at all: a reader never finds half a file, and
// what already sits at the path is replaced only when it is a regular file the app may write.
#pragma once

#include "platform/Platform.h"

#include <memory>
#include <string>

namespace qa {

// False, with `why` saying what was in the way, when nothing was written.
bool writeJpeg(const std::string& path, const Picture& picture, int quality = 85, std::string* why = nullptr);

// Writes one picture at a time on a thread of its own, which nobody ever has to wait for: a
// write that takes long (a slow or hung file system) runs on and ends by itself.
class PictureWriter {
public:
    PictureWriter() = default;
    PictureWriter(const PictureWriter&) = delete;
    PictureWriter& operator=(const PictureWriter&) = delete;

    bool busy() const;  // the last picture is still being written
    void start(std::string path, std::shared_ptr<const Picture> picture);
    // Waits at most `seconds` for the last picture; true when it is done, with `why` empty when
    // it was written (and then forgotten).
    bool finish(double seconds, std::string& why);

private:
    struct Job;
    std::shared_ptr<Job> job_;
};

}  // namespace qa
