// The on-demand features linked into the program that uses them, as the tests
// are: nothing to load.

#include "ondemandentry.h"

const OnDemandFeatures* OnDemand()
{
    return TrombloOnDemandFeatures();
}

const OnDemandFeatures* OnDemandIfLoaded()
{
    return TrombloOnDemandFeatures();
}
