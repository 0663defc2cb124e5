#pragma once

/// On how many days the game has been started. Bundles open by it.
namespace LoginDays {

/// Adds one unless the stored year, month and day are each at least today's, and stores today.
void CountToday();

int Count();

}  // namespace LoginDays
