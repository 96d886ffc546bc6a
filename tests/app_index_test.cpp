// Finding a screen's files in one step, and the one list of object names that the scripts and
// the scene generators share.
#include "app/lib/App.h"
#include "engine/ObjectNames.h"
#include "platform/FileAssets.h"

#include <doctest/doctest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

using namespace qa;
namespace fs = std::filesystem;

namespace {

std::string screenIndex()
{
    FileAssets assets(QALAMORA_ASSET_DIR);
    ScriptRegistry registry;
    registerScripts(registry);
    std::FILE* f = std::tmpfile();
    REQUIRE(f);
    CHECK(listScreens(assets, registry, f) == 0);
    std::rewind(f);
    std::string out;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
    std::fclose(f);
    return out;
}

}  // namespace

TEST_CASE("the screen index names each screen's scene file, generator, scripts with their sources, and assets")
{
    std::string index = screenIndex();
    auto block = [&](const std::string& screen) {
        auto at = index.find(screen + "\n  scene: ");
        REQUIRE(at != std::string::npos);
        auto end = index.find("\n", index.find("\n  ", at) + 1);
        while (end != std::string::npos && index.compare(end + 1, 2, "  ") == 0) end = index.find("\n", end + 1);
        return index.substr(at, end - at);
    };
    std::string menu = block("main menu");
    CHECK(menu.find("  scene: assets/scenes/main menu.json") != std::string::npos);
    CHECK(menu.find("  generator: tools/scenes/menu.py") != std::string::npos);
    CHECK(menu.find("  script: ButtonScene frame/ButtonScene.h frame/ButtonScene.cpp") != std::string::npos);
    CHECK(menu.find("  script: LanguageSetting frame/LanguageSetting.h frame/LanguageSetting.cpp") != std::string::npos);
    CHECK(menu.find("  asset: assets/audio/ui/click.ogg (tools/gen_sounds.py)\n") != std::string::npos);
    CHECK(block("detail surat").find("  asset: assets/sprites/surat/annas_arab.png (tools/gen_surah.py)\n") != std::string::npos);
    CHECK(block("puzzle memory").find("  asset: assets/sprites/games/card_back.png (tools/gen_games_art.py)\n") != std::string::npos);
    CHECK(block("kuis huruf").find("  script: TebakHijaiyah quiz/TebakHijaiyah.h quiz/TebakHijaiyah.cpp") != std::string::npos);
    // Every listed asset is a file of the shipped assets, and every script has its sources found.
    std::istringstream lines(index);
    fs::path root = fs::path(QALAMORA_ASSET_DIR).parent_path();
    for (std::string line; std::getline(lines, line);) {
        CAPTURE(line);
        // Every asset names who makes it (tools/asset_owners.json).
        if (line.rfind("  asset: ", 0) == 0) {
            auto owner = line.find(" (");
            REQUIRE(owner != std::string::npos);
            CHECK(fs::exists(root / line.substr(9, owner - 9)));
            CHECK(line.back() == ')');
        }
        if (line.rfind("  script: ", 0) == 0) CHECK(line.find(".h") != std::string::npos);
    }
}

TEST_CASE("the scripts name shared objects only through the shared list, and every name on it is on a screen")
{
    std::set<std::string> shared(std::begin(names::kShared), std::end(names::kShared));
    CHECK(sharedNameFaults(shared).empty());
    std::set<std::string> missingOne = shared;
    missingOne.erase("suara");
    auto faults = sharedNameFaults(missingOne);
    REQUIRE(faults.size() == 1);
    CHECK(faults[0].find("'suara'") != std::string::npos);

    // An object's name compared with a text, or an object looked up by a whole name.
    const std::regex named(R"re((?:\bname\s*[!=]=\s*|(?:engine\(\)|\be|scene|engine_)\s*(?:\.|->)\s*find(?:IncludingInactive)?\()"([A-Za-z][\w ]*)"\s*[,)&|;?:])re");
    const std::regex listed(R"(\bnames::(\w+)\b)");
    fs::path root = fs::path(QALAMORA_ASSET_DIR).parent_path();
    std::set<std::string> used;
    for (const char* folder : {"frame", "learning", "quiz", "games", "external"})
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            std::string s = text.str();
            for (std::sregex_iterator it(s.begin(), s.end(), named), end; it != end; ++it) {
                std::string name = (*it)[1];
                INFO(entry.path().generic_string() << " looks for object '" << name << "' by a text of its own");
                CHECK(name == "buttonMenu");  // the ad step's rule names a button that no screen has
            }
            for (std::sregex_iterator it(s.begin(), s.end(), listed), end; it != end; ++it) used.insert((*it)[1]);
        }
    // The scripts name shared objects through the list.
    CHECK(used.count("buttonNext"));
    CHECK(used.count("lang_eng"));
    for (const auto& name : used) {
        INFO(name);
        if (name.starts_with('k')) continue;  // a list of names (the gate's keys), each on the shared list
        CHECK(shared.count(name));
    }
}
