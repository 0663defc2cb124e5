/*
 * Keeps a count of play days in the preferences, beside the year, month and day of the last
 * counted one, which decide whether today adds to it.
 */
#include "game/core/login_days.h"

#include <algorithm>
#include <array>

#include "base/date_time.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"

namespace LoginDays {

namespace {

constexpr const char* COUNT_KEY = "LoginDays";

struct DateField {
    const char* key;
    int value;
};

std::array<DateField, 3> Today() {
    const Base::DateTime now = Engine::Time::Now();
    return {{{"LastLoginY", now.Year()}, {"LastLoginM", now.Month()}, {"LastLoginD", now.Day()}}};
}

bool IsNewDay() {
    // Stored 2024-1-31 against 2024-2-1: the day is not below today's, but the month is, so it is
    // new.
    return std::ranges::any_of(
        Today(), [](const DateField& field) { return Engine::Prefs::GetInt(field.key) < field.value; });
}

}  // namespace

void CountToday() {
    // The count must come first: once today's date is stored, IsNewDay() turns false.
    Engine::Prefs::SetInt(COUNT_KEY, Count() + (IsNewDay() ? 1 : 0));
    for (const auto& [key, value] : Today()) {
        Engine::Prefs::SetInt(key, value);
    }
}

int Count() {
    return Engine::Prefs::GetInt(COUNT_KEY);
}

int CountWithToday() {
    if (Engine::Prefs::HasKey(COUNT_KEY) && IsNewDay()) {
        CountToday();
    }
    return Engine::Prefs::GetInt(COUNT_KEY, 1);
}

}  // namespace LoginDays
