/*
 * Builds the exposé settings form and keeps its widgets in step with the model. User input goes
 * from a widget straight into the model; in the other direction the model's signals run the
 * closures collected in `m_folgen`, which pull the current values back into the widgets. `m_lesen`
 * is set during that pull, so widgets that also signal programmatic changes do not write back what
 * they were just given. The form needs the catalogue and is therefore built once, when the model
 * first reports the form view; until then the stack shows the loading or the error page. Loading
 * starts when the view is shown and is cancelled when it is hidden.
 */
#include "bereiche/expose/ExposeEinstellungenAnsicht.h"

#include "bereiche/expose/ExposeEinstellungenModell.h"
#include "teile/ProfilBildModell.h"
#include "design/Beschriftung.h"
#include "design/Eingabe.h"
#include "design/HexFarbe.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "design/Symbole.h"
#include "design/Zustandsknopf.h"
#include "formular/FormularKarte.h"
#include "modell/Dialoge.h"
#include "teile/Textzeile.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

using T = KatalogExposeEinstellungen::Texte;

// Margins and spacing are set even when zero, since a new layout would otherwise take the style's
// defaults.
QVBoxLayout* spalte(QWidget* w, int abstand = 0, QMargins raender = {}) {
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(raender);
    l->setSpacing(abstand);
    return l;
}

using Abschnitt = FormKarte;

Abschnitt abschnitt(const QString& name, const QString& titel, const QString& fuss, QWidget* eltern) {
    return FormKarte::bauen(name, titel, fuss, eltern);
}

void zeileAnfuegen(const Abschnitt& a, QWidget* zeile) { a.anfuegen(zeile); }

// A preset tile: the swatch split along a diagonal into primary and accent, the ring, the name.
class VorlageKachel : public QAbstractButton {
public:
    // The name is only painted and never set as the button's text, so assistive tools depend on
    // the accessible name. A checkable button also flips itself on a click, which the click
    // handler in `farbenBauen` has to correct.
    VorlageKachel(const KatalogExposeEinstellungen::Farbe& vorlage, QWidget* eltern)
        : QAbstractButton(eltern), m_vorlage(vorlage) {
        setAccessibleName(vorlage.name);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
    }
    const KatalogExposeEinstellungen::Farbe& vorlage() const { return m_vorlage; }
    // The wider of swatch and name plus 4, and swatch, gap and text line in height: a name 30 px
    // wide in a font 14 px high gives 44 × 58. `paintEvent` uses the same 40 and 44, so the
    // numbers must change together.
    QSize sizeHint() const override {
        const QFontMetrics fm(RivurSchrift::etikett());
        return {std::max(40, fm.horizontalAdvance(m_vorlage.name)) + 4, 40 + 4 + fm.height()};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF kreis((width() - 40) / 2.0, 0, 40, 40);
        const QColor grau(128, 128, 128);
        p.setPen(Qt::NoPen);
        // A value that is no readable hex colour paints grey, so a tile never disappears because
        // of its catalogue entry.
        p.setBrush(farbeAusHex(m_vorlage.primaer).value_or(grau));
        p.drawEllipse(kreis);
        // The lower half, turned 45 degrees counter-clockwise.
        p.save();
        // With the origin at the centre, the rotation turns the half disc in place. Qt counts pie
        // angles in sixteenths of a degree: the start at 180 × 16 is nine o'clock, and a sweep of
        // the same size runs counter-clockwise through the bottom. Saving and restoring the
        // painter keeps ring and name upright.
        p.translate(kreis.center());
        p.rotate(-45);
        p.setBrush(farbeAusHex(m_vorlage.akzent).value_or(grau));
        p.drawPie(QRectF(-20, -20, 40, 40), 180 * 16, 180 * 16);
        p.restore();
        const bool an = isChecked();
        const qreal breite = an ? 2.5 : 1;
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(an ? RivurFarbe::gold.jetzt() : RivurFarbe::linie.jetzt(), breite));
        // A pen paints half its width on either side of the line, so the ring is drawn inwards by
        // that half: 1.25 px for the chosen ring of 2.5. Without it the ring would be cut off at
        // the widget's top edge.
        p.drawEllipse(kreis.adjusted(breite / 2, breite / 2, -breite / 2, -breite / 2));
        p.setFont(RivurSchrift::etikett());
        p.setPen(an ? RivurFarbe::text.jetzt() : RivurFarbe::textBlass.jetzt());
        p.drawText(QRectF(0, 44, width(), height() - 44), Qt::AlignHCenter | Qt::AlignTop, m_vorlage.name);
    }

private:
    KatalogExposeEinstellungen::Farbe m_vorlage;
};

