/*
 * Builds the calendar card once and afterwards only refreshes it from the model. A click on the
 * switch goes to the model's schalten, the model emits geaendert, and zeigen copies its whole
 * state back into the widgets. No state is kept here, so whatever the model decides, including
 * taking a switch back after a failure, appears on the next refresh.
 */
#include "bereiche/konto/KontoKalender.h"

#include "bereiche/konto/KontoKalenderModell.h"
#include "design/Beschriftung.h"
#include "design/Eingabe.h"
#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Ruetteln.h"
#include "design/Schrift.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QHBoxLayout>
#include <QVBoxLayout>

KontoKalender::KontoKalender(KontoKalenderModell& modell, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_modell(modell) {
    setObjectName(QStringLiteral("kontoKalender"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);

    auto* karte = new Karte(12, 0, this);
    auto* spalte = new QVBoxLayout(karte);
    spalte->setContentsMargins(16, 10, 16, 10);
    spalte->setSpacing(10);
    auto* reihe = new QHBoxLayout;
    auto* texte = new QVBoxLayout;
    texte->setSpacing(2);
    m_titel =
        (new Beschriftung(QStringLiteral("Termine als Kalenderdatei"), RivurSchrift::text, RivurFarbe::text, karte))
            ->benannt(QStringLiteral("kalenderTitel"));
    texte->addWidget(m_titel);
    m_text = (new Beschriftung(QStringLiteral("Rivur schreibt deine Termine in die Kalenderdatei „Rivur "
                                              "Zovadadove“. Dein Kalenderprogramm kann sie abonnieren."),
                               RivurSchrift::fussnote, RivurFarbe::textLeise, karte))
                 ->benannt(QStringLiteral("kalenderText"));
    texte->addWidget(m_text);
    reihe->addLayout(texte, 1);
    m_schalter = new QCheckBox(karte);
    m_schalter->setObjectName(QStringLiteral("kalenderSchalter"));
    m_schalter->setAccessibleName(QStringLiteral("Termine als Kalenderdatei"));
    reihe->addWidget(m_schalter, 0, Qt::AlignVCenter);
    spalte->addLayout(reihe);
    // clicked fires for the user's action but not for setChecked, so the refresh in zeigen cannot
    // start another switching. toggled would feed it back.
    connect(m_schalter, &QCheckBox::clicked, this, [this](bool an) { m_modell.schalten(an); });

    // Divider, address and copy button share one container, so zeigen can show or hide them in one
    // call.
    m_adressZeile = new QWidget(karte);
    auto* al = new QVBoxLayout(m_adressZeile);
    al->setContentsMargins(0, 0, 0, 0);
    al->setSpacing(4);
    al->addWidget(new Haarlinie(Qt::Horizontal, m_adressZeile));
    auto* ar = new QHBoxLayout;
    m_adresse = (new Beschriftung(QString(), RivurSchrift::fussnote, RivurFarbe::textLeise, m_adressZeile))
                    ->benannt(QStringLiteral("kalenderAdresse"));
    m_adresse->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ar->addWidget(m_adresse, 1);
    auto* kopieren = new RivurKnopf(RivurKnopf::Stil::verweis, QStringLiteral("Adresse kopieren"), uhr, m_adressZeile);
    kopieren->setObjectName(QStringLiteral("kalenderAdresseKopieren"));
    connect(kopieren, &RivurKnopf::clicked, this, [this] {
        // Asks the model at the moment of the click instead of reading the label, which holds the
        // shortened path. The clipboard gets the encoded URL: a space in the file name arrives as
        // %20.
        if (const auto a = m_modell.adresse()) QApplication::clipboard()->setText(a->toString(QUrl::FullyEncoded));
    });
    ar->addWidget(kopieren, 0, Qt::AlignVCenter);
    al->addLayout(ar);
    spalte->addWidget(m_adressZeile);
    const FormAbschnitt abschnitt = formAbschnitt(QStringLiteral("Kalender"), karte, {}, this);
    abschnitt.kopf->setObjectName(QStringLiteral("kontoKalenderTitel"));
    aussen->addWidget(abschnitt.abschnitt);

    m_fuss = abschnitt.fuss->benannt(QStringLiteral("kalenderFuss"));
    m_ruetteln = Ruetteleffekt::anbringen(m_fuss, uhr);
    connect(&m_modell, &KontoKalenderModell::geaendert, this, &KontoKalender::zeigen);
    // The model already read its state in its constructor, before this view was connected, so the
    // first display has to be requested here.
    zeigen();
}

void KontoKalender::showEvent(QShowEvent* ereignis) {
    QWidget::showEvent(ereignis);
    // Reading while a switching runs would replace the value the user just chose with the stored
    // one, and the switch would jump back until the result arrives.
    if (!m_modell.arbeitet()) m_modell.lesen();
}

void KontoKalender::zeigen() {
    m_schalter->setChecked(m_modell.an());
    m_schalter->setEnabled(m_modell.schaltbar());
    // Not switchable: the row's texts fade, so it reads as unavailable beside the other rows.
    m_titel->setzeFarbe(m_modell.schaltbar() ? RivurFarbe::text : RivurFarbe::textBlass);
    m_text->setzeFarbe(m_modell.schaltbar() ? RivurFarbe::textLeise : RivurFarbe::textBlass);
    const auto adresse = m_modell.adresse();
    // The address is also absent while a switching runs, so the row appears only once switching on
    // has succeeded.
    m_adressZeile->setVisible(adresse.has_value());
    m_adresse->setText(adresse ? KontoKalenderModell::lesbarerPfad(adresse->toLocalFile(), QDir::homePath())
                               : QString());
    const auto fuss = m_modell.fusszeile();
    m_fuss->setVisible(fuss.has_value());
    m_fuss->setText(fuss.value_or(QString()));
    m_fuss->setzeFarbe(m_modell.meldung() ? RivurFarbe::fehler : RivurFarbe::textLeise);
    // Passed on with each refresh; the model only ever raises the counter, so a second failure
    // with the same sentence still delivers a new value.
    m_ruetteln->setzeAusloeser(m_modell.fehlerZaehler());
}
