#include "fonts.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Small text is drawn with hinted letter shapes; placed on advances that are
// not whole pixels, the shapes drift against each other and words break
// ("m édecin"). Every letter of the window's text must advance by whole pixels.
TEST(MakeFont, AdvancesEveryLetterByWholePixels)
{
    const QString text = QStringLiteral("Tromblo 1.0 - Ces conseils ne remplacent pas l'avis de "
                                        "votre médecin. Entrez l'INR, antivitamine K");
    for (const int height : {-11, -13, -16}) {
        const QFontMetricsF metrics(MakeFont(QStringLiteral("MS Sans Serif"), height));
        for (const QChar letter : text) {
            const qreal advance = metrics.horizontalAdvance(letter);
            EXPECT_EQ(advance, std::round(advance))
                << "'" << QString(letter).toStdString() << "' at height " << height;
        }
    }
}

} // namespace
