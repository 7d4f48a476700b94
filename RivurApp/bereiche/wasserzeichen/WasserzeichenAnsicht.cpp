/*
 * Shows the watermark settings as a stack of three pages: loading, error and a form that is built
 * when the model first asks for it. Each control is tied to the model in two directions: its
 * signal writes a changed configuration into the model, and a function in m_folgen reads the model
 * back into the control. alleLesen runs all those functions with m_lesen set, which keeps the
 * control signals it triggers from writing back. The page holds references to the model and the
 * clock, so both must outlive it.
 */
#include "bereiche/wasserzeichen/WasserzeichenAnsicht.h"

#include "bereiche/wasserzeichen/WasserzeichenModell.h"
#include "design/AuswahlPille.h"
#include "design/Beschriftung.h"
#include "design/Eingabe.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Uebergang.h"
#include "design/Zustandsknopf.h"
#include "formular/FormularKarte.h"
#include "modell/Dialoge.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QShowEvent>
#include <QSlider>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Sets margins and spacing explicitly, because a new layout would otherwise take both from the
// widget style.
QVBoxLayout* spalte(QWidget* w, int abstand = 0, QMargins raender = {}) {
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(raender);
    l->setSpacing(abstand);
    return l;
}

// The controls of a part switched on fade in with the gentle motion; switched off they go at
// once.
void teilZeigen(QWidget* teil, bool an, Uhr& uhr) {
    // isHidden() is the part's own flag, while isVisible() would also be false under a hidden
    // parent. The followers call this at each read, so the old state is needed to fade just on the
    // step from off to on, and not while the window is off screen.
    const bool vorher = !teil->isHidden();
    teil->setVisible(an);
    if (an && !vorher && teil->window()->isVisible()) Bewegungen::blende(*teil, true, Bewegung::sanft(), uhr);
}

// The preview: the drawn sample fitted with its aspect ratio kept (the field fill at 3 : 2
// without one), dimmed to 0.55 while the office switch is off, with the badge at the top left.
// A change of the switch moves the dimming and cross-fades the badge with the gentle motion.
class Vorschau : public QWidget {
public:
    Vorschau(Uhr& uhr, QWidget* eltern)
        : QWidget(eltern), m_dimmen(new Uebergang(uhr, this)), m_wechsel(new Uebergang(uhr, this)) {
        QSizePolicy politik(QSizePolicy::Expanding, QSizePolicy::Preferred);
        politik.setHeightForWidth(true);
        setSizePolicy(politik);
        for (Uebergang* u : {m_dimmen, m_wechsel})
            connect(u, &Uebergang::wertGeaendert, this, qOverload<>(&QWidget::update));
    }
    // `bild` is the model's preview, painted where it is: a copy here would make the next
    // preview copy the whole picture instead of drawing over the last one.
    void setzen(const std::optional<QImage>& bild, bool an, const QString& marke) {
        // Keeps the address, not the picture: the argument must be an object that outlives the
        // painting, so a temporary would leave a dangling pointer. The emptiness of the optional
        // is therefore tested again at each use.
        m_bild = &bild;
        // Both comparisons and deckkraft() need the previous values, so they come before m_an and
        // m_marke are assigned. The dimming starts from the opacity shown at that moment: switched
        // on again at 0.7, it moves from 0.7 to 1.0 without a jump. m_gesetzt keeps the very first
        // call from animating.
        if (m_gesetzt && an != m_an) m_dimmen->starten(deckkraft(), an ? 1.0 : 0.55, Bewegung::sanft());
        if (m_gesetzt && marke != m_marke) {
            m_alteMarke = m_marke;
            m_wechsel->starten(0, 1, Bewegung::sanft());
        }
        m_gesetzt = true;
        m_an = an;
        m_marke = marke;
        // The new picture may have another aspect ratio, and the layout asks for the height again
        // only after this call.
        updateGeometry();
        update();
    }
    const QString& marke() const { return m_marke; }
    qreal deckkraft() const { return m_dimmen->laeuft() ? m_dimmen->wert() : (m_an ? 1.0 : 0.55); }
    bool hasHeightForWidth() const override { return true; }
    // A picture of 3000 × 2000 gives 480 · 2000 / 3000 = 320 at a width of 480, and so does the 2
    // : 3 fallback without a picture. The width test keeps a null image from dividing by zero.
    int heightForWidth(int w) const override {
        const double seitenVerhaeltnis =
            m_bild && *m_bild && (*m_bild)->width() > 0 ? double((*m_bild)->height()) / (*m_bild)->width() : 2.0 / 3.0;
        return int(std::round(w * seitenVerhaeltnis));
    }
    QSize sizeHint() const override { return {480, heightForWidth(480)}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath form;
        form.addRoundedRect(QRectF(rect()), 10, 10);
        p.setClipPath(form);
        p.setOpacity(deckkraft());
        if (m_bild && *m_bild && !(*m_bild)->isNull()) {
            const QImage& bild = **m_bild;
            // The height is rounded to whole pixels and the layout may grant another one, so the
            // picture is fitted and centred rather than stretched to the widget.
            const QSizeF ziel = QSizeF(bild.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
            p.drawImage(
                QRectF((width() - ziel.width()) / 2, (height() - ziel.height()) / 2, ziel.width(), ziel.height()),
                bild);
        } else {
            p.fillRect(rect(), RivurFarbe::feld.jetzt());
        }
        // During a change both badges are painted, each with its share of the dimmed opacity. At a
        // share of 0.25 and a dimming of 0.55 the old one has 0.55 · 0.75 = 0.4125 and the new one
        // 0.1375. With no transition running the share is 1 and the old badge is left out.
        const double anteil = m_wechsel->laeuft() ? std::clamp(m_wechsel->wert(), 0.0, 1.0) : 1.0;
        if (anteil < 1) markeMalen(p, m_alteMarke, deckkraft() * (1 - anteil));
        markeMalen(p, m_marke, deckkraft() * anteil);
    }
    void markeMalen(QPainter& p, const QString& text, double deckkraft) {
        const QFont schrift = RivurSchrift::etikett();
        const QFontMetricsF fm(schrift);
        // The text gets 12 of room on the left and right and 4 above and below. A corner radius of
        // half the height turns the rectangle into a capsule.
        const QRectF marke(12, 12, fm.horizontalAdvance(text) + 24, fm.height() + 8);
        QPainterPath kapsel;
        kapsel.addRoundedRect(marke, marke.height() / 2, marke.height() / 2);
        p.setOpacity(deckkraft);
        RivurGlas::malen(p, kapsel);
        p.setFont(schrift);
        p.setPen(RivurFarbe::textLeise.jetzt());
        p.drawText(marke, Qt::AlignCenter, text);
    }
    // The colours are fetched through jetzt() while painting, so after a change of palette or
    // style a repaint is enough to pick them up.
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        update();
    }

private:
    Uebergang* m_dimmen;
    Uebergang* m_wechsel;
    const std::optional<QImage>* m_bild = nullptr;
    bool m_gesetzt = false;
    bool m_an = true;
    QString m_marke;
    QString m_alteMarke;
};

