/*
 * Shows how a project is marketed and passes a new pick to the model. zeigen copies the model's
 * state into the picker, spinner, sentence, error line and shake effect, and it runs after each
 * geaendert. The picker therefore shows the stored choice, also while another one is being saved.
 */
#include "bereiche/objekte/VerkaufsArtWahl.h"

#include "bereiche/objekte/VerkaufsArtWahlModell.h"
#include "design/AuswahlPille.h"
#include "design/Beschriftung.h"
#include "design/Farbe.h"
#include "design/Ruetteln.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "design/Zustandsknopf.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

VerkaufsArtWahl::VerkaufsArtWahl(VerkaufsArtWahlModell& modell, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_modell(modell) {
    setObjectName(QStringLiteral("verkaufsArtWahl"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(8);
    const auto& t = m_modell.texte();
    // The option values mean the same as gesamt() in the model: false is unit by unit, true is as
    // a whole.
    m_wahl =
        new AuswahlPille({{QVariant(false), t.einzelnName}, {QVariant(true), t.ganzName}}, QVariant(false), uhr, this);
    m_wahl->setObjectName(QStringLiteral("verkaufsArt"));
    m_wahl->setAccessibleName(t.frage);
    spalte->addWidget(m_wahl);
    auto* reihe = new QHBoxLayout;
    reihe->setSpacing(8);
    m_kreisel = new KreiselAnsicht(uhr, this);
    m_kreisel->setObjectName(QStringLiteral("verkaufsArtLaeuft"));
    m_satz = new Beschriftung({}, RivurSchrift::fussnote, RivurFarbe::textLeise, this);
    m_satz->setObjectName(QStringLiteral("verkaufsArtSatz"));
    m_satz->setWordWrap(true);
    reihe->addWidget(m_kreisel, 0, Qt::AlignTop);
    reihe->addWidget(m_satz, 1);
    spalte->addLayout(reihe);
    m_meldung = new Statuszeile(QStringLiteral("verkaufsArtMeldung"), RivurSchrift::fussnote, this);
    spalte->addWidget(m_meldung);
    m_ruetteln = Ruetteleffekt::anbringen(this, uhr);
    // A choice does not move the picker by itself: it follows the stored project.
    connect(m_wahl, &AuswahlPille::auswahlGeaendert, this, [this](const QVariant& w) {
        // speichern may return without a signal, for instance when the project has no version, so
        // zeigen is called here as well to put the picker back.
        m_modell.speichern(w.toBool());
        zeigen();
    });
    connect(&m_modell, &VerkaufsArtWahlModell::geaendert, this, &VerkaufsArtWahl::zeigen);
    zeigen();
}

void VerkaufsArtWahl::zeigen() {
    m_wahl->setzeAuswahl(QVariant(m_modell.gesamt()));
    m_wahl->setEnabled(m_modell.waehlbar());
    m_kreisel->setVisible(m_modell.arbeitet());
    m_satz->setText(m_modell.satz());
    m_meldung->setzen(m_modell.meldung().value_or(QString()), Statuszeile::Art::fehler);
    // A count tells two failures in a row apart even if their texts are equal: it goes from 1 to
    // 2.
    m_ruetteln->setzeAusloeser(m_modell.fehlerZaehler());
}
