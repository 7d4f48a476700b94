/*
 * Builds form rows with feldZeileBauen() over an in-memory store and checks both directions of the
 * traffic. Typing and clicking in a row's fields must write to the store under the field's key,
 * and zeigen() must bring the store's current state back into the row. KontaktWerte is that store:
 * it also decides which input does not read, which field has a unit and which is locked. The tests
 * set or change its maps directly and find the rows' widgets by object names that end in the key.
 */
#include "support/Test.h"

#include "formular/FormularWerte.h"
#include "formular/FormularZeilen.h"
#include "design/Knopfname.h"
#include "kern/Uhr.h"
#include "support/TestUhr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using Feld = KatalogObjektAbschnitt::Feld;
using Eingabe = KatalogObjektAbschnitt::Eingabe;

// A form of another area (a contact, say) over the same rows: plain values by key, numbers
// that must read, one locked field.
class KontaktWerte final : public FormularWerte {
public:
    // value() gives an empty text, false or an empty list for a key that was never set, and
    // inserts nothing, so a row can be built before its key exists.
    QString textWert(const QString& k) const override { return texte.value(k); }
    bool wahrWert(const QString& k) const override { return wahr.value(k); }
    QStringList listenWerte(const QString& k) const override { return listen.value(k); }
    void setzeText(const QString& k, const QString& t) override { texte[k] = t; }
    void setzeWahr(const QString& k, bool w) override { wahr[k] = w; }
    void setzeListe(const QString& k, const QStringList& l) override { listen[k] = l; }
    // ok starts as true, so an empty budget and all other keys count as readable. With "viel"
    // toInt() sets ok to false and the result is true; with "300000" ok stays true and the result
    // is false.
    bool unlesbar(const QString& k) const override {
        bool ok = true;
        if (k == u"budget" && !texte.value(k).isEmpty()) texte.value(k).toInt(&ok);
        return !ok;
    }
    std::optional<QString> einheit(const Feld& f) const override {
        return f.schluessel == u"budget" ? std::optional<QString>(QStringLiteral("€")) : std::nullopt;
    }
    // The lock hangs on the key alone, whatever value is stored there.
    bool gesperrt(const QString& k) const override { return k == u"quelle"; }
    QString sperrText() const override { return QStringLiteral("Kommt aus dem Portal."); }
    const Katalog& katalog() const override { return Katalog::standard(); }

    QMap<QString, QString> texte;
    QMap<QString, bool> wahr;
    QMap<QString, QStringList> listen;
};

// The key doubles as the title, which is why the date test can expect "termin leeren" as a
// button's name.
Feld feld(const QString& schluessel, Eingabe eingabe) {
    Feld f;
    f.schluessel = schluessel;
    f.titel = schluessel;
    f.eingabe = eingabe;
    return f;
}

