/*
 * Answers from memory what an image tile can show and starts the work for what is lacking. A
 * private entry takes two steps: the first request only looks up its addresses, and a further one,
 * made after `geaendert`, loads the bitmap. Running and failed loads are kept under the key the
 * loader makes from address and pixel box, so tiles that share a key share one load. Every end of
 * a load, good or bad, updates these sets before the signal goes out.
 */
#include "modell/BildKachelModell.h"

#include "daten/BildDaten.h"
#include "daten/BildLadeDaten.h"
#include "kern/MitAbbruch.h"

BildKachelModell::BildKachelModell(BildDaten& adressen, BildLadeDaten& lader, QObject* eltern)
    : QObject(eltern), m_adressen(adressen), m_lader(lader) {
    // The cost is counted in image bytes, so this holds 16 MiB. A bitmap larger than that is not
    // kept and can only be answered from the loader's memory.
    m_angekommen.setMaxCost(16 * 1024 * 1024);
}

std::optional<BildAdressen> BildKachelModell::adressen(const QString& eintrag) const {
    if (eintrag.isEmpty()) return std::nullopt;
    // No value comes back both for a lookup that has not ended and for one that found nothing.
    if (PrivatSpeicher::istPrivat(eintrag)) return m_privat.value(eintrag, std::nullopt);
    return m_adressen.adressen(eintrag);
}

std::optional<QUrl> BildKachelModell::url(const QString& eintrag, bool gross) const {
    const auto a = adressen(eintrag);
    if (!a) return std::nullopt;
    // A failed preview is noted per entry, not per size, so from then on the entry's tiles of any
    // size use the original.
    return gross || m_vorschauGescheitert.contains(eintrag) ? a->original : a->vorschau;
}

std::optional<QImage> BildKachelModell::bild(const QString& eintrag, bool gross, double breite, double hoehe) const {
    const auto u = url(eintrag, gross);
    if (!u || breite <= 0 || hoehe <= 0) return std::nullopt;
    if (const QImage* da = m_angekommen.object(BildLadeDaten::schluessel(*u, breite, hoehe))) return *da;
    return m_lader.ausSpeicher(*u, breite, hoehe);
}

bool BildKachelModell::gescheitert(const QString& eintrag, bool gross, double breite, double hoehe) const {
    if (eintrag.isEmpty()) return true;
    const auto u = url(eintrag, gross);
    // A private entry without an address does not count as failed; a public one has no lookup to
    // wait for.
    if (!u) return !PrivatSpeicher::istPrivat(eintrag);
    return m_gescheitert.contains(BildLadeDaten::schluessel(*u, breite, hoehe));
}

bool BildKachelModell::laeuft(const QString& eintrag, bool gross, double breite, double hoehe) const {
    // One address lookup serves all sizes of the entry, so the pixel box plays no part here.
    if (m_privatLaeuft.contains(eintrag)) return true;
    const auto u = url(eintrag, gross);
    return u && m_laeuft.contains(BildLadeDaten::schluessel(*u, breite, hoehe));
}

void BildKachelModell::anfordern(const QString& eintrag, bool gross, double breite, double hoehe) {
    if (eintrag.isEmpty()) return;
    if (PrivatSpeicher::istPrivat(eintrag) && !m_privat.contains(eintrag)) {
        if (m_privatLaeuft.contains(eintrag)) return;
        m_privatLaeuft.insert(eintrag);
        m_aufgaben.starten([this, eintrag](Abbruch ab) -> QCoro::Task<void> {
            auto a = co_await mitAbbruch(m_adressen.bildAdresse(eintrag, ab), ab);
            // Both changes come before the signal, since a receiver may call `anfordern` at once
            // and must find the lookup finished. A result of nothing is stored too, which keeps
            // the entry from being looked up again.
            m_privatLaeuft.remove(eintrag);
            m_privat.insert(eintrag, std::move(a));
            emit geaendert(eintrag);
        });
        return;
    }
    const auto u = url(eintrag, gross);
    if (!u || breite <= 0 || hoehe <= 0) return;
    if (bild(eintrag, gross, breite, hoehe)) return;
    ladenStarten(eintrag, gross, *u, breite, hoehe);
}

void BildKachelModell::ladenStarten(const QString& eintrag, bool gross, const QUrl& url, double breite, double hoehe) {
    const QString schluessel = BildLadeDaten::schluessel(url, breite, hoehe);
    // A failed key is not tried again until `abbrechen` clears it; otherwise each repaint that
    // asks for the tile would start the same load anew.
    if (m_laeuft.contains(schluessel) || m_gescheitert.contains(schluessel)) return;
    m_laeuft.insert(schluessel);
    m_aufgaben.starten(
        [this, eintrag, url, breite, hoehe, schluessel](Abbruch ab) -> QCoro::Task<void> {
            QImage bild = co_await m_lader.laden(url, breite, hoehe, ab);
            m_laeuft.remove(schluessel);
            // The cache takes ownership of the copy. An image without bytes still costs 1.
            m_angekommen.insert(schluessel, new QImage(bild), std::max<qint64>(1, bild.sizeInBytes()));
            emit geaendert(eintrag);
        },
        [this, eintrag, gross, schluessel](const QString&) {
            m_laeuft.remove(schluessel);
            // A failed preview falls back to the full image once.
            const auto a = adressen(eintrag);
            // The first failed preview marks only the entry: `url` then gives the original, whose
            // key has not failed, and the next request loads it. If that fails as well, or preview
            // and original are the same address, the key itself is marked and the tile is given
            // up.
            if (!gross && a && a->vorschau != a->original && !m_vorschauGescheitert.contains(eintrag))
                m_vorschauGescheitert.insert(eintrag);
            else
                m_gescheitert.insert(schluessel);
            emit geaendert(eintrag);
        });
}

void BildKachelModell::abbrechen() {
    // The running sets are emptied here so that ended loads do not block later requests. Images,
    // resolved addresses and the note of a failed preview stay.
    m_aufgaben.abbrechen();
    m_privatLaeuft.clear();
    m_laeuft.clear();
    m_gescheitert.clear();
}
