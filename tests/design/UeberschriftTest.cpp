/*
 * Reads titles the way assistive technology does, through Qt's accessibility interface, and checks
 * the role and name reported for marked and unmarked labels.
 */
#include "DesignTest.h"

#include "design/Beschriftung.h"
#include "design/Eingabe.h"
#include "design/Ueberschrift.h"

#include <QAccessible>
#include <QLabel>

namespace {

class UeberschriftTest : public DesignTest {};

// A section's title reads as a heading with its text; a set accessible name wins; a label
// not marked stays plain text.
TEST_F(UeberschriftTest, TitlesReadAsHeadings) {
    // The section is built without content, as its title alone matters here. The title label is
    // found by its object name, so renaming that object breaks this test.
    std::unique_ptr<QWidget> abschnitt(formAbschnitt(QStringLiteral("Kontakt"), nullptr));
    auto* kopf = abschnitt->findChild<QLabel*>(QStringLiteral("formAbschnittKopf"));
    ASSERT_NE(kopf, nullptr);
    // Qt keeps the interface in its own cache; the test must not delete it.
    QAccessibleInterface* e = QAccessible::queryAccessibleInterface(kopf);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->role(), QAccessible::Heading);
    EXPECT_EQ(e->text(QAccessible::Name), QStringLiteral("Kontakt"));

    Beschriftung benannt(QStringLiteral("Termine"));
    alsUeberschrift(&benannt);
    benannt.setAccessibleName(QStringLiteral("Termine der Woche"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&benannt)->role(), QAccessible::Heading);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&benannt)->text(QAccessible::Name),
              QStringLiteral("Termine der Woche"));

    Beschriftung schlicht(QStringLiteral("Notiz"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&schlicht)->role(), QAccessible::StaticText);
}

}  // namespace
