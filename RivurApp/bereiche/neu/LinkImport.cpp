/*
 * Builds the page for importing from a link: an introduction, the address field, the button and a
 * note. The widget makes no decision about the address; it passes typed text to the
 * LinkImportModell and asks it whether the button may be active. Button and Return key both call
 * the model's starten, and a signal from the model triggers the shaking of the field.
 */
#include "teile/NeuSpalte.h"
#include "bereiche/neu/LinkImport.h"

#include "bereiche/neu/LinkImportModell.h"
#include "design/Beschriftung.h"
#include "design/Eingabe.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Ruetteln.h"
#include "design/Schrift.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

LinkImport::LinkImport(LinkImportModell& modell, Uhr& uhr, QWidget* eltern) : QWidget(eltern), m_modell(modell) {
    setObjectName(QStringLiteral("linkImport"));
    setWindowTitle(QStringLiteral("Link"));
    const auto [flaeche, spalte, l] = neuSpalte(this, 560, int(Abstand::l));

    auto* intro = new Beschriftung(QStringLiteral("Füge den Link zu einem Exposé oder einer Anzeige ein. Die KI liest "
                                                  "die Seite und legt das Objekt an."),
                                   &RivurSchrift::klein, RivurFarbe::textLeise, spalte);
    intro->setWordWrap(true);
    l->addWidget(intro);

    m_feld = new QLineEdit(spalte);
    m_feld->setObjectName(QStringLiteral("linkAdresse"));
    platzhalter(m_feld, QStringLiteral("https://"));
    eingabeOhneLabel(m_feld, QStringLiteral("Link"));
    m_feld->setMinimumHeight(50);
    m_feld->setTextMargins(int(Abstand::m) - 4, 0, int(Abstand::m) - 4, 0);
    // Only hints for on-screen keyboards and input methods; they do not check or restrict what
    // ends up in the field.
    m_feld->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoPredictiveText);
    m_ruetteln = Ruetteleffekt::anbringen(m_feld, uhr);
    l->addWidget(m_feld);

    m_knopf = new RivurKnopf(RivurKnopf::Stil::haupt, QStringLiteral("Importieren"), uhr, spalte);
    m_knopf->setObjectName(QStringLiteral("linkImportieren"));
    m_knopf->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    l->addWidget(m_knopf);

    auto* hinweis = new Beschriftung(QStringLiteral("Nicht jede Seite lässt sich lesen. Klappt es nicht, lade das "
                                                    "Exposé als PDF herunter und wirf es rein."),
                                     &RivurSchrift::fussnote, RivurFarbe::textBlass, spalte);
    hinweis->setWordWrap(true);
    l->addWidget(hinweis);
    l->addStretch();

    // textEdited reports only changes made by the user, not those made through setText, so text
    // set by the program does not run back into the model.
    connect(m_feld, &QLineEdit::textEdited, this, [this](const QString& t) { m_modell.setzeAdresse(t); });
    // The Return key goes to the model directly, past the button's enabled state, so starten has
    // to cope with an address for which the button is inactive.
    connect(m_feld, &QLineEdit::returnPressed, this, [this] { m_modell.starten(); });
    connect(m_knopf, &QAbstractButton::clicked, this, [this] { m_modell.starten(); });
    connect(&m_modell, &LinkImportModell::adresseGeaendert, this,
            [this] { m_knopf->setEnabled(m_modell.knopfAktiv()); });
    connect(&m_modell, &LinkImportModell::falschGeaendert, m_ruetteln, &Ruetteleffekt::setzeAusloeser);
    // The connection above acts only on later changes, so the first state has to be fetched here.
    m_knopf->setEnabled(m_modell.knopfAktiv());
}

// The focus is set on each showing, not in the constructor, so a link can be pasted at once even
// when the page is shown again.
void LinkImport::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    m_feld->setFocus();
}
