/*
 * Tells whether a path names a regular file; filesystem errors count as no.
 */
#include "platform/Platform.h"

#include <filesystem>
#include <system_error>

namespace qa {

bool Links::fileExists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace qa
