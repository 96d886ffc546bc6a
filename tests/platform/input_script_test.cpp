// Input scripts as outside checks write them: every command, and lines that must be refused
// with their line number.
#include "app/lib/App.h"
#include "platform/FilePreferences.h"
#include "tests/support/TempFolder.h"

#include <doctest/doctest.h>

#include <filesystem>
#include <fstream>
#include <random>

using namespace qa;

TEST_CASE("input scripts: every command reads, bad lines are refused by number")
{
    std::string error;
    // The comment and the two blank lines give no command, which leaves ten. The last line ends in
    // \r\n, and the \r must not become part of the file name.
    auto ok = parseInputScript("# a comment\n\nwait 0.5\nframes 3\ntap button_kuis huruf\npress 10 20\nmove 11 21\n"
                               "release 12 22\ntouch begin 1 2\ntouch cancel 3 4\nkey back\nscreenshot /tmp/a b.png\r\n",
                               error);
    REQUIRE(ok);
    REQUIRE(ok->size() == 10);
    CHECK((*ok)[2].text == "button_kuis huruf");  // names may hold spaces
    CHECK((*ok)[7].phase == TouchPhase::Canceled);
    CHECK((*ok)[9].text == "/tmp/a b.png");

    struct Case { const char* script; const char* says; };
    for (auto c : {Case{"wait\n", "line 1"}, Case{"wait -1\n", "line 1"}, Case{"wait nan\n", "line 1"},
                   Case{"frames 1\npress 1\n", "line 2"}, Case{"touch hover 1 2\n", "line 1"},
                   Case{"key home\n", "line 1"}, Case{"tap\n", "line 1"}, Case{"move 1 2 3\n", "line 1"},
                   Case{"\n\n\njump 3\n", "line 4"}, Case{"wait 1\nframes 2.5\n", "line 2"}}) {
        CAPTURE(c.script);
        // Cleared so that the message of an earlier case cannot pass for this one's.
        error.clear();
        CHECK_FALSE(parseInputScript(c.script, error));
        CHECK(error.find(c.says) != std::string::npos);
    }
}

TEST_CASE("preference files of random bytes are read without harm")
{
    namespace fs = std::filesystem;
    qa::test::TempFolder dir;
    fs::path file = dir / "prefs.json";
    // A fixed seed repeats the same files on each run, so a failure can be reproduced.
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        std::string bytes(std::uniform_int_distribution<int>(0, 300)(rng), '\0');
        for (char& b : bytes) b = char(std::uniform_int_distribution<int>(0, 255)(rng));
        // Without this start, nearly all rounds would fail at the first byte and never reach the
        // reading of a value.
        if (round % 3 == 0) bytes = "{\"language\": " + bytes;  // start like the real thing
        // The unnamed stream closes at the end of this statement, so the bytes are on file before
        // the preferences open it.
        std::ofstream(file, std::ios::binary) << bytes;
        Trace trace;
        FilePreferences prefs(file, trace);
        auto language = prefs.get("language");
        // Finding no language is fine, but one that is found cannot be longer than the file it
        // came from.
        CHECK((!language || language->size() <= bytes.size()));
    }
}
