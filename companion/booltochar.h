#pragma once

#if defined(TROMBLO_COMPANION_BUILD)
#define TROMBLO_COMPANION_EXPORT __attribute__((visibility("default")))
#else
#define TROMBLO_COMPANION_EXPORT
#endif

// The character the patient file stores for a check mark: '1' when checked,
// '0' when not.
extern "C" TROMBLO_COMPANION_EXPORT char BoolToChar(bool value);
