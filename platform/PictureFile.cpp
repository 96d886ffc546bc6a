#include "platform/PictureFile.h"

#include <stb/stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace qa {

bool writeJpeg(const std::string& path, const Picture& picture, int quality)
{
    const Size s = picture.size;
    if (s.w <= 0 || s.h <= 0 || picture.rgb.size() != std::size_t(s.w) * std::size_t(s.h) * 3) return false;
    std::string part = path + ".part";
    if (!stbi_write_jpg(part.c_str(), s.w, s.h, 3, picture.rgb.data(), quality)) {
        std::remove(part.c_str());
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(part, path, ec);
    if (ec) std::remove(part.c_str());
    return !ec;
}

}  // namespace qa
