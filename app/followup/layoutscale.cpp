#include "layoutscale.h"

#include <QFont>
#include <QFontInfo>
#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

constexpr double designFontPixels = 11;

int scaled(int length, double scale)
{
    return int(std::lround(length * scale));
}

} // namespace

double LayoutScaleFor(const QFont& desktopFont, QSize designSize, QSize available)
{
    const double ratio = QFontInfo(desktopFont).pixelSize() / designFontPixels;
    double scale = std::max(1.0, std::round(ratio * 4) / 4);
    while (scale > 1 && (scaled(designSize.width(), scale) > available.width() ||
                         scaled(designSize.height(), scale) > available.height()))
        scale -= 0.25;
    return scale;
}

void ScaleLayout(QWidget* root, double scale)
{
    for (QWidget* widget : root->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (widget->isWindow())
            continue;
        const QRect place = widget->geometry();
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            label->move(scaled(place.x(), scale), scaled(place.y(), scale));
            label->adjustSize();
            continue;
        }
        const QSize size(scaled(place.width(), scale), scaled(place.height(), scale));
        if (widget->minimumSize() == widget->maximumSize())
            widget->setFixedSize(size);
        widget->setGeometry(
            QRect(QPoint(scaled(place.x(), scale), scaled(place.y(), scale)), size));
        // The widgets a panel or a group box holds stand where the window put
        // them; those of any other widget, where it puts them itself.
        const QByteArray kind = widget->metaObject()->className();
        if (!widget->layout() && (kind == "QWidget" || kind == "QFrame" || kind == "QGroupBox"))
            ScaleLayout(widget, scale);
    }
}
