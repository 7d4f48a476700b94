/*
 * Builds a card with one labelled switch per model row and keeps it in step with the model.
 * Control runs in a circle: a click goes to `schalten`, the model answers with `geaendert`, and
 * `zeigen` sets the switches and the failure line again from the model's state. The widget keeps
 * no settings itself, only the switches by key, which the constructor has to fill before its
 * closing call of `zeigen`.
 */
#include "bereiche/konto/KontoMitteilungen.h"

#include "bereiche/konto/KontoMitteilungenModell.h"
#include "design/Beschriftung.h"
#include "design/Eingabe.h"
#include "design/Grund.h"
#include "design/Ruetteln.h"
#include "design/Schrift.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

KontoMitteilungen::KontoMitteilungen(KontoMitteilungenModell& modell, QWidget* geraet, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_modell(modell) {
    setObjectName(QStringLiteral("kontoMitteilungen"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);

    auto* karte = new Karte(12, 0, this);
    auto* spalte = new QVBoxLayout(karte);
    spalte->setContentsMargins(16, 10, 16, 10);
    spalte->setSpacing(10);
    // Puts a line between entries and none above the first. With a device row and three kinds that
    // makes three lines, without the device row two.
    auto trennen = [&] {
        if (spalte->count() > 0) spalte->addWidget(new Haarlinie(Qt::Horizontal, karte));
    };
    if (geraet) {
        geraet->setParent(karte);
        spalte->addWidget(geraet);
    }
    for (const auto& z : m_modell.zeilen()) {
        trennen();
        auto* reihe = new QHBoxLayout;
        auto* texte = new QVBoxLayout;
        texte->setSpacing(2);
        texte->addWidget(new Beschriftung(z.titel, RivurSchrift::text, RivurFarbe::text, karte));
        if (!z.hinweis.isEmpty())
            texte->addWidget(new Beschriftung(z.hinweis, RivurSchrift::fussnote, RivurFarbe::textLeise, karte));
        reihe->addLayout(texte, 1);
        auto* schalter = new QCheckBox(karte);
        schalter->setObjectName(QStringLiteral("kontoMitteilung-") + z.schluessel);
        schalter->setAccessibleName(z.titel);
        reihe->addWidget(schalter, 0, Qt::AlignVCenter);
        spalte->addLayout(reihe);
        const QString schluessel = z.schluessel;
        // `clicked` reports the user's action but not `setChecked`, so `zeigen` can set the
        // switches without sending flips back to the model. The key is captured by value because
        // `z` ends with the loop pass.
        connect(schalter, &QCheckBox::clicked, this,
                [this, schluessel](bool an) { m_modell.schalten(schluessel, an); });
        m_schalter.insert(z.schluessel, schalter);
    }
    // The footer is the message of a failed save.
    const FormAbschnitt abschnitt = formAbschnitt(m_modell.titel(), karte, {}, this);
    abschnitt.kopf->setObjectName(QStringLiteral("kontoMitteilungenTitel"));
    m_meldung = abschnitt.fuss->benannt(QStringLiteral("kontoMitteilungenMeldung"));
    m_meldung->setzeFarbe(RivurFarbe::fehler);
    aussen->addWidget(abschnitt.abschnitt);
    m_ruetteln = Ruetteleffekt::anbringen(m_meldung, uhr);
    connect(&m_modell, &KontoMitteilungenModell::geaendert, this, &KontoMitteilungen::zeigen);
    zeigen();
}

void KontoMitteilungen::showEvent(QShowEvent* ereignis) {
    QWidget::showEvent(ereignis);
    m_modell.laden();
}

void KontoMitteilungen::zeigen() {
    for (auto s = m_schalter.begin(); s != m_schalter.end(); ++s) {
        s.value()->setEnabled(m_modell.geladen());
        s.value()->setChecked(m_modell.an(s.key()));
    }
    m_meldung->setVisible(m_modell.meldung().has_value());
    m_meldung->setText(m_modell.meldung().value_or(QString()));
    // The trigger is the counter and not the text, so the same message twice in a row still brings
    // a new value. A failed load sets a message without raising the counter.
    m_ruetteln->setzeAusloeser(m_modell.fehlerZaehler());
}
