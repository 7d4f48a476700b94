/*
 * Paints the chooser's two kinds of button and arranges them on the sheet's scrolling column. The
 * drop zone narrows a drop down to local paths; each tile stands for a page or the photo picker.
 * `NeuAuswahl` opens nothing itself and passes the choices on as signals. The tiles are made once,
 * in the constructor, and `anordnen` then only moves them between grid cells. The tip's handler
 * holds the model by reference, so the model must outlive the chooser.
 */
#include "teile/NeuSpalte.h"
#include "bereiche/neu/NeuAuswahl.h"

#include "design/Beschriftung.h"
#include "design/Druckeffekt.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "kern/Dateiname.h"
#include "kiimport/ImportDateien.h"
#include "ansicht/RivurTippStil.h"

#include <QDragEnterEvent>
#include <QGridLayout>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int kachelBreite = 150;
constexpr int luecke = 12;

}  // namespace

WegKachel::WegKachel(const QString& titel, const QString& text, const QString& symbol, QWidget* eltern)
    : QAbstractButton(eltern), m_text(text), m_symbol(symbol) {
    setText(titel);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(titel);
    setAccessibleDescription(text);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize WegKachel::sizeHint() const { return {kachelBreite, 104}; }
QSize WegKachel::minimumSizeHint() const { return {kachelBreite, 104}; }

void WegKachel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A 1-pixel pen is centred on its path, so without the half-pixel inset the outer half of the
    // line would be clipped.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath form;
    form.addRoundedRect(r, 16, 16);
    p.fillPath(form, isDown() ? RivurFarbe::flaeche.jetzt() : RivurFarbe::karte.jetzt());
    p.setPen(QPen(hasFocus() ? RivurFarbe::gold.jetzt() : RivurFarbe::linie.jetzt(), 1));
    p.drawPath(form);
    const qreal rand = 16;
    Symbole::malen(p, QRectF(rand, rand, 22, 22), m_symbol, RivurFarbe::gold.jetzt());
    // The title starts at 16 + 26 + 8 = 50, as the 22-pixel symbol gets a 26-pixel slot. The
    // subtitle takes whatever height is left below it.
    qreal y = rand + 26 + 8;
    const QFont titel = RivurSchrift::textBetont();
    const QFontMetricsF mt(titel);
    p.setFont(titel);
    p.setPen(RivurFarbe::text.jetzt());
    const qreal breite = width() - 2 * rand;
    p.drawText(QRectF(rand, y, breite, mt.height()), Qt::AlignLeft | Qt::AlignVCenter,
               mt.elidedText(text(), Qt::ElideRight, breite));
    y += mt.height() + 8;
    const QFont fuss = RivurSchrift::fussnote();
    p.setFont(fuss);
    p.setPen(RivurFarbe::textLeise.jetzt());
    p.drawText(QRectF(rand, y, breite, height() - y - 4), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_text);
}

