#include "KatalogTestHilfe.h"

#include <QJsonArray>

namespace {

// The text at a dotted path of the shipped catalog; empty when there is none.
QString textAm(const QString& pfad) {
    QJsonValue w = ausgeliefertesObjekt();
    for (const QString& stueck : pfad.split(u'.')) w = w.toObject().value(stueck);
    return w.toString();
}

}  // namespace

// Texts that say what happens, and one word for one thing across screens.
TEST(KatalogWortlaut, TexteDerBildschirme) {
    struct Fall {
        const char* pfad;
        const char* text;
    };
    const Fall faelle[] = {
        // The studio's discard question names what stands open, not what "otherwise" happens.
        {"fotoStudio.texte.unsavedTitle", "Änderungen verwerfen?"},
        {"fotoStudio.texte.unsavedBody", "An diesem Foto sind Änderungen offen."},
        // The bell's list is called as the account's section of the same notifications.
        {"glocke.title", "Benachrichtigungen"},
        {"glocke.noNotifications", "Keine Benachrichtigungen."},
        {"konto.bereiche.mitteilungen", "Benachrichtigungen"},
        {"konto.mitteilungen.titel", "Benachrichtigungen"},
        // The off-market hint stands above the draft's "Zur Veröffentlichung einreichen": the
        // release does not put the listing on a portal.
        {"offMarket.eigenText",
         "Dieses Objekt wird diskret vermarktet: Auch freigegeben erscheint es auf keinem Portal. Teile es gezielt "
         "über einen privaten Link."},
        {"veroeffentlichen.texte.submitCta", "Zur Veröffentlichung einreichen"},
    };
    for (const Fall& f : faelle) EXPECT_EQ(textAm(QString::fromUtf8(f.pfad)), QString::fromUtf8(f.text)) << f.pfad;
}