// A stored image: the loaded picture, the field fill while loading or after a failure, the
// symbol without a picture; a circle or a rounded rectangle.
class BildVorschau : public QWidget {
public:
    BildVorschau(ProfilBildModell& modell, bool rund, QWidget* eltern)
        : QWidget(eltern), m_modell(modell), m_rund(rund) {
        // The size is fixed here because `bildZeile` centres the spinner from width and height
        // before any layout has run.
        setFixedSize(rund ? 56 : 96, 56);
        // `update` has several overloads; the empty `qOverload` picks the one without arguments.
        connect(&modell, &ProfilBildModell::geaendert, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = rect();
        QPainterPath form;
        if (m_rund)
            form.addEllipse(r);
        else
            form.addRoundedRect(r, 10, 10);
        // The clip covers all painting below, so picture, plain fill and symbol share the same
        // outline.
        p.setClipPath(form);
        switch (m_modell.zustand()) {
        case ProfilBildModell::Zustand::bild: {
            const QImage& b = m_modell.bild();
            // The circle is filled completely and the clip cuts the overhang: a 300 × 400 photo
            // becomes about 56 × 75 and loses some 9 px at top and bottom. The rectangle shows the
            // whole picture instead: a 400 × 100 logo becomes 96 × 24, with 16 px free above and
            // below.
            const QSizeF ziel =
                QSizeF(b.size()).scaled(r.size(), m_rund ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
            p.drawImage(QRectF(r.center().x() - ziel.width() / 2, r.center().y() - ziel.height() / 2, ziel.width(),
                               ziel.height()),
                        b);
            break;
        }
        case ProfilBildModell::Zustand::laedt:
        case ProfilBildModell::Zustand::gescheitert: p.fillRect(r, RivurFarbe::feld.jetzt()); break;
        case ProfilBildModell::Zustand::platzhalter:
            p.fillRect(r, RivurFarbe::flaeche.jetzt());
            Symbole::malen(p, QRectF(r.center().x() - 11, r.center().y() - 11, 22, 22),
                           m_rund ? QStringLiteral("person.crop.circle") : QStringLiteral("photo"),
                           RivurFarbe::textBlass.jetzt());
            break;
        }
    }
    // The colours are fetched while painting, so a change of palette or style needs no more than a
    // repaint.
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        update();
    }

private:
    // Not owned: the image model must outlive the preview, which reads it on each paint.
    ProfilBildModell& m_modell;
    bool m_rund;
};

// A cover page row: text and hint, the check mark when chosen.
class WahlZeile : public QAbstractButton {
public:
    WahlZeile(const KatalogExposeEinstellungen::Wahl& wahl, QWidget* eltern) : QAbstractButton(eltern), m_wahl(wahl) {
        setCheckable(true);
        setAccessibleName(wahl.text);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    const KatalogExposeEinstellungen::Wahl& wahl() const { return m_wahl; }
    // Text, optional hint and 14 px of air, but at least 36: lines of 17 and 14 px give 17 + 2 +
    // 14 + 14 = 47, while the text alone would give 31 and is raised to 36. The vertical size
    // policy is fixed, so this becomes the row's height.
    QSize sizeHint() const override {
        const int h = QFontMetrics(RivurSchrift::text()).height() +
                      (m_wahl.hinweis ? 2 + QFontMetrics(RivurSchrift::fussnote()).height() : 0);
        return {240, std::max(36, h + 14)};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QFontMetrics t(RivurSchrift::text());
        const QFontMetrics f(RivurSchrift::fussnote());
        // The same block height as in `sizeHint`, without the air, so text and hint are centred as
        // one unit.
        const int h = t.height() + (m_wahl.hinweis ? 2 + f.height() : 0);
        int y = (height() - h) / 2;
        // 18 px for the check mark and 10 px of gap stay reserved in unchecked rows too, so
        // choosing a row does not shift or shorten its text.
        const int breite = width() - 28;
        p.setFont(RivurSchrift::text());
        p.setPen(RivurFarbe::text.jetzt());
        p.drawText(QRect(0, y, breite, t.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   t.elidedText(m_wahl.text, Qt::ElideRight, breite));
        if (m_wahl.hinweis) {
            y += t.height() + 2;
            p.setFont(RivurSchrift::fussnote());
            p.setPen(RivurFarbe::textBlass.jetzt());
            p.drawText(QRect(0, y, breite, f.height()), Qt::AlignLeft | Qt::AlignVCenter,
                       f.elidedText(*m_wahl.hinweis, Qt::ElideRight, breite));
        }
        if (isChecked())
            Symbole::malen(p, QRectF(width() - 18, height() / 2.0 - 9, 18, 18), QStringLiteral("checkmark"),
                           RivurFarbe::gold.jetzt());
    }

private:
    KatalogExposeEinstellungen::Wahl m_wahl;
};

// One entry with all patterns, so the file dialog offers the image formats together under a single
// filter.
const QList<Dialoge::Dateityp> bildTypen{
    {QStringLiteral("Bilder"),
     {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png"), QStringLiteral("*.heic"),
      QStringLiteral("*.webp"), QStringLiteral("*.gif")}}};

}  // namespace

// Image models, settings model and clock are kept as references and must outlive the view. The
// closing `zeigen` is needed because a state the model already has is not signalled again.
ExposeEinstellungenAnsicht::ExposeEinstellungenAnsicht(ExposeEinstellungenModell& modell, ProfilBildModell& logo,
                                                       ProfilBildModell& foto, Uhr& uhr, QWidget* eltern)
    : RivurGrund(false, eltern), m_modell(modell), m_logo(logo), m_foto(foto), m_uhr(uhr) {
    setObjectName(QStringLiteral("exposeEinstellungen"));
    auto* l = spalte(this);
    m_seiten = new QStackedWidget(this);
    l->addWidget(m_seiten);

    const LadeSeiten lade = LadeSeiten::bauen(QStringLiteral("exposeEinstellungen"), uhr, m_seiten);
    // The order is fixed: `zeigen` addresses loading as index 0 and error as index 1. The form
    // comes later and is addressed by its pointer.
    m_seiten->addWidget(lade.laedt);
    m_seiten->addWidget(lade.fehler);
    Beschriftung* satz = lade.satz;
    // The error sentence is a follower like the form's fields; without an error it becomes empty.
    m_folgen.append([this, satz] { satz->setText(m_modell.ladeFehler().value_or(QString())); });

    connect(&m_modell, &ExposeEinstellungenModell::geaendert, this, &ExposeEinstellungenAnsicht::zeigen);
    // Replaced values only need reading again, while `geaendert` may also mean another page and so
    // goes through `zeigen`.
    connect(&m_modell, &ExposeEinstellungenModell::standErsetzt, this, &ExposeEinstellungenAnsicht::alleLesen);
    zeigen();
}

void ExposeEinstellungenAnsicht::showEvent(QShowEvent* e) {
    RivurGrund::showEvent(e);
    m_modell.laden();
}

void ExposeEinstellungenAnsicht::hideEvent(QHideEvent* e) {
    RivurGrund::hideEvent(e);
    // A load nobody is looking at is cancelled; the next show asks for it again.
    m_modell.ladenAbbrechen();
}

void ExposeEinstellungenAnsicht::verwerfen() { m_modell.verwerfen(); }

// `toggled` and `textChanged` fire for programmatic changes as well, so their handlers check
// `m_lesen`. `textEdited`, `activated` and `clicked` come from user input and need no check here.
// The flag is a plain bool that a nested call would clear too early, so a follower must not change
// `m_modell`.
void ExposeEinstellungenAnsicht::alleLesen() {
    m_lesen = true;
    for (const auto& f : m_folgen) f();
    m_lesen = false;
}

void ExposeEinstellungenAnsicht::zeigen() {
    // Building appends to `m_folgen`, so it has to be done before `alleLesen` walks that list. The
    // pointer check keeps the form, and with it cursor and scroll position, through later changes
    // and reloads.
    if (m_modell.ansicht() == ExposeEinstellungenModell::Ansicht::formular && !m_formular) {
        m_formular = formularBauen();
        m_seiten->addWidget(m_formular);
    }
    switch (m_modell.ansicht()) {
    case ExposeEinstellungenModell::Ansicht::laedt: m_seiten->setCurrentIndex(0); break;
    case ExposeEinstellungenModell::Ansicht::fehler: m_seiten->setCurrentIndex(1); break;
    case ExposeEinstellungenModell::Ansicht::formular: m_seiten->setCurrentWidget(m_formular); break;
    }
    // Read after the page switch, so a form built just now receives its first values in this same
    // call.
    alleLesen();
    const bool gesperrt = m_modell.hatAenderungen();
    // An unset property reads as false, so nothing is written until there are unsaved changes for
    // the first time; after that only a real change of state is written.
    if (property("zurueckGesperrt").toBool() != gesperrt) setProperty("zurueckGesperrt", gesperrt);
}

// Binds one line of text to the model in both directions under `schluessel`. The key also forms
// the object name, so it must be unique within the form.
QWidget* ExposeEinstellungenAnsicht::textFeld(const QString& schluessel, const QString& titel, const QString& prompt,
                                              QWidget* eltern) {
    auto* zeile = new QWidget(eltern);
    auto* h = new QHBoxLayout(zeile);
    h->setContentsMargins(0, 6, 0, 6);
    h->setSpacing(12);
    h->addWidget(new Beschriftung(titel, RivurSchrift::text, RivurFarbe::text, zeile));
    auto* feld = new QLineEdit(zeile);
    feld->setObjectName(QStringLiteral("exposeFeld-") + schluessel);
    feld->setAccessibleName(titel);
    schlichtesFeld(feld);
    feld->setAlignment(Qt::AlignRight);
    platzhalter(feld, prompt);
    h->addWidget(feld, 1);
    connect(feld, &QLineEdit::textEdited, this,
            [this, schluessel](const QString& t) { m_modell.setzeText(schluessel, t); });
    // Not focused, a text longer than the field shows its start (the cursor at its end would
    // show the end, right-aligned as it is).
    connect(feld, &QLineEdit::editingFinished, feld, [feld] { feld->setCursorPosition(0); });
    m_folgen.append([this, feld, schluessel] {
        const QString w = m_modell.wert(schluessel);
        // Equal text is left alone: `setText` moves the cursor to the end, so someone typing in
        // the middle of a word would be thrown there whenever the model reports the change.
        if (feld->text() == w) return;
        feld->setText(w);
        if (!feld->hasFocus()) feld->setCursorPosition(0);
    });
    return zeile;
}

// `von` and `bis` are heights in lines of text: the field starts at the first and may grow up to
// the second, beyond which its content scrolls.
QWidget* ExposeEinstellungenAnsicht::mehrzeilig(const QString& schluessel, const QString& name, const QString& prompt,
                                                int von, int bis, QWidget* eltern) {
    auto* feld = new QPlainTextEdit(eltern);
    feld->setObjectName(QStringLiteral("exposeFeld-") + schluessel);
    feld->setAccessibleName(name);
    feld->setFrameShape(QFrame::NoFrame);
    feld->setPlaceholderText(prompt);
    // Tab moves on to the next field, as in the one-line fields, instead of entering a tab
    // character.
    feld->setTabChangesFocus(true);
    // With a line spacing of 17 px, two to five lines give a height between 2 × 17 + 12 = 46 and 5
    // × 17 + 12 = 97.
    const int zeile = QFontMetrics(feld->font()).lineSpacing();
    feld->setMinimumHeight(von * zeile + 12);
    feld->setMaximumHeight(bis * zeile + 12);
    connect(feld, &QPlainTextEdit::textChanged, this, [this, feld, schluessel] {
        // `setPlainText` in the follower below triggers this signal too; without the check,
        // reading a value would count as typing it.
        if (!m_lesen) m_modell.setzeText(schluessel, feld->toPlainText());
    });
    m_folgen.append([this, feld, schluessel] {
        const QString w = m_modell.wert(schluessel);
        // `setPlainText` resets cursor and undo history, so it runs only when the text really
        // differs.
        if (feld->toPlainText() != w) feld->setPlainText(w);
    });
    return feld;
}

QWidget* ExposeEinstellungenAnsicht::farbenBauen(QWidget* eltern) {
    const auto& k = *m_modell.katalog();
    Abschnitt a = abschnitt(QStringLiteral("exposeFarben"), k.texte.farbschema, k.texte.farbeUngueltig, eltern);
    // The card's footer serves as the error line here: it holds the sentence about invalid colours
    // from the start and is only shown or hidden. Before any settings are loaded it stays hidden,
    // since there is nothing to judge yet.
    a.fuss->setzeFarbe(RivurFarbe::fehler);
    m_folgen.append([this, fuss = a.fuss] { fuss->setVisible(m_modell.stand() && !m_modell.farbenGueltig()); });

    auto* rollen = new QScrollArea(a.karte);
    rollen->setObjectName(QStringLiteral("exposeVorlagen"));
    rollen->setFrameShape(QFrame::NoFrame);
    rollen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rollen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row is stretched to the viewport when it is narrower and scrolls when it is wider; the
    // stretch at its end keeps the tiles to the left.
    rollen->setWidgetResizable(true);
    RivurGrund::durchscheinen(rollen);
    auto* reihe = new QWidget(rollen);
    reihe->setAutoFillBackground(false);
    auto* rl = new QHBoxLayout(reihe);
    rl->setContentsMargins(0, 8, 0, 8);
    rl->setSpacing(12);
    for (const auto& v : k.farben) {
        auto* kachel = new VorlageKachel(v, reihe);
        kachel->setObjectName(QStringLiteral("exposeVorlage-") + v.name);
        connect(kachel, &QAbstractButton::clicked, this, [this, kachel] {
            m_modell.vorlageWaehlen(kachel->vorlage());
            // The click has already flipped the tile. Asking the model puts the mark right, for
            // example when the chosen tile is pressed again and would otherwise lose its mark
            // without any change in the model.
            kachel->setChecked(m_modell.vorlageGewaehlt(kachel->vorlage()));
        });
        m_folgen.append([this, kachel] { kachel->setChecked(m_modell.vorlageGewaehlt(kachel->vorlage())); });
        rl->addWidget(kachel);
    }
    rl->addStretch(1);
    rollen->setWidget(reihe);
    // Measured only after the last tile is in, because the height comes from the tallest tile plus
    // the row's margins.
    rollen->setFixedHeight(reihe->sizeHint().height());
    zeileAnfuegen(a, rollen);

    for (const auto& paar : {std::pair{QStringLiteral("primary_color"), k.texte.primaer},
                             std::pair{QStringLiteral("accent_color"), k.texte.akzent}}) {
        // Named copies: clang 14 takes no structured binding into a capture.
        const QString schluessel = paar.first;
        const QString titel = paar.second;
        auto* zeile = new QWidget(a.karte);
        auto* h = new QHBoxLayout(zeile);
        h->setContentsMargins(0, 6, 0, 6);
        h->setSpacing(12);
        h->addWidget(new Beschriftung(titel, RivurSchrift::text, RivurFarbe::text, zeile), 1);
        auto* well = new FarbFeld(zeile);
        well->setObjectName(QStringLiteral("exposeFarbe-") + schluessel);
        well->setAccessibleName(titel);
        h->addWidget(well);
        auto* hex = new QLineEdit(zeile);
        hex->setObjectName(QStringLiteral("exposeHex-") + schluessel);
        hex->setAccessibleName(titel);
        hex->setMaximumWidth(110);
        schlichtesFeld(hex);
        hex->setAlignment(Qt::AlignRight);
        QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        const QFont text = RivurSchrift::text();
        // `pixelSize` is -1 for a font sized in points, and `setPixelSize` accepts only positive
        // values, so in that case the fixed font keeps its own size.
        if (text.pixelSize() > 0) mono.setPixelSize(text.pixelSize());
        hex->setFont(mono);
        platzhalter(hex, QStringLiteral("#rrggbb"));
        h->addWidget(hex);
        // Half-typed values such as "#12" go to the model as they are. The footer and the save bar
        // react to `farbenGueltig`, so typing itself is never blocked.
        connect(hex, &QLineEdit::textEdited, this,
                [this, schluessel](const QString& t) { m_modell.setzeText(schluessel, t); });
        connect(well, &QAbstractButton::clicked, this, [this, schluessel, titel] {
            Dialoge::farbeWaehlen(this, titel, m_modell.farbe(schluessel),
                                  [this, schluessel](const QColor& f) { m_modell.setzeFarbe(schluessel, f); });
        });
        // Colour field and hex text follow the same key, so a colour picked in the dialog appears
        // as text and a typed one appears in the colour field.
        m_folgen.append([this, well, hex, schluessel] {
            well->setzeFarbe(m_modell.farbe(schluessel));
            const QString w = m_modell.wert(schluessel);
            if (hex->text() != w) hex->setText(w);
        });
        zeileAnfuegen(a, zeile);
    }
    return a.aussen;
}

// One image with its preview, spinner and two buttons. The path belongs to the settings model,
// while loading and painting the picture is left to `bild`, which gets the path from the follower
// below.
QWidget* ExposeEinstellungenAnsicht::bildZeile(const QString& schluessel, const QString& titel, bool rund,
                                               ProfilBildModell& bild, QWidget* eltern) {
    auto* zeile = new QWidget(eltern);
    zeile->setObjectName(QStringLiteral("exposeBild-") + schluessel);
    auto* h = new QHBoxLayout(zeile);
    h->setContentsMargins(0, 8, 0, 8);
    h->setSpacing(16);
    auto* vorschau = new BildVorschau(bild, rund, zeile);
    vorschau->setObjectName(QStringLiteral("exposeBildVorschau-") + schluessel);
    auto* kreisel = new KreiselAnsicht(m_uhr, vorschau);
    // The spinner is a child of the preview and lies on top of it without a layout, so it is
    // centred by hand; this works because the preview's size never changes.
    kreisel->move((vorschau->width() - int(Kreisel::seite)) / 2, (vorschau->height() - int(Kreisel::seite)) / 2);
    h->addWidget(vorschau, 0, Qt::AlignVCenter);
    // The label stays empty here, as the follower sets it according to whether a path exists.
    auto* waehlen = new RivurKnopf(RivurKnopf::Stil::verweis, QString(), m_uhr, zeile);
    waehlen->setObjectName(QStringLiteral("exposeBildWaehlen-") + schluessel);
    waehlen->setFont(RivurSchrift::textBetont());
    auto* entfernen = new RivurKnopf(RivurKnopf::Stil::verweis, QStringLiteral("Entfernen"), m_uhr, zeile);
    entfernen->setObjectName(QStringLiteral("exposeBildEntfernen-") + schluessel);
    entfernen->setFont(RivurSchrift::klein());
    QPalette rot = entfernen->palette();
    rot.setColor(QPalette::ButtonText, RivurFarbe::fehler.jetzt());
    rot.setColor(QPalette::WindowText, RivurFarbe::fehler.jetzt());
    entfernen->setPalette(rot);
    auto* kl = new QVBoxLayout;
    kl->setSpacing(0);
    kl->addWidget(waehlen, 0, Qt::AlignLeft);
    kl->addWidget(entfernen, 0, Qt::AlignLeft);
    h->addLayout(kl);
    h->addStretch(1);
    connect(waehlen, &QAbstractButton::clicked, this, [this, schluessel, titel] {
        Dialoge::dateienOeffnen(this, titel, bildTypen, false, [this, schluessel](const QStringList& dateien) {
            // An empty list leaves the image as it is; otherwise the first file is taken.
            if (!dateien.isEmpty()) m_modell.bildDateiUebernehmen(schluessel, dateien.first());
        });
    });
    connect(entfernen, &QAbstractButton::clicked, this, [this, schluessel] { m_modell.bildEntfernen(schluessel); });
    // `bild` is captured by reference and means the logo or photo model handed to the constructor,
    // not a local copy. The follower runs on any change in the form, so `setzePfad` often receives
    // the path it already has.
    m_folgen.append([this, &bild, waehlen, entfernen, kreisel, schluessel, titel] {
        const auto pfad = m_modell.bildPfad(schluessel);
        bild.setzePfad(pfad);
        // With a path the button reads "Ersetzen", without one for instance "Maklerfoto wählen".
        waehlen->setText(pfad ? QStringLiteral("Ersetzen") : titel + QStringLiteral(" wählen"));
        entfernen->setVisible(pfad.has_value());
        // The model names the image being worked on by its key, so the spinner turns only in the
        // matching row.
        kreisel->setVisible(m_modell.bildLaedt() == schluessel);
    });
    return zeile;
}

// Builds the cards from top to bottom and registers their followers along the way. It sets no
// values itself: `zeigen` reads them all right after the form has been added. The catalogue is
// dereferenced without a check, so the model must have it before it reports the form view.
QWidget* ExposeEinstellungenAnsicht::formularBauen() {
    const auto& k = *m_modell.katalog();
    auto* seite = new QWidget(m_seiten);
    seite->setObjectName(QStringLiteral("exposeEinstellungenFormular"));
    auto* sl = spalte(seite);
    m_flaeche = new QScrollArea(seite);
    m_flaeche->setObjectName(QStringLiteral("exposeEinstellungenRolle"));
    m_flaeche->setWidgetResizable(true);
    m_flaeche->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RivurGrund::durchscheinen(m_flaeche);
    auto* inhalt = new QWidget(m_flaeche);
    inhalt->setAutoFillBackground(false);
    auto* l = spalte(inhalt, 22, QMargins(20, 16, 20, 24));

    // 1 Colours, 2 logo.
    l->addWidget(farbenBauen(inhalt));
    Abschnitt logo = abschnitt(QStringLiteral("exposeLogo"), k.texte.logo, k.texte.logoHinweis, inhalt);
    zeileAnfuegen(logo, bildZeile(QStringLiteral("logo_path"), k.texte.logo, false, m_logo, logo.karte));
    l->addWidget(logo.aussen);

    // 3 Cover page.
    Abschnitt titelseite = abschnitt(QStringLiteral("exposeTitelseite"), QStringLiteral("Titelseite"), {}, inhalt);
    for (const auto& w : k.titelseiten) {
        auto* z = new WahlZeile(w, titelseite.karte);
        z->setObjectName(QStringLiteral("exposeTitelseite-") + w.wert);
        connect(z, &QAbstractButton::clicked, this, [this, z] {
            m_modell.titelseiteWaehlen(z->wahl().wert);
            // As with the colour tiles, the click has flipped the row already and the model
            // decides about the mark. The rows form no button group: a newly chosen row loses its
            // predecessor's mark only when the followers run.
            z->setChecked(m_modell.wert(QStringLiteral("cover_style")) == z->wahl().wert);
        });
        m_folgen.append([this, z] {
            // Without loaded settings no row is marked, not even one whose value would equal an
            // empty answer.
            z->setChecked(m_modell.stand() && m_modell.wert(QStringLiteral("cover_style")) == z->wahl().wert);
        });
        zeileAnfuegen(titelseite, z);
    }
    l->addWidget(titelseite.aussen);

    // 4 Layout pickers.
    Abschnitt layout = abschnitt(QStringLiteral("exposeLayoutWahl"), QStringLiteral("Layout"), {}, inhalt);
    // Title, key in the model and choices: another picker takes just one more entry here.
    const QList<std::tuple<QString, QString, QList<KatalogExposeEinstellungen::Wahl>>> wahlen{
        {k.texte.schrift, QStringLiteral("font_style"), k.schriften},
        {QStringLiteral("Galerie"), QStringLiteral("gallery_density"), k.galerie},
        {QStringLiteral("Dichte"), QStringLiteral("density"), k.dichte},
    };
    for (const auto& [titel, schluessel, liste] : wahlen) {
        auto* zeile = new QWidget(layout.karte);
        auto* h = new QHBoxLayout(zeile);
        h->setContentsMargins(0, 6, 0, 6);
        h->addWidget(new Beschriftung(titel, RivurSchrift::text, RivurFarbe::text, zeile), 1);
        auto* box = new QComboBox(zeile);
        box->setObjectName(QStringLiteral("exposeWahl-") + schluessel);
        box->setAccessibleName(titel);
        // The visible text and the stored value are kept apart: the model receives the item data,
        // so rewording a choice does not affect saved settings.
        for (const auto& w : liste) box->addItem(w.text, w.wert);
        h->addWidget(box);
        // `activated` reports only choices made by the user, so setting the index in the follower
        // does not write back.
        connect(box, &QComboBox::activated, this, [this, box, schluessel = schluessel](int i) {
            if (i >= 0) m_modell.setzeText(schluessel, box->itemData(i).toString());
        });
        m_folgen.append([this, box, schluessel = schluessel] {
            // An unknown value gives -1, which leaves the box empty instead of showing a choice
            // that is not stored.
            const int i = box->findData(m_modell.wert(schluessel));
            if (box->currentIndex() != i) box->setCurrentIndex(i);
        });
        zeileAnfuegen(layout, zeile);
    }
    l->addWidget(layout.aussen);

    // 5 Section switches.
    Abschnitt teile = abschnitt(QStringLiteral("exposeAbschnitte"), QStringLiteral("Abschnitte im Exposé"), {}, inhalt);
    for (const auto& a : k.abschnitte) {
        auto* zeile = new QWidget(teile.karte);
        auto* v = spalte(zeile, 2, QMargins(0, 6, 0, 6));
        auto* schalter = new QCheckBox(a.text, zeile);
        schalter->setObjectName(QStringLiteral("exposeSchalter-") + a.spalte);
        v->addWidget(schalter);
        // Stays null for sections that are not mandatory; the follower below relies on that.
        Beschriftung* warnung = nullptr;
        if (a.pflicht) {
            warnung = (new Beschriftung(QStringLiteral("Kann gesetzlich erforderlich sein."), RivurSchrift::fussnote,
                                        RivurFarbe::warnung, zeile))
                          ->benannt(QStringLiteral("exposeWarnung-") + a.spalte);
            v->addWidget(warnung);
        }
        // Here the check on `m_lesen` is needed, as `toggled` also fires when the follower sets
        // the switch.
        connect(schalter, &QCheckBox::toggled, this, [this, spalte = a.spalte](bool an) {
            if (!m_lesen) m_modell.setzeSchalter(spalte, an);
        });
        m_folgen.append([this, schalter, warnung, spalte = a.spalte] {
            const bool an = m_modell.schalter(spalte);
            if (schalter->isChecked() != an) schalter->setChecked(an);
            // The warning shows only while the section is switched off, for that is when the
            // information would be absent from the exposé.
            if (warnung) warnung->setVisible(!an);
        });
        zeileAnfuegen(teile, zeile);
    }
    l->addWidget(teile.aussen);

    // 6 Agent profile.
    Abschnitt profil = abschnitt(QStringLiteral("exposeProfil"), QStringLiteral("Maklerprofil im Exposé"),
                                 k.texte.profilHinweis, inhalt);
    // `true` asks for the round preview, in which the photo fills the circle; the logo above uses
    // the rectangular one.
    zeileAnfuegen(profil, bildZeile(QStringLiteral("agent_photo_path"), QStringLiteral("Maklerfoto"), true, m_foto,
                                    profil.karte));
    zeileAnfuegen(profil, textFeld(QStringLiteral("agent_name"), QStringLiteral("Name"),
                                   QStringLiteral("Max Mustermann"), profil.karte));
    zeileAnfuegen(profil, textFeld(QStringLiteral("office_address"), QStringLiteral("Bürozeile"),
                                   QStringLiteral("Musterstr. 1, 10115 Berlin"), profil.karte));
    zeileAnfuegen(profil, textFeld(QStringLiteral("agent_phone"), QStringLiteral("Telefon"),
                                   QStringLiteral("+49 30 1234567"), profil.karte));
    zeileAnfuegen(profil, textFeld(QStringLiteral("agent_email"), QStringLiteral("E-Mail"),
                                   QStringLiteral("max@musterbuero…"), profil.karte));
    zeileAnfuegen(profil, textFeld(QStringLiteral("website"), QStringLiteral("Webseite"),
                                   QStringLiteral("https://www.musterbuero.de"), profil.karte));
    {
        // The multi-line field has no label of its own, so a small heading and the field are
        // wrapped into one row of the card.
        auto* bio = new QWidget(profil.karte);
        auto* v = spalte(bio, 4, QMargins(0, 6, 0, 6));
        v->addWidget(new Beschriftung(QStringLiteral("Kurz-Bio (optional)"), RivurSchrift::fussnote,
                                      RivurFarbe::textLeise, bio));
        v->addWidget(mehrzeilig(QStringLiteral("agent_bio"), QStringLiteral("Kurz-Bio (optional)"),
                                QStringLiteral("Drei Zeilen über Spezialisierung, Erfahrung, Marktbezug …"), 2, 5,
                                bio));
        zeileAnfuegen(profil, bio);
    }
    l->addWidget(profil.aussen);

    // 7 Commission, 8 default description, 9 disclaimer.
    Abschnitt provision =
        abschnitt(QStringLiteral("exposeProvision"), QStringLiteral("Provisionstext (Pflichtangabe)"), {}, inhalt);
    zeileAnfuegen(provision, mehrzeilig(QStringLiteral("commission_text"), QStringLiteral("Provisionstext"),
                                        QStringLiteral("Käuferprovision: 3,57 % inkl. ges. MwSt., zahlbar bei "
                                                       "notarieller Beurkundung."),
                                        2, 6, provision.karte));
    l->addWidget(provision.aussen);
    Abschnitt standard =
        abschnitt(QStringLiteral("exposeStandardtext"), QStringLiteral("Standardtext für neue Objekte"),
                  QStringLiteral("Nur ein Vorschlag beim Anlegen: bereits getippte Beschreibungen werden nie "
                                 "überschrieben."),
                  inhalt);
    zeileAnfuegen(standard, mehrzeilig(QStringLiteral("default_description_text"), QStringLiteral("Standardtext"),
                                       QStringLiteral("Wird beim Anlegen eines Objekts als Objektbeschreibung "
                                                      "vorgeschlagen."),
                                       3, 8, standard.karte));
    l->addWidget(standard.aussen);
    // The card has neither title nor footer, since the switch's own text says what it is about.
    Abschnitt disclaimer = abschnitt(QStringLiteral("exposeDisclaimer"), {}, {}, inhalt);
    {
        auto* schalter = new QCheckBox(k.texte.disclaimer, disclaimer.karte);
        schalter->setObjectName(QStringLiteral("exposeSchalter-show_disclaimer"));
        connect(schalter, &QCheckBox::toggled, this, [this](bool an) {
            if (!m_lesen) m_modell.setzeSchalter(QStringLiteral("show_disclaimer"), an);
        });
        // The wrapper gives the switch the same 6 px above and below as the other rows have.
        auto* w = new QWidget(disclaimer.karte);
        auto* wl = spalte(w, 0, QMargins(0, 6, 0, 6));
        wl->addWidget(schalter);
        zeileAnfuegen(disclaimer, w);
        auto* feld = mehrzeilig(QStringLiteral("custom_disclaimer"), QStringLiteral("Disclaimer"),
                                k.texte.disclaimerPlatzhalter, 2, 6, disclaimer.karte);
        // The line above the text goes with it, so the switch alone ends the card.
        QWidget* linie = disclaimer.anfuegen(feld);
        linie->setObjectName(QStringLiteral("exposeDisclaimerLinie"));
        // Switching off only hides the text field; its content stays in the model and is back when
        // the switch is turned on again. The field is also hidden as long as no settings are
        // loaded.
        m_folgen.append([this, schalter, feld, linie] {
            const bool an = m_modell.schalter(QStringLiteral("show_disclaimer"));
            if (schalter->isChecked() != an) schalter->setChecked(an);
            feld->setVisible(m_modell.stand() && an);
            // `isVisibleTo` asks whether the field would show if its parent did. `isVisible` would
            // be false whenever the whole form is off screen, and the line would then stay hidden
            // after a read in the background.
            linie->setVisible(feld->isVisibleTo(feld->parentWidget()));
        });
    }
    l->addWidget(disclaimer.aussen);
    // Takes up spare height in a tall window, so the cards keep their size and stay at the top.
    l->addStretch(1);
    m_flaeche->setWidget(inhalt);
    sl->addWidget(m_flaeche, 1);
    // The bar sits beside the scroll area and not inside it, so saving stays in reach at any
    // scroll position.
    sl->addWidget(leisteBauen(seite));
    return seite;
}

// Creates the save bar and lets it follow the model. Pressing save only calls `speichern`;
// progress and outcome come back through status and button state, which the follower hands over
// together so that text, symbol and colour match.
QWidget* ExposeEinstellungenAnsicht::leisteBauen(QWidget* eltern) {
    const SpeicherLeiste leiste = SpeicherLeiste::bauen(
        QStringLiteral("expose"), m_modell.knopf(), [this] { m_modell.speichern(); }, m_uhr, eltern);
    m_folgen.append([this, leiste] {
        const ExposeEinstellungenModell::Status s = m_modell.status();
        // The last argument joins two conditions: there must be changes and the colours must be
        // valid. One mistyped hex value therefore holds back the whole form, not just its own
        // field.
        leiste.zeigen(s.text, s.symbol, s.farbe, m_modell.knopf(),
                      m_modell.hatAenderungen() && m_modell.farbenGueltig());
    });
    return leiste.aussen;
}
