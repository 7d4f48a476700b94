#pragma once

#include "kern/Abbruch.h"
#include "model/Objekt.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUuid>

#include <exception>
#include <optional>

class AppZustand;

// The failure of a shortcut, with the sentence shown for it.
struct KurzbefehlFehler : std::exception {
    enum class Art { abgemeldet, keinFoto };
    Art art;
    explicit KurzbefehlFehler(Art a) : art(a) {}
    // "Melde dich zuerst in Rivur an.", "In der Auswahl ist kein Foto."
    QString text() const;
    const char* what() const noexcept override { return "KurzbefehlFehler"; }
};

// A listing as a shortcut shows and picks it: its title and its address line.
struct ObjektAuswahl {
    QUuid id;
    QString titel;
    std::optional<QString> adresse;  // the street, then postcode and town; none when all are empty

    static ObjektAuswahl aus(const Objekt& objekt);
    friend bool operator==(const ObjektAuswahl&, const ObjektAuswahl&) = default;
};

// The shortcuts from outside the window (`rivur --kurzbefehl …`), against the one application
// state: the day's plan, photos for a listing, opening a listing, a new listing, and the query
// that finds listings for them. Everything but the two jumps first makes sure somebody is
// signed in (one restore of the session) and throws KurzbefehlFehler otherwise.
class Kurzbefehle {
public:
    explicit Kurzbefehle(AppZustand& zustand) : m_zustand(zustand) {}

    QCoro::Task<void> angemeldetSicherstellen(Abbruch abbruch = {});

    // Listings, appointments and inquiries loaded anew; the summary sentence of the snapshot.
    QCoro::Task<QString> heute(Abbruch abbruch = {});
    // The photos with data go into the upload queue for the listing; the dialog's sentence.
    QCoro::Task<QString> fotosHinzufuegen(QList<QByteArray> fotos, ObjektAuswahl objekt, Abbruch abbruch = {});
    // The jumps; they wait for a sign-in when nobody is signed in.
    void objektOeffnen(const QUuid& id);
    void neuesObjekt();

    // The query, on the listings loaded once: by id (units too; unknown ids skipped), by text
    // (the listings list only, in its order), and the first 20 as suggestions.
    QCoro::Task<QList<ObjektAuswahl>> fuerIds(QList<QUuid> ids, Abbruch abbruch = {});
    QCoro::Task<QList<ObjektAuswahl>> passend(QString text, Abbruch abbruch = {});
    QCoro::Task<QList<ObjektAuswahl>> vorschlaege(Abbruch abbruch = {});

    // "Das Foto wird zu … hochgeladen." or "3 Fotos werden zu … hochgeladen."
    static QString fotosText(int anzahl, const QString& titel);

private:
    QCoro::Task<void> objekteGeladen(Abbruch abbruch);
    AppZustand& m_zustand;
};
