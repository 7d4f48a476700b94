/*
 * Shows the progress of an import, one EtappenStand at a time. The constructor builds the fixed
 * widgets once, and zeigen then refills them on each call, so a stand can follow any other without
 * leftovers from the one before. The static helpers turn a stand and the link flag into the
 * sentences, and zeigen hides whatever has nothing to say. The ring keeps its own percentage and
 * failure flag and paints from these two alone. A click on the button is only passed on as the
 * signal neuBeginnen; what happens then is up to whoever is connected.
 */
#include "bereiche/neu/ImportFortschritt.h"

#include "design/Beschriftung.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Symbole.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

using Phase = EtappenStand::Phase;

// Starts through setzen instead of relying on the member defaults, so the accessible description
// already reads "0 Prozent" before the first stand arrives.
FortschrittRing::FortschrittRing(QWidget* eltern) : QWidget(eltern) {
    setObjectName(QStringLiteral("import.fortschritt"));
    setAccessibleName(QStringLiteral("Fortschritt"));
    setFixedSize(148, 148);
    setzen(0, false);
}

// Stores the percentage as given: the getter and the painted number show it unchanged, and only
// the arc limits it to 0 to 100. The accessible description is set here because a repaint alone
// would not change it.
void FortschrittRing::setzen(int prozent, bool fehler) {
    m_prozent = prozent;
    m_fehler = fehler;
    setAccessibleDescription(fehler ? QStringLiteral("abgebrochen")
                                    : QString::number(prozent) + QStringLiteral(" Prozent"));
    update();
}

// The colours are read with jetzt() while painting, so a repaint is all it takes to pick up the
// ones now in force. No colour is stored that would have to be renewed here.
void FortschrittRing::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::StyleChange || e->type() == QEvent::PaletteChange) update();
}

void FortschrittRing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so half of its width of 6 lies outside the ellipse. The inset
    // of 3 keeps that half inside the widget: a side of 148 leaves a circle of 142.
    const QRectF kreis = QRectF(rect()).adjusted(3, 3, -3, -3);
    QPen spur(RivurFarbe::linie.jetzt(), 6);
    spur.setCapStyle(Qt::FlatCap);
    p.setPen(spur);
    p.drawEllipse(kreis);
    const int prozent = std::clamp(m_prozent, 0, 100);
    // Qt counts arc angles in sixteenths of a degree, with zero at three o'clock and positive
    // values running anticlockwise. Hence the start at 90 * 16 and the negative span: 40 percent
    // gives -40 * 360 * 16 / 100 = -2304, which is 144 degrees. At zero no arc is drawn, so the
    // round cap cannot leave a dot at the top.
    if (prozent > 0) {
        QPen bogen(m_fehler ? RivurFarbe::fehler.jetzt() : RivurFarbe::gold.jetzt(), 6);
        bogen.setCapStyle(Qt::RoundCap);
        p.setPen(bogen);
        // From the top, clockwise.
        p.drawArc(kreis, 90 * 16, -prozent * 360 * 16 / 100);
    }
    // After a failure the mark takes the place of number and word, so the method ends here. Its
    // square of 40 is centred: with a side of 148 it runs from 54 to 94.
    if (m_fehler) {
        const QRectF mitte(width() / 2.0 - 20, height() / 2.0 - 20, 40, 40);
        Symbole::malen(p, mitte, QStringLiteral("exclamationmark"), RivurFarbe::fehler.jetzt());
        return;
    }
    const QFont zahl = RivurSchrift::zahl(44);
    const QFont wort = RivurSchrift::etikett();
    const QFontMetricsF mz(zahl), mw(wort);
    // Number and word are centred as one block, not each for itself. With heights of 52 and 16 the
    // block is 68 high and starts at (148 - 68) / 2 = 40; the word follows at 92.
    const qreal hoehe = mz.height() + mw.height();
    const qreal oben = (height() - hoehe) / 2.0;
    p.setFont(zahl);
    p.setPen(RivurFarbe::text.jetzt());
    p.drawText(QRectF(0, oben, width(), mz.height()), Qt::AlignCenter, QString::number(m_prozent));
    p.setFont(wort);
    p.setPen(RivurFarbe::textBlass.jetzt());
    p.drawText(QRectF(0, oben + mz.height(), width(), mw.height()), Qt::AlignCenter, QStringLiteral("Prozent"));
}

