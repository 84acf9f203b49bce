#pragma once

#include <QString>

// Whether two names are the same patient's: the blanks around and inside
// aside, and whatever the case.
bool SamePatientName(const QString& a, const QString& b);
