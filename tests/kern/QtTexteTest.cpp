#include "support/Test.h"

#include "kern/QtTexte.h"

#include <QCoreApplication>

// Qt's own texts as a text field's context menu and the file dialog show them; the translation
// comes with the packages the set-up installs.
TEST(QtTexte, QtsEigeneTexteDeutsch) {
    ASSERT_TRUE(QtTexte::laden(*QCoreApplication::instance()));
    EXPECT_TRUE(QtTexte::laden(*QCoreApplication::instance())) << "a second call keeps the one translation";
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("&Kopieren"));
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "Select All"), QStringLiteral("Alles auswählen"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open"), QStringLiteral("&Öffnen"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
}
