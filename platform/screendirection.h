#pragma once

#include <QtGlobal>

__extension__ using TScreenWide = __int128;

// A direction on the screen (y grows downwards), taken counter-clockwise as
// the eye sees it from three o'clock. Compared exactly, for any coordinates.
struct TScreenDirection
{
    qint64 dx;
    qint64 dy;
    bool fullTurn = false; // three o'clock reached again after a whole turn

    // 0 from three o'clock up to nine o'clock excluded, 1 from nine o'clock
    // on, 2 for the full turn.
    int halfTurn() const
    {
        if (fullTurn)
            return 2;
        return dy < 0 || (dy == 0 && dx >= 0) ? 0 : 1;
    }
    // Up to nine o'clock included.
    bool withinHalfTurn() const { return halfTurn() == 0 || (dy == 0 && dx < 0); }
    bool comesBefore(const TScreenDirection& other) const
    {
        const int half = halfTurn();
        const int otherHalf = other.halfTurn();
        if (half != otherHalf)
            return half < otherHalf;
        return cross(other) > 0;
    }
    bool sameAs(const TScreenDirection& other) const { return cross(other) == 0 && dot(other) > 0; }

private:
    // Positive when other lies counter-clockwise of this, as seen on the screen.
    TScreenWide cross(const TScreenDirection& other) const
    {
        return TScreenWide(dy) * other.dx - TScreenWide(dx) * other.dy;
    }
    TScreenWide dot(const TScreenDirection& other) const
    {
        return TScreenWide(dx) * other.dx + TScreenWide(dy) * other.dy;
    }
};
