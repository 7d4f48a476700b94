/*
 * Opens the dialogs of the listing page and carries their results back into its model. entfernen()
 * builds its sheet itself; the other sheets come from builder functions in ObjektDetailTeile, and
 * without the builder or the listing nothing opens. Where a member refers to an open sheet, it
 * keeps a second one from opening. The two error questions use flags for this, set before the
 * question is scheduled and released through a callback.
 */
#include "bereiche/objekte/DetailBlaetter.h"

#include "bereiche/objekte/ObjektDetail.h"
#include "bereiche/objekte/ObjektEntfernen.h"
#include "daten/Dienste.h"
#include "modell/Dialoge.h"
#include "zustand/Navigation.h"

#include <QDialog>
#include <QTimer>

namespace {
// Hands a saved listing to the page's model while it lives: saves that end after the page is
// gone find no page to tell.
std::function<void(const Objekt&)> uebernehmen(ObjektDetailModell& modell) {
    return [ziel = QPointer<ObjektDetailModell>(&modell)](const Objekt& objekt) {
        if (ziel) ziel->uebernehmen(objekt);
    };
}
void standFehlerFragen(ObjektDetailModell& modell, QWidget* seite, std::function<void()> fertig) {
    const auto f = modell.standFehler();
    if (!f) {
        // The error may have gone between scheduling and asking. fertig() must run even then, or
        // the caller's flag would stay set and no later error would be shown.
        fertig();
        return;
    }
    using R = Dialoge::Knopf::Rolle;
    Dialoge::Frage frage{QStringLiteral("standFehler"), modell.standFehlerTitel(), f->meldung(), {}};
    const bool neuLaden = modell.standFehlerNeuLaden();
    if (neuLaden) frage.knoepfe.append({QStringLiteral("neuLaden"), QStringLiteral("Neu laden"), R::annehmen});
    frage.knoepfe.append({QStringLiteral("ok"), QStringLiteral("OK"), R::abbrechen});
    Dialoge::fragen(seite, frage, [&modell, fertig = std::move(fertig), neuLaden](const QString& antwort) {
        // The error is closed while the caller's flag is still set, so the change cannot open a
        // second question. The reload comes last, when the flag is free again and a new failure
        // can be asked about.
        modell.standFehlerSchliessen();
        fertig();
        if (neuLaden && antwort == u"neuLaden") modell.laden();
    });
}

void archivFehlerFragen(ObjektDetailModell& modell, QWidget* seite, std::function<void()> fertig) {
    const auto f = modell.archivFehler();
    if (!f) {
        fertig();
        return;
    }
    const Dialoge::Frage frage{QStringLiteral("archivFehler"),
                               QStringLiteral("Nicht reaktiviert"),
                               f->meldung(),
                               {{QStringLiteral("ok"), QStringLiteral("OK"), Dialoge::Knopf::Rolle::abbrechen}}};
    Dialoge::fragen(seite, frage, [&modell, fertig = std::move(fertig)](const QString&) {
        modell.archivFehlerSchliessen();
        fertig();
    });
}
}  // namespace

DetailBlaetter::DetailBlaetter(const ObjektDetailTeile& teile, ObjektDetailModell& modell, QWidget* seite)
    : m_teile(teile), m_modell(modell), m_seite(seite) {}

void DetailBlaetter::expose() {
    if (m_modell.geladen() && m_teile.exposeBlatt) m_teile.exposeBlatt(*m_modell.geladen(), m_seite);
}

void DetailBlaetter::links() {
    // Works with aktuell(), where expose() needs geladen().
    if (m_modell.aktuell() && m_teile.linksBlatt) m_teile.linksBlatt(*m_modell.aktuell(), m_seite);
}

void DetailBlaetter::chat(bool mitAufnahme) {
    const auto& o = m_modell.geladen();
    if (!o || !m_teile.chatBlatt || m_chat) return;
    m_chat = m_teile.chatBlatt(*o, mitAufnahme, uebernehmen(m_modell), m_seite);
    m_chat->open();
}