// A cell of the anchor grid: a 30 × 22 rounded rectangle, gold when chosen, in a 44 × 36 hit
// area; the whole grid draws at 0.4 while disabled (an opacity effect on the grid).
class AnkerZelle : public QAbstractButton {
public:
    AnkerZelle(const QString& anker, QWidget* eltern) : QAbstractButton(eltern), m_anker(anker) {
        setCheckable(true);
        // The cells form no exclusive group. While the mark is tiled none of them is checked, and
        // an exclusive group would refuse to uncheck its last one; positionsWahl keeps the choice
        // single instead.
        setAutoExclusive(false);
        setAccessibleName(anker);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(44, 36);
    }
    const QString& anker() const { return m_anker; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The pen of width 1 is centred on the edge, so 29 × 21 at 7.5 covers 7 to 37 across and 7
        // to 29 down: 30 × 22, centred in the cell.
        const QRectF r(7.5, 7.5, 29, 21);
        p.setPen(QPen(RivurFarbe::linie.jetzt(), 1));
        p.setBrush(isChecked() ? RivurFarbe::gold.jetzt() : RivurFarbe::flaeche.jetzt());
        p.drawRoundedRect(r, 5, 5);
    }
    void changeEvent(QEvent* e) override {
        QAbstractButton::changeEvent(e);
        update();
    }

private:
    QString m_anker;
};

// Returns the row widget and hands its layout out through `aus`, which must not be null, so that
// the caller can add controls to it.
QWidget* zeile(QWidget* eltern, QHBoxLayout** aus) {
    auto* z = new QWidget(eltern);
    auto* h = new QHBoxLayout(z);
    h->setContentsMargins(0, 6, 0, 6);
    h->setSpacing(12);
    *aus = h;
    return z;
}

const QList<Dialoge::Dateityp> logoTypen{
    {QStringLiteral("Bilder"),
     {QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.svg"),
      QStringLiteral("*.webp"), QStringLiteral("*.gif"), QStringLiteral("*.heic")}}};

}  // namespace

