/*
 * Builds the setup sheet once from the model's texts and key, then mirrors the model. Typing,
 * copying and confirming are passed to the model, and its change signal runs `zeigen`, which
 * writes code, message and button states back into the widgets. A second path handles space: a
 * resized scroll viewport or a changed message runs `einpassen`, which measures the content and
 * tightens gaps before it shrinks the QR code. The model is held by reference, so it must outlive
 * the sheet, whose closing still calls into it.
 */
#include "bereiche/konto/ZweiFaktorBlatt.h"

#include "teile/QRBild.h"
#include "bereiche/konto/ZweiFaktorModell.h"
#include "design/Blatt.h"
#include "design/Beschriftung.h"
#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Ruetteln.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "design/Zustandsknopf.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

// The copy button: the key in groups, then the copy symbol (a tick once copied), on a raised
// rounded row.
class ZweiFaktorSchluessel final : public RivurKnopf {
public:
    ZweiFaktorSchluessel(const QString& text, Uhr& uhr, QWidget* eltern) : RivurKnopf(Stil::druck, text, uhr, eltern) {}
    // Symbol and flag change together, because the painting takes the shape from one and the
    // colour from the other.
    void setzeKopiert(bool kopiert) {
        m_kopiert = kopiert;
        setzeSymbol(kopiert ? QStringLiteral("checkmark") : QStringLiteral("doc.on.doc"));
        update();
    }
    // Text, an 8 gap, the symbol and 12 of padding on both sides: a key 200 wide gives 200 + 8 +
    // 16 + 24 = 248. The height is the font's plus 8 above and below, but at least 44, so a font
    // 20 high still gets 44 rather than 36.
    QSize sizeHint() const override {
        const QFontMetrics m(font());
        return {m.horizontalAdvance(text()) + 8 + symbolSeite + 24, std::max(44, m.height() + 16)};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void beschriftungMalen(QPainter& p, const QRectF& innen) override {
        p.setRenderHint(QPainter::Antialiasing, true);
        QPainterPath reihe;
        reihe.addRoundedRect(innen, 10, 10);
        p.fillPath(reihe, RivurFarbe::flaeche.jetzt());
        // The same padding that `sizeHint` adds; changing one without the other cuts into the key
        // or leaves it off balance.
        const QRectF inhalt = innen.adjusted(12, 8, -12, -8);
        const qreal textBreite = QFontMetricsF(font()).horizontalAdvance(text());
        // Centres text, gap and symbol as one group. In a row wider than its hint the spare width
        // is split evenly to both sides.
        const qreal links = inhalt.center().x() - (textBreite + 8 + symbolSeite) / 2;
        p.setFont(font());
        p.setPen(RivurFarbe::text.jetzt());
        // The extra unit of width keeps a rounding difference in the measured text from clipping
        // its last character.
        p.drawText(QRectF(links, inhalt.top(), textBreite + 1, inhalt.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   text());
        const QRectF ort(links + textBreite + 8, inhalt.center().y() - symbolSeite / 2.0, symbolSeite, symbolSeite);
        Symbole::malen(p, ort, symbol(), (m_kopiert ? RivurFarbe::erfolg : RivurFarbe::textLeise).jetzt());
    }
    qreal beschriftungBreite() const override { return sizeHint().width(); }

private:
    static constexpr int symbolSeite = 16;
    bool m_kopiert = false;
};

ZweiFaktorBlatt::ZweiFaktorBlatt(ZweiFaktorModell& modell, Oeffnen oeffnen, Uhr& uhr, QWidget* eltern)
    : QDialog(eltern), m_modell(modell), m_oeffnen(std::move(oeffnen)) {
    setObjectName(QStringLiteral("zweiFaktorBlatt"));
    setWindowTitle(m_modell.text(QStringLiteral("dialogTitle")));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(460, 640);
    // At its own size over the account sheet, which it does not cover.
    BlattRahmen::klein(this);
    resize(minimumSize());
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);
    // The head: cancel, the title centred over the whole width.
    auto* abbrechen =
        new RivurKnopf(RivurKnopf::Stil::verweis, m_modell.text(QStringLiteral("dialogCancel")), uhr, this);
    abbrechen->setObjectName(QStringLiteral("zweiFaktorAbbrechen"));
    farbeBinden(abbrechen, RivurFarbe::gold);
    auto* titel = new Beschriftung(m_modell.text(QStringLiteral("dialogTitle")), RivurSchrift::ueberschrift,
                                   RivurFarbe::text, this);
    titel->setAlignment(Qt::AlignCenter);
    // The head sits outside the scroll area, so cancel stays reachable however far the content is
    // scrolled.
    aussen->addWidget(new BlattKopf(titel, abbrechen, nullptr, this));

    auto* rollen = new QScrollArea(this);
    m_rollen = rollen;
    // The content follows the viewport's width, which is why `einpassen` measures its height at
    // exactly that width.
    rollen->setWidgetResizable(true);
    rollen->setFrameShape(QFrame::NoFrame);
    auto* grund = new RivurGrund(false, rollen);
    m_grund = grund;
    auto* mitte = new QHBoxLayout(grund);
    auto* spalte = new QVBoxLayout;
    m_spalte = spalte;
    spalte->setContentsMargins(20, 20, 20, 20);
    spalte->setSpacing(20);
    mitte->addStretch(1);
    mitte->addLayout(spalte, 10);
    mitte->addStretch(1);
    grund->setMaximumWidth(QWIDGETSIZE_MAX);

    auto* einleitung = new Beschriftung(m_modell.text(QStringLiteral("dialogDesc")), RivurSchrift::klein,
                                        RivurFarbe::textLeise, grund);
    einleitung->setAlignment(Qt::AlignHCenter);
    spalte->addWidget(einleitung);
    auto* qr = new QRBild(m_modell.einrichtung().adresse, grund);
    m_qr = qr;
    qr->setObjectName(QStringLiteral("zweiFaktorQR"));
    qr->setAccessibleName(m_modell.text(QStringLiteral("dialogQrAlt")));
    qr->setFixedSize(220, 220);
    spalte->addWidget(qr, 0, Qt::AlignHCenter);
    // Asked once while the sheet is built: without an address that can be opened there is no
    // button, and none appears later.
    if (auto adresse = m_modell.oeffenbareAdresse()) {
        auto* oeffnenKnopf =
            new RivurKnopf(RivurKnopf::Stil::verweis, QStringLiteral("Auf diesem Gerät einrichten"), uhr, grund);
        oeffnenKnopf->setObjectName(QStringLiteral("zweiFaktorOeffnen"));
        oeffnenKnopf->setzeSymbol(QStringLiteral("key"));
        oeffnenKnopf->setFont(RivurSchrift::stil(Textstil::untertitel, QFont::Medium));
        farbeBinden(oeffnenKnopf, RivurFarbe::textLeise);
        // The address is copied into the handler, since the optional it comes from ends with this
        // block. An empty `m_oeffnen` makes the click do nothing.
        connect(oeffnenKnopf, &QAbstractButton::clicked, this, [this, a = *adresse] {
            if (m_oeffnen) m_oeffnen(a);
        });
        spalte->addWidget(oeffnenKnopf, 0, Qt::AlignHCenter);
    }
    auto* hinweis = new Beschriftung(m_modell.text(QStringLiteral("dialogManual")), RivurSchrift::fussnote,
                                     RivurFarbe::textBlass, grund);
    hinweis->setAlignment(Qt::AlignHCenter);
    spalte->addWidget(hinweis);
    // Shows the key in groups for reading, while `kopieren` takes the ungrouped one. Its symbol is
    // first set by the `zeigen` call at the end of the constructor.
    m_kopieren = new ZweiFaktorSchluessel(m_modell.einrichtung().geheimnisInGruppen(), uhr, grund);
    m_kopieren->setObjectName(QStringLiteral("zweiFaktorKopieren"));
    m_kopieren->setAccessibleName(QStringLiteral("Schlüssel kopieren"));
    m_kopieren->setFont(inGroesseVon(QFontDatabase::systemFont(QFontDatabase::FixedFont), RivurSchrift::fussnote()));
    spalte->addWidget(m_kopieren, 0, Qt::AlignHCenter);

    auto* codeSpalte = new QVBoxLayout;
    codeSpalte->setSpacing(8);
    codeSpalte->addWidget(new Beschriftung(m_modell.text(QStringLiteral("dialogCodeLabel")), RivurSchrift::fussnote,
                                           RivurFarbe::textLeise, grund));
    m_code = new QLineEdit(grund);
    m_code->setObjectName(QStringLiteral("zweiFaktorCode"));
    m_code->setPlaceholderText(QStringLiteral("000000"));
    m_code->setAlignment(Qt::AlignCenter);
    m_code->setMinimumHeight(52);
    // The code and the confirm button share one column 280 wide, whatever the button says.
    m_code->setFixedWidth(280);
    m_code->setInputMethodHints(Qt::ImhDigitsOnly);
    QFont gross = RivurSchrift::zahl(26);
    m_code->setFont(gross);
    m_ruetteln = Ruetteleffekt::anbringen(m_code, uhr);
    codeSpalte->addWidget(m_code);
    spalte->addLayout(codeSpalte);
    spalte->setAlignment(codeSpalte, Qt::AlignHCenter);
    m_meldung = (new Beschriftung(QString(), RivurSchrift::klein, RivurFarbe::fehler, grund))
                    ->benannt(QStringLiteral("zweiFaktorMeldung"));
    m_meldung->setAlignment(Qt::AlignHCenter);
    spalte->addWidget(m_meldung);
    // The click goes to the model unconditionally; `bestaetigen` itself ignores it unless six
    // characters are there and no check is running or done.
    m_bestaetigen = new Zustandsknopf(
        m_modell.text(QStringLiteral("dialogConfirm")), Knopfzustand::bereit(), [this] { m_modell.bestaetigen(); }, uhr,
        grund);
    m_bestaetigen->setObjectName(QStringLiteral("zweiFaktorBestaetigen"));
    m_bestaetigen->setFixedWidth(280);
    spalte->addWidget(m_bestaetigen, 0, Qt::AlignHCenter);
    // Takes up spare height below the button, so the content stays together at the top of a tall
    // sheet.
    spalte->addStretch(1);
    rollen->setWidget(grund);
    // Installed after the QR code, message, column and background exist, because a resize leads
    // straight into `einpassen`, which uses them all.
    rollen->viewport()->installEventFilter(this);
    aussen->addWidget(rollen, 1);

    connect(abbrechen, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(m_kopieren, &QAbstractButton::clicked, this, &ZweiFaktorBlatt::kopieren);
    // `textEdited` reports the user's edits but not `setText`, so `zeigen` can correct the field
    // without calling the model again.
    connect(m_code, &QLineEdit::textEdited, &m_modell, &ZweiFaktorModell::setzeCode);
    connect(&m_modell, &ZweiFaktorModell::geaendert, this, &ZweiFaktorBlatt::zeigen);
    connect(&m_modell, &ZweiFaktorModell::schliessen, this, &QDialog::accept);
    // Every way of closing ends here.
    connect(this, &QDialog::finished, &m_modell, &ZweiFaktorModell::aufraeumen);
    zeigen();
}

namespace {
constexpr int qrGross = 220, qrKlein = 150, abstandGross = 20, abstandKlein = 12;
}  // namespace

// Fitted when the scroll area's viewport has its new size: the sheet's own resize comes before
// the scroll area lays out its viewport, which then still had the height of the size before.
bool ZweiFaktorBlatt::eventFilter(QObject* objekt, QEvent* ereignis) {
    // The event is observed, not consumed: it goes on to the base class in either case.
    if (objekt == m_rollen->viewport() && ereignis->type() == QEvent::Resize) einpassen();
    return QDialog::eventFilter(objekt, ereignis);
}

// Starts from the full size each time, so a sheet made taller gets its gaps and QR code back. From
// there it goes in two steps and stops as soon as the content fits: first smaller gaps, then a
// smaller QR code.
void ZweiFaktorBlatt::einpassen() {
    const int frei = m_rollen->viewport()->height();
    const int breite = m_rollen->viewport()->width();
    // A viewport without a size yet offers nothing to fit into; its next resize event comes back
    // here.
    if (frei <= 0 || breite <= 0) return;
    // What the content needs at full size, then how much of that the sheet lacks.
    m_spalte->setSpacing(abstandGross);
    m_spalte->setContentsMargins(20, abstandGross, 20, abstandGross);
    m_qr->setFixedSize(qrGross, qrGross);
    // The layout caches its sizes, so it is invalidated before each measurement; otherwise the
    // second one could return the height from before the gaps changed. Wrapping labels make the
    // height depend on the width, hence the height-for-width branch.
    const auto noetig = [this, breite] {
        m_grund->layout()->invalidate();
        return m_grund->layout()->hasHeightForWidth() ? m_grund->layout()->totalHeightForWidth(breite)
                                                      : m_grund->layout()->totalSizeHint().height();
    };
    // The error line counts while hidden too (two lines), so the plate keeps its size when it
    // comes and goes.
    const auto fehlerzeile = [this] {
        // A visible message is already part of `noetig` and adds nothing here. A hidden one is
        // reserved with two lines and one gap: at a line spacing of 18 that is 56 with gaps of 20,
        // and 48 with gaps of 12.
        return m_meldung->isVisibleTo(this) ? 0
                                            : 2 * QFontMetrics(m_meldung->font()).lineSpacing() + m_spalte->spacing();
    };
    int fehlt = noetig() + fehlerzeile() - frei;
    if (fehlt <= 0) return;
    m_spalte->setSpacing(abstandKlein);
    m_spalte->setContentsMargins(20, abstandKlein, 20, abstandKlein);
    // Measured again, as both the content and the reserved message line have become smaller with
    // the gaps.
    fehlt = noetig() + fehlerzeile() - frei;
    if (fehlt <= 0) return;
    // The QR code gives up just what is still lacking: 30 short gives a side of 190. At 100 short
    // the result would be 120, so it stops at 150 and the remaining 30 has to be scrolled.
    const int seite = std::max(qrKlein, qrGross - fehlt);
    m_qr->setFixedSize(seite, seite);
}

void ZweiFaktorBlatt::kopieren() {
    auto* daten = new QMimeData;
    daten->setText(m_modell.einrichtung().geheimnis);
    daten->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
    // The clipboard takes ownership of `daten`, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(daten);
    m_modell.kopiertMerken();
}

void ZweiFaktorBlatt::zeigen() {
    // `setText` moves the cursor to the end, so it runs only where field and model differ. Typing
    // a letter after "12" leaves the model at "12", and this line takes the letter out of the
    // field again.
    if (m_code->text() != m_modell.code()) m_code->setText(m_modell.code());
    // A running count rather than a flag: two failed checks in a row give 1 and then 2, so the
    // second is also seen as a change.
    m_ruetteln->setzeAusloeser(m_modell.fehlerZaehler());
    // Remembered before the update to compare below. `isVisibleTo` ignores whether the sheet
    // itself is on screen, so it also works before the sheet is shown.
    const bool meldungVorher = m_meldung->isVisibleTo(this);
    const QString textVorher = m_meldung->text();
    m_meldung->setVisible(m_modell.meldung().has_value());
    m_meldung->setText(m_modell.meldung().value_or(QString()));
    using K = ZweiFaktorModell::Knopf;
    m_bestaetigen->setzeZustand(m_modell.knopf() == K::arbeitet ? Knopfzustand::arbeitet(QStringLiteral("Prüft \u2026"))
                                : m_modell.knopf() == K::fertig
                                    ? Knopfzustand::fertig(m_modell.text(QStringLiteral("toastTwoFactorEnabled")))
                                    : Knopfzustand::bereit());
    m_bestaetigen->setzeAktiv(m_modell.code().size() == 6);
    m_kopieren->setzeKopiert(m_modell.kopiert());
    // Typed digits and copying arrive here too, but leave the message as it was and need no new
    // fitting. A changed text does, since it may wrap onto a different number of lines.
    if (m_meldung->isVisibleTo(this) != meldungVorher || m_meldung->text() != textVorher) einpassen();
}
