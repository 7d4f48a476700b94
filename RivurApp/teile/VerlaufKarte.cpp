/*
 * Shows a history as a timeline that folds open and shut under a title button. The card holds no
 * state of its own: clicks call the model, and the model's change signal leads back to zeigen(),
 * which throws the old content away and builds it anew. While open, the content is exactly one of
 * four things: an error with a retry button, loading rows, a sentence for an empty history, or the
 * entries. The model is used by reference and has to outlive the card's use of it.
 */
#include "teile/VerlaufKarte.h"

#include "design/Eingabe.h"
#include "design/Beschriftung.h"
#include "teile/VerlaufKarteModell.h"
#include "design/Farbe.h"
#include "design/Platzhalter.h"
#include "design/Schrift.h"

#include "design/Sinnbild.h"
#include "kern/Zeigbar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// The timeline's marker column of one row: a 7-pt dot 6 pt below the top and, unless the row
// is the last, a hairline from below the dot to the row's bottom.
class VerlaufMarke : public QWidget {
public:
    // Fixed in width but growing in height, so the marker always fills its row, whatever the texts
    // beside it need.
    VerlaufMarke(bool letzter, QWidget* eltern) : QWidget(eltern), m_letzter(letzter) {
        setFixedWidth(9);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(RivurFarbe::textBlass.jetzt());
        // The dot spans 1 to 8 and the hairline 4 to 5, so both are centred on 4.5.
        p.drawEllipse(QRectF(1, 6, 7, 7));
        if (m_letzter) return;
        // Smoothing is switched off to keep the one-wide line sharp.
        p.setRenderHint(QPainter::Antialiasing, false);
        // The line starts at 6 + 7 + 4 = 17. In a row 56 high it is 39 long and ends exactly at
        // the bottom edge, where the next row begins.
        p.fillRect(QRect(4, 6 + 7 + 4, 1, height() - 17), RivurFarbe::linie.jetzt());
    }

private:
    bool m_letzter;
};

