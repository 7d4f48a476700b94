/*
 * Loads and saves an agent's profile: the base row with the office name, the long form, pictures,
 * skills and career entries. Loading first reads the base row, because its id is the key for the
 * other reads, and then runs those partly at the same time. The saving calls write one part each
 * and return no new state, except the picture upload, which returns the stored path. Failures are
 * mapped by Backend::fehler, mostly through the shared catch block.
 */
#include "backend/BackendProfil.h"

#include "kern/Abgefangen.h"
#include "backend/Backend.h"
#include "backend/client/AuthClient.h"
#include "backend/client/BackendClient.h"
#include "backend/client/DatenClient.h"
#include "backend/client/SpeicherClient.h"
#include "kern/Text.h"
#include "kern/json/JSONKit.h"

// Stands directly after the closing brace of a try block and takes no semicolon. What it catches
// leaves as the mapped error, cancels included.
#define PROFIL_WEITER                      \
    catch (...) {                          \
        throw abgefangen(Backend::fehler); \
    }

namespace {

const QString profile = QStringLiteral("broker_profiles");
const QString faehigkeiten = QStringLiteral("broker_skills");
const QString werdegaenge = QStringLiteral("broker_credentials");

// Serves the profile row and the office row alike, since both are updated in columns of the same
// names.
JSONWert makler(const QString& name, const QString& land) {
    JSONSchreiber s;
    s.setzen(u"legal_name", name).setzen(u"country_profile", land);
    return s.wert();
}

// "png" exactly gives PNG, every other extension JPEG.
QByteArray inhaltsTyp(const QString& endung) {
    if (endung == u"png") return QByteArrayLiteral("image/png");
    return QByteArrayLiteral("image/jpeg");
}

// Names just the column of this picture, so the update leaves the other picture's path as it is.
JSONWert bildSpalte(ProfilBildArt art, const QString& pfad) {
    JSONSchreiber s;
    s.setzen(art == ProfilBildArt::avatar ? QStringView(u"avatar_path") : QStringView(u"cover_image_path"), pfad);
    return s.wert();
}

}  // namespace

