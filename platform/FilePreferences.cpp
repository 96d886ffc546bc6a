#include "platform/FilePreferences.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace qa {

namespace fs = std::filesystem;

FilePreferences::FilePreferences(fs::path file, Trace& trace) : file_(std::move(file)), trace_(trace)
{
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (!in || doc.is_discarded() || !doc.is_object()) {
        trace_.add("log", "preferences file " + file_.string() + " is unreadable; starting without stored choices");
        return;
    }
    for (const auto& [key, value] : doc.items())
        if (value.is_string()) values_[key] = value.get<std::string>();
}

std::optional<std::string> FilePreferences::get(const std::string& key)
{
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void FilePreferences::set(const std::string& key, const std::string& value)
{
    values_[key] = value;
    trace_.add("pref", key + "=" + value);
    if (!write()) trace_.add("log", "could not save preferences to " + file_.string());
}

bool FilePreferences::write()
{
    nlohmann::json doc(values_);
    std::string text = doc.dump(2) + "\n";
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    fs::path tmp = file_;
    tmp += ".tmp";
    std::FILE* out = std::fopen(tmp.c_str(), "wb");
    if (!out) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    ok = std::fflush(out) == 0 && ok;
    ok = ::fsync(::fileno(out)) == 0 && ok;
    ok = std::fclose(out) == 0 && ok;
    if (ok) {
        fs::rename(tmp, file_, ec);
        ok = !ec;
    }
    if (!ok) fs::remove(tmp, ec);
    return ok;
}

}  // namespace qa