// The link flag changes the sentence only in the phase warten; in each other phase the stand's own
// text is used.
QString ImportFortschritt::ueberschrift(const EtappenStand& stand, bool link) {
    if (link && stand.phase == Phase::warten) return QStringLiteral("Seite wird gelesen …");
    return stand.text();
}

// The phases come before the link flag, so a finished or failed link import gets the same answer
// as any other. The empty string for a failure makes zeigen hide the label, which would otherwise
// keep its place in the column.
QString ImportFortschritt::hinweis(const EtappenStand& stand, bool link) {
    if (stand.phase == Phase::fertig) return QStringLiteral("Gleich geht es weiter.");
    if (stand.phase == Phase::fehler) return {};
    if (link) return QStringLiteral("Das dauert meist unter einer Minute.");
    return QStringLiteral(
        "Du kannst das Blatt schließen. Der Import läuft am Server weiter, das Objekt erscheint danach in deiner "
        "Liste.");
}

QString ImportFortschritt::ausgelassenTitel(qsizetype anzahl) {
    if (anzahl == 1) return QStringLiteral("1 Datei ausgelassen");
    return QString::number(anzahl) + QStringLiteral(" Dateien ausgelassen");
}

ImportFortschritt::ImportFortschritt(Uhr& uhr, QWidget* eltern) : QWidget(eltern) {
    setObjectName(QStringLiteral("importFortschritt"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* flaeche = new QScrollArea(this);
    flaeche->setObjectName(QStringLiteral("importFortschrittFlaeche"));
    flaeche->setWidgetResizable(true);
    flaeche->setFrameShape(QFrame::NoFrame);
    RivurGrund::durchscheinen(flaeche);
    aussen->addWidget(flaeche);

    auto* inhalt = new QWidget(flaeche);
    auto* zeile = new QHBoxLayout(inhalt);
    zeile->setContentsMargins(0, 0, 0, 0);
    // The column takes all the width up to 520. Beyond that the two stretches share the rest
    // equally, which keeps it centred.
    auto* spalte = new QWidget(inhalt);
    spalte->setMaximumWidth(520);
    zeile->addStretch();
    zeile->addWidget(spalte, 1);
    zeile->addStretch();
    auto* l = new QVBoxLayout(spalte);
    l->setContentsMargins(int(Abstand::l), int(Abstand::l + Abstand::xxl), int(Abstand::l), int(Abstand::l));
    l->setSpacing(int(Abstand::xl));

    m_ring = new FortschrittRing(spalte);
    l->addWidget(m_ring, 0, Qt::AlignHCenter);

    auto* texte = new QVBoxLayout;
    texte->setSpacing(int(Abstand::xs));
    m_satz = (new Beschriftung({}, &RivurSchrift::ueberschrift, RivurFarbe::text, spalte))
                 ->benannt(QStringLiteral("import.satz"));
    m_satz->setTextFormat(Qt::PlainText);
    m_satz->setAlignment(Qt::AlignHCenter);
    m_satz->setWordWrap(true);
    m_hinweis = (new Beschriftung({}, &RivurSchrift::klein, RivurFarbe::textLeise, spalte))
                    ->benannt(QStringLiteral("importHinweis"));
    m_hinweis->setAlignment(Qt::AlignHCenter);
    m_hinweis->setWordWrap(true);
    texte->addWidget(m_satz);
    texte->addWidget(m_hinweis);
    l->addLayout(texte);

    m_ausgelassen = new Karte(Radius::m, 0, spalte);
    m_ausgelassen->setObjectName(QStringLiteral("importAusgelassen"));
    auto* k = new QVBoxLayout(m_ausgelassen);
    k->setContentsMargins(int(Abstand::m), int(Abstand::m), int(Abstand::m), int(Abstand::m));
    k->setSpacing(int(Abstand::xs));
    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(int(Abstand::xs));
    auto* symbol = new QLabel(m_ausgelassen);
    symbol->setPixmap(Symbole::icon(QStringLiteral("doc.badge.ellipsis"), RivurFarbe::warnung.jetzt()).pixmap(18, 18));
    kopf->addWidget(symbol);
    m_ausgelassenTitel = (new Beschriftung({}, &RivurSchrift::textBetont, RivurFarbe::warnung, m_ausgelassen))
                             ->benannt(QStringLiteral("importAusgelassenTitel"));
    kopf->addWidget(m_ausgelassenTitel, 1);
    k->addLayout(kopf);
    // Kept as a member because zeigen empties and refills it. The title row lies in a layout of
    // its own and so survives the emptying.
    m_ausgelassenZeilen = new QVBoxLayout;
    m_ausgelassenZeilen->setSpacing(int(Abstand::xs));
    k->addLayout(m_ausgelassenZeilen);
    l->addWidget(m_ausgelassen);

    m_neu = new RivurKnopf(RivurKnopf::Stil::haupt, QStringLiteral("Neu beginnen"), uhr, spalte);
    m_neu->setObjectName(QStringLiteral("importNeuBeginnen"));
    connect(m_neu, &QAbstractButton::clicked, this, &ImportFortschritt::neuBeginnen);
    l->addWidget(m_neu, 0, Qt::AlignHCenter);
    l->addStretch();

    flaeche->setWidget(inhalt);
    // Gives the widgets a first state. Without it the card for skipped files and the button would
    // be visible until the first stand is handed over.
    zeigen(EtappenStand(Phase::anmelden), false);
}

void ImportFortschritt::zeigen(const EtappenStand& stand, bool link) {
    const bool fehler = stand.phase == Phase::fehler;
    m_ring->setzen(stand.prozent(), fehler);
    m_satz->setText(ueberschrift(stand, link));
    // Set on each call in both directions, so the sentence loses the failure colour when a new run
    // follows in the same widget.
    m_satz->setzeFarbe(fehler ? RivurFarbe::fehler : RivurFarbe::text);
    const QString h = hinweis(stand, link);
    m_hinweis->setText(h);
    m_hinweis->setVisible(!h.isEmpty());
    m_ausgelassen->setVisible(!stand.abgelehnt.isEmpty());
    m_ausgelassenTitel->setText(ausgelassenTitel(stand.abgelehnt.size()));
    // takeAt hands over only the layout item; the label is still a child of the card and would
    // stay visible there. So the label is deleted first, then its item. An empty layout returns
    // null, which ends the loop.
    while (QLayoutItem* alt = m_ausgelassenZeilen->takeAt(0)) {
        delete alt->widget();
        delete alt;
    }
    // The rows stop at ausgelassenZeilen, while the title counts all files: with 7 turned away it
    // says "7 Dateien ausgelassen" above 5 rows.
    for (qsizetype i = 0; i < stand.abgelehnt.size() && i < ausgelassenZeilen; ++i) {
        const auto& a = stand.abgelehnt.at(i);
        auto* z = (new Beschriftung(a.name + QStringLiteral(": ") + a.grund, &RivurSchrift::fussnote,
                                    RivurFarbe::textLeise, m_ausgelassen))
                      ->benannt(QStringLiteral("importAusgelassen%1").arg(i));
        // File name and reason come from the stand, so characters that look like markup must
        // appear as they are.
        z->setTextFormat(Qt::PlainText);
        z->setWordWrap(true);
        m_ausgelassenZeilen->addWidget(z);
    }
    m_neu->setVisible(fehler);
}