// The user comes from the stored session, which also supplies the e-mail address.
QCoro::Task<ProfilStand> BackendProfil::laden(Abbruch abbruch) {
    const std::optional<Sitzung> sitzung = co_await m_backend.client().auth().gespeicherteSitzung(abbruch);
    // Thrown before the try, so this error does not pass through the mapping.
    if (!sitzung || sitzung->nutzer.id.isNull()) throw RivurFehler::keinZugriff();
    try {
        ProfilStand p;
        const DatenAntwort basis =
            co_await m_backend.client()
                .daten()
                .auswaehlen(profile, QStringLiteral("id, organization_id, legal_name, country_profile"))
                .gleich(QStringLiteral("user_id"), Kennung::gross(sitzung->nutzer.id))
                .einzeln()
                .ausfuehren(abbruch);
        const JSONLeser b(basis.json());
        p.brokerID = b.kennung(QStringLiteral("id"));
        p.organisationID = b.optKennung(QStringLiteral("organization_id"));
        p.name = b.optText(QStringLiteral("legal_name")).value_or(QString());
        // A profile without a country counts as "DE".
        p.land = b.optText(QStringLiteral("country_profile")).value_or(QStringLiteral("DE"));
        p.email = sitzung->nutzer.email;

        // The profile row runs while the office is read; skills and career start after it and
        // overlap the row and each other. They are awaited in the order row, skills, career:
        // the first failure cancels the reads not yet awaited, waits for them and is thrown.
        AbbruchQuelle kinder;
        // Joins the caller's signal with one of our own, so that the child reads can be stopped
        // after a failure without touching the caller's.
        const VerbundenerAbbruch kindAbbruch(abbruch, kinder.abbruch());
        // A QCoro task starts running when it is called, not when it is awaited; that is what lets
        // the reads overlap.
        QCoro::Task<ProfilZeile> zeileAufgabe = profilZeileLesen(p.brokerID, kindAbbruch.abbruch());

        if (p.organisationID) {
            try {
                const DatenAntwort firma =
                    co_await m_backend.client()
                        .daten()
                        .auswaehlen(QStringLiteral("organizations"), QStringLiteral("legal_name"))
                        .gleich(QStringLiteral("id"), Kennung::gross(*p.organisationID))
                        .einzeln()
                        .ausfuehren(abbruch);
                // The office name is extra information: without a name in the row it stays empty.
                p.firma = JSONLeser(firma.json()).optText(QStringLiteral("legal_name")).value_or(QString());
            } catch (const Abgebrochen&) {
                throw;
            } catch (...) {
                // an unreadable office leaves the name empty
            }
        }
        QCoro::Task<QList<Faehigkeit>> faehigkeitenAufgabe = faehigkeitenLaden(p.brokerID, kindAbbruch.abbruch());
        QCoro::Task<QList<Werdegang>> werdegangAufgabe = werdegangLaden(p.brokerID, kindAbbruch.abbruch());

        std::exception_ptr fehler;
        std::optional<ProfilZeile> profilZeile;
        try {
            profilZeile = co_await std::move(zeileAufgabe);
        } catch (...) {
            // C++ forbids co_await inside a catch handler, so the failure is kept and dealt with
            // after the block.
            fehler = std::current_exception();
        }
        // True when the skills task is awaited just below, false when it still has to be waited
        // for in the cleanup. If the row fails, both flags are false and both tasks are waited
        // for. If the skills fail, only the career is left; if the career fails, none is.
        const bool faehigkeitenOffen = !fehler;
        if (!fehler) {
            try {
                p.faehigkeiten = co_await std::move(faehigkeitenAufgabe);
            } catch (...) {
                fehler = std::current_exception();
            }
        }
        const bool werdegangOffen = !fehler;
        if (!fehler) {
            try {
                p.werdegang = co_await std::move(werdegangAufgabe);
            } catch (...) {
                fehler = std::current_exception();
            }
        }
        if (fehler) {
            // Comes before the waiting, so that the remaining reads can end early instead of
            // running to their finish.
            kinder.abbrechen();
            if (!faehigkeitenOffen) {
                try {
                    co_await std::move(faehigkeitenAufgabe);
                } catch (...) {
                    // Only ended: the first failure is thrown (below).
                }
            }
            if (!werdegangOffen) {
                try {
                    co_await std::move(werdegangAufgabe);
                } catch (...) {
                    // Only ended: the first failure is thrown (below).
                }
            }
            // Still inside the outer try, so the failure passes the mapping once more, although
            // the reads have already mapped it themselves.
            std::rethrow_exception(fehler);
        }
        // The row is set here: had its read failed, the rethrow above would have left the method.
        p.formular = ProfilFormular(*profilZeile);
        co_return p;
    }
    PROFIL_WEITER
}

// Reads the columns that ProfilRegeln lists, so the selection and the reading of the form share
// one definition.
QCoro::Task<ProfilZeile> BackendProfil::profilZeileLesen(QUuid brokerID, Abbruch abbruch) {
    try {
        const DatenAntwort zeile = co_await m_backend.client()
                                       .daten()
                                       .auswaehlen(profile, ProfilRegeln::spalten())
                                       .gleich(QStringLiteral("id"), Kennung::gross(brokerID))
                                       .einzeln()
                                       .ausfuehren(abbruch);
        co_return ProfilZeile::lesen(zeile.json());
    }
    PROFIL_WEITER
}

// Two separate requests, the profile first: when the second one fails, the first has already been
// written. The country goes into both rows.
QCoro::Task<void> BackendProfil::stammSpeichern(QUuid brokerID, std::optional<QUuid> organisationID, QString name,
                                                QString land, QString firma, Abbruch abbruch) {
    try {
        co_await m_backend.client()
            .daten()
            .aktualisieren(profile, makler(name, land), Rueckgabe::darstellung)
            .gleich(QStringLiteral("id"), Kennung::gross(brokerID))
            .ausfuehren(abbruch);
        // An agent without an office has only the profile row, and firma is then not used.
        if (organisationID)
            co_await m_backend.client()
                .daten()
                .aktualisieren(QStringLiteral("organizations"), makler(firma, land), Rueckgabe::darstellung)
                .gleich(QStringLiteral("id"), Kennung::gross(*organisationID))
                .ausfuehren(abbruch);
    }
    PROFIL_WEITER
}

