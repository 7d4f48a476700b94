/*
 * Builds a small window-modal dialog around one text field and a switch between adding and
 * removing. Each edit of the text runs it through Schlagworte::lesen to decide whether the confirm
 * button is enabled; confirming parses it once more and emits the tags in one of the two arguments
 * of fertig. The switch only flips m_entfernen and the button's label, so the typed text survives
 * a change of mode.
 */
#include "bereiche/kontakte/SchlagwortBlatt.h"

#include "design/AuswahlPille.h"
#include "design/Beschriftung.h"
#include "design/Blatt.h"
#include "design/Eingabe.h"
#include "design/Schrift.h"
#include "model/KontaktImport.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

SchlagwortBlatt::SchlagwortBlatt(int anzahl, Uhr& uhr, QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("schlagwortBlatt"));
    setWindowTitle(QStringLiteral("Schlagworte"));
    setWindowModality(Qt::WindowModal);
    setFixedHeight(260);
    setMinimumWidth(420);
    // The head flush at the top, the content in its column below.
    auto* saeule = new QVBoxLayout(this);
    saeule->setContentsMargins(0, 0, 0, 0);
    saeule->setSpacing(0);
    auto* spalte = new QVBoxLayout;
    spalte->setContentsMargins(20, 20, 20, 20);
    spalte->setSpacing(16);

    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    textKnopf(abbrechen);
    abbrechen->setObjectName(QStringLiteral("schlagwortAbbrechen"));
    // A push button in a QDialog is an auto-default by default, so Return in the field could press
    // it. With that off on both head buttons, Return reaches uebernehmen only through
    // returnPressed, once.
    abbrechen->setAutoDefault(false);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    auto* titel = (new Beschriftung(QStringLiteral("Schlagworte"), &RivurSchrift::ueberschrift, RivurFarbe::text, this))
                      ->benannt(QStringLiteral("blattTitel"));
    titel->setAlignment(Qt::AlignCenter);
    m_uebernehmen = new QPushButton(QStringLiteral("Hinzufügen"), this);
    textKnopf(m_uebernehmen, true);
    m_uebernehmen->setObjectName(QStringLiteral("uebernehmen"));
    m_uebernehmen->setAutoDefault(false);
    connect(m_uebernehmen, &QPushButton::clicked, this, &SchlagwortBlatt::uebernehmen);
    saeule->addWidget(new BlattKopf(titel, abbrechen, m_uebernehmen, this));
    saeule->addLayout(spalte, 1);

    // The options carry the bool that setzeEntfernen takes. The starting value false has to agree
    // with m_entfernen's initial value, because setzeEntfernen returns early when nothing changes.
    m_was = new AuswahlPille({{false, QStringLiteral("Hinzufügen")}, {true, QStringLiteral("Entfernen")}}, false, uhr,
                             this);
    m_was->setObjectName(QStringLiteral("was"));
    m_was->setAccessibleName(QStringLiteral("Was"));
    connect(m_was, &AuswahlPille::auswahlGeaendert, this, [this](const QVariant& w) { setzeEntfernen(w.toBool()); });
    spalte->addWidget(m_was);

    m_feld = new QLineEdit(this);
    m_feld->setObjectName(QStringLiteral("schlagwortFeld"));
    m_feld->setPlaceholderText(QStringLiteral("Schlagworte, mit Komma getrennt"));
    connect(m_feld, &QLineEdit::textChanged, this, &SchlagwortBlatt::knopfPruefen);
    connect(m_feld, &QLineEdit::returnPressed, this, &SchlagwortBlatt::uebernehmen);
    spalte->addWidget(m_feld);

    spalte->addWidget((new Beschriftung(hinweis(anzahl), &RivurSchrift::fussnote, RivurFarbe::textBlass, this))
                          ->benannt(QStringLiteral("schlagwortHinweis")));
    spalte->addStretch();
    // textChanged has not fired yet, so the button's first state is set here.
    knopfPruefen();
}

QString SchlagwortBlatt::hinweis(int anzahl) {
    if (anzahl == 1) return QStringLiteral("Gilt für 1 Kontakt.");
    return QStringLiteral("Gilt für %1 Kontakte.").arg(anzahl);
}

void SchlagwortBlatt::setzeEntfernen(bool an) {
    if (an == m_entfernen) return;
    // Stored before the pill is set: should the pill report the new choice, the call that comes
    // back finds an equal value and ends at the check above.
    m_entfernen = an;
    m_was->setzeAuswahl(an);
    m_uebernehmen->setText(an ? QStringLiteral("Entfernen") : QStringLiteral("Hinzufügen"));
}

void SchlagwortBlatt::knopfPruefen() { m_uebernehmen->setEnabled(!Schlagworte::lesen(m_feld->text()).isEmpty()); }

void SchlagwortBlatt::uebernehmen() {
    const QStringList tags = Schlagworte::lesen(m_feld->text());
    // Return in the field does not pass through the button, so its disabled state alone would not
    // keep an empty list from being emitted.
    if (tags.isEmpty()) return;
    if (m_entfernen)
        emit fertig({}, tags);
    else
        emit fertig(tags, {});
}

void SchlagwortBlatt::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    m_feld->setFocus(Qt::OtherFocusReason);
}
