/*
 * Builds the sheet once in the constructor and from then on only follows the model: every
 * `geaendert` runs `zeigen`, which refreshes the working overlay, the message row and the current
 * content. The content is rebuilt only when the phase has changed; otherwise the existing pieces
 * read the model again. Those pieces call the model's actions, which emit `geaendert`, so control
 * always returns to `zeigen`. The image area stacks the original, the comparison and the overlay
 * in one box of equal geometry, so stacking order and visibility decide what is seen.
 */
#include "bereiche/bildki/BildKiBlatt.h"

#include "bereiche/bildki/BildKiAnsichten.h"
#include "bereiche/bildki/VorherNachher.h"
#include "teile/ObjektBild.h"
#include "design/Beschriftung.h"
#include "design/Blatt.h"
#include "design/Etikett.h"
#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Ruetteln.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "design/Takt.h"
#include "design/Zustandsknopf.h"
#include "kern/Uhr.h"
#include "modell/BildKachelModell.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

// The dimmed image with the working text in a glass capsule and its spinner. The glass blurs
// the image under it: a grab of the image widget `hinten` over the capsule, made coarse and
// drawn back smooth, kept until the image or the capsule's place changes.
class ArbeitsHuelle : public QWidget {
public:
    ArbeitsHuelle(Uhr& uhr, ObjektBild* hinten, QWidget* eltern) : QWidget(eltern), m_uhr(uhr), m_hinten(hinten) {
        setObjectName(QStringLiteral("bildKiArbeit"));
        // Clicks and drags pass through to what lies beneath, so the comparison slider stays
        // usable under the overlay.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        m_takt = new Takt(this, [this] { return isVisible(); });
        // A newly loaded picture makes the kept blur stale; the null image makes `hintergrund`
        // grab again at the next paint.
        if (hinten) connect(hinten, &ObjektBild::geladen, this, [this] { m_unscharf = QImage(); });
        hide();
    }
    // No value hides the overlay, any value shows it. Every model change ends up here through
    // `zeigen`, so the blur is dropped each time and taken afresh at the next paint.
    void setzeText(const std::optional<QString>& text) {
        m_text = text.value_or(QString());
        setAccessibleName(m_text);
        setVisible(text.has_value());
        // Comes after `setVisible` because the condition given to the Takt reads `isVisible()`.
        if (text) m_takt->anstossen();
        m_unscharf = QImage();
        update();
    }
    const QString& text() const { return m_text; }
    // The blurred backdrop of the capsule, once drawn; empty without an image under it.
    const QImage& unscharf() const { return m_unscharf; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter maler(this);
        maler.setRenderHint(QPainter::Antialiasing);
        QPainterPath rahmen;
        rahmen.addRoundedRect(QRectF(rect()), 16, 16);
        maler.fillPath(rahmen, QColor(0, 0, 0, 64));
        QFont schrift = RivurSchrift::klein();
        schrift.setWeight(RivurSchrift::gewicht(QFont::Medium));
        const QFontMetricsF m(schrift);
        // Keeps a long text inside the image: at a width of 680 the text gets at most 600, and the
        // elision at the end of this method cuts what goes beyond.
        const double textBreite = std::min(m.horizontalAdvance(m_text), width() - 80.0);
        const QSizeF s(16 + Kreisel::seite + 8 + textBreite + 16, std::max(m.height(), Kreisel::seite) + 16);
        const QRectF kapselRect(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), s);
        const QPainterPath form = kapsel(kapselRect);
        // The capsule usually sits on fractions of a pixel; the aligned rectangle encloses it in
        // whole ones, which the grab and the comparison with the kept place need.
        hintergrund(maler, form, kapselRect.toAlignedRect());
        // The photo badge: readable white on any picture, bright facades too.
        FotoEtikett::malen(maler, form);
        Kreisel::malen(maler,
                       QRectF(kapselRect.left() + 16, kapselRect.center().y() - Kreisel::seite / 2, Kreisel::seite,
                              Kreisel::seite),
                       Qt::white, m_uhr.jetzt());
        maler.setFont(schrift);
        maler.setPen(Qt::white);
        const QRectF textRect(kapselRect.left() + 16 + Kreisel::seite + 8, kapselRect.top(), textBreite,
                              kapselRect.height());
        maler.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeading, m.elidedText(m_text, Qt::ElideRight, textBreite));
    }