WasserzeichenAnsicht::WasserzeichenAnsicht(WasserzeichenModell& modell, Uhr& uhr, QWidget* eltern)
    : RivurGrund(false, eltern), m_modell(modell), m_uhr(uhr) {
    setObjectName(QStringLiteral("wasserzeichenAnsicht"));
    setWindowTitle(m_modell.text(QStringLiteral("settingsTitle")));
    auto* l = spalte(this);
    m_seiten = new QStackedWidget(this);
    l->addWidget(m_seiten);
    const LadeSeiten lade = LadeSeiten::bauen(QStringLiteral("wasserzeichen"), uhr, m_seiten);
    // The order matters: zeigen selects these two pages by index, loading as 0 and error as 1. The
    // form is added later and selected by its pointer.
    m_seiten->addWidget(lade.laedt);
    m_seiten->addWidget(lade.fehler);
    m_folgen.append([this, satz = lade.satz] { satz->setText(m_modell.ladeFehler().value_or(QString())); });

    // The first signal may change the page or build the form; the second just reads the model into
    // the existing controls. The call below covers the state the model has before any signal.
    connect(&m_modell, &WasserzeichenModell::aktualisiert, this, &WasserzeichenAnsicht::zeigen);
    connect(&m_modell, &WasserzeichenModell::standErsetzt, this, &WasserzeichenAnsicht::alleLesen);
    zeigen();
}

void WasserzeichenAnsicht::showEvent(QShowEvent* e) {
    RivurGrund::showEvent(e);
    // The title from the catalog, also after the account sheet named the page.
    setWindowTitle(m_modell.text(QStringLiteral("settingsTitle")));
    // Loads once per stay on the page. A spontaneous show, such as a restored window, returns
    // here, and m_aktuell stays set until hideEvent sees the page put aside.
    if (e->spontaneous() || m_aktuell) return;
    m_aktuell = true;
    m_modell.laden();
}

void WasserzeichenAnsicht::hideEvent(QHideEvent* e) {
    RivurGrund::hideEvent(e);
    // A minimised window hides its pages spontaneously; only a page put aside stops being current.
    if (!e->spontaneous()) m_aktuell = false;
}

void WasserzeichenAnsicht::verwerfen() { m_modell.verwerfen(); }

// Setting a control emits the same signal as a user's change, and the handlers tell the two apart
// by m_lesen. Without the flag each read would write into the model again. A follower must not
// call this method itself, as the inner call would clear the flag while the outer loop is still
// running.
void WasserzeichenAnsicht::alleLesen() {
    m_lesen = true;
    for (const auto& f : m_folgen) f();
    m_lesen = false;
}

void WasserzeichenAnsicht::zeigen() {
    // The form is built once and then kept, so its controls survive a return to the loading or
    // error page. Building it appends its followers to m_folgen, which is why it must happen
    // before alleLesen below fills the controls.
    if (m_modell.ansicht() == WasserzeichenModell::Ansicht::formular && !m_formular) {
        m_formular = formularBauen();
        m_seiten->addWidget(m_formular);
    }
    switch (m_modell.ansicht()) {
    case WasserzeichenModell::Ansicht::laedt: m_seiten->setCurrentIndex(0); break;
    case WasserzeichenModell::Ansicht::fehler: m_seiten->setCurrentIndex(1); break;
    case WasserzeichenModell::Ansicht::formular: m_seiten->setCurrentWidget(m_formular); break;
    }
    alleLesen();
    // The property mirrors whether the model has changes. An unset property reads as false, so it
    // is first written when a change exists and after that just when the answer flips.
    const bool gesperrt = m_modell.geaendert();
    if (property("zurueckGesperrt").toBool() != gesperrt) setProperty("zurueckGesperrt", gesperrt);
}

// Makes a switch for one boolean of the configuration, with `lesen` and `schreiben` naming the
// field. The handler copies the current configuration, changes that field and hands the whole
// value back, so changes made through other controls are kept.
QWidget* WasserzeichenAnsicht::schalterZeile(const QString& name, const QString& titel,
                                             std::function<bool(const Wasserzeichen&)> lesen,
                                             std::function<void(Wasserzeichen&, bool)> schreiben, QWidget* eltern) {
    auto* z = new QWidget(eltern);
    auto* v = spalte(z, 0, QMargins(0, 6, 0, 6));
    auto* schalter = new QCheckBox(titel, z);
    schalter->setObjectName(name);
    v->addWidget(schalter);
    connect(schalter, &QCheckBox::toggled, this, [this, schreiben](bool an) {
        if (m_lesen) return;
        Wasserzeichen k = m_modell.konfig();
        schreiben(k, an);
        m_modell.setzeKonfig(k);
    });
    m_folgen.append([this, schalter, lesen] {
        const bool an = lesen(m_modell.konfig());
        if (schalter->isChecked() != an) schalter->setChecked(an);
    });
    return z;
}

