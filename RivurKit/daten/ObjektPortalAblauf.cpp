/*
 * Carries out the portal work of one listing by awaiting one data call after another and turning
 * each answer into German result lines. uebertragen and erneutSenden gather the lines of the
 * single steps; ImmoScout24 goes through is24Senden, every other portal through dateiSenden. Each
 * step catches the failure of its own call and words it through satz, so the loops above it simply
 * go on. Only a cancellation passes through, and the lines gathered up to then are lost with it.
 */
#include "daten/ObjektPortalAblauf.h"

#include "kern/RivurFehler.h"
#include "portale/ObjektPortalRegeln.h"

namespace {

const QString is24 = QStringLiteral("immoscout24");
const QString immowelt = QStringLiteral("immowelt");
const QString standard = QStringLiteral("standard");

// A missing text and an empty one count the same, for ids and times as well as for messages.
bool gegeben(const std::optional<QString>& t) { return t && !t->isEmpty(); }

// Only a missing key becomes "standard"; an empty one is passed on as it is.
QString variante(const PortalSyndikation& z) { return z.variant_key.value_or(standard); }

// Wraps a plain sentence as a server error, the one kind whose message standardSatz shows
// unchanged; any other kind would end as the general sentence.
RivurFehler ohneCode(const QString& nachricht) { return RivurFehler::server(std::nullopt, nachricht); }

using Art = PortalMeldung::Art;

}  // namespace

// The fresh id takes part in the defaulted comparison, so two lines built from the same kind and
// text are unequal, while a copy equals its source.
PortalMeldung::PortalMeldung(Art a, QString t) : id(QUuid::createUuid()), art(a), text(std::move(t)) {}

// Reverses roh; the match is exact, so "Gut" or an unknown word gives nothing.
std::optional<PortalMeldung::Art> PortalMeldung::artAus(const QString& r) {
    if (r == QLatin1String("gut")) return Art::gut;
    if (r == QLatin1String("warnung")) return Art::warnung;
    if (r == QLatin1String("fehler")) return Art::fehler;
    return std::nullopt;
}

QString PortalMeldung::roh(Art a) {
    switch (a) {
    case Art::gut: return QStringLiteral("gut");
    case Art::warnung: return QStringLiteral("warnung");
    // Leaves the switch for the shared return, which also gives a value outside the enumeration a
    // word.
    case Art::fehler: break;
    }
    return QStringLiteral("fehler");
}

// The data source and the catalog are kept by reference and the tasks work on this object, so all
// three must outlive a running task. An empty fehlerSatz is replaced here, which lets satz call
// m_fehlerSatz without testing it.
ObjektPortalAblauf::ObjektPortalAblauf(ObjektPortalDaten& daten, const Katalog& katalog, QUuid objektId,
                                       bool istVerifiziert, FehlerSatz fehlerSatz)
    : m_daten(daten),
      m_katalog(katalog),
      m_objektId(objektId),
      m_verifiziert(istVerifiziert),
      m_fehlerSatz(fehlerSatz ? std::move(fehlerSatz) : FehlerSatz(&ObjektPortalAblauf::standardSatz)) {}

QString ObjektPortalAblauf::standardSatz(std::exception_ptr fehler) {
    const RivurFehler f = RivurFehler::aus(fehler);
    if (f.art() == RivurFehler::Art::server) return f.nachricht();
    return QStringLiteral("Das hat nicht geklappt. Bitte versuch es noch einmal.");
}

QString ObjektPortalAblauf::meldungText(const QString& schluessel, const QString& ersatz) const {
    return KatalogObjektPortale::meldung(m_katalog.objektPortale, schluessel, ersatz);
}

QString ObjektPortalAblauf::satz(std::exception_ptr fehler) const { return m_fehlerSatz(fehler); }

PortalMeldung ObjektPortalAblauf::nochNichtOnline() const {
    return {Art::fehler,
            meldungText(QStringLiteral("nochNichtOnline"), QStringLiteral("Dieses Objekt ist noch nicht online."))};
}