private:
    void hintergrund(QPainter& maler, const QPainterPath& form, const QRect& stelle) {
        // The blur needs the visible original: while the comparison is shown the original is
        // hidden and the capsule is painted without a backdrop. The shared parent is required
        // because the mapping below goes through the parent's coordinates.
        if (!m_hinten || !m_hinten->isVisible() || m_hinten->parentWidget() != parentWidget()) return;
        if (m_unscharf.isNull() || m_unscharfStelle != stelle) {
            const QRect quelle(m_hinten->mapFromParent(mapToParent(stelle.topLeft())), stelle.size());
            // The overlay is a sibling of the image and not its child, so the grab does not
            // contain the capsule being painted.
            const QImage bild = m_hinten->grab(quelle).toImage();
            if (bild.isNull()) return;
            // Coarse by 8 and back: a soft blur at little cost.
            const QSize klein(std::max(1, bild.width() / 8), std::max(1, bild.height() / 8));
            // A grab of 240 × 32 pixels shrinks to 30 × 4 and is stretched back. The lower bound
            // of 1 keeps a side under 8 pixels from becoming 0, which would give a null image.
            m_unscharf = bild.scaled(klein, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .scaled(bild.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            m_unscharf.setDevicePixelRatio(bild.devicePixelRatio());
            m_unscharfStelle = stelle;
        }
        maler.save();
        // The blurred picture is a rectangle, the clip cuts it to the capsule. Without save and
        // restore the clip would also apply to the badge, spinner and text painted afterwards.
        maler.setClipPath(form);
        maler.drawImage(QRectF(stelle), m_unscharf);
        maler.restore();
    }

    Uhr& m_uhr;
    // Turns null when the image widget is destroyed, which `hintergrund` tests before each use.
    QPointer<ObjektBild> m_hinten;
    Takt* m_takt;
    QString m_text;
    QImage m_unscharf;
    // The place `m_unscharf` was grabbed for; a longer text or a resized sheet moves the capsule
    // and so invalidates the blur.
    QRect m_unscharfStelle;
};

namespace {

// The 4:3 box of the image area; its children fill it.
class BildFlaeche : public QWidget {
public:
    explicit BildFlaeche(QWidget* eltern) : QWidget(eltern) {
        setObjectName(QStringLiteral("bildKiBild"));
        QSizePolicy p(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // The layout asks `heightForWidth` only if the policy says so, so this flag and the
        // overrides below belong together.
        p.setHeightForWidth(true);
        setSizePolicy(p);
        setAccessibleName(QStringLiteral("Bild"));
    }
    bool hasHeightForWidth() const override { return true; }
    // Whole-number arithmetic that rounds down: 680 gives 510, the size hint, and 681 gives 510 as
    // well.
    int heightForWidth(int w) const override { return w * 3 / 4; }
    QSize sizeHint() const override { return {680, 510}; }

protected:
    void resizeEvent(QResizeEvent*) override {
        // Covers only children present at the time of a resize. One added later has to take its
        // geometry itself, as `inhaltBauen` does for the comparison.
        for (QObject* o : children())
            if (auto* w = qobject_cast<QWidget*>(o)) w->setGeometry(rect());
    }
};

}  // namespace

BildKiBlatt::BildKiBlatt(BildKiModell& modell, BildKachelModell& kacheln, Uhr& uhr, QWidget* eltern)
    : QDialog(eltern), m_modell(&modell), m_kacheln(&kacheln), m_uhr(&uhr) {
    setObjectName(QStringLiteral("bildKiBlatt"));
    setWindowTitle(m_modell->titel());
    setWindowModality(Qt::WindowModal);
    setMinimumSize(620, 640);
    resize(720, 760);

    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);
    auto* schliessen = new RivurKnopf(RivurKnopf::Stil::verweis, QStringLiteral("Schließen"), *m_uhr, this);
    schliessen->setObjectName(QStringLiteral("bildKiSchliessen"));
    // The button rejects the dialog while the model's own `schliessen` accepts it, so the dialog's
    // result tells the two ways of closing apart.
    connect(schliessen, &QAbstractButton::clicked, this, &QDialog::reject);
    auto* titel = (new Beschriftung(m_modell->titel(), RivurSchrift::ueberschrift, RivurFarbe::text, this))
                      ->benannt(QStringLiteral("bildKiTitel"));
    // The kit's head: "Schließen" at the cancel place, the title centred over the whole width.
    aussen->addWidget(new BlattKopf(titel, schliessen, nullptr, this));

    auto* rollen = new QScrollArea(this);
    rollen->setObjectName(QStringLiteral("bildKiRollen"));
    rollen->setWidgetResizable(true);
    rollen->setFrameShape(QFrame::NoFrame);
    rollen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* grund = new RivurGrund(false, rollen);
    auto* mitte = new QHBoxLayout(grund);
    mitte->setContentsMargins(0, 0, 0, 0);
    auto* saeule = new QWidget(grund);
    // The column stops growing at 760; in a wider window the spare width falls to its sides.
    saeule->setMaximumWidth(760);
    mitte->addWidget(saeule, 1);
    auto* spalte = new QVBoxLayout(saeule);
    spalte->setContentsMargins(20, 20, 20, 20);
    spalte->setSpacing(16);

    const BildKiModell::Eingang& e = m_modell->eingang();
    m_bildFlaeche = new BildFlaeche(saeule);
    m_bild = new ObjektBild(*m_kacheln, e.quelle, {.gross = true, .haelt = false, .einpassen = e.grundriss}, *m_uhr,
                            m_bildFlaeche);
    m_bild->setObjectName(QStringLiteral("bildKiOriginalBild"));
    m_bild->setzeEcken(16);
    // Created after the image and therefore stacked above it.
    m_arbeit = new ArbeitsHuelle(*m_uhr, m_bild, m_bildFlaeche);
    spalte->addWidget(m_bildFlaeche);

    m_meldungZeile = new QWidget(saeule);
    auto* meldung = new QHBoxLayout(m_meldungZeile);
    meldung->setContentsMargins(0, 0, 0, 0);
    meldung->setSpacing(6);
    auto* symbol = new QLabel(m_meldungZeile);
    // The symbol is as tall as one line of the message font and aligned to the top, so it stays
    // beside the first line when the message wraps.
    const int seite = QFontMetrics(RivurSchrift::klein()).height();
    symbol->setPixmap(QPixmap::fromImage(Symbole::bild(QStringLiteral("exclamationmark.triangle"), QSize(seite, seite),
                                                       RivurFarbe::fehler.jetzt(), devicePixelRatioF())));
    meldung->addWidget(symbol, 0, Qt::AlignTop);
    m_meldung = (new Beschriftung(QString(), RivurSchrift::klein, RivurFarbe::fehler, m_meldungZeile))
                    ->benannt(QStringLiteral("bildKiMeldung"));
    // A message can contain the text of an error, so characters such as < must appear as they are
    // and not be read as markup.
    m_meldung->setTextFormat(Qt::PlainText);
    m_meldung->setWordWrap(true);
    meldung->addWidget(m_meldung, 1);
    m_ruetteln = Ruetteleffekt::anbringen(m_meldungZeile, *m_uhr);
    m_meldungZeile->hide();
    spalte->addWidget(m_meldungZeile);

    // A fixed slot above the stretch: content can be exchanged without disturbing the order of the
    // column.
    m_inhaltOrt = new QVBoxLayout;
    m_inhaltOrt->setContentsMargins(0, 0, 0, 0);
    spalte->addLayout(m_inhaltOrt);
    spalte->addStretch(1);
    rollen->setWidget(grund);
    aussen->addWidget(rollen, 1);

    connect(m_modell, &BildKiModell::geaendert, this, &BildKiBlatt::zeigen);
    connect(m_modell, &BildKiModell::schliessen, this, &QDialog::accept);
    // Has to come last, since `zeigen` uses the widgets created above without testing them.
    zeigen();
}

void BildKiBlatt::zeigen() {
    const BildKiModell& m = *m_modell;
    m_arbeit->setzeText(m.arbeitsText());
    m_meldungZeile->setVisible(m.meldung().has_value());
    m_meldung->setText(m.meldung().value_or(QString()));
    // The trigger is the model's failure count, not the message, so a second failure with the same
    // wording still changes it.
    m_ruetteln->setzeAusloeser(m.fehler());

    // Rebuilding on every signal would destroy the wish field under the user's hands: typing emits
    // `geaendert` with the phase unchanged and must only refresh.
    if (!m_gezeigt || !(*m_gezeigt == m.phase())) {
        m_gezeigt = m.phase();
        inhaltBauen();
    } else {
        if (m_wahl) m_wahl->aktualisieren();
        if (m_checkliste) m_checkliste->aktualisieren();
        if (m_ergebnis) m_ergebnis->aktualisieren();
        if (m_vergleich) m_vergleich->update();
    }
}

void BildKiBlatt::inhaltBauen() {
    const Phase& p = m_modell->phase();
    const BildKiModell::Eingang& e = m_modell->eingang();

    // The image area: the comparison with a result, the image otherwise.
    const bool vergleich = p.art == Phase::Art::ergebnis && p.ergebnis;
    // The comparison is bound to one result path, so it goes when the result goes or another path
    // arrives. `p.ergebnis` is read only if `vergleich` holds, which guarantees that it has a
    // value.
    if (m_vergleich && (!vergleich || m_vergleich->nachherEintrag() != p.ergebnis->enhancedPath)) {
        delete m_vergleich;
        m_vergleich = nullptr;
    }
    if (vergleich && !m_vergleich) {
        // The callbacks live as long as the slider and may not assume the model does: without it
        // they read 0.5 and ignore changes.
        QPointer<BildKiModell> modell(m_modell);
        m_vergleich = new VorherNachher(*m_kacheln, e.quelle, p.ergebnis->enhancedPath,
                                        {[modell] { return modell ? modell->vergleich() : 0.5; },
                                         [modell](double a) {
                                             if (modell) modell->setzeVergleich(a);
                                         }},
                                        m_modell->text(QStringLiteral("before"), QStringLiteral("Vorher")),
                                        m_modell->text(QStringLiteral("after"), QStringLiteral("Nachher")), e.grundriss,
                                        m_bildFlaeche);
        // The box may not be resized again soon, and a child added to a visible parent stays
        // hidden until it is shown; hence both calls.
        m_vergleich->setGeometry(m_bildFlaeche->rect());
        m_vergleich->show();
    }
    m_bild->setVisible(!vergleich);
    // A comparison just created lies on top of its siblings and would cover the working text.
    m_arbeit->raise();

    // The phase's content, built anew for each phase.
    if (m_inhalt) {
        // The signal often comes from a button inside this very content, whose click handler is
        // still running, so the widget is not deleted on the spot. Hiding it takes it out of the
        // layout at once.
        m_inhalt->hide();
        m_inhalt->deleteLater();
    }
    // `zeigen` decides by these pointers which piece to refresh, so none may keep pointing at
    // content due for deletion.
    m_inhalt = nullptr;
    m_wahl = nullptr;
    m_checkliste = nullptr;
    m_ergebnis = nullptr;
    QWidget* ort = m_bildFlaeche->parentWidget();
    switch (p.art) {
    case Phase::Art::wahl:
    case Phase::Art::schaut: m_inhalt = m_wahl = new ModusWahl(*m_modell, *m_uhr, ort); break;
    case Phase::Art::checkliste:
        if (p.befund) m_inhalt = m_checkliste = new EntfernenCheckliste(*m_modell, *p.befund, *m_uhr, ort);
        break;
    case Phase::Art::ergebnis:
        if (p.ergebnis) m_inhalt = m_ergebnis = new ErgebnisAnsicht(*m_modell, *p.ergebnis, *m_uhr, ort);
        break;
    // While a run computes there is no content below the image; the overlay alone reports
    // progress.
    case Phase::Art::rechnet: break;
    }
    if (m_inhalt) m_inhaltOrt->addWidget(m_inhalt);
}