// Makes a percentage slider for one number of the configuration. The span from `von` to `bis` must
// be a multiple of `schritt`, because the number of positions comes from an integer division and a
// remainder would put `bis` out of reach.
QWidget* WasserzeichenAnsicht::reglerZeile(const QString& name, const QString& titel, int von, int bis, int schritt,
                                           std::function<double(const Wasserzeichen&)> lesen,
                                           std::function<void(Wasserzeichen&, double)> schreiben, QWidget* eltern) {
    auto* z = new QWidget(eltern);
    auto* v = spalte(z, 4, QMargins(0, 6, 0, 6));
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(new Beschriftung(titel, RivurSchrift::klein, RivurFarbe::text, z));
    kopf->addStretch(1);
    auto* wert =
        (new Beschriftung({}, RivurSchrift::klein, RivurFarbe::textLeise, z))->benannt(name + QStringLiteral("Wert"));
    // Digits of equal width are the default of the interface faces; the field is wide enough
    // for "100 %" so the row does not move while the slider does.
    wert->setMinimumWidth(QFontMetrics(RivurSchrift::klein()).horizontalAdvance(QStringLiteral("100 %")));
    wert->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    kopf->addWidget(wert);
    v->addLayout(kopf);
    // The slider moves by steps: position i stands for von + i * schritt.
    auto* regler = new QSlider(Qt::Horizontal, z);
    regler->setObjectName(name);
    regler->setAccessibleName(titel);
    // From 10 to 100 in steps of 5 gives the positions 0 to 18; position 3 stands for 10 + 3 · 5 =
    // 25.
    regler->setRange(0, (bis - von) / schritt);
    // The page keys move one step as well; the default of 10 would cross more than half of an 18
    // step slider.
    regler->setPageStep(1);
    QPalette gold = regler->palette();
    gold.setColor(QPalette::Highlight, RivurFarbe::gold.jetzt());
    regler->setPalette(gold);
    v->addWidget(regler);
    connect(regler, &QSlider::valueChanged, this, [this, von, schritt, schreiben](int i) {
        if (m_lesen) return;
        Wasserzeichen k = m_modell.konfig();
        schreiben(k, von + i * schritt);
        m_modell.setzeKonfig(k);
    });
    // The label shows the stored value, the slider the nearest position within its range. With 37
    // stored on the scale from 10 by 5, the label says 37 % while (37 - 10) / 5 = 5.4 puts the
    // slider at 5, which stands for 35. The stored 37 stays until the user moves the slider.
    m_folgen.append([this, regler, wert, von, bis, schritt, lesen] {
        const double w = lesen(m_modell.konfig());
        wert->setText(QStringLiteral("%1 %").arg(std::lround(w)));
        const int i = int(std::lround((std::clamp(w, double(von), double(bis)) - von) / schritt));
        if (regler->value() != i) {
            // Marks the slider's own signal as a read, so the rounded position is not written over
            // the exact value. The earlier flag is put back instead of false, because the
            // followers after this one still rely on it during alleLesen.
            const bool vorher = m_lesen;
            m_lesen = true;
            regler->setValue(i);
            m_lesen = vorher;
        }
    });
    return z;
}

