#pragma once

/// On how many days the game has been started. Bundles open by it.
namespace LoginDays {

/// Adds one unless the stored year, month and day are each at least today's, and stores today.
void CountToday();

int Count();

/// The same, after counting a day that has begun while the game was running. Before any start it is 1.
int CountWithToday();

}  // namespace LoginDays
