#pragma once

#include "ondemand.h"

// The one symbol the library of the on-demand features exports for the
// program to look up: the table of those features.
#define TROMBLO_ON_DEMAND_ENTRY "TrombloOnDemandFeatures"
extern "C" Q_DECL_EXPORT const OnDemandFeatures* TrombloOnDemandFeatures();
