#include "game/core/login_days.h"

#include "base/date_time.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"

namespace LoginDays {

namespace {
constexpr const char* COUNT_KEY = "LoginDays";
}

void CountToday() {
    const Base::DateTime today = Engine::Time::Now();
    const struct {
        const char* key;
        int value;
    } components[] = {
        {"LastLoginY", today.Year()}, {"LastLoginM", today.Month()}, {"LastLoginD", today.Day()}};

    bool isNewDay = false;
    for (const auto& [key, value] : components) {
        isNewDay = isNewDay || Engine::Prefs::GetInt(key) < value;
        Engine::Prefs::SetInt(key, value);
    }
    Engine::Prefs::SetInt(COUNT_KEY, Count() + (isNewDay ? 1 : 0));
}

int Count() {
    return Engine::Prefs::GetInt(COUNT_KEY);
}

}  // namespace LoginDays
