#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

// Where a picture drawn at device pixel ratio 2 shows its finer drawing: the
// 2 x 2 blocks of device pixels (one block per pixel of the layout) within
// an area of the layout that hold pixels of a colour and are not all of one
// colour. A 1x picture with every pixel doubled has none.
int MixedBlocksWith(const QImage& picture, const QRect& layoutArea, QColor color);

// The area of the layout that pixels of a colour cover, within an area of
// the layout (the whole picture when none is given).
QRect AreaOf(const QImage& picture, QColor color, const QRect& within = QRect());
