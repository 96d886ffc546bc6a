// Every class-wide value a screen script keeps (`static inline`, not const) survives screen
// changes on purpose, and so would survive from one test or run to the next: each must be
// restored by the app-wide reset (resetAppValues() in app/lib/ScriptList.cpp), through its
// class's own resetAppValues() or a base class's. A value added without its reset fails here.
#include <doctest/doctest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The text between the brace that opens at or after `from` and the one that closes it.
std::string braced(const std::string& text, std::size_t from)
{
    std::size_t open = text.find('{', from);
    if (open == std::string::npos) return {};
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == '{') ++depth;
        if (text[i] == '}' && --depth == 0) return text.substr(open + 1, i - open - 1);
    }
    return {};
}

struct ClassInfo {
    std::vector<std::string> values;  // its class-wide mutable values
    std::vector<std::string> bases;
    std::optional<std::string> reset;  // the body of its own resetAppValues()
};

std::map<std::string, ClassInfo> scan(const fs::path& root)
{
    std::map<std::string, ClassInfo> classes;
    const std::regex declared(R"(^(?:class|struct)\s+(\w+)\s*(?:final\s*)?(?::\s*([^{]*))?\{?\s*$)");
    const std::regex value(R"(^\s*static\s+inline\s+(?!const\b|constexpr\b)[\w:<>, ]+?\s(\w+)\s*(?:=|\{|;))");
    const std::regex base(R"((?:public|private|protected)?\s*(\w+))");
    for (const char* folder : {"frame", "learning", "quiz", "games", "external", "engine"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".h") continue;
            std::string header = readAll(entry.path());
            std::string cpp = readAll(fs::path(entry.path()).replace_extension(".cpp"));
            std::istringstream lines(header);
            std::string line, current;
            std::size_t offset = 0;
            while (std::getline(lines, line)) {
                std::smatch m;
                if (std::regex_search(line, m, declared)) {
                    current = m[1];
                    auto& info = classes[current];
                    std::string list = m[2];
                    for (std::sregex_iterator it(list.begin(), list.end(), base), end; it != end; ++it)
                        if ((*it)[1] != "public" && (*it)[1] != "private") info.bases.push_back((*it)[1]);
                    std::size_t at = header.find("resetAppValues()", offset);
                    std::size_t next = header.find("\nclass ", offset + 1);
                    if (at != std::string::npos && (next == std::string::npos || at < next)) {
                        std::size_t semi = header.find(';', at), brace = header.find('{', at);
                        if (brace < semi) info.reset = braced(header, at);
                        else if (auto def = cpp.find("void " + current + "::resetAppValues()"); def != std::string::npos)
                            info.reset = braced(cpp, def);
                    }
                } else if (!current.empty() && std::regex_search(line, m, value)) {
                    classes[current].values.push_back(m[1]);
                }
                offset += line.size() + 1;
            }
        }
    }
    return classes;
}

// The reset bodies that `call` (a text calling X::resetAppValues()) reaches, with what they call.
void reach(const std::map<std::string, ClassInfo>& classes, const std::string& body, std::set<std::string>& reached)
{
    const std::regex call(R"((\w+)::resetAppValues\(\))");
    for (std::sregex_iterator it(body.begin(), body.end(), call), end; it != end; ++it) {
        std::vector<std::string> todo{(*it)[1]};
        while (!todo.empty()) {
            std::string name = todo.back();
            todo.pop_back();
            auto c = classes.find(name);
            if (c == classes.end()) continue;
            if (c->second.reset) {
                if (reached.insert(name).second) reach(classes, *c->second.reset, reached);
            } else {
                todo.insert(todo.end(), c->second.bases.begin(), c->second.bases.end());  // inherited
            }
        }
    }
}

}  // namespace

TEST_CASE("every class-wide value of a screen script is restored by the app-wide reset")
{
    fs::path root = fs::path(QALAMORA_ASSET_DIR).parent_path();
    auto classes = scan(root);
    std::string list = readAll(root / "app" / "lib" / "ScriptList.cpp");
    auto at = list.find("void resetAppValues()");
    REQUIRE(at != std::string::npos);
    std::set<std::string> reached;
    reach(classes, braced(list, at), reached);

    int values = 0;
    for (const auto& [name, info] : classes) {
        for (const auto& v : info.values) {
            ++values;
            CAPTURE(name + "::" + v);
            bool restored = reached.count(name) && std::regex_search(*info.reset, std::regex("\\b" + v + "\\b"));
            CHECK_MESSAGE(restored, "not restored by the app-wide reset");
        }
    }
    CHECK(values > 20);  // the scan found the values at all
}
