// The folders include only downwards: app/ over the screen folders, the screen folders over the
// engine, the engine over the platform interfaces, and the shared maths under them all. The
// backends lean on the interfaces alone, and only the desktop backend includes SDL.
#include <doctest/doctest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Higher includes lower, never the other way. The three screen folders are siblings: learning,
// games and quiz share only what lives below them, in the screen frame (press animation,
// navigation, language, the result and drawing hand-offs); external/ (advertising) serves the frame.
// learn/ (what the child knows: mastery, schedule, look-alike letters) is plain code over the
// standard library and the shared maths, with no engine or clock, so a test can drive it for weeks.
const std::map<std::string, int> kLevels{
    {"app", 9}, {"learning", 6}, {"games", 6}, {"quiz", 6}, {"frame", 5}, {"external", 4},
    {"engine", 3}, {"platform", 2}, {"learn", 2}, {"base", 1},
};
// platform/web is not among them: it holds the browser build's WebP decoder, which the shared
// picture code calls, not a backend of its own.
const std::vector<std::string> kBackends{"platform/sdl", "platform/headless", "platform/android"};

// The folder a path in the tree belongs to: a backend, or its first folder.
std::string folderOf(const std::string& path)
{
    for (const auto& b : kBackends)
        if (path.rfind(b + "/", 0) == 0) return b;
    return path.substr(0, path.find('/'));
}

bool mayInclude(const std::string& from, const std::string& to)
{
    if (from == to || from == "app") return true;
    bool fromBackend = from.rfind("platform/", 0) == 0, toBackend = to.rfind("platform/", 0) == 0;
    if (toBackend) return false;  // only app/ picks a backend
    if (fromBackend) return to == "platform" || to == "base";
    auto f = kLevels.find(from), t = kLevels.find(to);
    return f != kLevels.end() && t != kLevels.end() && t->second < f->second;
}

}  // namespace

TEST_CASE("every folder includes only the folders below it, and only the desktop backend includes SDL")
{
    fs::path root = fs::path(QALAMORA_ASSET_DIR).parent_path();
    const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::string> faults;
    int files = 0;
    for (const auto& [folder, level] : kLevels) {
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            auto ext = entry.path().extension();
            if (ext != ".h" && ext != ".cpp") continue;
            ++files;
            std::string file = fs::relative(entry.path(), root).generic_string();
            std::string from = folderOf(file);
            std::ifstream in(entry.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n) {
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                std::string target = m[2];
                std::string where = file + ":" + std::to_string(n) + " includes " + target;
                if (m[1] == "<") {
                    if (target.rfind("SDL", 0) == 0 && from != "platform/sdl") faults.push_back(where);
                    continue;
                }
                if (target.find('/') == std::string::npos) continue;
                if (!mayInclude(from, folderOf(target))) faults.push_back(where);
            }
        }
    }
    CHECK(files > 50);
    for (const auto& f : faults) FAIL_CHECK(f);

    SUBCASE("the rule itself")
    {
        CHECK(mayInclude("frame", "engine"));
        CHECK(mayInclude("quiz", "frame"));
        CHECK_FALSE(mayInclude("frame", "quiz"));
        CHECK_FALSE(mayInclude("platform", "engine"));
        CHECK_FALSE(mayInclude("engine", "platform/headless"));
        CHECK_FALSE(mayInclude("platform/sdl", "platform/headless"));
        CHECK_FALSE(mayInclude("platform/sdl", "engine"));
        CHECK(mayInclude("platform/sdl", "base"));
        CHECK(mayInclude("app", "platform/sdl"));
        CHECK_FALSE(mayInclude("learning", "games"));
        CHECK_FALSE(mayInclude("games", "quiz"));
        CHECK_FALSE(mayInclude("quiz", "learning"));
        CHECK(mayInclude("games", "frame"));
        CHECK_FALSE(mayInclude("platform/android", "engine"));
        CHECK_FALSE(mayInclude("platform/sdl", "platform/android"));
        CHECK(mayInclude("frame", "learn"));
        CHECK(mayInclude("quiz", "learn"));
        CHECK_FALSE(mayInclude("learn", "engine"));
        CHECK_FALSE(mayInclude("learn", "platform"));
        CHECK_FALSE(mayInclude("learn", "frame"));
    }
}
