/*
 * Names three difficulty levels with fixed numbers, Default being zero.
 */
#pragma once

namespace Kelvary {

enum class DifficultyType { Default = 0, Hard = 1, SuperHard = 2 };

}  // namespace Kelvary
