/*
 * Turns a picked menu action into a writing request built from the field's current text, the
 * form's data and the choices kept in the settings. The tone and portal picks store their value
 * first and then go through `starten` like any plain action; it fills in whichever choice is
 * absent and emits the request. Field and form are reached only through the callbacks given at
 * construction, so a request carries their state at the moment of the pick.
 */
#include "formular/SchreibhilfeMenueModell.h"

#include "kern/Einstellungen.h"

// Settings and catalog are held by reference and must outlive the model, while the catalog's
// writing help is copied. `text` and `setzen` are called without a check and must be set; only
// `formular` may be empty.
SchreibhilfeMenueModell::SchreibhilfeMenueModell(KatalogSchreibhilfe::Feld feld, Lesen text, Schreiben setzen,
                                                 Formular formular, Einstellungen& einstellungen,
                                                 const Katalog& katalog, QObject* eltern)
    : QObject(eltern),
      m_feld(std::move(feld)),
      m_text(std::move(text)),
      m_setzen(std::move(setzen)),
      m_formular(std::move(formular)),
      m_einstellungen(einstellungen),
      m_katalog(katalog),
      m_hilfe(katalog.schreibhilfe) {}

// Text made only of white space counts as none.
bool SchreibhilfeMenueModell::hatText() const { return !m_text().trimmed().isEmpty(); }

QString SchreibhilfeMenueModell::letzterTon() const { return m_einstellungen.text(tonSchluessel).value_or(QString()); }

QString SchreibhilfeMenueModell::letztesPortal() const {
    return m_einstellungen.text(portalSchluessel).value_or(QString());
}

QString SchreibhilfeMenueModell::symbol(const QString& aktion) {
    if (aktion == u"generate") return QStringLiteral("wand.and.stars");
    if (aktion == u"shorten") return QStringLiteral("scissors");
    if (aktion == u"expand") return QStringLiteral("arrow.up.left.and.arrow.down.right");
    return QStringLiteral("sparkles");
}

// The marker goes by the stored value, not by the label, so a tone without a text of its own,
// shown by its value, is marked too.
QString SchreibhilfeMenueModell::tonTitel(const KatalogEintrag& ton) const {
    const QString t = ton.text.value_or(ton.wert);
    return ton.wert == letzterTon() ? t + QStringLiteral(" · ") + m_hilfe.menue.zuletzt : t;
}

QString SchreibhilfeMenueModell::portalTitel(const KatalogSchreibhilfe::Portal& portal) const {
    return portal.wert == letztesPortal() ? portal.text + QStringLiteral(" · ") + m_hilfe.menue.zuletzt : portal.text;
}

bool SchreibhilfeMenueModell::formatiert() const { return m_katalog.textFormat.felder.contains(m_feld.schluessel); }

void SchreibhilfeMenueModell::starten(const QString& aktion, const QString& titel, std::optional<QString> ton,
                                      std::optional<QString> portal) {
    // A choice passed in wins over the stored one. With nothing stored the request carries no tone
    // at all instead of an empty one; picking a portal thus still sends the remembered tone.
    if (!ton && !letzterTon().isEmpty()) ton = letzterTon();
    if (!portal && !letztesPortal().isEmpty()) portal = letztesPortal();
    const JSONWert::Objekt formular = m_formular ? m_formular() : JSONWert::Objekt{};
    Auftrag a{QUuid::createUuid(), titel, SchreibAuftrag(aktion, m_feld.feld, m_text(), ton, portal, formular)};
    emit oeffnen(a);
}

void SchreibhilfeMenueModell::tonWaehlen(const KatalogEintrag& ton) {
    m_einstellungen.setzen(tonSchluessel, ton.wert);
    starten(QStringLiteral("tone"), m_hilfe.menue.ton.fenster + QStringLiteral(": ") + ton.text.value_or(ton.wert),
            ton.wert);
}

void SchreibhilfeMenueModell::portalWaehlen(const KatalogSchreibhilfe::Portal& portal) {
    m_einstellungen.setzen(portalSchluessel, portal.wert);
    starten(QStringLiteral("portal"), m_hilfe.menue.portal.fenster + QStringLiteral(": ") + portal.text, std::nullopt,
            portal.wert);
}

void SchreibhilfeMenueModell::uebernehmen(const QString& text) {
    m_setzen(text);
    emit uebernommen(text);
}