// Builds the anchor grid and the tiling switch for either the logo or the text; `fuerText` decides
// which pair of fields is read and written. Tiling and a chosen anchor exclude each other in the
// display, but the stored anchor is kept while tiling is on and shows again afterwards.
QWidget* WasserzeichenAnsicht::positionsWahl(const QString& name, bool fuerText, QWidget* eltern) {
    const auto anker = [fuerText](const Wasserzeichen& k) { return fuerText ? k.text.anker : k.anker; };
    const auto kachel = [fuerText](const Wasserzeichen& k) { return fuerText ? k.text.gekachelt : k.gekachelt; };
    auto* aussen = new QWidget(eltern);
    auto* v = spalte(aussen, 12, QMargins(0, 4, 0, 4));
    auto* reihe = new QHBoxLayout;
    reihe->addWidget(
        new Beschriftung(m_modell.text(QStringLiteral("positionLabel")), RivurSchrift::klein, RivurFarbe::text, aussen),
        0, Qt::AlignVCenter);
    reihe->addStretch(1);
    auto* raster = new QWidget(aussen);
    raster->setObjectName(name);
    raster->setAccessibleName(m_modell.text(QStringLiteral("positionLabel")));
    auto* g = new QGridLayout(raster);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(0);
    QList<AnkerZelle*> zellen;
    const QStringList& alle = Wasserzeichen::alleAnker();
    for (int i = 0; i < alle.size(); ++i) {
        auto* zelle = new AnkerZelle(alle[i], raster);
        zelle->setObjectName(name + u'-' + alle[i]);
        // Three cells to a row in the order of alleAnker(): index 4 lands in row 1, column 1, the
        // middle of the first nine.
        g->addWidget(zelle, i / 3, i % 3);
        zellen.append(zelle);
        // Uses clicked, which setChecked does not emit, so no test of m_lesen is needed. The click
        // has already toggled the cell, and a second click on the chosen one would leave it
        // unchecked; reading everything again restores exactly the stored choice.
        connect(zelle, &QAbstractButton::clicked, this, [this, fuerText, a = alle[i]] {
            Wasserzeichen k = m_modell.konfig();
            (fuerText ? k.text.anker : k.anker) = a;
            m_modell.setzeKonfig(k);
            alleLesen();
        });
    }
    reihe->addWidget(raster, 0, Qt::AlignVCenter);
    v->addLayout(reihe);
    auto* kachelSchalter = new QCheckBox(m_modell.text(QStringLiteral("tiledLabel")), aussen);
    kachelSchalter->setObjectName(name + QStringLiteral("Kachel"));
    kachelSchalter->setFont(RivurSchrift::klein());
    v->addWidget(kachelSchalter);
    connect(kachelSchalter, &QCheckBox::toggled, this, [this, fuerText](bool an) {
        if (m_lesen) return;
        Wasserzeichen k = m_modell.konfig();
        (fuerText ? k.text.gekachelt : k.gekachelt) = an;
        m_modell.setzeKonfig(k);
    });
    // The grid dims to 0.4 while "tiled" is on, moving with the gentle motion.
    auto* dimmung = new QGraphicsOpacityEffect(raster);
    // At full opacity the effect stays disabled, so the grid paints directly and not through an
    // intermediate picture. The transition below enables it as soon as its value drops under 1.
    dimmung->setEnabled(false);
    raster->setGraphicsEffect(dimmung);
    auto* dimmen = new Uebergang(m_uhr, dimmung);
    connect(dimmen, &Uebergang::wertGeaendert, dimmung, [dimmung](double w) {
        dimmung->setOpacity(std::clamp(w, 0.0, 1.0));
        dimmung->setEnabled(w < 1);
    });
    m_folgen.append([this, zellen, raster, kachelSchalter, anker, kachel, dimmen] {
        const bool gekachelt = kachel(m_modell.konfig());
        const QString a = anker(m_modell.konfig());
        // The grid's enabled state still holds the last reading, so equality with the new tiling
        // value means a change: tiling is on while the grid is enabled, or off while it is
        // disabled. This must be tested before setEnabled below.
        if (gekachelt == raster->isEnabled()) {
            const double von = gekachelt ? 1.0 : 0.4;
            // A running transition continues from its present value, so quick toggling does not
            // jump. Otherwise it starts at the end it is leaving: 1.0 when tiling goes on, 0.4
            // when it goes off.
            dimmen->starten(dimmen->laeuft() ? dimmen->wert() : von, gekachelt ? 0.4 : 1.0, Bewegung::sanft());
            // With the page out of sight there is nothing to animate, so the grid takes its final
            // opacity at once.
            if (!isVisible()) dimmen->abschliessen();
        }
        raster->setEnabled(!gekachelt);
        for (AnkerZelle* z : zellen) z->setChecked(!gekachelt && z->anker() == a);
        if (kachelSchalter->isChecked() != gekachelt) kachelSchalter->setChecked(gekachelt);
    });
    return aussen;
}

