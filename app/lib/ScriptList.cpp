// Every screen script, registered by the class name that scene files use, and the one place
// that puts every app-wide value back to its app-start value.
#include "app/lib/App.h"

#include "frame/LanguageSetting.h"
#include "frame/Navigation.h"
#include "quiz/Scoreboard.h"
#include "quiz/TebakHijaiyah.h"

namespace qa {

void registerScripts(ScriptRegistry& r)
{
    r.add<Splashscreen>("Splashscreen");
    r.add<ButtonClick>("ButtonClick");
    r.add<ButtonScene>("ButtonScene");
    r.add<ButtonReload>("ButtonReload");
    r.add<LanguageSetting>("LanguageSetting");
    r.add<Scoreboard>("Scoreboard");
    r.add<TebakHijaiyah>("TebakHijaiyah");
}

void resetAppValues()
{
    LanguageSetting::resetAppValues();
    Scoreboard::resetAppValues();
}

}  // namespace qa