QCoro::Task<void> BackendProfil::formularSpeichern(QUuid brokerID, ProfilFormular formular, Abbruch abbruch) {
    try {
        co_await m_backend.client()
            .daten()
            .aktualisieren(profile, JSONWert(formular.json()), Rueckgabe::darstellung)
            .gleich(QStringLiteral("id"), Kennung::gross(brokerID))
            .ausfuehren(abbruch);
    }
    PROFIL_WEITER
}

// The order matters: upload, then point the row at the new path, then remove the old file. If the
// row update fails, the row still names the old picture, which has not been deleted yet.
QCoro::Task<QString> BackendProfil::bildHochladen(QUuid brokerID, ProfilBildArt art, QByteArray daten, QString endung,
                                                  std::optional<QString> alterPfad, Abbruch abbruch) {
    const QString pfad = bildPfad(brokerID, art, endung);
    const QByteArray typ = inhaltsTyp(endung);
    try {
        co_await m_backend.client().speicher().hochladen(eimer, pfad, daten, typ, 3600, false, {}, abbruch);
        co_await m_backend.client()
            .daten()
            .aktualisieren(profile, bildSpalte(art, pfad), Rueckgabe::darstellung)
            .gleich(QStringLiteral("id"), Kennung::gross(brokerID))
            .ausfuehren(abbruch);
    }
    PROFIL_WEITER
    if (alterPfad && *alterPfad != pfad) {
        // Runs only for an old path that differs from the new one; removing an equal path would
        // delete the picture just uploaded. A failure or a cancel here is ignored, since the row
        // already points to the new file.
        try {
            co_await m_backend.client().speicher().entfernen(eimer, QStringList(*alterPfad), {}, abbruch);
        } catch (...) {
            // the old picture stays unreferenced in the bucket
        }
    }
    co_return pfad;
}

QCoro::Task<void> BackendProfil::faehigkeitHinzufuegen(QUuid brokerID, QString name, Abbruch abbruch) {
    const QString n = Text::getrimmt(name);
    // A name of blanks only is dropped without a request and without an error.
    if (n.isEmpty()) co_return;
    try {
        JSONSchreiber s;
        s.setzen(u"broker_id", Kennung::klein(brokerID)).setzen(u"name", n);
        co_await m_backend.client().daten().einfuegen(faehigkeiten, s.wert()).ausfuehren(abbruch);
    } catch (const Abgebrochen&) {
        // A cancel is no answer about the skill, so it must not reach the text search below.
        throw;
    } catch (...) {
        // the unique key on a broker's skill names: the skill exists already
        const std::exception_ptr fehler = std::current_exception();
        QString text;
        try {
            // Thrown again only to reach what(), which an exception pointer does not offer.
            std::rethrow_exception(fehler);
        } catch (const std::exception& e) {
            text = QString::fromUtf8(e.what());
        } catch (...) {
            // No text of its own: the mapped error's text is read (below).
        }
        const RivurFehler f = Backend::fehler(fehler);
        // Joined with spaces, so that the end of one part and the start of the next cannot form
        // the searched word by chance.
        text += u' ' + f.nachricht() + u' ' + f.code().value_or(QString());
        // PostgreSQL words such a conflict as "duplicate key value violates unique constraint".
        // With that text the method returns normally, so adding an existing skill counts as
        // success; other failures leave as the mapped error.
        if (!text.contains(u"duplicate", Qt::CaseInsensitive)) throw f;
    }
}

QCoro::Task<void> BackendProfil::faehigkeitLoeschen(QUuid id, Abbruch abbruch) {
    try {
        co_await m_backend.client()
            .daten()
            .loeschen(faehigkeiten, Rueckgabe::darstellung)
            .gleich(QStringLiteral("id"), Kennung::gross(id))
            .ausfuehren(abbruch);
    }
    PROFIL_WEITER
}