// Builds the logo card: the switch, the row that chooses a file or takes the offered logo, and the
// detail controls. The followers of the single controls are appended while they are built, and the
// one at the end handles what spans several of them.
QWidget* WasserzeichenAnsicht::logoTeil(QWidget* eltern) {
    const auto t = [this](const char* s) { return m_modell.text(QString::fromLatin1(s)); };
    auto* teil = new QWidget(eltern);
    auto* v = spalte(teil);
    const FormKarte a = FormKarte::bauen(QStringLiteral("wzAbschnittLogo"), {}, {}, teil);
    v->addWidget(a.aussen);
    a.anfuegen(schalterZeile(
        QStringLiteral("wzLogoAn"), t("logoLayer"), [](const Wasserzeichen& k) { return k.logoAn; },
        [](Wasserzeichen& k, bool an) { k.logoAn = an; }, a.karte));

    QHBoxLayout* h = nullptr;
    auto* wahlZeile = zeile(a.karte, &h);
    auto* waehlen = new RivurKnopf(RivurKnopf::Stil::verweis, {}, m_uhr, wahlZeile);
    waehlen->setObjectName(QStringLiteral("wzLogoWaehlen"));
    waehlen->setFont(RivurSchrift::text());
    auto* kreisel = new KreiselAnsicht(m_uhr, wahlZeile);
    kreisel->setObjectName(QStringLiteral("wzLogoLaedt"));
    h->addWidget(kreisel, 0, Qt::AlignVCenter);
    h->addWidget(waehlen, 0, Qt::AlignVCenter);
    h->addStretch(1);
    auto* exposeLogo =
        new RivurKnopf(RivurKnopf::Stil::verweis, QStringLiteral("Exposé-Logo nehmen"), m_uhr, wahlZeile);
    exposeLogo->setObjectName(QStringLiteral("wzExposeLogo"));
    exposeLogo->setFont(RivurSchrift::klein());
    h->addWidget(exposeLogo, 0, Qt::AlignVCenter);
    a.anfuegen(wahlZeile);
    connect(waehlen, &QAbstractButton::clicked, this, [this, titel = t("uploadLogo")] {
        Dialoge::dateienOeffnen(this, titel, logoTypen, false, [this](const QStringList& dateien) {
            // An empty list changes nothing. The dialog is asked for a single file, so the first
            // entry is the choice.
            if (!dateien.isEmpty()) m_modell.logoDateiHochladen(dateien.first());
        });
    });
    connect(exposeLogo, &QAbstractButton::clicked, this, [this] { m_modell.exposeLogoNehmen(); });

    // Shown only while the logo part is on; hidden controls keep their values.
    auto* details = new QWidget(a.karte);
    details->setObjectName(QStringLiteral("wzLogoDetails"));
    auto* dv = spalte(details);
    dv->addWidget(positionsWahl(QStringLiteral("wzLogoAnker"), false, details));
    dv->addWidget(reglerZeile(
        QStringLiteral("wzLogoGroesse"), t("sizeLabel"), 4, 40, 1, [](const Wasserzeichen& k) { return k.groesse; },
        [](Wasserzeichen& k, double w) { k.groesse = w; }, details));
    // The configuration stores opacity as a fraction and the slider works in percent: `prozent`
    // converts for reading, and writing divides by 100, so 25 is stored as 0.25.
    dv->addWidget(reglerZeile(
        QStringLiteral("wzLogoDeckkraft"), t("opacityLabel"), 10, 100, 5,
        [](const Wasserzeichen& k) { return double(WasserzeichenModell::prozent(k.deckkraft)); },
        [](Wasserzeichen& k, double w) { k.deckkraft = w / 100; }, details));
    dv->addWidget(reglerZeile(
        QStringLiteral("wzLogoRand"), t("marginLabel"), 0, 15, 1, [](const Wasserzeichen& k) { return k.rand; },
        [](Wasserzeichen& k, double w) { k.rand = w; }, details));
    dv->addWidget(schalterZeile(
        QStringLiteral("wzLogoHinterlegt"), t("backdropLabel"), [](const Wasserzeichen& k) { return k.hinterlegt; },
        [](Wasserzeichen& k, bool an) { k.hinterlegt = an; }, details));
    // The hairline above the controls goes with them, so no line closes the card.
    QWidget* linie = a.anfuegen(details);

    // During an upload the spinner takes the place of the button's symbol and the button is
    // disabled, so it cannot start a second upload before the first has ended.
    m_folgen.append([this, waehlen, kreisel, exposeLogo, details, linie, fuss = a.fuss, t] {
        waehlen->setText(m_modell.logoPfad() ? t("uploadOther") : t("uploadLogo"));
        waehlen->setzeSymbol(m_modell.laedtHoch() ? QString() : QStringLiteral("square.and.arrow.up"));
        waehlen->setEnabled(!m_modell.laedtHoch());
        kreisel->setVisible(m_modell.laedtHoch());
        exposeLogo->setVisible(m_modell.exposeLogo().has_value());
        teilZeigen(details, m_modell.konfig().logoAn, m_uhr);
        // anfuegen may return no line, hence the test.
        if (linie) linie->setVisible(m_modell.konfig().logoAn);
        // The hint about a missing logo appears just when there is neither a stored logo nor one
        // to take over.
        fuss->setText(m_modell.logoPfad() || m_modell.exposeLogo() ? t("watermarkLogoHint") : t("noLogoBody"));
        fuss->setVisible(true);
    });
    return teil;
}

