/*
 * Answers questions about the asset files below one root folder and remembers many of the answers.
 * Asset paths go through resolve(), whose empty result means refused; callers turn that into a
 * false, nullopt or empty answer. The maps hold one entry per path asked for, failures included,
 * so a later change on disk goes unseen while the entry stays. readText() and the two listings
 * keep nothing and look at the disk on each call.
 */
#include "platform/FileAssets.h"

#include "platform/ClipLength.h"
#include "platform/Files.h"
#include "platform/Images.h"

#include <stb/stb_image.h>
#if defined(QALAMORA_WEBP)
#include "platform/web/WebpPictures.h"
#endif

#include <algorithm>
#include <cstdlib>

namespace qa {

namespace fs = std::filesystem;

fs::path FileAssets::resolve(const std::string& path) const
{
    // Asset paths come from scene files: keep them inside the asset root.
    fs::path rel(path);
    if (rel.is_absolute() || path.empty()) return {};
    // Whole components are compared, before the disk is touched: "a/../b" is refused though it
    // would end inside the root, while "a..b" is a plain name and passes.
    for (const auto& part : rel)
        if (part == "..") return {};
    return root_ / rel;
}

bool FileAssets::exists(const std::string& path)
{
    // The asset folder only gains files, and says when (forget()).
    auto [it, fresh] = present_.try_emplace(path, false);
    if (!fresh) return it->second;
    auto p = resolve(path);
    std::error_code ec;
    return it->second = !p.empty() && fs::is_regular_file(p, ec);
}

void FileAssets::forget()
{
    present_.clear();
    sizes_.clear();
    lengths_.clear();
}

std::optional<std::string> FileAssets::readText(const std::string& path)
{
    auto p = resolve(path);
    if (p.empty()) return std::nullopt;
    return readRegularFile(p, kMaxTextBytes);
}

std::vector<std::string> FileAssets::list(const std::string& folder, std::span<const std::string> extensions)
{
    std::vector<std::string> out;
    auto dir = resolve(folder);
    std::error_code ec;
    if (dir.empty() || !fs::is_directory(dir, ec)) return out;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file()) continue;
        // The extension keeps its dot and its case, so a file "b.png" matches ".png" but neither
        // "png" nor ".PNG".
        std::string ext = entry.path().extension().string();
        if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) continue;
        if (!pictureOfDoubleSize(entry.path().filename().string()).empty()) continue;
        // Folder "a" and file "b.png" give "a/b.png", a path the other methods take as it is.
        out.push_back((fs::path(folder) / entry.path().filename()).generic_string());
    }
    // A directory is read in no specified order; sorting makes the list repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> FileAssets::doubleSizeCopies()
{
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        // Named as the folder names it: a file that is a link stays where its link is.
        std::string rel = it->path().lexically_relative(root_).generic_string();
        if (!rel.empty() && !pictureOfDoubleSize(rel).empty()) out.push_back(rel);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<Size> FileAssets::imageSize(const std::string& path)
{
    // try_emplace puts nullopt in first, so a picture that cannot be measured is remembered as
    // such and not tried again.
    auto [it, fresh] = sizes_.try_emplace(path);
    if (!fresh) return it->second;
    auto p = resolve(path);
    int w = 0, h = 0, n = 0;
    bool known = !p.empty() && exists(path) && stbi_info(p.string().c_str(), &w, &h, &n);
#if defined(QALAMORA_WEBP)
    known = known || (!p.empty() && exists(path) && webpSize(p.string(), w, h));
#endif
    // A picture larger than the decoder takes is as good as unreadable.
    if (known && pictureSizeAllowed(std::uint64_t(std::max(w, 0)), std::uint64_t(std::max(h, 0)))) it->second = Size{w, h};
    return it->second;
}

bool FileAssets::imageDecodes(const std::string& path)
{
    auto [it, fresh] = decodes_.try_emplace(path, false);
    if (!fresh) return it->second;
    // The size comes first because it is the cheaper test: a picture without one is not handed to
    // the decoder.
    return it->second = imageSize(path) && decodeImageAhead(filePath(path)).has_value();
}

std::optional<double> FileAssets::clipLength(const std::string& path)
{
    auto [it, fresh] = lengths_.try_emplace(path);
    if (!fresh) return it->second;
    auto p = resolve(path);
    // The early return leaves the nullopt made by try_emplace in lengths_, so a missing clip stays
    // without a length until forget().
    if (p.empty() || !exists(path)) return std::nullopt;
    return it->second = clipFileSeconds(p);
}

std::string FileAssets::filePath(const std::string& path) { return resolve(path).string(); }

fs::path FileAssets::locate(const char* argv0)
{
    // A value set here wins without a look at whether the folder exists; an empty one counts as
    // unset.
    if (const char* env = std::getenv("QALAMORA_ASSETS"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec && argv0) exe = fs::absolute(argv0, ec);
    // Climbs from the program's folder, so for /usr/bin/x it tries /usr/bin and then /usr, where
    // share/qalamora/assets would match. The scene file is the proof that a folder is the right
    // one, and the root directory itself is not tried.
    for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
        if (fs::is_regular_file(dir / "assets/scenes/splash.json", ec)) return dir / "assets";
        if (fs::is_regular_file(dir / "share/qalamora/assets/scenes/splash.json", ec)) return dir / "share/qalamora/assets";
    }
    // A relative path, so this last resort depends on the working directory.
    return "assets";
}

}  // namespace qa
