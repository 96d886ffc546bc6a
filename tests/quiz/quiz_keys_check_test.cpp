// The letter quiz's answer keys are held to its pictures by the content check, not by the
// scenario tests (which read the keys to know what to tap): a page whose pictures no longer
// match its key must fail the check.
#include "engine/Scene.h"
#include "tests/support/Harness.h"

#include <doctest/doctest.h>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace qa;
using qa::test::Harness;

namespace {

std::vector<std::string> faultsOf(Harness& h, const std::string& scene) { return qa::test::contentFaultsOf(h, scene); }

// The shipped quiz with the pictures of one page's four choices moved round by one.
std::string withChoicesRotated(Harness& h, const std::string& scene, const std::string& page)
{
    auto doc = nlohmann::json::parse(*h.assets.readText("scenes/" + scene + ".json"));
    for (auto& o : doc["objects"])
        if (o.value("name", "") == page) {
            auto& kids = o["children"];
            std::vector<nlohmann::json> pictures;
            for (auto& c : kids) pictures.push_back(c["sprite"]["image"]);
            std::rotate(pictures.begin(), pictures.begin() + 1, pictures.end());
            for (std::size_t i = 0; i < kids.size(); ++i) kids[i]["sprite"]["image"] = pictures[i];
        }
    return doc.dump();
}

}  // namespace

TEST_CASE("a letter quiz page whose pictures do not match its answer key fails the content check")
{
    Harness h;
    auto pageFaults = [](const std::vector<std::string>& faults, const std::string& page) {
        return std::count_if(faults.begin(), faults.end(),
                             [&](const std::string& f) { return f.find("page '" + page + "'") != std::string::npos; });
    };
    CHECK(pageFaults(faultsOf(h, "kuis huruf"), "soal1") == 0);
    for (const char* page : {"soal1", "soal7", "soal20"}) {
        CAPTURE(page);
        h.assets.addScene("broken", withChoicesRotated(h, "kuis huruf", page));
        CHECK(pageFaults(faultsOf(h, "broken"), page) > 0);
    }
}