AblageZone::AblageZone(Uhr& uhr, QWidget* eltern) : QAbstractButton(eltern) {
    setObjectName(QStringLiteral("neuAblage"));
    setAcceptDrops(true);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Wirf alles rein"));
    setAccessibleDescription(QStringLiteral("Öffnet die Dateiauswahl"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(sizeHint().height());
    m_effekt = Druckeffekt::anbringen(this, uhr);
    m_effekt->setzeAngehobenSkala(angehoben);
}

QSize AblageZone::sizeHint() const { return {400, 268}; }

// Skips addresses that are not local files instead of refusing the whole drop: two files and a web
// link give two paths, a web link alone gives an empty list.
QStringList AblageZone::lokalePfade(const QList<QUrl>& adressen) {
    QStringList pfade;
    for (const QUrl& a : adressen)
        if (a.isLocalFile()) pfade.append(Dateiname::ausUrl(a));
    return pfade;
}

void AblageZone::setzeZiehtDarueber(bool an) {
    if (m_ziehtDarueber == an) return;
    m_ziehtDarueber = an;
    m_effekt->setzeAngehoben(an);
    update();
}

// Accepting here is what makes Qt deliver the later drag and drop events to this widget, so a drag
// without a single local file is turned away before `dropEvent`.
void AblageZone::dragEnterEvent(QDragEnterEvent* e) {
    if (e->mimeData()->hasUrls() && !lokalePfade(e->mimeData()->urls()).isEmpty()) {
        e->acceptProposedAction();
        setzeZiehtDarueber(true);
    } else {
        e->ignore();
    }
}

void AblageZone::dragLeaveEvent(QDragLeaveEvent* e) {
    setzeZiehtDarueber(false);
    QAbstractButton::dragLeaveEvent(e);
}

void AblageZone::dropEvent(QDropEvent* e) {
    // A drop comes in place of a leave event, so the hover state has to be cleared here too, and
    // before the test below so that a refused drop also resets the edge.
    setzeZiehtDarueber(false);
    QStringList pfade = lokalePfade(e->mimeData()->urls());
    // Refused unless at least one is a regular file; the files are read later, off this thread.
    const bool eine = std::any_of(pfade.cbegin(), pfade.cend(), &ImportDateien::istDatei);
    if (!eine) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    // Hands on the whole list: a folder dropped together with one PDF is passed along as well, so
    // the receiver must cope with paths that are not regular files.
    emit abgelegt(pfade);
}

void AblageZone::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal dicke = m_ziehtDarueber ? 2 : 1;
    const QRectF r = QRectF(rect()).adjusted(dicke / 2, dicke / 2, -dicke / 2, -dicke / 2);
    QPainterPath form;
    form.addRoundedRect(r, 28, 28);
    p.fillPath(form, isDown() ? RivurFarbe::flaeche.jetzt() : RivurFarbe::karte.jetzt());
    QPen rand(m_ziehtDarueber ? RivurFarbe::gold.jetzt() : RivurFarbe::linie.jetzt(), dicke);
    // Dash lengths count in pen widths, so at width 1 this is 6 pixels of line and 5 of gap.
    if (!m_ziehtDarueber) rand.setDashPattern({6, 5});
    p.setPen(rand);
    p.drawPath(form);

    const qreal breite = width() - 48;
    qreal y = 32;
    Symbole::malen(p, QRectF((width() - 38) / 2.0, y, 38, 38), QStringLiteral("tray.and.arrow.down"),
                   RivurFarbe::gold.jetzt());
    y += 38 + 12;
    const QFont titel = RivurSchrift::serif(30, Textstil::titel1);
    const QFontMetricsF mt(titel);
    p.setFont(titel);
    p.setPen(RivurFarbe::text.jetzt());
    p.drawText(QRectF(24, y, breite, mt.height()), Qt::AlignCenter, QStringLiteral("Wirf alles rein"));
    y += mt.height() + 12;
    const QFont klein = RivurSchrift::klein();
    p.setFont(klein);
    p.setPen(RivurFarbe::textLeise.jetzt());
    const QString text = QStringLiteral(
        "PDF-Exposé, Fotos, Grundrisse, Energieausweis, Word, Excel, Sprachmemos. Die "
        "KI liest alles und ordnet es dem Objekt zu.");
    // Measured with the same font, width and wrap flags as the drawing below, so the pill starts
    // under the last line however often the text wraps.
    const QRectF textFeld =
        QFontMetricsF(klein).boundingRect(QRectF(24, y, breite, 200), Qt::AlignHCenter | Qt::TextWordWrap, text);
    p.drawText(QRectF(24, y, breite, textFeld.height()), Qt::AlignHCenter | Qt::TextWordWrap, text);
    y += textFeld.height() + 12 + 8;
    const QFont pille = RivurSchrift::textBetont();
    const QFontMetricsF mp(pille);
    // The pill is only painted: the whole zone is the button, so a press anywhere counts. The 40
    // leaves 20 pixels on each side of the label.
    const qreal pb = mp.horizontalAdvance(QStringLiteral("Dateien wählen")) + 40;
    const QRectF pr((width() - pb) / 2.0, y, pb, 44);
    QPainterPath kapsel;
    kapsel.addRoundedRect(pr, 22, 22);
    p.fillPath(kapsel, RivurFarbe::goldHell.jetzt());
    p.setFont(pille);
    p.setPen(RivurFarbe::aufGold.jetzt());
    p.drawText(pr, Qt::AlignCenter, QStringLiteral("Dateien wählen"));
}

NeuAuswahl::NeuAuswahl(const NeuesObjektBlattModell& modell, Uhr& uhr, QWidget* eltern) : QWidget(eltern) {
    setObjectName(QStringLiteral("neuAuswahl"));
    // The 640 here is also the cap in `anordnen`, which subtracts the same `Abstand::l` margins as
    // the column; change them together or the column count no longer fits the space.
    const auto [flaeche, spalte, l] = neuSpalte(this, 640, int(Abstand::xl));
    flaeche->setObjectName(QStringLiteral("neuAuswahlFlaeche"));

    auto* zone = new AblageZone(uhr, spalte);
    connect(zone, &QAbstractButton::clicked, this, &NeuAuswahl::dateienGewuenscht);
    connect(zone, &AblageZone::abgelegt, this, &NeuAuswahl::abgelegt);
    l->addWidget(zone);

    // The share tip: files handed over from the file manager make a listing too.
    if (const auto tipp = modell.teilenTipp()) {
        auto* karte = new RivurTippStil(*tipp, uhr, spalte);
        karte->setObjectName(QStringLiteral("teilenTipp"));
        // The card is still sending this signal, so it may only be deleted later; `hide` takes it
        // out of the layout at once.
        connect(karte, &RivurTippStil::geschlossen, this, [&modell, karte] {
            modell.teilenTippSchliessen();
            karte->hide();
            karte->deleteLater();
        });
        l->addWidget(karte);
    }

    struct Weg {
        const char* name;
        QString titel;
        QString text;
        QString symbol;
        // Empty means the tile asks for the photo picker instead of a page, so it is shown
        // whatever pages the model has.
        std::optional<NeuSeite> seite;
    };
    const QList<Weg> wege{
        {"wegFotos", QStringLiteral("Fotos"), QStringLiteral("Aus der Mediathek"), QStringLiteral("photo.on.rectangle"),
         std::nullopt},
        {"wegSprachmemo", QStringLiteral("Sprachmemo"), QStringLiteral("Einfach erzählen"), QStringLiteral("waveform"),
         NeuSeite::sprache},
        {"wegLink", QStringLiteral("Link"), QStringLiteral("Exposé oder Anzeige"), QStringLiteral("link"),
         NeuSeite::link},
        {"wegWebsite", QStringLiteral("Ganze Website"), QStringLiteral("Bis zu 30 Objekte"), QStringLiteral("globe"),
         NeuSeite::website},
        {"wegVonHand", QStringLiteral("Von Hand"), QStringLiteral("Vier kurze Fragen"),
         QStringLiteral("square.and.pencil"), NeuSeite::hand},
        {"wegBestand", QStringLiteral("Ganzer Bestand"), QStringLiteral("Aus deiner Maklersoftware"),
         QStringLiteral("shippingbox"), NeuSeite::bestand},
    };
    auto* teil = new QVBoxLayout;
    teil->setSpacing(luecke);
    auto* kopf = (new Beschriftung(QStringLiteral("ODER SO"), &RivurSchrift::etikett, RivurFarbe::textBlass, spalte))
                     ->benannt(QStringLiteral("neuOderSo"));
    teil->addWidget(kopf);
    m_gitter = new QGridLayout;
    m_gitter->setHorizontalSpacing(luecke);
    m_gitter->setVerticalSpacing(luecke);
    // Tiles that are skipped leave no hole in the grid, as cells are given by position in
    // `m_kacheln`.
    for (const Weg& w : wege) {
        if (w.seite && !modell.hatSeite(*w.seite)) continue;
        auto* k = new WegKachel(w.titel, w.text, w.symbol, spalte);
        k->setObjectName(QLatin1String(w.name));
        if (w.seite)
            connect(k, &QAbstractButton::clicked, this, [this, s = *w.seite] { emit seiteGewuenscht(s); });
        else
            connect(k, &QAbstractButton::clicked, this, &NeuAuswahl::fotosGewuenscht);
        m_kacheln.append(k);
    }
    teil->addLayout(m_gitter);
    l->addLayout(teil);
    l->addStretch();
    // Must come after the tiles are in the list: `anordnen` remembers the column count and would
    // return early on a later call with the same one.
    anordnen();
}

void NeuAuswahl::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    anordnen();
}

void NeuAuswahl::anordnen() {
    // As many columns of at least 150 as fit beside the margins.
    const int breite = std::min(width(), 640) - 2 * int(Abstand::l);
    // n tiles need n * 150 + (n - 1) * 12 pixels, hence the gap added on top: 600 pixels give 612
    // / 162 = 3 columns, while 4 would need 636. A very narrow page still gets one.
    const int spalten = std::max(1, (breite + luecke) / (kachelBreite + luecke));
    if (spalten == m_spalten) return;
    m_spalten = spalten;
    for (WegKachel* k : m_kacheln) m_gitter->removeWidget(k);
    for (int i = 0; i < m_kacheln.size(); ++i) m_gitter->addWidget(m_kacheln.at(i), i / spalten, i % spalten);
    // The grid keeps columns it once had, so those past the new count must lose their stretch or
    // they would still take width. Eight is enough: even the full 640 pixels give 652 / 162 = 4.
    for (int c = 0; c < 8; ++c) m_gitter->setColumnStretch(c, c < spalten ? 1 : 0);
}
