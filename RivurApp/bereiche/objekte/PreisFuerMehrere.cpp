#include "bereiche/objekte/PreisFuerMehrere.h"

#include "design/Blatt.h"
#include "design/Zustandsknopf.h"
#include "design/Eingabe.h"
#include "design/Beschriftung.h"
#include "design/Farbe.h"
#include "design/Ruetteln.h"
#include "design/Schrift.h"
#include "modell/Dialoge.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PreisFuerMehrere::PreisFuerMehrere(QList<Objekt> objekte, ObjekteDaten& daten, const Katalog& katalog,
                                   std::function<void(Objekt)> ersetzen, Uhr& uhr, QWidget* eltern)
    : QDialog(eltern), m_modell(std::move(objekte), daten, katalog, std::move(ersetzen)) {
    setObjectName(QStringLiteral("preisFuerMehrere"));
    setWindowTitle(QStringLiteral("Preis ändern"));
    setModal(true);
    setFixedHeight(320);
    setMinimumWidth(420);

    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);
    // The head: "Abbrechen" at the cancel place, the title centred, "Weiter" (or the spinner
    // while saving) at the confirm place.
    m_abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    textKnopf(m_abbrechen);
    m_abbrechen->setObjectName(QStringLiteral("abbrechen"));
    auto* bestaetigen = new QWidget(this);
    auto* platz = new QHBoxLayout(bestaetigen);
    platz->setContentsMargins(0, 0, 0, 0);
    m_weiter = new QPushButton(QStringLiteral("Weiter"), bestaetigen);
    textKnopf(m_weiter, true);
    m_weiter->setObjectName(QStringLiteral("weiter"));
    m_weiter->setDefault(true);
    m_laeuft = new KreiselAnsicht(uhr, bestaetigen);
    m_laeuft->setObjectName(QStringLiteral("arbeitet"));
    platz->addWidget(m_laeuft);
    platz->addWidget(m_weiter);
    aussen->addWidget(new BlattKopf(windowTitle(), m_abbrechen, bestaetigen, this));
    auto* inhalt = new QWidget(this);
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(20, 20, 20, 20);
    spalte->setSpacing(16);
    auto* hinweis = (new Beschriftung(QString(), RivurSchrift::klein, RivurFarbe::textLeise, inhalt))
                        ->benannt(QStringLiteral("hinweis"));
    hinweis->setText(m_modell.hinweis());
    spalte->addWidget(hinweis);
    m_eingabe = new QLineEdit(inhalt);
    m_eingabe->setObjectName(QStringLiteral("preis"));
    m_eingabe->setPlaceholderText(QStringLiteral("Neuer Preis, z. B. 350.000"));
    m_eingabe->setFont(RivurSchrift::text());
    spalte->addWidget(m_eingabe);
    m_eingabeFehler = (new Beschriftung(QString(), RivurSchrift::fussnote, RivurFarbe::fehler, inhalt))
                          ->benannt(QStringLiteral("eingabeFehler"));
    spalte->addWidget(m_eingabeFehler);
    m_meldung = (new Beschriftung(QString(), RivurSchrift::fussnote, RivurFarbe::fehler, inhalt))
                    ->benannt(QStringLiteral("meldung"));
    spalte->addWidget(m_meldung);
    spalte->addStretch(1);
    aussen->addWidget(inhalt, 1);

    m_ruetteln = Ruetteleffekt::anbringen(inhalt, uhr);

    connect(m_eingabe, &QLineEdit::textChanged, &m_modell, &PreisFuerMehrereModell::setzeEingabe);
    connect(m_eingabe, &QLineEdit::returnPressed, this, [this] {
        if (m_weiter->isVisible() && m_weiter->isEnabled()) fragen();
    });
    connect(m_abbrechen, &QPushButton::clicked, this, &PreisFuerMehrere::reject);
    connect(m_weiter, &QPushButton::clicked, this, &PreisFuerMehrere::fragen);
    connect(&m_modell, &PreisFuerMehrereModell::geaendert, this, &PreisFuerMehrere::zeigen);
    connect(&m_modell, &PreisFuerMehrereModell::fehlgeschlagen, this,
            [this] { m_ruetteln->setzeAusloeser(m_modell.fehlerZaehler()); });
    connect(&m_modell, &PreisFuerMehrereModell::fertig, this, [this] {
        accept();
        emit fertig();
    });
    setFocusProxy(m_eingabe);
    zeigen();
}

void PreisFuerMehrere::reject() {
    if (m_modell.arbeitet()) return;
    QDialog::reject();
}

void PreisFuerMehrere::fragen() {
    if (!m_modell.gueltig() || m_modell.arbeitet() || m_frage) return;
    using R = Dialoge::Knopf::Rolle;
    const Dialoge::Frage frage{QStringLiteral("preisFrage"),
                               m_modell.frageTitel(),
                               m_modell.frageText(),
                               {{QStringLiteral("frageAbbrechen"), QStringLiteral("Abbrechen"), R::abbrechen},
                                {QStringLiteral("preisUebernehmen"), QStringLiteral("Preis übernehmen"), R::annehmen}}};
    m_frage = Dialoge::fragen(this, frage, [this](const QString& antwort) {
        if (antwort == u"preisUebernehmen") m_modell.speichern();
    });
}

void PreisFuerMehrere::zeigen() {
    m_eingabeFehler->setText(m_modell.eingabeFehler());
    m_eingabeFehler->setVisible(!m_modell.eingabeFehler().isEmpty());
    m_meldung->setText(m_modell.meldung());
    m_meldung->setVisible(!m_modell.meldung().isEmpty());
    m_abbrechen->setEnabled(!m_modell.arbeitet());
    m_weiter->setVisible(!m_modell.arbeitet());
    m_weiter->setEnabled(m_modell.gueltig());
    m_laeuft->setVisible(m_modell.arbeitet());
}
