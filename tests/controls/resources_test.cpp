/*
 * Loads the pictures compiled into the program's Qt resources and checks that each one decodes,
 * has the expected size and shows more than a single flat colour. The toolbar pictures share one
 * parameterised test, while the window icon and the about picture have their own. The about
 * picture is also read as raw bytes, because a decoded QImage need not keep the pixel format
 * stored in the file.
 */
#include "test_names.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Whether the image has pixels that show (not all transparent) of more than one colour.
bool showsAPicture(const QImage& image)
{
    QRgb first = 0;
    bool seen = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 0)
                continue;
            // The value of first counts only once a visible pixel has been seen. Until a second
            // colour turns up, every visible pixel equals first, so storing it again changes
            // nothing.
            if (seen && pixel != first)
                return true;
            first = pixel;
            seen = true;
        }
    }
    return false;
}

class ToolbarImageTest : public ::testing::TestWithParam<const char*>
{
};

TEST_P(ToolbarImageTest, IsASixteenPixelPicture)
{
    const QImage image(QString::fromLatin1(GetParam()));
    ASSERT_FALSE(image.isNull()) << GetParam();
    EXPECT_EQ(image.size(), QSize(16, 16));
    EXPECT_TRUE(showsAPicture(image));
}

INSTANTIATE_TEST_SUITE_P(
    Toolbar, ToolbarImageTest,
    ::testing::Values(":/toolbar/nouveau.png", ":/toolbar/calcul.png", ":/toolbar/copier-inr.png",
                      ":/toolbar/copier-graphique.png", ":/toolbar/imprimer.png",
                      ":/toolbar/initialiser.png", ":/toolbar/aide.png", ":/toolbar/quitter.png"),
    [](const ::testing::TestParamInfo<const char*>& info) {
        // GoogleTest allows only letters, digits and underscores in a test name, so a base name
        // such as copier-inr cannot be used as it is.
        return testNameOf(QFileInfo(QString::fromLatin1(info.param)).baseName());
    });

TEST(ResourcesTest, WindowIconIsASquarePicture)
{
    const QImage icon(QStringLiteral(":/icons/tromblo.png"));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.width(), icon.height());
    EXPECT_GE(icon.width(), 32);
    EXPECT_TRUE(showsAPicture(icon));
}

TEST(ResourcesTest, AboutPictureIs298By81In24BitColour)
{
    QFile file(QStringLiteral(":/about/about.png"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray png = file.readAll();
    // The PNG header: width and height, then 8 bits per channel, colour type 2 (RGB, no alpha).
    ASSERT_GE(png.size(), 26);
    // A PNG starts with 8 signature bytes and a 4-byte chunk length, which puts the chunk name at
    // 12. Width and height follow at 16 and 20, then depth at 24 and colour type at 25; hence the
    // check for 26 bytes.
    EXPECT_EQ(png.mid(12, 4), QByteArray("IHDR"));
    EXPECT_EQ(quint8(png[24]), 8);
    EXPECT_EQ(quint8(png[25]), 2);
    const QImage picture = QImage::fromData(png);
    EXPECT_EQ(picture.size(), QSize(298, 81));
    EXPECT_TRUE(showsAPicture(picture));
}

} // namespace
