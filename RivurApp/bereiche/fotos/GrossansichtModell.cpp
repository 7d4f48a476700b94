/*
 * Loads the picture of one viewer page in stages and keeps track of which picture of a set is on
 * show. A page looks up the addresses, then loads the preview, then the full picture; each stage
 * starts the next as a new task in the same `m_aufgaben`, so the cancel at the head of `laden`
 * reaches whichever stage is running. The viewer's state works by id: `stelle` turns the id into
 * an index anew on each call, and the counter, the paging and `gezeigt` build on it.
 */
#include "bereiche/fotos/GrossansichtModell.h"

#include "daten/BildDaten.h"
#include "daten/BildLadeDaten.h"

GrossBildSeiteModell::GrossBildSeiteModell(GrossZiel::Bild bild, BildDaten& adressen, BildLadeDaten& lader,
                                           QObject* eltern)
    : QObject(eltern), m_bild(std::move(bild)), m_adressen(adressen), m_lader(lader) {}

QString GrossBildSeiteModell::zugaenglicherName() const {
    if (m_bild.beschreibung && !m_bild.beschreibung->isEmpty())
        return m_bild.name + QStringLiteral(", ") + *m_bild.beschreibung;
    return m_bild.name;
}

void GrossBildSeiteModell::nochmal() {
    ++m_versuch;
    laden();
}

void GrossBildSeiteModell::laden() {
    m_aufgaben.abbrechen();
    // A retry takes the old error away before the lookup starts, so the page no longer shows it
    // while it loads again.
    if (m_fehler) {
        m_fehler.reset();
        emit geaendert();
    }
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> {
        const std::optional<BildAdressen> a = co_await m_adressen.bildAdresse(m_bild.pfad, ab);
        if (!a) {
            m_fehler = nichtDa;
            emit geaendert();
            co_return;
        }
        // With one address for both sizes the preview step would fetch the same picture twice, so
        // it is left out.
        if (a->vorschau == a->original) {
            vollLaden(a->original);
            co_return;
        }
        const QUrl original = a->original;
        m_aufgaben.starten(
            [this, vorschau = a->vorschau, original](Abbruch ab2) -> QCoro::Task<void> {
                QImage bild = co_await m_lader.laden(vorschau, vorschauSeite, vorschauSeite, ab2);
                // After a retry an earlier full picture may still be held; a small preview must
                // not replace it.
                if (!m_geladen) {
                    m_geladen = std::move(bild);
                    emit geaendert();
                }
                vollLaden(original);
            },
            [this, original](const QString&) { vollLaden(original); });
    });
}

void GrossBildSeiteModell::vollLaden(const QUrl& original) {
    m_aufgaben.starten(
        [this, original](Abbruch ab) -> QCoro::Task<void> {
            QImage bild = co_await m_lader.laden(original, volleSeite, volleSeite, ab);
            m_geladen = std::move(bild);
            emit geaendert();
        },
        [this](const QString& satz) {
            if (m_geladen) return;
            m_fehler = nichtGeladen + satz;
            emit geaendert();
        });
}

GrossansichtModell::GrossansichtModell(GrossZiel ziel, BildDaten& adressen, BildLadeDaten& lader, QObject* eltern)
    : QObject(eltern), m_ziel(std::move(ziel)), m_adressen(adressen), m_lader(lader), m_aktuell(m_ziel.start) {}

int GrossansichtModell::stelle() const {
    for (int i = 0; i < m_ziel.bilder.size(); ++i)
        if (m_ziel.bilder[i].id == m_aktuell) return i;
    return 0;
}

const GrossZiel::Bild* GrossansichtModell::gezeigt() const {
    // Without pictures `stelle` still answers 0, which would index an empty list.
    if (m_ziel.bilder.isEmpty()) return nullptr;
    return &m_ziel.bilder[stelle()];
}

QString GrossansichtModell::zaehler() const {
    if (anzahl() < 2) return {};
    return QStringLiteral("%1 / %2").arg(stelle() + 1).arg(anzahl());
}

QString GrossansichtModell::zaehlerZugaenglich() const {
    return QStringLiteral("Bild %1 von %2").arg(stelle() + 1).arg(anzahl());
}

bool GrossansichtModell::blaettern(int schritt) {
    const int ziel = stelle() + schritt;
    if (ziel < 0 || ziel >= anzahl()) return false;
    const QString id = m_ziel.bilder[ziel].id;
    if (id == m_aktuell) return true;
    m_aktuell = id;
    // The id is set before either signal, so a slot that asks for `aktuell` or `stelle` gets the
    // new picture.
    emit aktuellGeaendert();
    emit gewechselt(id);
    return true;
}

void GrossansichtModell::leisteUmschalten() {
    m_leiste = !m_leiste;
    emit leisteGeaendert();
}

std::unique_ptr<GrossBildSeiteModell> GrossansichtModell::seiteFuer(const GrossZiel::Bild& bild) const {
    return std::make_unique<GrossBildSeiteModell>(bild, m_adressen, m_lader);
}
