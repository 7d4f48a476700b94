/*
 * Rebuilds the widget's whole snapshot on every model signal and passes it on only when it differs
 * from the last one, so a signal that changes nothing visible costs no call to the host.
 */
#include "zustand/WidgetPflege.h"

#include "zustand/AnfragenModell.h"
#include "zustand/AppSitzung.h"
#include "zustand/ObjekteModell.h"

WidgetPflege::WidgetPflege(AppSitzung& sitzung, ObjekteModell& objekte, AnfragenModell& anfragen, QObject* eltern)
    : QObject(eltern), m_sitzung(sitzung), m_objekte(objekte), m_anfragen(anfragen) {
    connect(&m_sitzung, &AppSitzung::standGeaendert, this, &WidgetPflege::zeigen);
    connect(&objekte, &ObjekteModell::termineGeaendert, this, &WidgetPflege::zeigen);
    connect(&objekte, &ObjekteModell::listeGeaendert, this, &WidgetPflege::zeigen);
    connect(&objekte, &ObjekteModell::wohnungenGeaendert, this, &WidgetPflege::zeigen);
    connect(&anfragen, &AnfragenModell::listeGeaendert, this, &WidgetPflege::zeigen);
}

std::optional<QString> WidgetPflege::objektTitel(const QUuid& id) const {
    if (const auto objekt = m_objekte.objekt(id)) return objekt->titel;
    return std::nullopt;
}

Schnappschuss WidgetPflege::schnappschuss() const {
    // Without a user the models are not asked, so rows they may still hold stay out of the widget.
    if (!m_sitzung.nutzerID()) return Schnappschuss::leer();
    return Schnappschuss(m_objekte.termine(), m_anfragen.liste(), [this](const QUuid& id) { return objektTitel(id); });
}

void WidgetPflege::zeigen() {
    Schnappschuss jetzt = schnappschuss();
    if (m_gezeigt == jetzt) return;
    // Must come before the move below, which empties jetzt.
    m_widget->zeigen(jetzt);
    m_gezeigt = std::move(jetzt);
}
