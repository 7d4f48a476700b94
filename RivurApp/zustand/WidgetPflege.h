#pragma once

#include "model/Schnappschuss.h"
#include "model/WidgetDienst.h"

#include <QObject>
#include <QUuid>

#include <optional>

class AnfragenModell;
class AppSitzung;
class ObjekteModell;

// The desktop widget's snapshot: signed in, built from the listings model's appointments, the
// inquiries list and the listings' titles; otherwise the empty one. Told to the widget host on
// every change of the session state, the appointments and the inquiries.
class WidgetPflege : public QObject {
    Q_OBJECT
public:
    WidgetPflege(AppSitzung& sitzung, ObjekteModell& objekte, AnfragenModell& anfragen, QObject* eltern = nullptr);

    Schnappschuss schnappschuss() const;
    // The title of a loaded listing (or unit).
    std::optional<QString> objektTitel(const QUuid& id) const;
    // Tells the widget host the snapshot when it differs from the last one told.
    void zeigen();
    // Replaces the widget host (tests).
    void setzeDienst(WidgetDienst& widget) {
        m_widget = &widget;
        m_gezeigt.reset();
    }

private:
    AppSitzung& m_sitzung;
    ObjekteModell& m_objekte;
    AnfragenModell& m_anfragen;
    LinuxWidget m_linuxWidget;
    WidgetDienst* m_widget = &m_linuxWidget;
    std::optional<Schnappschuss> m_gezeigt;
};
