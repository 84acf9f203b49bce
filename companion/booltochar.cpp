/*
 * Maps a bool to a digit character, not to byte 1 or 0.
 */
#include "booltochar.h"

char BoolToChar(bool value)
{
    return value ? '1' : '0';
}
