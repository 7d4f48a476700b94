#include "teile/VerlaufKarte.h"

#include "design/Eingabe.h"
#include "design/Beschriftung.h"
#include "teile/VerlaufKarteModell.h"
#include "design/Farbe.h"
#include "design/Platzhalter.h"
#include "design/Schrift.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

VerlaufKarte::VerlaufKarte(VerlaufKarteModell& modell, QWidget* eltern) : QWidget(eltern), m_modell(modell) {
    setObjectName(QStringLiteral("verlauf"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(12);
    m_kopf = new QPushButton(this);
    m_kopf->setObjectName(QStringLiteral("verlaufKopf"));
    m_kopf->setFlat(true);
    m_kopf->setFont(RivurSchrift::ueberschrift());
    m_kopf->setMinimumHeight(44);
    m_kopf->setStyleSheet(QStringLiteral("text-align: left"));
    spalte->addWidget(m_kopf);
    m_inhalt = new QWidget(this);
    m_inhaltLayout = new QVBoxLayout(m_inhalt);
    m_inhaltLayout->setContentsMargins(0, 0, 0, 0);
    m_inhaltLayout->setSpacing(0);
    spalte->addWidget(m_inhalt);
    connect(m_kopf, &QPushButton::clicked, this, [this] { m_modell.umschalten(); });
    connect(&m_modell, &VerlaufKarteModell::geaendert, this, &VerlaufKarte::zeigen);
    zeigen();
}

void VerlaufKarte::zeigen() {
    const auto& text = m_modell.text();
    setVisible(text.has_value());
    if (!text) return;
    const bool offen = m_modell.offen();
    m_kopf->setText(text->texte.titel + (offen ? QStringLiteral("  ⌄") : QStringLiteral("  ›")));
    m_kopf->setAccessibleDescription(offen ? QStringLiteral("aufgeklappt") : QStringLiteral("eingeklappt"));
    while (QLayoutItem* alt = m_inhaltLayout->takeAt(0)) {
        if (QWidget* w = alt->widget()) {
            w->hide();
            w->setObjectName(QString());
            w->deleteLater();
        }
        delete alt;
    }
    m_inhalt->setVisible(offen);
    if (!offen) return;
    if (const auto& fehler = m_modell.fehler()) {
        auto* reihe = new QWidget(m_inhalt);
        auto* l = new QHBoxLayout(reihe);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(12);
        auto* satz = new Beschriftung(*fehler, RivurSchrift::fussnote, RivurFarbe::fehler, reihe);
        satz->setObjectName(QStringLiteral("verlaufFehler"));
        auto* erneut = new QPushButton(QStringLiteral("Erneut laden"), reihe);
        textKnopf(erneut);
        erneut->setObjectName(QStringLiteral("verlaufErneut"));
        connect(erneut, &QPushButton::clicked, this, [this] { m_modell.laden(); });
        l->addWidget(satz);
        l->addWidget(erneut);
        l->addStretch();
        m_inhaltLayout->addWidget(reihe);
        return;
    }
    const auto& eintraege = m_modell.eintraege();
    if (!eintraege) {
        // Two timeline rows, redacted.
        auto* laedt = new PlatzhalterAnsicht(PlatzhalterAnsicht::Art::zeilen, 2, LadePlatzhalter::Bild::rund, m_inhalt);
        laedt->setObjectName(QStringLiteral("verlaufPlatzhalter"));
        m_inhaltLayout->addWidget(laedt);
        return;
    }
    if (eintraege->isEmpty()) {
        auto* leer = new Beschriftung(text->texte.leer, RivurSchrift::klein, RivurFarbe::textLeise, m_inhalt);
        leer->setObjectName(QStringLiteral("verlaufLeer"));
        m_inhaltLayout->addWidget(leer);
        return;
    }
    const QList<VerlaufEintrag> gezeigt = m_modell.gezeigt();
    for (int i = 0; i < gezeigt.size(); ++i) {
        const VerlaufEintrag& e = gezeigt[i];
        const bool letzter = i + 1 == gezeigt.size();
        auto* reihe = new QWidget(m_inhalt);
        reihe->setObjectName(QStringLiteral("verlaufZeile%1").arg(i));
        auto* l = new QVBoxLayout(reihe);
        l->setContentsMargins(21, 0, 0, letzter ? 0 : 16);
        l->setSpacing(4);
        auto* oben = new QHBoxLayout;
        oben->addWidget(new Beschriftung(
            text->ereignisTitel(e), [] { return RivurSchrift::stil(Textstil::untertitel, QFont::Medium); },
            RivurFarbe::text, reihe));
        oben->addStretch();
        oben->addWidget(new Beschriftung(VerlaufEintrag::zeitText(e.zeitstempel), RivurSchrift::fussnote,
                                         RivurFarbe::textBlass, reihe));
        l->addLayout(oben);
        l->addWidget(new Beschriftung(text->akteurZeile(e), RivurSchrift::fussnote, RivurFarbe::textLeise, reihe));
        for (const VerlaufZeile& z : text->zeilen(e)) {
            const QString html =
                QStringLiteral(
                    "<span style=\"color:%1\">%2: </span><s style=\"color:%3\">%4</s>"
                    "<span style=\"color:%3\">&nbsp;&nbsp;→&nbsp;&nbsp;</span><span style=\"color:%5\">%6</span>")
                    .arg(RivurFarbe::textLeise.jetzt().name(), z.titel.toHtmlEscaped(),
                         RivurFarbe::textBlass.jetzt().name(), z.von.toHtmlEscaped(), RivurFarbe::text.jetzt().name(),
                         z.zu.toHtmlEscaped());
            l->addWidget(
                (new Beschriftung(html, RivurSchrift::fussnote, RivurFarbe::text, reihe))->mitFormat(Qt::RichText));
        }
        m_inhaltLayout->addWidget(reihe);
    }
    const QString mehr = m_modell.mehrText();
    if (!mehr.isEmpty()) {
        auto* knopf = new QPushButton(mehr, m_inhalt);
        knopf->setObjectName(QStringLiteral("verlaufMehr"));
        knopf->setMinimumHeight(44);
        connect(knopf, &QPushButton::clicked, this, [this] { m_modell.allesZeigen(); });
        m_inhaltLayout->addWidget(knopf, 0, Qt::AlignLeft);
    }
}