QCoro::Task<QList<PortalMeldung>> ObjektPortalAblauf::uebertragen(QStringList neu,
                                                                  QList<PortalSyndikation> aktualisierenListe,
                                                                  QList<PortalSyndikation> zurueckziehenListe,
                                                                  Abbruch abbruch) {
    // The check comes before the loops, so one new portal on an unverified listing holds back its
    // withdrawals and updates too. With no new portals, those run even when the listing is
    // unverified.
    if (!neu.isEmpty() && !m_verifiziert) {
        const QList<PortalMeldung> nur{nochNichtOnline()};
        co_return nur;
    }
    QList<PortalMeldung> l;
    const std::optional<QString> keine;
    // The lists are by-value parameters kept in the coroutine frame, so z stays valid across the
    // co_await.
    for (const PortalSyndikation& z : zurueckziehenListe) {
        const QList<PortalMeldung> t = co_await zurueckziehen(z, abbruch);
        l += t;
    }
    for (const PortalSyndikation& z : aktualisierenListe) {
        const QList<PortalMeldung> t = co_await aktualisieren(z, abbruch);
        l += t;
    }
    for (const QString& p : neu) {
        // A new publication yields up to three lines: queued, sent, and a warning about pictures.
        const QList<PortalMeldung> t = co_await veroeffentlichen(p, standard, keine, abbruch);
        l += t;
    }
    co_return l;
}

QCoro::Task<QList<PortalMeldung>> ObjektPortalAblauf::erneutSenden(QList<PortalSyndikation> zeilen, Abbruch abbruch) {
    // Unlike in uebertragen, the check does not look at the list: an unverified listing gets the
    // line even for no rows.
    if (!m_verifiziert) {
        const QList<PortalMeldung> nur{nochNichtOnline()};
        co_return nur;
    }
    QList<PortalMeldung> l;
    for (const PortalSyndikation& z : zeilen) {
        // Only "immowelt" is given an action; the other portals get none.
        const std::optional<QString> aktion =
            z.portal_id == immowelt ? std::optional<QString>(QStringLiteral("neustart")) : std::nullopt;
        // The row's own variant is sent again, where uebertragen starts new portals with
        // "standard".
        const QString var = variante(z);
        {
            const QList<PortalMeldung> t = co_await veroeffentlichen(z.portal_id, var, aktion, abbruch);
            l += t;
        }
    }
    co_return l;
}

// Takes one of three ways: a row of ImmoScout24 with a listing id is unpublished there, a row of
// another portal that was synced before gets a deletion order, and any other row is only deleted
// through syndikationLoeschen. An ImmoScout24 row without a listing id therefore takes the third
// way. The first two ways return without deleting the row here.
QCoro::Task<QList<PortalMeldung>> ObjektPortalAblauf::zurueckziehen(PortalSyndikation z, Abbruch abbruch) {
    QList<PortalMeldung> l;
    if (z.portal_id == is24 && gegeben(z.external_listing_id)) {
        std::exception_ptr fehler;
        try {
            const QString aktion = QStringLiteral("unpublish");
            // The check of the answer runs inside the try, so whatever it throws becomes the error
            // line just as a failed call does; its result is not needed.
            const Is24Antwort a = co_await m_daten.is24Senden(aktion, m_objektId, z.external_listing_id, abbruch);
            (void)a.geprueft(aktion);
        } catch (const Abgebrochen&) {
            // This handler must stand before the general one. Otherwise a cancellation would
            // become an error line and uebertragen would go on to the next portal.
            throw;
        } catch (...) {
            fehler = std::current_exception();
        }
        if (fehler)
            l.append({Art::fehler, QStringLiteral("Fehler: ") + satz(fehler)});
        else
            l.append(
                {Art::gut, meldungText(QStringLiteral("is24Entfernt"), QStringLiteral("Von ImmoScout24 entfernt"))});
        co_return l;
    }
    // A sync time means that something was sent to the portal, so deleting the row alone would not
    // reach it.
    if (z.portal_id != is24 && gegeben(z.last_synced_at)) {
        std::optional<DateiAntwort> a;
        std::exception_ptr fehler;
        try {
            const QString var = variante(z);
            const std::optional<QString> loeschen = QStringLiteral("loeschen");
            a = co_await m_daten.dateiSenden(m_objektId, z.portal_id, var, loeschen, abbruch);
        } catch (const Abgebrochen&) {
            throw;
        } catch (...) {
            fehler = std::current_exception();
        }
        // The order matters: a holds a value only when nothing was thrown, and an error text in
        // the answer outweighs a success flag beside it.
        if (fehler) {
            l.append({Art::fehler, satz(fehler)});
        } else if (gegeben(a->error)) {
            l.append({Art::fehler, satz(ohneCode(*a->error))});
        } else if (a->success == true) {
            l.append({Art::gut, meldungText(QStringLiteral("loeschauftrag"),
                                            QStringLiteral("Löschauftrag an das Portal übertragen"))});
            if (gegeben(a->hinweis)) l.append({Art::warnung, *a->hinweis});
        } else {
            // Without an explicit success the outcome is open, so this is reported as a failure
            // and warns that the listing may still be online.
            l.append(
                {Art::fehler, satz(ohneCode(QStringLiteral(
                                  "Der Löschauftrag wurde nicht bestätigt. Die Anzeige kann noch online sein.")))});
        }
        co_return l;
    }
    // Nothing is sent to a portal on this way.
    std::exception_ptr fehler;
    try {
        co_await m_daten.syndikationLoeschen(z.id, abbruch);
    } catch (const Abgebrochen&) {
        throw;
    } catch (...) {
        fehler = std::current_exception();
    }
    if (fehler)
        l.append({Art::fehler, QStringLiteral("Fehler: ") + satz(fehler)});
    else
        l.append({Art::gut,
                  meldungText(QStringLiteral("zurueckgezogen"), QStringLiteral("Veröffentlichung zurückgezogen"))});
    co_return l;
}

