#include "dialogs.h"
#include "test_support.h"

#include <QDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

// A title bar, the window manager's or the one Qt draws on Wayland, shows the
// caption between the window's icon and its three buttons: the box leaves room
// for the whole caption in the desktop's title font.
TEST(InputBox, IsWideEnoughForItsWholeCaptionAndAName)
{
    for (const QString& caption :
         {QStringLiteral("Enregistrement..."),
          QStringLiteral("Enregistrement du nom de la personne qui suit son traitement")}) {
        int width = 0;
        int editWidth = 0;
        {
            const ModalAnswer answer([&](QWidget* modal) {
                width = modal->width();
                editWidth = modal->findChild<QLineEdit*>()->width();
                static_cast<QDialog*>(modal)->reject();
            });
            InputBox(caption, QStringLiteral("Entrez le nom du patient :"), QString());
        }
        const QFontMetrics title(QFontDatabase::systemFont(QFontDatabase::TitleFont));
        EXPECT_GE(width, title.horizontalAdvance(caption) + 160) << caption.toStdString();
        EXPECT_GE(width, 340);
        EXPECT_GE(editWidth, 300);
        EXPECT_EQ(width, InputBoxWidth(caption));
    }
}
