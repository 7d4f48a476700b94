#pragma once

#include "backend/client/FunktionenClient.h"
#include "daten/ObjekteDaten.h"

class Backend;

// The live listings: the server function "listings-crud", the restore and the portal rows on
// the data interface. Reads go through the offline store.
class BackendObjekte final : public ObjekteDaten {
public:
    explicit BackendObjekte(Backend& backend) : m_b(backend) {}

    QCoro::Task<ObjektSeite> objektSeite(int seite, int anzahl, Abbruch abbruch) override;
    QCoro::Task<Objekt> objektLaden(QUuid id, Abbruch abbruch) override;
    QCoro::Task<Objekt> formularAendern(QUuid id, DatenPatch aenderung, QString stand, Abbruch abbruch) override;
    QCoro::Task<bool> objektLoeschen(QUuid id, bool portale, bool endgueltig, Abbruch abbruch) override;
    QCoro::Task<void> objektWiederherstellen(QUuid id, Abbruch abbruch) override;
    QCoro::Task<Objekt> objektAnlegen(DatenPatch formular, Abbruch abbruch) override;
    QCoro::Task<void> sichtbarkeitAendern(QUuid id, Sichtbarkeit sichtbarkeit, bool portale, Abbruch abbruch) override;
    QCoro::Task<Objekt> bilderAendern(QUuid id, BildAktion aktion, Abbruch abbruch) override;
    // The portal rows of the given listings themselves and of their unit listings, so that a
    // listing live on a portal is found whether or not it is a project.
    QCoro::Task<QList<PlattformZeile>> einheitenPlattformen(QList<QUuid> projekte, Abbruch abbruch) override;

    // The wire text of a visibility in "visibility".
    static QString sichtbarkeitText(const Sichtbarkeit& s);

private:
    QCoro::Task<QByteArray> aufrufen(FunktionsAnfrage anfrage, Abbruch abbruch);

    Backend& m_b;
};
