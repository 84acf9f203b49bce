#include "fineblocks.h"

int MixedBlocksWith(const QImage& picture, const QRect& layoutArea, QColor color)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb wanted = color.rgb();
    int mixed = 0;
    const QRect inside = layoutArea & QRect(0, 0, pixels.width() / 2, pixels.height() / 2);
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb block[] = {pixels.pixel(2 * x, 2 * y), pixels.pixel(2 * x + 1, 2 * y),
                                  pixels.pixel(2 * x, 2 * y + 1),
                                  pixels.pixel(2 * x + 1, 2 * y + 1)};
            bool holds = false;
            bool oneColour = true;
            for (const QRgb pixel : block) {
                holds = holds || pixel == wanted;
                oneColour = oneColour && pixel == block[0];
            }
            if (holds && !oneColour)
                ++mixed;
        }
    }
    return mixed;
}

QRect AreaOf(const QImage& picture, QColor color, const QRect& within)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    const double ratio = picture.devicePixelRatio();
    QRect area;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (pixels.pixel(x, y) == color.rgb()) {
                const QRect pixel(int(x / ratio), int(y / ratio), 1, 1);
                if (within.isNull() || within.contains(pixel))
                    area |= pixel;
            }
    return area;
}
