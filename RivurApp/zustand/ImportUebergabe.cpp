#include "zustand/ImportUebergabe.h"

#include "kern/MitAbbruch.h"
#include "kiimport/ImportDateien.h"
#include "services/Tipps.h"
#include "zustand/AppSitzung.h"
#include "zustand/ImportModell.h"
#include "zustand/Navigation.h"

#include <QTimer>
#include <QtConcurrent>

ImportUebergabe::ImportUebergabe(Teile teile, QObject* eltern) : QObject(eltern), m_teile(teile) {}

void ImportUebergabe::importAnnehmen(QList<ImportDatei> dateien, std::optional<QString> link,
                                     QList<ImportAnmeldung::Abgelehnt> abgelehnt) {
    if (!m_teile.sitzung.nutzerID() || m_teile.importe.laeuftGerade()) return;
    // The way the share tip teaches was taken: it ends before the import starts.
    if (!dateien.isEmpty() || !abgelehnt.isEmpty() || link)
        m_teile.tipps.beenden(TeilenTipp{}, TippDienst::Grund::ausgefuehrt);
    if (!dateien.isEmpty() || (!abgelehnt.isEmpty() && !link))
        m_teile.importe.starten(std::move(dateien), std::move(abgelehnt));
    else if (link)
        m_teile.importe.linkStarten(*link);
    else
        return;
    m_teile.navigation.oeffnen(Navigation::Blatt{Navigation::Blatt::NeuesObjekt{Navigation::NeuWeg::auswahl}});
}

void ImportUebergabe::eingangAbholen() {
    if (!m_teile.sitzung.nutzerID() || m_teile.importe.laeuftGerade() || !m_eingang || m_eingangLiest) return;
    m_eingangLiest = true;
    m_teile.aufgaben.starten(
        [this, eingang = *m_eingang, jetzt = m_teile.uhr.jetzt()](Abbruch ab) -> QCoro::Task<void> {
            const auto abholen = [eingang, jetzt] {
                try {
                    return Eingang::annehmen(eingang, 1, jetzt);
                } catch (...) {
                    // Not even memory for what was read: the look is dropped, the start goes on.
                    return QList<Eingang::Abgeholt>();
                }
            };
            // Only the state's end cancels it: nothing of the state is touched then.
            QList<Eingang::Abgeholt> sendungen = co_await mitAbbruch(QtConcurrent::run(abholen), ab);
            m_eingangLiest = false;
            if (sendungen.isEmpty()) co_return;
            Eingang::Abgeholt& a = sendungen.first();
            importAnnehmen(std::move(a.dateien), a.sendung.link, std::move(a.abgelehnt));
        });
}

void ImportUebergabe::dateiAnnehmen(const QString& pfad) {
    // The files of one hand-over arrive in a row: they become one import.
    if (m_wartendeDateien.isEmpty())
        QTimer::singleShot(0, this, [this] { dateienAnnehmen(std::exchange(m_wartendeDateien, {})); });
    m_wartendeDateien.append(pfad);
}

void ImportUebergabe::dateienAnnehmen(QStringList pfade) {
    if (pfade.isEmpty()) return;
    m_teile.aufgaben.starten([this, pfade = std::move(pfade)](Abbruch ab) -> QCoro::Task<void> {
        ImportDateien::Gelesen g = co_await mitAbbruch(QtConcurrent::run(&ImportDateien::alleLesen, pfade), ab);
        if (m_teile.sitzung.stand()) {
            importAnnehmen(std::move(g.dateien), std::nullopt, std::move(g.abgelehnt));
            co_return;
        }
        // The session is still being restored: the file waits for its outcome.
        auto verbindung = std::make_shared<QMetaObject::Connection>();
        *verbindung = connect(&m_teile.sitzung, &AppSitzung::standGeaendert, this, [this, g, verbindung] {
            if (!m_teile.sitzung.stand()) return;
            disconnect(*verbindung);
            importAnnehmen(g.dateien, std::nullopt, g.abgelehnt);
        });
    });
}