// A loading row in the timeline's shape: the marker column and the redacted event and actor
// lines, the dot and the hairline in the placeholder fill.
class VerlaufPlatzhalterZeile : public QWidget {
public:
    VerlaufPlatzhalterZeile(bool letzter, QWidget* eltern) : QWidget(eltern), m_letzter(letzter) {
        // 40 for the two text lines plus the 16 that separate real entries; the last row needs no
        // gap.
        setFixedHeight(40 + (letzter ? 0 : 16));
        setAccessibleName(QStringLiteral("Lädt"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(LadePlatzhalter::farbe());
        p.drawEllipse(QRectF(1, 6, 7, 7));
        if (!m_letzter) p.fillRect(QRectF(4, 17, 1, height() - 17), LadePlatzhalter::farbe());
        // The texts start at 21, which is the marker's width of 9 plus the spacing of 12 used in
        // the real rows.
        LadePlatzhalter::zeileMalen(p, QRectF(21, 0, width() - 21, 40));
    }

private:
    bool m_letzter;
};

}  // namespace

VerlaufKarte::VerlaufKarte(VerlaufKarteModell& modell, QWidget* eltern) : QWidget(eltern), m_modell(modell) {
    setObjectName(QStringLiteral("verlauf"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(12);
    m_kopf = new QPushButton(this);
    m_kopf->setObjectName(QStringLiteral("verlaufKopf"));
    m_kopf->setFlat(true);
    m_kopf->setMinimumHeight(44);
    m_kopf->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; padding: 0; }"));
    auto* kopfZeile = new QHBoxLayout(m_kopf);
    kopfZeile->setContentsMargins(0, 0, 0, 0);
    m_titel = new Beschriftung(QString(), RivurSchrift::ueberschrift, RivurFarbe::text, m_kopf);
    m_titel->setObjectName(QStringLiteral("verlaufTitel"));
    // Title and chevron lie on top of the button. They let the mouse through, so that the whole
    // head stays clickable.
    m_titel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pfeil = new Sinnbild(QStringLiteral("chevron.right"), 12, RivurFarbe::textBlass, m_kopf);
    m_pfeil->setObjectName(QStringLiteral("verlaufPfeil"));
    m_pfeil->setAttribute(Qt::WA_TransparentForMouseEvents);
    kopfZeile->addWidget(m_titel);
    kopfZeile->addStretch();
    kopfZeile->addWidget(m_pfeil);
    spalte->addWidget(m_kopf);
    m_inhalt = new QWidget(this);
    m_inhaltLayout = new QVBoxLayout(m_inhalt);
    m_inhaltLayout->setContentsMargins(0, 0, 0, 0);
    m_inhaltLayout->setSpacing(0);
    spalte->addWidget(m_inhalt);
    // The click only tells the model. The card itself changes when the model reports back through
    // its signal.
    connect(m_kopf, &QPushButton::clicked, this, [this] { m_modell.umschalten(); });
    connect(&m_modell, &VerlaufKarteModell::geaendert, this, &VerlaufKarte::zeigen);
    // The first fill is done by hand, as the connection only brings later changes.
    zeigen();
}

// Brings the whole card in line with the model and can be called at any time. The order of the
// checks decides what is seen: no text hides the card, closed shows the head alone, an error goes
// before entries, and missing entries go before an empty list.
void VerlaufKarte::zeigen() {
    const auto& text = m_modell.text();
    setVisible(text.has_value());
    // Without a text the content below is left as it was; it is hidden along with the card and
    // replaced on the next run that has one.
    if (!text) return;
    const bool offen = m_modell.offen();
    m_titel->setText(text->texte.titel);
    m_kopf->setAccessibleName(text->texte.titel);
    // The chevron points down while open and turns a quarter to the right while closed.
    m_pfeil->setzeSymbol(offen ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"),
                         RivurFarbe::textBlass);
    m_kopf->setAccessibleDescription(offen ? QStringLiteral("aufgeklappt") : QStringLiteral("eingeklappt"));
    // takeAt() hands over the layout item but not its widget, so both have to be disposed of
    // separately.
    while (QLayoutItem* alt = m_inhaltLayout->takeAt(0)) {
        if (QWidget* w = alt->widget()) {
            w->hide();
            // The old widget exists until the event loop deletes it. Without its name, a search by
            // object name finds the new widget and not this one.
            w->setObjectName(QString());
            // This may run from the click of a button that is itself being removed, such as the
            // one for more entries, so it must not be deleted on the spot.
            w->deleteLater();
        }
        delete alt;
    }
    m_inhalt->setVisible(offen);
    // The old rows are already gone here; opening again builds them from the model's present data.
    if (!offen) return;
    // An error replaces the entries even if the model still has some.
    if (const auto& fehler = m_modell.fehler()) {
        auto* reihe = new QWidget(m_inhalt);
        auto* l = new QHBoxLayout(reihe);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(12);
        auto* satz = new Beschriftung(*fehler, RivurSchrift::fussnote, RivurFarbe::fehler, reihe);
        satz->setObjectName(QStringLiteral("verlaufFehler"));
        // The platform's default button, bordered, in the sentence's size.
        auto* erneut = new QPushButton(QStringLiteral("Erneut laden"), reihe);
        erneut->setFont(RivurSchrift::stil(Textstil::fussnote, QFont::Medium));
        erneut->setObjectName(QStringLiteral("verlaufErneut"));
        connect(erneut, &QPushButton::clicked, this, [this] { m_modell.laden(); });
        // The sentence takes the card's width and wraps only where it must.
        l->addWidget(satz, 1);
        l->addWidget(erneut);
        m_inhaltLayout->addWidget(reihe);
        return;
    }
    const auto& eintraege = m_modell.eintraege();
    // No list at all means that nothing has arrived yet, while an empty list is a finished answer
    // and gets its own sentence below.
    if (!eintraege) {
        // Two timeline rows, redacted.
        auto* laedt = new QWidget(m_inhalt);
        laedt->setObjectName(QStringLiteral("verlaufPlatzhalter"));
        auto* zeilen = new QVBoxLayout(laedt);
        zeilen->setContentsMargins(0, 0, 0, 0);
        zeilen->setSpacing(0);
        zeilen->addWidget(new VerlaufPlatzhalterZeile(false, laedt));
        zeilen->addWidget(new VerlaufPlatzhalterZeile(true, laedt));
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
        // Counted over the shown entries, not all of them. With three shown, index 2 is the last,
        // and its line ends there even when the button for more follows.
        const bool letzter = i + 1 == gezeigt.size();
        auto* reihe = new QWidget(m_inhalt);
        reihe->setObjectName(QStringLiteral("verlaufZeile%1").arg(i));
        auto* zeile = new QHBoxLayout(reihe);
        zeile->setContentsMargins(0, 0, 0, 0);
        zeile->setSpacing(12);
        zeile->addWidget(new VerlaufMarke(letzter, reihe));
        auto* l = new QVBoxLayout;
        // The gap between entries is a margin inside the row, not spacing between rows. The marker
        // beside it therefore covers the gap too, and the hairline reaches the next dot's row
        // without a break.
        l->setContentsMargins(0, 0, 0, letzter ? 0 : 16);
        l->setSpacing(4);
        zeile->addLayout(l, 1);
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
            // The label reads this as rich text, so the title and both values are escaped, as the
            // last step before insertion; a less-than sign in a value then shows as itself. All
            // six arguments go into one arg() call, so a "%1" inside a value is not taken for a
            // placeholder.
            const QString html =
                QStringLiteral(
                    "<span style=\"color:%1\">%2: </span><s style=\"color:%3\">%4</s>"
                    "<span style=\"color:%3\">&nbsp;&nbsp;→&nbsp;&nbsp;</span><span style=\"color:%5\">%6</span>")
                    .arg(RivurFarbe::textLeise.jetzt().name(), Text::zeigbar(z.titel).toHtmlEscaped(),
                         RivurFarbe::textBlass.jetzt().name(), Text::zeigbar(z.von).toHtmlEscaped(),
                         RivurFarbe::text.jetzt().name(), Text::zeigbar(z.zu).toHtmlEscaped());
            l->addWidget(
                (new Beschriftung(html, RivurSchrift::fussnote, RivurFarbe::text, reihe))->mitFormat(Qt::RichText));
        }
        m_inhaltLayout->addWidget(reihe);
    }
    const QString mehr = m_modell.mehrText();
    // An empty text from the model means there is nothing further to unfold, so no button appears.
    if (!mehr.isEmpty()) {
        auto* knopf = new QPushButton(mehr, m_inhalt);
        knopf->setObjectName(QStringLiteral("verlaufMehr"));
        knopf->setMinimumHeight(44);
        // The model lifts the limit; the longer list then comes with the next rebuild, which also
        // removes this button or gives it a new text.
        connect(knopf, &QPushButton::clicked, this, [this] { m_modell.allesZeigen(); });
        // Aligned left, the button keeps its natural width instead of filling the card.
        m_inhaltLayout->addWidget(knopf, 0, Qt::AlignLeft);
    }
}