void DetailBlaetter::fotosOrdnen() {
    if (m_fotosOrdnen || !m_modell.geladen() || !m_teile.fotosOrdnenBlatt) return;
    m_fotosOrdnen = m_teile.fotosOrdnenBlatt(*m_modell.geladen(), uebernehmen(m_modell), m_seite);
    m_fotosOrdnen->setAttribute(Qt::WA_DeleteOnClose);
    // A closed sheet is deleted later; reopening at once builds a new one.
    QObject::connect(m_fotosOrdnen, &QDialog::finished, m_seite, [this] { m_fotosOrdnen = nullptr; });
    m_fotosOrdnen->open();
}

void DetailBlaetter::bewertungFolgen() {
    // The model's flag leads and the dialog follows: this opens the dialog when the flag is set
    // and rejects it when the flag falls.
    if (!m_modell.bewertungOffen()) {
        if (m_bewertung) m_bewertung->reject();
        return;
    }
    if (m_bewertung || !m_modell.geladen() || !m_teile.bewertungBlatt) return;
    m_bewertung = m_teile.bewertungBlatt(
        *m_modell.geladen(), [this](const Objekt& objekt) { m_modell.uebernehmen(objekt); }, m_seite);
    m_bewertung->setAttribute(Qt::WA_DeleteOnClose);
    // Closing by the user has to reach the model too, or the flag would stay set with no dialog
    // behind it. After the reject() above, this merely sets false once more.
    QObject::connect(m_bewertung, &QDialog::finished, m_seite, [this] { m_modell.setzeBewertungOffen(false); });
    m_bewertung->open();
}

void DetailBlaetter::gross(int position, std::function<void(const QString&)> gewechselt) {
    if (!m_modell.geladen() || m_grossansicht || !m_teile.grossansicht) return;
    m_grossansicht = m_teile.grossansicht(*m_modell.geladen(), position, std::move(gewechselt), m_seite);
    m_grossansicht->setAttribute(Qt::WA_DeleteOnClose);
    m_grossansicht->open();
}

void DetailBlaetter::entfernen(bool loeschen, std::function<void()> entfernt) {
    const auto o = m_modell.aktuell();
    if (!o) return;
    auto* blatt = new ObjektEntfernen(
        {*o}, loeschen ? ObjektEntfernenModell::Art::loeschen : ObjektEntfernenModell::Art::archivieren,
        m_teile.dienste.objekte, m_teile.objekte, m_teile.uhr, m_seite);
    blatt->setObjectName(loeschen ? QStringLiteral("loeschenBlatt") : QStringLiteral("archivierenBlatt"));
    blatt->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(blatt, &ObjektEntfernen::fertig, m_seite, [this, loeschen, entfernt = std::move(entfernt)] {
        // After archiving the page stays, and its model takes the next step. After deletion the
        // listing is first taken out of the navigation path, and only then is the caller told
        // through entfernt().
        if (!loeschen) {
            m_modell.nachArchivieren();
            return;
        }
        m_teile.navigation.setzeObjektPfad(m_modell.pfadOhneMich(m_teile.navigation.objektPfad()));
        entfernt();
    });
    blatt->open();
}

void DetailBlaetter::standFehler() {
    if (!m_modell.standFehler() || m_standFehlerOffen) return;
    // Set already here and not when the question appears, so that several calls before the event
    // loop runs schedule just one.
    m_standFehlerOffen = true;
    // The question waits for the event loop, so it does not open inside the call that reported the
    // error. With m_seite as context, it is dropped if the page is destroyed first.
    QTimer::singleShot(0, m_seite,
                       [this] { standFehlerFragen(m_modell, m_seite, [this] { m_standFehlerOffen = false; }); });
}

void DetailBlaetter::archivFehler() {
    if (!m_modell.archivFehler() || m_archivFehlerOffen) return;
    // A flag separate from the one in standFehler(), so a question about one error does not hold
    // back the other.
    m_archivFehlerOffen = true;
    QTimer::singleShot(0, m_seite,
                       [this] { archivFehlerFragen(m_modell, m_seite, [this] { m_archivFehlerOffen = false; }); });
}