// Portals other than ImmoScout24 have no update of their own: the listing is transferred again
// without an action.
QCoro::Task<QList<PortalMeldung>> ObjektPortalAblauf::aktualisieren(PortalSyndikation z, Abbruch abbruch) {
    if (z.portal_id != is24) {
        const QString var = variante(z);
        const std::optional<QString> keine;
        co_return co_await dateiUebertragen(z.portal_id, var, keine, abbruch);
    }
    QList<PortalMeldung> l;
    // Without the id of the listing there is nothing to update: no call is made and the list comes
    // back empty, without a line.
    if (!gegeben(z.external_listing_id)) co_return l;
    std::optional<Is24Antwort> a;
    std::exception_ptr fehler;
    try {
        const QString aktion = QStringLiteral("update");
        const Is24Antwort roh = co_await m_daten.is24Senden(aktion, m_objektId, z.external_listing_id, abbruch);
        // Filled only when both the call and the check went through, so a has a value once the
        // error return below is passed.
        a = roh.geprueft(aktion);
    } catch (const Abgebrochen&) {
        throw;
    } catch (...) {
        fehler = std::current_exception();
    }
    if (fehler) {
        l.append({Art::fehler, QStringLiteral("IS24: ") + satz(fehler)});
        co_return l;
    }
    const ObjektPortalRegeln::FotoTexte f = ObjektPortalRegeln::fotoTexte(a->fotos);
    QString text = meldungText(QStringLiteral("is24Aktualisiert"), QStringLiteral("IS24 aktualisiert"));
    if (f.anzahl) text += QStringLiteral(" — ") + *f.anzahl;
    l.append({Art::gut, text});
    // Trouble with photos adds a warning after the good line; the update still counts as done.
    if (f.fehler) l.append({Art::warnung, *f.fehler});
    co_return l;
}

