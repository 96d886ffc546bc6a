/*
 * Encodes RGB pictures as JPEG and can do so away from the calling thread. Starting a write
 * creates a job shared by the writer and the work itself, so either may let go of it first. The
 * work leaves its result in the job under a mutex, and finishing waits for that result, then drops
 * the job. In a browser page the work is stored instead and runs inside finish.
 */
#include "platform/PictureFile.h"

#include "platform/Files.h"

#include <stb/stb_image_write.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <utility>
#include <mutex>
#include <thread>

namespace qa {

bool writeJpeg(const std::string& path, const Picture& picture, int quality, std::string* why)
{
    const Size s = picture.size;
    // A 640 by 480 picture must hold exactly 921600 bytes, as the encoder reads that many without
    // checking.
    if (s.w <= 0 || s.h <= 0 || picture.rgb.size() != std::size_t(s.w) * std::size_t(s.h) * 3) {
        if (why) *why = "no picture to write";
        return false;
    }
    return replaceOwnFile(path, [&](std::FILE* out) {
        auto put = [](void* file, void* data, int size) { std::fwrite(data, 1, std::size_t(size), static_cast<std::FILE*>(file)); };
        return stbi_write_jpg_to_func(put, out, s.w, s.h, 3, picture.rgb.data(), quality) != 0;
    }, why);
}

struct PictureWriter::Job {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::string why;
    std::function<void()> deferred;  // a browser page's write, made when the picture is wanted
};

// In a browser page this stays true after start until finish has run the stored write.
bool PictureWriter::busy() const
{
    if (!job_) return false;
    std::lock_guard lock(job_->mutex);
    return !job_->finished;
}

void PictureWriter::start(std::string path, std::shared_ptr<const Picture> picture)
{
    auto job = std::make_shared<Job>();
    auto write = [job, path = std::move(path), picture = std::move(picture)] {
        std::string why;
        std::error_code ec;
        // The app's data folder is made by the first thing it keeps there, the record or this.
        if (auto folder = std::filesystem::path(path).parent_path(); !folder.empty() && !std::filesystem::exists(folder, ec))
            if (std::filesystem::create_directories(folder, ec)) std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
        // An empty `why` means success to the caller of finish, so a failure must carry some text.
        if (!writeJpeg(path, *picture, 85, &why) && why.empty()) why = "the picture could not be written";
        std::lock_guard lock(job->mutex);
        job->why = std::move(why);
        job->finished = true;
        job->done.notify_all();
    };
#if defined(__EMSCRIPTEN__)
    job->deferred = std::move(write);  // a browser page has no threads
#else
    std::thread(std::move(write)).detach();
#endif
    job_ = std::move(job);
}

bool PictureWriter::finish(double seconds, std::string& why)
{
    if (!job_) return true;
    // Taking the function out makes it run only once, and ends the hold it has on its own job.
    if (auto write = std::exchange(job_->deferred, nullptr)) write();
    std::unique_lock lock(job_->mutex);
    // On a timeout the job is kept, so finish can be called again.
    if (!job_->done.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return job_->finished; })) return false;
    why = job_->why;
    // The reset may destroy the job and its mutex, so the lock must be gone first.
    lock.unlock();
    job_.reset();
    return true;
}

}  // namespace qa