// Creates or replaces a career entry with one upsert. The entry is first put through
// ProfilRegeln::bereinigt, and only that result is sent.
QCoro::Task<void> BackendProfil::werdegangSpeichern(QUuid brokerID, Werdegang eintrag, Abbruch abbruch) {
    const Werdegang w = ProfilRegeln::bereinigt(eintrag);
    JSONSchreiber s;
    // A new entry leaves the key out entirely, so the upsert has no id to match and the database
    // has to supply one.
    if (w.id) s.setzen(u"id", Kennung::gross(*w.id));
    s.setzen(u"broker_id", Kennung::gross(brokerID)).setzen(u"type", w.type).setzen(u"title", w.title);
    // Empty optional fields are written as null: if they were left out, clearing a field of an
    // existing entry would not clear its column.
    s.oderNull(u"organization", w.organization).oderNull(u"period_start", w.period_start);
    s.oderNull(u"period_end", w.period_end).oderNull(u"description", w.description);
    try {
        co_await m_backend.client()
            .daten()
            .upsert(werdegaenge, s.wert(), QString(), Rueckgabe::darstellung)
            .ausfuehren(abbruch);
    }
    PROFIL_WEITER
}

QCoro::Task<void> BackendProfil::werdegangLoeschen(QUuid id, Abbruch abbruch) {
    try {
        co_await m_backend.client()
            .daten()
            .loeschen(werdegaenge, Rueckgabe::darstellung)
            .gleich(QStringLiteral("id"), Kennung::gross(id))
            .ausfuehren(abbruch);
    }
    PROFIL_WEITER
}

// Sorted by the number of endorsements, with the name deciding between equal numbers. It runs next
// to other reads in laden and therefore maps its own failures.
QCoro::Task<QList<Faehigkeit>> BackendProfil::faehigkeitenLaden(QUuid brokerID, Abbruch abbruch) {
    try {
        const DatenAntwort a = co_await m_backend.client()
                                   .daten()
                                   .auswaehlen(faehigkeiten, QStringLiteral("id, name, endorsement_count"))
                                   .gleich(QStringLiteral("broker_id"), Kennung::gross(brokerID))
                                   .ordnen(QStringLiteral("endorsement_count"), false, false)
                                   .ordnen(QStringLiteral("name"), true, false)
                                   .ausfuehren(abbruch);
        QList<Faehigkeit> liste;
        qsizetype i = 0;
        // Kept in a variable so that the JSON lives as long as the loop over its list. The
        // position goes along as "[0]", "[1]" and so on to mark the element being read.
        const JSONWert j = a.json();
        for (const JSONWert& z : j.alsListe()) liste.append(Faehigkeit::lesen(z, QStringLiteral("[%1]").arg(i++)));
        co_return liste;
    }
    PROFIL_WEITER
}

// Sorted by sort_order first; period_start only decides between entries with the same value there.
QCoro::Task<QList<Werdegang>> BackendProfil::werdegangLaden(QUuid brokerID, Abbruch abbruch) {
    try {
        const DatenAntwort a =
            co_await m_backend.client()
                .daten()
                .auswaehlen(
                    werdegaenge,
                    QStringLiteral("id, type, title, organization, period_start, period_end, description, sort_order"))
                .gleich(QStringLiteral("broker_id"), Kennung::gross(brokerID))
                .ordnen(QStringLiteral("sort_order"), true, false)
                .ordnen(QStringLiteral("period_start"), false, false)
                .ausfuehren(abbruch);
        QList<Werdegang> liste;
        qsizetype i = 0;
        // Held for the length of the loop, as in faehigkeitenLaden.
        const JSONWert j = a.json();
        for (const JSONWert& z : j.alsListe()) liste.append(Werdegang::lesen(z, QStringLiteral("[%1]").arg(i++)));
        co_return liste;
    }
    PROFIL_WEITER
}