// Builds the text card in the pattern of the logo card: a switch on top, the details beneath it
// and one follower for the parts that have no row helper of their own.
QWidget* WasserzeichenAnsicht::textTeil(QWidget* eltern) {
    const auto t = [this](const char* s) { return m_modell.text(QString::fromLatin1(s)); };
    const FormKarte a = FormKarte::bauen(QStringLiteral("wzAbschnittText"), {}, {}, eltern);
    a.anfuegen(schalterZeile(
        QStringLiteral("wzTextAn"), t("textLayer"), [](const Wasserzeichen& k) { return k.text.an; },
        [](Wasserzeichen& k, bool an) { k.text.an = an; }, a.karte));

    auto* details = new QWidget(a.karte);
    details->setObjectName(QStringLiteral("wzTextDetails"));
    auto* dv = spalte(details);

    auto* feld = new QLineEdit(details);
    feld->setObjectName(QStringLiteral("wzTextInhalt"));
    platzhalter(feld, t("textPlaceholder"));
    // The field's title with room above it, apart from the switch's hairline.
    QWidget* feldZeile = feldMitTitel(feld, t("textContentLabel"), details);
    feldZeile->setContentsMargins(0, 10, 0, 6);
    dv->addWidget(feldZeile);
    // textEdited reports typing but not setText, so neither the correction below nor the follower
    // comes back here, and m_lesen needs no test.
    connect(feld, &QLineEdit::textEdited, this, [this, feld](const QString& text) {
        m_modell.setzeInhalt(text);
        const QString& gespeichert = m_modell.konfig().text.inhalt;
        // The model may store something other than what was typed, and the field then takes over
        // the stored text. setText moves the cursor to the end, so its place is remembered first
        // and limited to the new length: at 12 with 10 characters stored, it goes to 10.
        if (feld->text() != gespeichert) {
            const int stelle = std::min<int>(feld->cursorPosition(), int(gespeichert.size()));
            feld->setText(gespeichert);
            feld->setCursorPosition(stelle);
        }
    });

    QHBoxLayout* h = nullptr;
    auto* farbZeile = zeile(details, &h);
    h->addWidget(new Beschriftung(t("textColorLabel"), RivurSchrift::text, RivurFarbe::text, farbZeile), 1);
    auto* farbe = new FarbFeld(farbZeile);
    farbe->setObjectName(QStringLiteral("wzTextFarbe"));
    farbe->setAccessibleName(t("textColorLabel"));
    h->addWidget(farbe);
    dv->addWidget(farbZeile);
    connect(farbe, &QAbstractButton::clicked, this, [this, titel = t("textColorLabel")] {
        Dialoge::farbeWaehlen(this, titel, m_modell.textFarbe(),
                              [this](const QColor& f) { m_modell.setzeTextFarbe(f); });
    });

    dv->addWidget(schalterZeile(
        QStringLiteral("wzTextFett"), t("boldLabel"), [](const Wasserzeichen& k) { return k.text.fett; },
        [](Wasserzeichen& k, bool an) { k.text.fett = an; }, details));

    auto* schriftZeile = new QWidget(details);
    auto* sv = spalte(schriftZeile, 6, QMargins(0, 6, 0, 6));
    sv->addWidget(new Beschriftung(t("fontLabel"), RivurSchrift::klein, RivurFarbe::text, schriftZeile));
    // The first of each pair is the value stored in the configuration and compared by the
    // follower; the second is the label from the catalog. Changing a key here would no longer
    // match configurations already stored.
    auto* schrift = new AuswahlPille({{QStringLiteral("sans"), t("fontSans")},
                                      {QStringLiteral("serif"), t("fontSerif")},
                                      {QStringLiteral("mono"), t("fontMono")}},
                                     {}, m_uhr, schriftZeile);
    schrift->setObjectName(QStringLiteral("wzTextSchrift"));
    schrift->setAccessibleName(t("fontLabel"));
    sv->addWidget(schrift);
    dv->addWidget(schriftZeile);
    connect(schrift, &AuswahlPille::auswahlGeaendert, this, [this](const QVariant& wert) {
        // Choosing an entry from the follower can report a change too, so a change made during a
        // read is ignored.
        if (m_lesen) return;
        Wasserzeichen k = m_modell.konfig();
        k.text.schrift = wert.toString();
        m_modell.setzeKonfig(k);
    });

    dv->addWidget(positionsWahl(QStringLiteral("wzTextAnker"), true, details));
    dv->addWidget(reglerZeile(
        QStringLiteral("wzTextGroesse"), t("sizeLabel"), 2, 20, 1,
        [](const Wasserzeichen& k) { return k.text.groesse; }, [](Wasserzeichen& k, double w) { k.text.groesse = w; },
        details));
    dv->addWidget(reglerZeile(
        QStringLiteral("wzTextDeckkraft"), t("opacityLabel"), 10, 100, 5,
        [](const Wasserzeichen& k) { return double(WasserzeichenModell::prozent(k.text.deckkraft)); },
        [](Wasserzeichen& k, double w) { k.text.deckkraft = w / 100; }, details));
    dv->addWidget(reglerZeile(
        QStringLiteral("wzTextRand"), t("marginLabel"), 0, 15, 1, [](const Wasserzeichen& k) { return k.text.rand; },
        [](Wasserzeichen& k, double w) { k.text.rand = w; }, details));
    dv->addWidget(schalterZeile(
        QStringLiteral("wzTextHinterlegt"), t("backdropLabel"),
        [](const Wasserzeichen& k) { return k.text.hinterlegt; },
        [](Wasserzeichen& k, bool an) { k.text.hinterlegt = an; }, details));
    QWidget* linie = a.anfuegen(details);

    m_folgen.append([this, details, linie, feld, farbe, schrift] {
        const Wasserzeichen::Text& text = m_modell.konfig().text;
        teilZeigen(details, text.an, m_uhr);
        if (linie) linie->setVisible(text.an);
        // The text is replaced just when it differs. An unconditional setText would send the
        // cursor to the end at every read, even while the user types in the middle.
        if (feld->text() != text.inhalt) feld->setText(text.inhalt);
        farbe->setzeFarbe(m_modell.textFarbe());
        if (schrift->auswahl().toString() != text.schrift) schrift->setzeAuswahl(text.schrift);
    });
    return a.aussen;
}

