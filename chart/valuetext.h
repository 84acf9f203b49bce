#pragma once

#include <QString>

// A value as the information box shows it: rounded to 7 significant digits,
// then written with three decimals and the current decimal separator
// ("3,650", "12345,680"); in scientific notation ("1,234568E8") when it has
// more than 7 integer digits.
QString ValueText(double value);
