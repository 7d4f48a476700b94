#pragma once

#include "kern/Einstellungen.h"

#include <QObject>

// The two list/table switches of the listings and contacts areas, kept in the settings so that
// they outlive the process. Every place that shows or changes one (menu toggle, the area's
// picker, the area itself) goes through this one object and hears each change.
class TabellenSchalter : public QObject {
    Q_OBJECT
public:
    static inline const QString objekteSchluessel = QStringLiteral("RivurObjekteAlsTabelle");
    static inline const QString kontakteSchluessel = QStringLiteral("RivurKontakteAlsTabelle");

    explicit TabellenSchalter(Einstellungen& einstellungen, QObject* eltern = nullptr)
        : QObject(eltern), m_einstellungen(einstellungen) {}

    bool objekte() const { return m_einstellungen.wahr(objekteSchluessel).value_or(false); }
    bool kontakte() const { return m_einstellungen.wahr(kontakteSchluessel).value_or(false); }
    void setzeObjekte(bool wert) {
        if (setzen(objekteSchluessel, objekte(), wert)) emit objekteGeaendert();
    }
    void setzeKontakte(bool wert) {
        if (setzen(kontakteSchluessel, kontakte(), wert)) emit kontakteGeaendert();
    }

signals:
    void objekteGeaendert();
    void kontakteGeaendert();

private:
    bool setzen(const QString& schluessel, bool alt, bool neu) {
        if (alt == neu && m_einstellungen.enthaelt(schluessel)) return false;
        m_einstellungen.setzen(schluessel, neu);
        m_einstellungen.sichern();
        return alt != neu;
    }

    Einstellungen& m_einstellungen;
};
