#include "bereiche/objekte/PapierkorbAnsicht.h"

#include "design/Beschriftung.h"
#include "bereiche/fotos/ObjektBild.h"
#include "bereiche/objekte/ObjektListeModell.h"
#include "design/Farbe.h"
#include "design/Schrift.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

PapierkorbAnsicht::PapierkorbAnsicht(ObjekteModell& modell, Uhr& uhr, BildDaten& bilder, BildLader& lader,
                                     QWidget* eltern)
    : QDialog(eltern), m_modell(modell, uhr), m_bilder(bilder), m_lader(lader) {
    setObjectName(QStringLiteral("papierkorb"));
    setWindowTitle(QStringLiteral("Papierkorb"));
    setModal(true);
    setMinimumSize(520, 480);
    resize(580, 520);

    auto* aussen = new QVBoxLayout(this);
    m_seiten = new QStackedWidget(this);

    auto* leer = new QWidget(m_seiten);
    leer->setObjectName(QStringLiteral("papierkorbLeer"));
    auto* leerSpalte = new QVBoxLayout(leer);
    leerSpalte->addStretch(1);
    auto* leerTitel =
        new Beschriftung(QStringLiteral("Der Papierkorb ist leer"), RivurSchrift::ueberschrift, RivurFarbe::text, leer);
    leerTitel->setAlignment(Qt::AlignCenter);
    auto* leerText = new Beschriftung(QStringLiteral("Gelöschte Objekte liegen hier, bis du sie endgültig löschst."),
                                      RivurSchrift::text, RivurFarbe::textLeise, leer);
    leerText->setAlignment(Qt::AlignCenter);
    leerSpalte->addWidget(leerTitel);
    leerSpalte->addWidget(leerText);
    leerSpalte->addStretch(1);
    m_seiten->addWidget(leer);

    auto* rollen = new QScrollArea(m_seiten);
    rollen->setWidgetResizable(true);
    rollen->setFrameShape(QFrame::NoFrame);
    auto* inhalt = new QWidget(rollen);
    inhalt->setMaximumWidth(720);
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(20, 20, 20, 20);
    spalte->setSpacing(12);
    auto* hinweis = new Beschriftung(
        QStringLiteral(
            "Wiederhergestellte Objekte landen im Archiv. Anfragen zu gelöschten Objekten bleiben erhalten."),
        RivurSchrift::klein, RivurFarbe::textLeise, inhalt);
    hinweis->setObjectName(QStringLiteral("papierkorbHinweis"));
    spalte->addWidget(hinweis);
    spalte->addSpacing(4);
    m_zeilen = new QVBoxLayout;
    m_zeilen->setSpacing(12);
    spalte->addLayout(m_zeilen);
    m_meldung = new Beschriftung(QString(), RivurSchrift::fussnote, RivurFarbe::fehler, inhalt);
    m_meldung->setObjectName(QStringLiteral("meldung"));
    spalte->addWidget(m_meldung);
    spalte->addStretch(1);
    auto* mitte = new QWidget(rollen);
    auto* mitteReihe = new QHBoxLayout(mitte);
    mitteReihe->setContentsMargins(0, 0, 0, 0);
    mitteReihe->addStretch(1);
    mitteReihe->addWidget(inhalt, 10);
    mitteReihe->addStretch(1);
    rollen->setWidget(mitte);
    m_seiten->addWidget(rollen);
    aussen->addWidget(m_seiten, 1);

    auto* leiste = new QHBoxLayout;
    leiste->addStretch(1);
    auto* fertig = new QPushButton(QStringLiteral("Fertig"), this);
    fertig->setObjectName(QStringLiteral("fertig"));
    fertig->setDefault(true);
    connect(fertig, &QPushButton::clicked, this, &QDialog::accept);
    leiste->addWidget(fertig);
    aussen->addLayout(leiste);

    connect(&m_modell, &PapierkorbModell::geaendert, this, [this] {
        zeilenBauen();
        frageZeigen();
    });
    zeilenBauen();
}