// Puts the cards into a scroll area and the save bar beneath it, outside the scrolled content, so
// the bar stays in view. Called once by zeigen, since a second call would append a second set of
// followers to m_folgen.
QWidget* WasserzeichenAnsicht::formularBauen() {
    const auto t = [this](const char* s) { return m_modell.text(QString::fromLatin1(s)); };
    auto* seite = new QWidget(m_seiten);
    seite->setObjectName(QStringLiteral("wasserzeichenFormular"));
    auto* sl = spalte(seite);
    auto* flaeche = new QScrollArea(seite);
    flaeche->setObjectName(QStringLiteral("wasserzeichenRolle"));
    flaeche->setWidgetResizable(true);
    flaeche->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Together with the content's disabled background fill this lets the page's own ground show
    // behind the cards.
    RivurGrund::durchscheinen(flaeche);
    auto* inhalt = new QWidget(flaeche);
    inhalt->setAutoFillBackground(false);
    auto* l = spalte(inhalt, 22, QMargins(20, 16, 20, 24));

    // 1 The office switch.
    const FormKarte schalter = FormKarte::bauen(QStringLiteral("wzAbschnittSchalter"), {}, t("settingsHint"), inhalt);
    {
        auto* z = new QWidget(schalter.karte);
        auto* v = spalte(z, 0, QMargins(0, 6, 0, 6));
        auto* an = new QCheckBox(t("enableLabel"), z);
        an->setObjectName(QStringLiteral("wzAn"));
        v->addWidget(an);
        // The office switch goes through setzeAn and not through a copied configuration like the
        // switches of the two parts.
        connect(an, &QCheckBox::toggled, this, [this](bool wert) {
            if (!m_lesen) m_modell.setzeAn(wert);
        });
        m_folgen.append([this, an] {
            if (an->isChecked() != m_modell.an()) an->setChecked(m_modell.an());
        });
        schalter.anfuegen(z);
    }
    l->addWidget(schalter.aussen);

    // 2 The preview, edge to edge in its card.
    const FormKarte vorschau = FormKarte::bauen(QStringLiteral("wzAbschnittVorschau"), {}, t("textHint"), inhalt);
    // Takes away the card's inner margins, so the picture reaches its edges.
    vorschau.zeilen->setContentsMargins(0, 0, 0, 0);
    auto* bild = new Vorschau(m_uhr, vorschau.karte);
    bild->setObjectName(QStringLiteral("wzVorschau"));
    bild->setAccessibleName(t("previewLabel"));
    vorschau.anfuegen(bild);
    l->addWidget(vorschau.aussen);
    // Serves both as a follower and as the answer to a newly drawn preview, which then refreshes
    // the picture without reading every control again. The badge text depends on the switch, so
    // dimming and cross-fade start in the same call.
    const auto vorschauZeigen = [this, bild, marke = t("previewLabel")] {
        bild->setzen(m_modell.vorschau(), m_modell.an(), m_modell.an() ? marke : QStringLiteral("Aus"));
    };
    m_folgen.append(vorschauZeigen);
    // With the preview widget as the context object, the connection ends when the widget is
    // destroyed and the captured pointer is not used afterwards.
    connect(&m_modell, &WasserzeichenModell::vorschauGezeichnet, bild, vorschauZeigen);

    // 3 Logo, 4 text, 5 the hint.
    l->addWidget(logoTeil(inhalt));
    l->addWidget(textTeil(inhalt));
    auto* hinweis = (new Beschriftung(t("autoApplyHint"), RivurSchrift::fussnote, RivurFarbe::textLeise, inhalt))
                        ->benannt(QStringLiteral("wzAbschnittHinweis"));
    hinweis->setWordWrap(true);
    hinweis->setContentsMargins(int(Abstand::m), 0, int(Abstand::m), 0);
    l->addWidget(hinweis);
    l->addStretch(1);
    // The content already has its layout here, as setWidget expects; one added later would leave
    // the content unseen.
    flaeche->setWidget(inhalt);
    sl->addWidget(flaeche, 1);

    const SpeicherLeiste leiste = SpeicherLeiste::bauen(
        QStringLiteral("wz"), m_modell.knopf(), [this] { m_modell.speichern(); }, m_uhr, seite);
    // The bar is shown anew at each read, so its status, its button and the mark for unsaved
    // changes follow the model together with the controls.
    m_folgen.append([this, leiste] {
        const WasserzeichenModell::Status s = m_modell.status();
        leiste.zeigen(s.text, s.symbol, s.farbe, m_modell.knopf(), m_modell.geaendert());
    });
    sl->addWidget(leiste.aussen);
    return seite;
}
