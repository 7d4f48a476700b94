/*
 * Builds the invitation page as a column of head, spinner and closing button, and draws it from
 * the model's state alone. Showing the page starts the acceptance, and each geaendert of the model
 * leads back into zeigen(), which sets the head's texts and decides between spinner and button. A
 * click on the button only emits fertig; what follows is up to whoever is connected.
 */
#include "bereiche/weblinks/EinladungAnnehmen.h"

#include "bereiche/weblinks/EinladungAnnehmenModell.h"
#include "bereiche/weblinks/LinkKopf.h"
#include "design/Zustandsknopf.h"

#include <QVBoxLayout>

EinladungAnnehmen::EinladungAnnehmen(EinladungAnnehmenModell& modell, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_modell(&modell) {
    setObjectName(QStringLiteral("einladungAnnehmen"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(20);
    m_kopf = new LinkKopf(QStringLiteral("person.2"), QString(), std::nullopt, this);
    spalte->addWidget(m_kopf);
    m_kreisel = new KreiselAnsicht(uhr, this);
    m_kreisel->setObjectName(QStringLiteral("einladungKreisel"));
    spalte->addWidget(m_kreisel, 0, Qt::AlignHCenter);
    m_los = new RivurKnopf(RivurKnopf::Stil::haupt, QStringLiteral("Los geht’s"), uhr, this);
    m_los->setObjectName(QStringLiteral("einladungLos"));
    spalte->addWidget(m_los);
    spalte->addStretch(1);
    connect(m_los, &QAbstractButton::clicked, this, &EinladungAnnehmen::fertig);
    connect(m_modell, &EinladungAnnehmenModell::geaendert, this, &EinladungAnnehmen::zeigen);
    // The model signals only changes, so its starting state laeuft has to be drawn here once;
    // until then the head has no title.
    zeigen();
}

void EinladungAnnehmen::showEvent(QShowEvent* ereignis) {
    QWidget::showEvent(ereignis);
    // A widget can be shown more than once; the model ignores each start after the first.
    m_modell->starten();
}

void EinladungAnnehmen::zeigen() {
    using Stand = EinladungAnnehmenModell::Stand;
    switch (m_modell->stand()) {
    case Stand::laeuft:
        m_kopf->setzen(QStringLiteral("person.2"), QStringLiteral("Team-Einladung"),
                       QStringLiteral("Einladung wird angenommen …"));
        break;
    case Stand::gut:
        m_kopf->setzen(QStringLiteral("person.2"), QStringLiteral("Du bist im Team"),
                       QStringLiteral("Du arbeitest jetzt im Büro deines Teams. Objekte, Kontakte und Termine des "
                                      "Teams sind geladen."));
        break;
    case Stand::fehler:
        m_kopf->setzen(QStringLiteral("exclamationmark.circle"), QStringLiteral("Einladung nicht angenommen"),
                       m_modell->fehler());
        break;
    }
    // In the state fehler both are hidden, so the head with the failure's sentence stands alone.
    m_kreisel->setVisible(m_modell->stand() == Stand::laeuft);
    m_los->setVisible(m_modell->stand() == Stand::gut);
}
