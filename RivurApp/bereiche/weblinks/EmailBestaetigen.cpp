/*
 * Builds the confirmation page from head, spinner and continue button, and keeps no state of its
 * own beside the widgets. The first show starts the model, whose geaendert calls zeigen() to
 * redraw everything from the current state. The continue button appears only after a success and
 * passes its click on as fertig.
 */
#include "bereiche/weblinks/EmailBestaetigen.h"

#include "bereiche/weblinks/EmailBestaetigenModell.h"
#include "bereiche/weblinks/LinkKopf.h"
#include "design/Zustandsknopf.h"

#include <QVBoxLayout>

EmailBestaetigen::EmailBestaetigen(EmailBestaetigenModell& modell, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_modell(&modell) {
    setObjectName(QStringLiteral("emailBestaetigen"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(20);
    m_kopf = new LinkKopf(QStringLiteral("envelope"), QString(), std::nullopt, this);
    spalte->addWidget(m_kopf);
    // The large spinner of a page that waits.
    m_kreisel = new KreiselAnsicht(Kreisel::Groesse::gross, uhr, this);
    m_kreisel->setObjectName(QStringLiteral("emailKreisel"));
    spalte->addWidget(m_kreisel, 0, Qt::AlignHCenter);
    m_weiter = new RivurKnopf(RivurKnopf::Stil::haupt, QStringLiteral("Weiter"), uhr, this);
    m_weiter->setObjectName(QStringLiteral("emailWeiter"));
    spalte->addWidget(m_weiter);
    spalte->addStretch(1);
    connect(m_weiter, &QAbstractButton::clicked, this, &EmailBestaetigen::fertig);
    connect(m_modell, &EmailBestaetigenModell::geaendert, this, &EmailBestaetigen::zeigen);
    // Draws the waiting state, which the model never signals because it starts in it; the head was
    // made without a title.
    zeigen();
}

void EmailBestaetigen::showEvent(QShowEvent* ereignis) {
    QWidget::showEvent(ereignis);
    // Runs on every show, also when the page comes back after being hidden; the model's own flag
    // keeps the confirmation to a single run.
    m_modell->starten();
}

void EmailBestaetigen::zeigen() {
    using Stand = EmailBestaetigenModell::Stand;
    switch (m_modell->stand()) {
    case Stand::laeuft:
        m_kopf->setzen(QStringLiteral("envelope"), QStringLiteral("E-Mail bestätigen"),
                       QStringLiteral("Einen Moment …"));
        break;
    case Stand::gut:
        // The sentence is asked for on each redraw and not kept, so it changes when the agent
        // signs in while this page is open.
        m_kopf->setzen(QStringLiteral("checkmark.circle"), QStringLiteral("E-Mail bestätigt"), m_modell->schlusssatz());
        break;
    case Stand::fehler:
        m_kopf->setzen(QStringLiteral("exclamationmark.circle"), QStringLiteral("Das hat nicht geklappt"),
                       m_modell->fehler());
        break;
    }
    // Spinner and button are never visible together, and a failure shows neither.
    m_kreisel->setVisible(m_modell->stand() == Stand::laeuft);
    m_weiter->setVisible(m_modell->stand() == Stand::gut);
}
