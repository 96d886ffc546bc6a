#include "platform/Trace.h"

namespace qa {

void Trace::add(std::string_view kind, std::string detail)
{
    // One effect is one line: texts from outside (links, scene files) may carry line breaks.
    for (char& c : detail)
        if (c == '\n' || c == '\r') c = ' ';
    std::lock_guard lock(mutex_);
    if (out_) {
        std::fprintf(out_, "%.3f\t%.*s\t%s\n", time(), int(kind.size()), kind.data(), detail.c_str());
        std::fflush(out_);
    }
    if (keep_) entries_.push_back({time(), std::string(kind), std::move(detail)});
}

std::vector<std::string> Trace::details(std::string_view kind) const
{
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.kind == kind) out.push_back(e.detail);
    return out;
}

}  // namespace qa
