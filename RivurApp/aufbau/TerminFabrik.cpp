/*
 * Builds the appointment form's model and the detail sheet, and keeps the sheet on screen in step
 * with the navigation. The navigation holds what should be open; a follower object compares that
 * with what it shows and replaces the dialog when they differ. Closing takes the same way round: a
 * sheet asks the navigation to close it, and the navigation's signal makes the follower take the
 * dialog down.
 */
#include "aufbau/TerminFabrik.h"

#include "teile/VerlaufKarteModell.h"
#include "design/Oeffner.h"
#include "bereiche/termine/TerminDetail.h"
#include "bereiche/termine/TerminDetailModell.h"
#include "bereiche/termine/TerminFormular.h"
#include "bereiche/termine/TerminFormularModell.h"
#include "zustand/AppZustand.h"
#include "modell/ModellBesitz.h"

#include <QPointer>

namespace TerminFabrik {

TerminFormularModell* formularModell(AppZustand& zustand, TerminZweck zweck, QObject* eltern) {
    auto* modell =
        new TerminFormularModell(std::move(zweck),
                                 TerminFormularModell::Quellen{
                                     .termine = zustand.termine(),
                                     .objekte = zustand.objekte(),
                                     .kalender = zustand.kalenderSpiegel().dienst(),
                                     .kalenderFuerMich = [&zustand] { return zustand.kalenderSpiegel().fuerMich(); },
                                     .kontakteLaden = [&zustand](Abbruch ab) -> QCoro::Task<QList<Kontakt>> {
                                         // The load goes through the shared contacts model, so its
                                         // other listeners see the new list too; the form then
                                         // gets the list from there.
                                         co_await zustand.kontakte().neuLaden(zustand.dienste().kontakte, ab);
                                         co_return QList<Kontakt>(zustand.kontakte().liste());
                                     },
                                     .uhr = zustand.uhr(),
                                 },
                                 eltern);
    // The list known now is set by hand, because the signal below reports later changes only. The
    // model is the connection's context, so the connection ends with it.
    modell->setzeKontakte(zustand.kontakte().liste());
    QObject::connect(&zustand.kontakte(), &KontakteModell::listeGeaendert, modell,
                     [modell, &k = zustand.kontakte()] { modell->setzeKontakte(k.liste()); });
    return modell;
}

QDialog* detail(AppZustand& zustand, const QUuid& id, std::function<void()> schliessen, QWidget* eltern) {
    ModellBesitz besitz;
    auto* modell = &besitz.nehmen(
        new TerminDetailModell(id, TerminDetailModell::Quellen{
                                       .termine = zustand.termine(),
                                       .objekte = zustand.objekte(),
                                       .navigation = zustand.navigation(),
                                       .nutzerID = [&zustand] { return zustand.nutzerID(); },
                                       .kontakte = [&k = zustand.kontakte()] { return k.liste(); },
                                       .schliessen = std::move(schliessen),
                                       .oeffnen = [](const QUrl& adresse) { return Oeffner::adresse(adresse); },
                                   }));
    QObject::connect(&zustand.kontakte(), &KontakteModell::listeGeaendert, modell, &TerminDetailModell::geaendert);
    auto& verlauf = besitz.nehmen(new VerlaufKarteModell(VerlaufZiel::termin(id), modell->namen(), std::nullopt,
                                                         zustand.dienste().verlauf, zustand.umgebung().katalog));
    TerminDetail* blatt = new MitModellen<TerminDetail>(
        std::move(besitz), *modell, verlauf, TerminDetail::FormularBauen([&zustand](const Termin& t) {
            // Built without a parent, so the form's model belongs to whoever asked for it.
            return formularModell(zustand, TerminZweck{TerminZweck::Bearbeiten{t}}, nullptr);
        }),
        zustand.uhr(), eltern);
    // Until the calendar has loaded, its current window.
    TermineModell& termine = zustand.termine();
    // The load runs on the calendar's own tasks and captures only the calendar, not this sheet.
    // Once a load has been started or finished, opening another sheet starts none.
    if (termine.ladeStand().istNochNicht())
        termine.aufgaben().starten([&termine](Abbruch ab) -> QCoro::Task<void> { co_await termine.laden(ab); });
    return blatt;
}

namespace {

// Shows at most one appointment dialog over `m_rahmen`. As a child of that widget it ends with it,
// and nobody has to hold it.
class Blaetter : public QObject {
public:
    Blaetter(AppZustand& zustand, QWidget* rahmen) : QObject(rahmen), m_zustand(zustand), m_rahmen(rahmen) {
        connect(&zustand.navigation(), &Navigation::blattGeaendert, this, &Blaetter::folgen);
        // Catches a sheet the navigation already had open before the connection was made.
        folgen();
    }

private:
    void folgen() {
        using Blatt = Navigation::Blatt;
        Navigation& n = m_zustand.navigation();
        std::optional<Blatt> soll;
        if (n.offen<Blatt::Termin>() || n.offen<Blatt::NeuerTermin>()) soll = n.blatt();
        // Nothing to do when the wanted sheet is the one shown and its dialog still lives, or when
        // none is wanted and none was shown. If the dialog has vanished while its sheet is still
        // wanted, it is built again.
        if (soll == m_gezeigt && (m_dialog || !soll)) return;
        if (m_dialog) {
            // Hidden at once but deleted later: this method can run from a signal of the very
            // dialog it takes down, which must survive until that call has returned.
            m_dialog->hide();
            m_dialog->deleteLater();
        }
        m_gezeigt = soll;
        if (!soll) return;
        if (const auto* t = soll->als<Blatt::Termin>()) {
            m_dialog = detail(
                m_zustand, t->id, [&n] { n.schliessenWenn<Blatt::Termin>(); }, m_rahmen);
        } else {
            ModellBesitz besitz;
            auto& modell = besitz.nehmen(formularModell(m_zustand, soll->als<Blatt::NeuerTermin>()->zweck, nullptr));
            connect(&modell, &TerminFormularModell::fertig, &n, [&n] { n.schliessenWenn<Blatt::NeuerTermin>(); });
            m_dialog = new MitModellen<TerminFormularBlatt>(std::move(besitz), modell, m_rahmen);
        }
        m_dialog->open();
    }

    AppZustand& m_zustand;
    QWidget* m_rahmen;
    QPointer<QDialog> m_dialog;
    std::optional<Navigation::Blatt> m_gezeigt;
};

}  // namespace

void blaetterFolgen(AppZustand& zustand, QWidget* rahmen) { new Blaetter(zustand, rahmen); }

}  // namespace TerminFabrik