void PapierkorbAnsicht::zeilenBauen() {
    while (QLayoutItem* eintrag = m_zeilen->takeAt(0)) {
        if (eintrag->widget()) eintrag->widget()->deleteLater();
        delete eintrag;
    }
    const QList<Objekt>& objekte = m_modell.objekte();
    m_seiten->setCurrentIndex(objekte.isEmpty() ? 0 : 1);
    for (const Objekt& o : objekte) {
        auto* zeile = new QFrame;
        zeile->setObjectName(QStringLiteral("zeile_") + o.id().toString(QUuid::WithoutBraces));
        zeile->setFrameShape(QFrame::StyledPanel);
        auto* reihe = new QHBoxLayout(zeile);
        reihe->setContentsMargins(8, 8, 8, 8);
        reihe->setSpacing(12);
        const QStringList pfade = o.bildPfade();
        auto* bild =
            new ObjektBild(m_bilder, m_lader, pfade.isEmpty() ? std::nullopt : std::optional(pfade.first()), {}, zeile);
        bild->setFixedSize(56, 56);
        bild->setzeEcken(10);
        bild->setzeSaettigung(0.2);
        reihe->addWidget(bild);
        auto* texte = new QVBoxLayout;
        texte->setSpacing(4);
        auto* name = new Beschriftung(anzeigeName(o), RivurSchrift::textBetont, RivurFarbe::text, zeile);
        name->setObjectName(QStringLiteral("name"));
        texte->addWidget(name);
        if (const QString geloescht = m_modell.geloeschtText(o); !geloescht.isEmpty())
            texte->addWidget(new Beschriftung(geloescht, RivurSchrift::fussnote, RivurFarbe::textLeise, zeile));
        reihe->addLayout(texte, 1);

        auto* zurueck = new QAction(QStringLiteral("Wiederherstellen"), zeile);
        zurueck->setObjectName(QStringLiteral("wiederherstellen"));
        connect(zurueck, &QAction::triggered, this, [this, o] { m_modell.wiederherstellen(o); });
        auto* weg = new QAction(QStringLiteral("Endgültig löschen"), zeile);
        weg->setObjectName(QStringLiteral("endgueltigLoeschen"));
        connect(weg, &QAction::triggered, this, [this, o] { m_modell.fragen(o); });
        zeile->addAction(zurueck);
        zeile->addAction(weg);
        zeile->setContextMenuPolicy(Qt::ActionsContextMenu);

        if (m_modell.arbeitet() == o.id()) {
            auto* laeuft = new QProgressBar(zeile);
            laeuft->setObjectName(QStringLiteral("arbeitet"));
            laeuft->setRange(0, 0);
            laeuft->setTextVisible(false);
            laeuft->setFixedWidth(44);
            reihe->addWidget(laeuft);
        } else {
            auto* aktionen = new QToolButton(zeile);
            aktionen->setObjectName(QStringLiteral("aktionen"));
            aktionen->setText(QStringLiteral("…"));
            aktionen->setFixedSize(44, 44);
            aktionen->setAutoRaise(true);
            aktionen->setPopupMode(QToolButton::InstantPopup);
            aktionen->setAccessibleName(QStringLiteral("Aktionen für ") + anzeigeName(o));
            auto* menue = new QMenu(aktionen);
            menue->addAction(zurueck);
            menue->addAction(weg);
            aktionen->setMenu(menue);
            reihe->addWidget(aktionen);
        }
        m_zeilen->addWidget(zeile);
    }
    m_meldung->setText(m_modell.meldung());
    m_meldung->setVisible(!objekte.isEmpty() && !m_modell.meldung().isEmpty());
}

void PapierkorbAnsicht::frageZeigen() {
    const auto& frage = m_modell.endgueltigFragen();
    if (!frage) {
        if (m_frage) m_frage->hide();
        return;
    }
    if (!m_frage) {
        m_frage = new QMessageBox(QMessageBox::Warning, QStringLiteral("Endgültig löschen?"), QString(),
                                  QMessageBox::NoButton, this);
        m_frage->setObjectName(QStringLiteral("endgueltigFrage"));
        auto* ja = m_frage->addButton(QStringLiteral("Endgültig löschen"), QMessageBox::DestructiveRole);
        ja->setObjectName(QStringLiteral("frageLoeschen"));
        auto* nein = m_frage->addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
        nein->setObjectName(QStringLiteral("frageAbbrechen"));
        m_frage->setEscapeButton(nein);
        connect(m_frage, &QMessageBox::finished, this, [this, ja] {
            const auto objekt = m_modell.endgueltigFragen();
            const bool loeschen = m_frage->clickedButton() == ja;
            m_modell.fragen(std::nullopt);
            if (loeschen && objekt) m_modell.endgueltigLoeschen(*objekt);
        });
    }
    m_frage->setText(PapierkorbModell::frageText(*frage));
    if (!m_frage->isVisible()) m_frage->open();
}
