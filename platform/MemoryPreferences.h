// Preferences kept in memory only: the headless run's, and the desktop's when no preference
// folder can be found.
#pragma once

#include "platform/Platform.h"
#include "platform/Trace.h"

#include <map>

namespace qa {

class MemoryPreferences : public Preferences {
public:
    explicit MemoryPreferences(Trace& trace) : trace_(trace) {}
    std::optional<std::string> get(const std::string& key) override;
    void set(const std::string& key, const std::string& value) override;

private:
    Trace& trace_;
    std::map<std::string, std::string> values_;
};

}  // namespace qa