TEST(FormularZeilen, RowsReadWriteCheckAndLockThroughTheValuesInterface) {
    // Declared before form, so the rows, which live below form, are destroyed before the values
    // they were built over.
    KontaktWerte werte;
    werte.texte[QStringLiteral("name")] = QStringLiteral("Ada Berg");
    werte.texte[QStringLiteral("quelle")] = QStringLiteral("Portal");
    QWidget form;
    FeldZeile* name = feldZeileBauen(werte, feld(QStringLiteral("name"), Eingabe::text), Uhr::system(), &form);
    FeldZeile* budget = feldZeileBauen(werte, feld(QStringLiteral("budget"), Eingabe::zahl), Uhr::system(), &form);
    FeldZeile* rueckruf =
        feldZeileBauen(werte, feld(QStringLiteral("rueckruf"), Eingabe::schalter), Uhr::system(), &form);
    FeldZeile* quelle = feldZeileBauen(werte, feld(QStringLiteral("quelle"), Eingabe::text), Uhr::system(), &form);
    EXPECT_EQ(name->objectName(), QStringLiteral("zeile_name"));

    // Value: shown, and typing writes it back by key.
    auto* nameFeld = form.findChild<QLineEdit*>(QStringLiteral("feld_name"));
    ASSERT_TRUE(nameFeld);
    EXPECT_EQ(nameFeld->text(), QStringLiteral("Ada Berg"));
    // Without the selection the typed text would be added to "Ada Berg" instead of replacing it.
    nameFeld->selectAll();
    QTest::keyClicks(nameFeld, QStringLiteral("Ada Ruh"));
    EXPECT_EQ(werte.texte.value(QStringLiteral("name")), QStringLiteral("Ada Ruh"));
    QTest::mouseClick(form.findChild<QCheckBox*>(QStringLiteral("feld_rueckruf")), Qt::LeftButton);
    EXPECT_TRUE(werte.wahr.value(QStringLiteral("rueckruf")));

    // Hint and check: the unit beside the number, the hint once the input does not read.
    ASSERT_TRUE(form.findChild<QLabel*>(QStringLiteral("einheit_budget")));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("einheit_budget"))->text(), QStringLiteral("€"));
    auto* hinweis = form.findChild<QLabel*>(QStringLiteral("keineZahl_budget"));
    ASSERT_TRUE(hinweis);
    QTest::keyClicks(form.findChild<QLineEdit*>(QStringLiteral("feld_budget")), QStringLiteral("viel"));
    budget->zeigen();
    // isHidden() and not isVisible(): this form is never shown, so isVisible() would be false for
    // the hint in either state.
    EXPECT_FALSE(hinweis->isHidden());
    // Changes the store behind the row's back; the following zeigen() has to refresh both the hint
    // and the text in the field.
    werte.texte[QStringLiteral("budget")] = QStringLiteral("300000");
    budget->zeigen();
    EXPECT_TRUE(hinweis->isHidden());
    EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("feld_budget"))->text(), QStringLiteral("300000"));

    // Lock: the row disabled, its sentence below.
    auto* quelleFeld = form.findChild<QLineEdit*>(QStringLiteral("feld_quelle"));
    ASSERT_TRUE(quelleFeld);
    EXPECT_FALSE(quelleFeld->isEnabled());
    auto* gesperrt = form.findChild<QLabel*>(QStringLiteral("geerbt_quelle"));
    ASSERT_TRUE(gesperrt);
    EXPECT_EQ(gesperrt->text(), QStringLiteral("Kommt aus dem Portal."));
    EXPECT_TRUE(name->isEnabled());
    Q_UNUSED(rueckruf);
    Q_UNUSED(quelle);
}

// The date row takes today from the application's clock, not the machine's, and its clear
// button carries a name and a tooltip like every symbol button.
TEST(FormularZeilen, DateRowPicksTheClocksDayAndNamesItsClearButton) {
    KontaktWerte werte;
    // Noon UTC falls on 15 July in zones from UTC-12 to just short of UTC+12, so the expected day
    // does not hang on the zone there.
    TestUhr uhr(QDateTime(QDate(2024, 7, 15), QTime(12, 0), QTimeZone::utc()));
    QWidget form;
    FeldZeile* zeile = feldZeileBauen(werte, feld(QStringLiteral("termin"), Eingabe::datum), uhr, &form);
    // The visibility checks below need the form shown, since a child of a hidden window is never
    // visible.
    form.show();
    auto* waehlen = form.findChild<QPushButton*>(QStringLiteral("datumWaehlen_termin"));
    ASSERT_TRUE(waehlen);
    EXPECT_TRUE(waehlen->isVisible());
    waehlen->click();
    EXPECT_EQ(werte.texte.value(QStringLiteral("termin")), QStringLiteral("2024-07-15"));

    zeile->zeigen();
    auto* leeren = form.findChild<QToolButton*>(QStringLiteral("datumLeeren_termin"));
    ASSERT_TRUE(leeren);
    EXPECT_TRUE(leeren->isVisible());
    EXPECT_EQ(leeren->accessibleName(), QStringLiteral("termin leeren"));
    EXPECT_EQ(unbenannteKnoepfe(&form), QStringList());
    leeren->click();
    // Holds whether clearing stores an empty text or removes the key, as value() returns an empty
    // text for both.
    EXPECT_EQ(werte.texte.value(QStringLiteral("termin")), QString());
    zeile->zeigen();
    EXPECT_TRUE(waehlen->isVisible());
}

}  // namespace
