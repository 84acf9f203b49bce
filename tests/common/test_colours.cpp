#include "test_colours.h"

#include <QImage>

int CountPixels(const QImage& picture, QRgb colour, const QRect& area)
{
    const QRect counted = area.isNull() ? picture.rect() : area.intersected(picture.rect());
    int found = 0;
    for (int y = counted.top(); y <= counted.bottom(); ++y)
        for (int x = counted.left(); x <= counted.right(); ++x)
            found += picture.pixel(x, y) == colour;
    return found;
}
