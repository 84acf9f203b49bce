#pragma once

// Registers the benchmark of the follow-up window's cells at an advice.
void RegisterFollowUpCellsBenchmarks();