// Queues the portal first and transmits afterwards. If queuing fails, that error is the only line
// and nothing is sent. Once queued, the good line stays even when the transmission fails, so the
// result can be one good line followed by one error.
QCoro::Task<QList<PortalMeldung>> ObjektPortalAblauf::veroeffentlichen(QString portal, QString var,
                                                                       std::optional<QString> aktion, Abbruch abbruch) {
    QList<PortalMeldung> l;
    {
        std::exception_ptr fehler;
        try {
            co_await m_daten.einreihen(m_objektId, portal, var, abbruch);
        } catch (const Abgebrochen&) {
            throw;
        } catch (...) {
            fehler = std::current_exception();
        }
        if (fehler) {
            l.append({Art::fehler, QStringLiteral("Fehler: ") + satz(fehler)});
            co_return l;
        }
    }
    l.append({Art::gut, meldungText(QStringLiteral("eingereiht"), QStringLiteral("Zur Veröffentlichung eingereiht"))});
    if (portal != is24) {
        {
            const QList<PortalMeldung> t = co_await dateiUebertragen(portal, var, aktion, abbruch);
            l += t;
        }
        co_return l;
    }
    std::optional<Is24Antwort> a;
    std::exception_ptr fehler;
    try {
        // Hides the parameter of the same name: an action given by the caller reaches only the
        // other portals, ImmoScout24 always gets "publish".
        const QString aktion = QStringLiteral("publish");
        const std::optional<QString> keine;
        const Is24Antwort roh = co_await m_daten.is24Senden(aktion, m_objektId, keine, abbruch);
        a = roh.geprueft(aktion);
    } catch (const Abgebrochen&) {
        throw;
    } catch (...) {
        fehler = std::current_exception();
    }
    if (fehler) {
        // A thrown error is looked at first because a is empty then; after that anything but an
        // explicit true counts as not confirmed.
        l.append({Art::fehler, QStringLiteral("IS24 Fehler: ") + satz(fehler)});
    } else if (a->success != true) {
        l.append(
            {Art::fehler, QStringLiteral("IS24 Fehler: ") +
                              satz(ohneCode(QStringLiteral("ImmoScout24 hat die Veröffentlichung nicht bestätigt.")))});
    } else {
        const ObjektPortalRegeln::FotoTexte f = ObjektPortalRegeln::fotoTexte(a->fotos);
        QString text = QStringLiteral("Auf ImmoScout24 veröffentlicht");
        if (f.anzahl) text += QStringLiteral(" — ") + *f.anzahl;
        // A success without an id still counts and shows a dash: "(ID: –)"; with the id 123 the
        // line ends in "(ID: 123)".
        text += QStringLiteral(" (ID: ") +
                (gegeben(a->externalListingId) ? *a->externalListingId : QStringLiteral("–")) + QStringLiteral(")");
        l.append({Art::gut, text});
        if (f.fehler) l.append({Art::warnung, *f.fehler});
    }
    co_return l;
}

// Shared by aktualisieren and veroeffentlichen. It does not queue anything itself, and its error
// lines carry no prefix, unlike those of the ImmoScout24 calls.
QCoro::Task<QList<PortalMeldung>> ObjektPortalAblauf::dateiUebertragen(QString portal, QString var,
                                                                       std::optional<QString> aktion, Abbruch abbruch) {
    QList<PortalMeldung> l;
    std::optional<DateiAntwort> a;
    std::exception_ptr fehler;
    try {
        a = co_await m_daten.dateiSenden(m_objektId, portal, var, aktion, abbruch);
    } catch (const Abgebrochen&) {
        throw;
    } catch (...) {
        fehler = std::current_exception();
    }
    if (fehler) {
        l.append({Art::fehler, satz(fehler)});
    } else if (gegeben(a->error)) {
        l.append({Art::fehler, satz(ohneCode(*a->error))});
    } else if (a->success == true) {
        l.append({Art::gut, meldungText(QStringLiteral("dateiGesendet"), QStringLiteral("An das Portal übertragen"))});
        // A missing list counts as zero and adds no warning. One entry gives "1 Bild ging nicht
        // mit", three give "3 Bilder gingen nicht mit"; the transfer stays a success either way.
        const qsizetype n = a->fehlendeBilder ? a->fehlendeBilder->size() : 0;
        if (n >= 1)
            l.append({Art::warnung, QString::number(n) +
                                        (n == 1 ? QStringLiteral(" Bild ging") : QStringLiteral(" Bilder gingen")) +
                                        QStringLiteral(" nicht mit — die übrigen sind übertragen.")});
    } else {
        // Reached when the answer has neither an error text nor an explicit success; silence is
        // not taken for a transfer.
        l.append({Art::fehler,
                  satz(ohneCode(QStringLiteral("Die Übertragung wurde nicht bestätigt. Bitte erneut senden.")))});
    }
    co_return l;
}
