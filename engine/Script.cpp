/*
 * Starts a script's coroutines on the engine's scheduler with that script as owner, and creates
 * scripts by class name, nullptr when none is registered.
 */
#include "engine/Script.h"

#include "engine/Engine.h"

namespace qa {

void Script::startCoroutine(Sequence seq) { engine_->scheduler().start(std::move(seq), this); }

std::unique_ptr<Script> ScriptRegistry::create(const std::string& name) const
{
    auto it = factories_.find(name);
    if (it == factories_.end()) return nullptr;
    auto script = it->second();
    script->class_ = name;
    return script;
}

}  // namespace qa
