#include "bereiche/kontakte/KontakteBereich.h"

#include "bereiche/kontakte/KontaktListe.h"
#include "bereiche/kontakte/KontaktListeModell.h"
#include "design/Beschriftung.h"
#include "design/Grund.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "modell/Ausmustern.h"
#include "zustand/Navigation.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QWidget* leererZustand(QWidget* eltern) {
    auto* seite = new QWidget(eltern);
    seite->setObjectName(QStringLiteral("keinKontakt"));
    auto* spalte = new QVBoxLayout(seite);
    spalte->addStretch();
    auto* symbol = new QLabel(seite);
    symbol->setObjectName(QStringLiteral("keinKontaktSymbol"));
    symbol->setPixmap(
        QPixmap::fromImage(Symbole::bild(QStringLiteral("person.2"), {44, 44}, RivurFarbe::textBlass.jetzt())));
    symbol->setAlignment(Qt::AlignHCenter);
    spalte->addWidget(symbol);
    auto* titel =
        new Beschriftung(QStringLiteral("Kein Kontakt gewählt"), &RivurSchrift::ueberschrift, RivurFarbe::text, seite);
    titel->setObjectName(QStringLiteral("keinKontaktTitel"));
    titel->setAlignment(Qt::AlignHCenter);
    spalte->addWidget(titel);
    auto* text = new Beschriftung(QStringLiteral("Wähle einen Kontakt aus der Liste."), &RivurSchrift::klein,
                                  RivurFarbe::textLeise, seite);
    text->setAlignment(Qt::AlignHCenter);
    spalte->addWidget(text);
    spalte->addStretch();
    return seite;
}

}  // namespace

KontakteBereich::KontakteBereich(KontaktListeModell& liste, Navigation& navigation, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_modell(liste), m_navigation(navigation) {
    setObjectName(QStringLiteral("kontakteBereich"));
    auto* reihe = new QHBoxLayout(this);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(0);
    m_spalte = new QStackedWidget(this);
    m_spalte->setObjectName(QStringLiteral("kontaktListenSpalte"));
    m_spalte->setMinimumWidth(300);
    m_spalte->setMaximumWidth(400);
    m_spalte->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_liste = new KontaktListe(liste, uhr, m_spalte);
    m_spalte->addWidget(m_liste);
    connect(m_liste, &KontaktListe::neuGewuenscht, this, &KontakteBereich::neuGewuenscht);
    connect(m_liste, &KontaktListe::importGewuenscht, this,
            [this] { m_navigation.oeffnen(Navigation::Blatt{Navigation::Blatt::KontakteImport{}}); });
    reihe->addWidget(m_spalte, 0);
    reihe->addWidget(new Haarlinie(Qt::Vertical, this));
    m_detail = new QStackedWidget(this);
    m_detail->setObjectName(QStringLiteral("kontaktDetailSpalte"));
    m_detail->addWidget(leererZustand(m_detail));
    // Replaced by the chosen contact's page once a page builder is set.
    m_gewaehlt = new QWidget(m_detail);
    m_gewaehlt->setObjectName(QStringLiteral("kontaktDetail"));
    m_detail->addWidget(m_gewaehlt);
    reihe->addWidget(m_detail, 1);

    auto* aktualisieren = new QAction(QStringLiteral("Aktualisieren"), this);
    aktualisieren->setObjectName(QStringLiteral("aktualisieren"));
    aktualisieren->setShortcuts({QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)});
    aktualisieren->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(aktualisieren, &QAction::triggered, this, [this] { m_modell.neuLaden(); });
    addAction(aktualisieren);

    connect(&m_navigation, &Navigation::kontaktPfadGeaendert, this, &KontakteBereich::detailZeigen);
    connect(&m_navigation, &Navigation::anfragenOffenGeaendert, this, &KontakteBereich::spalteZeigen);
    detailZeigen();
}

void KontakteBereich::setzeAnfragen(QWidget* anfragen) {
    anfragen->setParent(m_spalte);
    m_spalte->addWidget(anfragen);
    spalteZeigen();
}

void KontakteBereich::spalteZeigen() {
    m_spalte->setCurrentIndex(m_navigation.anfragenOffen() && m_spalte->count() > 1 ? 1 : 0);
}

void KontakteBereich::setzeSeitenBauer(SeitenBauer bauer) {
    m_seitenBauer = std::move(bauer);
    m_seitenID.reset();
    detailZeigen();
}

void KontakteBereich::detailZeigen() {
    const QList<QUuid>& pfad = m_navigation.kontaktPfad();
    if (!pfad.isEmpty() && m_seitenBauer && m_seitenID != pfad.last()) {
        // A page of its own for each chosen contact.
        m_seitenID = pfad.last();
        QWidget* neu = m_seitenBauer(pfad.last(), m_detail);
        m_detail->insertWidget(1, neu);
        m_detail->removeWidget(m_gewaehlt);
        ausmustern(m_gewaehlt);
        m_gewaehlt = neu;
    }
    m_detail->setCurrentIndex(pfad.isEmpty() ? 0 : 1);
}

void KontakteBereich::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    m_modell.ersteLaden();
}
