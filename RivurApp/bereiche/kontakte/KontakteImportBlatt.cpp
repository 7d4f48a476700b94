/*
 * Builds the import sheet as a stack of pages and shows the one that fits the model's phase. What
 * the user does goes straight to the model (a file, dropped data, a column, the switch, the start
 * of creation), and the sheet changes when the model's signals come back. The pages are built once
 * in the constructor, but the preview's contents are made anew by vorschauBauen, which also sets
 * the pointers weglassenZeigen works with. The sheet keeps no import state of its own, so it can
 * be opened on a model that is already in the middle of an import.
 */
#include "bereiche/kontakte/KontakteImportBlatt.h"

#include "bereiche/kontakte/KontakteImportBlattModell.h"
#include "design/Beschriftung.h"
#include "design/Blatt.h"
#include "design/Eingabe.h"
#include "design/Fortschritt.h"
#include "design/Grund.h"
#include "design/Hoehenmerker.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "design/Uebergang.h"
#include "design/Zustandsknopf.h"
#include "design/Kurzinfo.h"
#include "kern/Dateiname.h"
#include "modell/Dialoge.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

using Fall = KontakteImportBlattModell::Phase::Fall;
// The values are the pages' indices in m_seiten. The constructor inserts the pages in this order,
// each at the index equal to the count so far. insertWidget appends when an index lies past the
// end, so a page left out would shift the ones after it.
enum Seite { startSeite, lesenSeite, vorschauSeite, anlegenSeite, fertigSeite, fehlerSeite };

// In order of preference: a drag that offers several of these is read in the first one found.
const QStringList vcardTypen{QStringLiteral("text/vcard"), QStringLiteral("text/x-vcard"),
                             QStringLiteral("text/directory")};
// Limits the rows built for a long list, as each row is several widgets. The rest is only counted:
// 45 contacts give 40 rows and "und 5 weitere".
constexpr int stichprobe = 40;

// The start page takes dropped vCard data or a dropped local file; only the first item counts.
class AblageSeite : public QWidget {
public:
    AblageSeite(KontakteImportBlattModell& modell, QWidget* eltern) : QWidget(eltern), m_modell(modell) {
        // Without this Qt sends the widget no drag or drop events.
        setAcceptDrops(true);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* e) override {
        // A drag not accepted here brings no dropEvent, so this test decides what can be dropped
        // at all.
        if (nimmt(*e->mimeData())) e->acceptProposedAction();
    }
    void dropEvent(QDropEvent* e) override {
        const QMimeData& daten = *e->mimeData();
        // Contact data goes before a file: a drag that carries both is read from its data, and the
        // return keeps the file from being read as well.
        for (const QString& typ : vcardTypen)
            if (daten.hasFormat(typ)) {
                e->acceptProposedAction();
                m_modell.datenAbgelegt(daten.data(typ));
                return;
            }
        // The list is tested for being empty before first(), which must not be called on an empty
        // list. A web address is no local file and is left alone.
        if (daten.hasUrls() && !daten.urls().isEmpty() && daten.urls().first().isLocalFile()) {
            e->acceptProposedAction();
            m_modell.dateiGewaehlt(Dateiname::ausUrl(daten.urls().first()));
        }
    }

private:
    // Must accept exactly what dropEvent handles. A type added in one place only would either be
    // refused on entering or be accepted and then do nothing.
    static bool nimmt(const QMimeData& daten) {
        for (const QString& typ : vcardTypen)
            if (daten.hasFormat(typ)) return true;
        return daten.hasUrls() && !daten.urls().isEmpty() && daten.urls().first().isLocalFile();
    }
    KontakteImportBlattModell& m_modell;
};

// The preview is a tall wrapped page in a stack in a scroll area, asked its height at several
// widths whenever anything in it changes: its boxes keep their answers.
QVBoxLayout* seitenSpalte(QWidget* seite, int abstand) {
    auto* s = new MerkSpalte(seite);
    // No margins, so that columns can be nested without adding up padding. A caller that wants
    // some sets it on the layout returned.
    s->setContentsMargins(0, 0, 0, 0);
    s->setSpacing(abstand);
    return s;
}

RivurKnopf* hauptKnopf(const QString& text, const QString& name, Uhr& uhr, QWidget* eltern) {
    auto* k = new RivurKnopf(RivurKnopf::Stil::haupt, text, uhr, eltern);
    k->setObjectName(name);
    // Grows to the full width of its column but keeps its own height.
    k->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return k;
}

// Takes over `text`, which may come without a parent: the row becomes its owner. The icon is drawn
// once, in the colour that holds at this moment.
QWidget* symbolZeile(const QString& symbol, const Farbe& farbe, Beschriftung* text, QWidget* eltern) {
    auto* zeile = new QWidget(eltern);
    auto* r = new MerkZeile(zeile);
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(6);
    auto* bild = new QLabel(zeile);
    bild->setPixmap(QPixmap::fromImage(Symbole::bild(symbol, {16, 16}, farbe.jetzt())));
    // Aligned to the top, so the icon stays beside the first line when the text wraps.
    r->addWidget(bild, 0, Qt::AlignTop);
    text->setParent(zeile);
    r->addWidget(text, 1);
    return zeile;
}

// The object must stay a Beschriftung although a QLabel is returned: the constructor casts the
// result back for m_angelegt.
QLabel* serifTitel(const QString& name, QWidget* eltern) {
    auto* l = new Beschriftung(
        QString(), [] { return RivurSchrift::serif(28, Textstil::titel1); }, RivurFarbe::text, eltern);
    l->setObjectName(name);
    return l;
}

}  // namespace

// Filters the dialog only. A dropped local file goes to the model whatever its ending is.
QStringList KontakteImportBlatt::dateiMuster() {
    return {QStringLiteral("*.csv"),  QStringLiteral("*.tsv"), QStringLiteral("*.txt"),
            QStringLiteral("*.xlsx"), QStringLiteral("*.xls"), QStringLiteral("*.vcf")};
}

// Holds references to the model and the clock, so both must outlive the sheet. All pages are built
// here, then the signals are connected, and last the model's present state is shown.
KontakteImportBlatt::KontakteImportBlatt(KontakteImportBlattModell& modell, Uhr& uhr, QWidget* eltern)
    : QDialog(eltern), m_modell(modell), m_uhr(uhr) {
    setObjectName(QStringLiteral("kontakteImportBlatt"));
    setWindowTitle(QStringLiteral("Kontakte importieren"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(560, 620);
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);

    m_schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    textKnopf(m_schliessen);
    m_schliessen->setObjectName(QStringLiteral("schliessen"));
    m_schliessen->setFlat(true);
    // Push buttons in a QDialog are auto-default, so Enter could otherwise press this one and
    // close the sheet.
    m_schliessen->setAutoDefault(false);
    // reject only closes the dialog. The model isn't told, so a reading or creation that runs goes
    // on.
    connect(m_schliessen, &QPushButton::clicked, this, &QDialog::reject);
    auto* titel =
        new Beschriftung(QStringLiteral("Kontakte importieren"), &RivurSchrift::ueberschrift, RivurFarbe::text, this);
    titel->setObjectName(QStringLiteral("blattTitel"));
    titel->setWordWrap(false);
    titel->setAlignment(Qt::AlignCenter);
    aussen->addWidget(new BlattKopf(titel, m_schliessen, nullptr, this));

    auto* flaeche = m_flaeche = new QScrollArea(this);
    flaeche->setObjectName(QStringLiteral("importFlaeche"));
    // The inner widget follows the width of the viewport, so texts wrap instead of being scrolled
    // sideways.
    flaeche->setWidgetResizable(true);
    flaeche->setFrameShape(QFrame::NoFrame);
    flaeche->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    RivurGrund::durchscheinen(flaeche);
    auto* innen = new QWidget(flaeche);
    auto* mitte = new MerkZeile(innen);
    mitte->setContentsMargins(20, 20, 20, 20);
    m_seiten = new QStackedWidget(innen);
    // Keeps lines readable in a wide window. The two stretches get only what the stack can't use:
    // with 1000 pixels inside the margins, it takes 640 and each side gets 180.
    m_seiten->setMaximumWidth(640);
    mitte->addStretch();
    mitte->addWidget(m_seiten, 100);
    mitte->addStretch();
    flaeche->setWidget(innen);
    aussen->addWidget(flaeche, 1);

    // Start.
    auto* start = new AblageSeite(m_modell, m_seiten);
    start->setObjectName(QStringLiteral("importStart"));
    auto* s = seitenSpalte(start, 16);
    s->addWidget(new Beschriftung(QStringLiteral("Hol deine Kontakte aus Outlook, Google, Apple, onOffice oder einer "
                                                 "Excel-Liste. Rivur erkennt die Spalten selbst und zeigt dir vorher, "
                                                 "was angelegt wird."),
                                  &RivurSchrift::klein, RivurFarbe::textLeise, start));
    auto* waehlen = hauptKnopf(QStringLiteral("Datei wählen"), QStringLiteral("dateiWaehlen"), m_uhr, start);
    connect(waehlen, &QAbstractButton::clicked, this, &KontakteImportBlatt::dateiWaehlen);
    s->addWidget(waehlen);
    s->addWidget(new Beschriftung(QStringLiteral("Aus deinem Adressbuch: Kontakte markieren und hierher ziehen."),
                                  &RivurSchrift::fussnote, RivurFarbe::textBlass, start));
    s->addWidget(new Beschriftung(QStringLiteral("CSV, Excel (XLSX, XLS) und vCard. Keine Kosten, keine KI."),
                                  &RivurSchrift::fussnote, RivurFarbe::textBlass, start));
    s->addStretch();
    m_seiten->insertWidget(startSeite, start);

    // Progress pages.
    auto fortschrittSeite = [this](const QString& titel, const QString& name, QWidget* anzeige) {
        auto* seite = new QWidget(m_seiten);
        seite->setObjectName(name);
        auto* spalte = seitenSpalte(seite, 16);
        spalte->addSpacing(40);
        // The widget is handed in without a parent, and from here on the page owns it.
        anzeige->setParent(seite);
        spalte->addWidget(anzeige, 0, Qt::AlignHCenter);
        auto* t = new Beschriftung(titel, &RivurSchrift::ueberschrift, RivurFarbe::text, seite);
        t->setAlignment(Qt::AlignHCenter);
        spalte->addWidget(t);
        spalte->addStretch();
        return seite;
    };
    m_seiten->insertWidget(lesenSeite,
                           fortschrittSeite(QStringLiteral("Liste wird gelesen …"), QStringLiteral("importLesen"),
                                            new KreiselAnsicht(Kreisel::Groesse::gross, uhr)));
    m_balken = new Fortschrittsbalken;
    m_balken->setObjectName(QStringLiteral("fortschritt"));
    // The bar counts in whole numbers, so the model's fraction from 0 to 1 is shown in
    // thousandths. fortschrittZeigen multiplies by the same 1000.
    m_balken->setRange(0, 1000);
    m_balken->setTextVisible(false);
    m_balken->setFixedHeight(6);
    m_balken->setMinimumWidth(320);
    m_balken->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QPalette gold = m_balken->palette();
    gold.setColor(QPalette::Highlight, RivurFarbe::gold.jetzt());
    m_balken->setPalette(gold);
    m_vorschau = new QWidget(m_seiten);
    m_vorschau->setObjectName(QStringLiteral("importVorschau"));
    // Only the empty column is made here and kept. vorschauBauen fills and clears it.
    m_vorschauSpalte = seitenSpalte(m_vorschau, 20);
    m_seiten->insertWidget(vorschauSeite, m_vorschau);
    auto* anlegenSeite_ =
        fortschrittSeite(QStringLiteral("Kontakte werden angelegt …"), QStringLiteral("importAnlegen"), m_balken);
    m_seiten->insertWidget(anlegenSeite, anlegenSeite_);

    // Result.
    auto* fertig = new QWidget(m_seiten);
    fertig->setObjectName(QStringLiteral("importFertig"));
    auto* f = seitenSpalte(fertig, 16);
    auto* haken = new QLabel(fertig);
    haken->setPixmap(
        QPixmap::fromImage(Symbole::bild(QStringLiteral("checkmark.circle"), {44, 44}, RivurFarbe::gold.jetzt())));
    f->addWidget(haken);
    m_angelegt = static_cast<Beschriftung*>(serifTitel(QStringLiteral("angelegt"), fertig));
    f->addWidget(m_angelegt);
    // Made without a parent because symbolZeile takes it over just below.
    m_fehlgeschlagen = new Beschriftung(QString(), &RivurSchrift::klein, RivurFarbe::warnung);
    m_fehlgeschlagen->setObjectName(QStringLiteral("fehlgeschlagen"));
    // The whole row is kept, not just its label, so that phaseZeigen can hide the icon together
    // with the text.
    m_fehlgeschlagenZeile =
        symbolZeile(QStringLiteral("exclamationmark.triangle"), RivurFarbe::warnung, m_fehlgeschlagen, fertig);
    f->addWidget(m_fehlgeschlagenZeile);
    auto* fertigKnopf = hauptKnopf(QStringLiteral("Fertig"), QStringLiteral("importFertigKnopf"), m_uhr, fertig);
    connect(fertigKnopf, &QAbstractButton::clicked, this, &QDialog::accept);
    f->addWidget(fertigKnopf);
    f->addStretch();
    m_seiten->insertWidget(fertigSeite, fertig);

    // Error.
    auto* fehler = new QWidget(m_seiten);
    fehler->setObjectName(QStringLiteral("importFehler"));
    auto* e = seitenSpalte(fehler, 12);
    auto* fehlerTitel =
        new Beschriftung(QStringLiteral("Das hat nicht geklappt"), &RivurSchrift::ueberschrift, RivurFarbe::fehler);
    fehlerTitel->setObjectName(QStringLiteral("fehlerTitel"));
    e->addWidget(symbolZeile(QStringLiteral("exclamationmark.circle"), RivurFarbe::fehler, fehlerTitel, fehler));
    m_fehlerText = new Beschriftung(QString(), &RivurSchrift::klein, RivurFarbe::textLeise, fehler);
    m_fehlerText->setObjectName(QStringLiteral("fehlerText"));
    e->addWidget(m_fehlerText);
    auto* neu = hauptKnopf(QStringLiteral("Neu beginnen"), QStringLiteral("neuBeginnen"), m_uhr, fehler);
    // Leads back to the start page by way of the model: its phase changes, and phaseZeigen
    // switches the page.
    connect(neu, &QAbstractButton::clicked, this, [this] { m_modell.neuBeginnen(); });
    e->addWidget(neu);
    e->addStretch();
    m_seiten->insertWidget(fehlerSeite, fehler);

    connect(&m_modell, &KontakteImportBlattModell::phaseGeaendert, this, &KontakteImportBlatt::phaseZeigen);
    connect(&m_modell, &KontakteImportBlattModell::vorschauGeaendert, this, &KontakteImportBlatt::vorschauBauen);
    connect(&m_modell, &KontakteImportBlattModell::weglassenGeaendert, this, &KontakteImportBlatt::weglassenZeigen);
    connect(&m_modell, &KontakteImportBlattModell::fortschrittGeaendert, this, &KontakteImportBlatt::fortschrittZeigen);
    // The signals only tell of later changes, so the state the model has now is fetched once by
    // hand. The preview comes first because phaseZeigen sizes the stack by the page it shows.
    vorschauBauen();
    phaseZeigen();
}

void KontakteImportBlatt::dateiWaehlen() {
    Dialoge::dateienOeffnen(this, QStringLiteral("Kontakte importieren"),
                            {{QStringLiteral("Kontaktlisten"), dateiMuster()}}, false,
                            [this](const QStringList& pfade) {
                                // An empty answer leaves the model as it is. One file is imported
                                // at a time, so only the first path counts.
                                if (!pfade.isEmpty()) m_modell.dateiGewaehlt(pfade.first());
                            });
}

void KontakteImportBlatt::phaseZeigen() {
    const auto& phase = m_modell.phase();
    // Remembered before the switch, to tell at the end whether the page really changed.
    const int vorher = m_seiten->currentIndex();
    m_schliessen->setText(phase.fall == Fall::anlegen ? QStringLiteral("Im Hintergrund") : QStringLiteral("Schließen"));
    switch (phase.fall) {
    case Fall::start: m_seiten->setCurrentIndex(startSeite); break;
    case Fall::lesen: m_seiten->setCurrentIndex(lesenSeite); break;
    // A preview without a list would be an empty page, so the start page stands in for it.
    case Fall::vorschau: m_seiten->setCurrentIndex(m_modell.liste() ? vorschauSeite : startSeite); break;
    case Fall::anlegen:
        // A sheet opened while a creation is already running would otherwise show a bar without a
        // value until the next report arrives.
        fortschrittZeigen();
        m_seiten->setCurrentIndex(anlegenSeite);
        break;
    case Fall::fertig:
        m_angelegt->setText(KontakteImportBlattModell::angelegtText(phase.ergebnis.angelegt));
        m_fehlgeschlagen->setText(KontakteImportBlattModell::fehlgeschlagenText(phase.ergebnis.fehlgeschlagen));
        // With no failures the text would speak of 0 contacts, so the row is hidden. It is set
        // both ways because the same page serves a later import.
        m_fehlgeschlagenZeile->setVisible(phase.ergebnis.fehlgeschlagen >= 1);
        m_seiten->setCurrentIndex(fertigSeite);
        break;
    case Fall::fehler:
        m_fehlerText->setText(phase.text);
        m_seiten->setCurrentIndex(fehlerSeite);
        break;
    }
    // The scroll area measures the page shown, not the largest one.
    for (int i = 0; i < m_seiten->count(); ++i)
        m_seiten->widget(i)->setSizePolicy(
            QSizePolicy::Preferred, i == m_seiten->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    // Makes the stack take its size anew after the size policies have changed.
    m_seiten->adjustSize();
    // The short pages (reading, creating, done, failed) never scroll; the stack measures the
    // long preview's height for them too.
    m_flaeche->setVerticalScrollBarPolicy(
        phase.fall == Fall::start || phase.fall == Fall::vorschau ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // Another page opens at its top, not where the long preview was scrolled to, and fades in
    // with the gentle motion (the short curve under reduce motion).
    if (m_seiten->currentIndex() != vorher) {
        // A new choice of column comes through here too: the phase goes to reading and back, so
        // the preview opens at its top again.
        m_flaeche->verticalScrollBar()->setValue(0);
        // The constructor calls this before the sheet is on screen, when there is nothing to fade.
        if (isVisible()) Bewegungen::blende(*m_seiten->currentWidget(), true, Bewegung::sanft(), m_uhr);
    }
}

// The fraction is cut, not rounded: 3 of 8 contacts is 0.375 and gives 375, 1 of 3 gives 333.
void KontakteImportBlatt::fortschrittZeigen() { m_balken->setValue(int(m_modell.fortschritt() * 1000)); }

void KontakteImportBlatt::vorschauBauen() {
    // The preview is made anew from the model whenever the list or the mapping change; the
    // switch only changes what depends on it (weglassenZeigen).
    m_schalter = nullptr;
    // The pointers are dropped before the widgets they point to. If there is no list, they stay
    // empty and weglassenZeigen returns at once.
    m_anlegen = nullptr;
    m_dublettenNamen.clear();
    // takeAt hands over the layout item but not its widget, so both are dealt with. The widget
    // must not be deleted on the spot: this can run inside the click of one of its own buttons. It
    // is hidden at once, as it would otherwise stay visible until the event loop deletes it. The
    // stretch at the end has no widget, and only its item goes.
    while (QLayoutItem* alt = m_vorschauSpalte->takeAt(0)) {
        if (QWidget* w = alt->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete alt;
    }
    const auto& liste = m_modell.liste();
    // Reached after "Andere Datei wählen", for example: the old preview is gone and nothing takes
    // its place.
    if (!liste) return;
    QWidget* v = m_vorschau;

    auto* kopf = new QWidget(v);
    auto* k = seitenSpalte(kopf, 4);
    auto* gefunden = serifTitel(QStringLiteral("gefunden"), kopf);
    gefunden->setText(m_modell.gefundenText());
    k->addWidget(gefunden);
    if (const auto& datei = m_modell.datei()) {
        // The file's name comes from outside: plain text, never markup.
        auto* name = new QLabel(kopf);
        name->setTextFormat(Qt::PlainText);
        name->setObjectName(QStringLiteral("dateiName"));
        name->setFont(RivurSchrift::fussnote());
        name->setForegroundRole(QPalette::PlaceholderText);
        // Cut in the middle, so the start of the name and its ending both stay readable. The full
        // name goes to Kurzinfo.
        name->setText(QFontMetrics(name->font()).elidedText(datei->name, Qt::ElideMiddle, 600));
        Kurzinfo::setzen(*name, datei->name);
        k->addWidget(name);
    }
    m_vorschauSpalte->addWidget(kopf);

    // Only a table has columns to assign. Other lists go straight on to the duplicates and the
    // sample.
    if (liste->istTabelle()) {
        auto* zuordnung = new QWidget(v);
        zuordnung->setObjectName(QStringLiteral("zuordnung"));
        auto* z = seitenSpalte(zuordnung, 8);
        z->addWidget(
            new Beschriftung(QStringLiteral("Spalten"), &RivurSchrift::ueberschrift, RivurFarbe::text, zuordnung));
        z->addWidget(new Beschriftung(QStringLiteral("So hat Rivur die Spalten deiner Datei zugeordnet. Stimmt etwas "
                                                     "nicht, wähle die richtige Spalte."),
                                      &RivurSchrift::fussnote, RivurFarbe::textLeise, zuordnung));
        auto* karte = new Karte(zuordnung);
        auto* zeilen = seitenSpalte(karte, 0);
        const auto& felder = KontaktSpalten::felder();
        for (int i = 0; i < felder.size(); ++i) {
            const auto& angebot = felder[i];
            // Lines stand between the rows and not above the first: three fields have two lines.
            if (i > 0) zeilen->addWidget(new Haarlinie(Qt::Horizontal, karte));
            auto* zeile = new QWidget(karte);
            zeile->setMinimumHeight(44);
            auto* r = new MerkZeile(zeile);
            r->setContentsMargins(16, 0, 16, 0);
            r->addWidget(new Beschriftung(angebot.label, &RivurSchrift::klein, RivurFarbe::text, zeile));
            r->addStretch();
            // `feld` is a pointer to a member and picks this row's field out of the mapping. The
            // same pointer goes back to spalteSetzen, so a row writes the field it shows. An empty
            // value reads "Keine" in the pale colour.
            const std::optional<QString>& wert = m_modell.spalten().*(angebot.feld);
            auto* wahl = new QPushButton(wert.value_or(QStringLiteral("Keine")), zeile);
            textKnopf(wahl, wert ? RivurFarbe::gold : RivurFarbe::textBlass);
            wahl->setObjectName(QStringLiteral("zuordnung-%1").arg(i));
            wahl->setAccessibleName(angebot.label);
            wahl->setFlat(true);
            // Owned by the button, so it goes away with the old preview.
            auto* menu = new QMenu(wahl);
            menu->setObjectName(QStringLiteral("zuordnungMenu-%1").arg(i));
            // The preview is rebuilt from the menu's own action; the old one goes only later.
            auto waehlen = [this, feld = angebot.feld](std::optional<QString> titel) {
                // The model signals at once, so vorschauBauen runs while this menu's action is
                // still being handled. Then the model reads the file again with the new mapping.
                m_modell.spalteSetzen(feld, titel);
            };
            // "Keine" is sent as no value, which is not the same as a column whose heading is
            // empty.
            menu->addAction(QStringLiteral("Keine"), this, [waehlen] { waehlen(std::nullopt); })
                ->setObjectName(QStringLiteral("keine"));
            // Each action keeps its own copy of the heading, because `liste` belongs to the model
            // and is replaced by the next reading. The mapping stores the heading's text, not the
            // column's index.
            for (int h = 0; h < liste->headers.size(); ++h)
                menu->addAction(liste->headers[h], this, [waehlen, t = liste->headers[h]] { waehlen(t); })
                    ->setObjectName(QStringLiteral("kopf-%1").arg(h));
            wahl->setMenu(menu);
            r->addWidget(wahl);
            zeilen->addWidget(zeile);
        }
        z->addWidget(karte);
        // Only a hint: whether the button below can be pressed depends on the number of contacts
        // alone.
        if (!m_modell.spalten().hatNamen()) {
            auto* text = new Beschriftung(QStringLiteral("Ohne Name oder Vor- und Nachname entsteht kein Kontakt."),
                                          &RivurSchrift::fussnote, RivurFarbe::warnung);
            text->setObjectName(QStringLiteral("ohneNamen"));
            z->addWidget(symbolZeile(QStringLiteral("exclamationmark.triangle"), RivurFarbe::warnung, text, zuordnung));
        }
        m_vorschauSpalte->addWidget(zuordnung);
    }

    // Without duplicates there is no row, and m_schalter stays null.
    if (m_modell.dublettenAnzahl() >= 1) {
        auto* reihe = new QWidget(v);
        auto* r = new MerkZeile(reihe);
        r->setContentsMargins(0, 0, 0, 0);
        auto* texte = new QWidget(reihe);
        auto* t = seitenSpalte(texte, 2);
        t->addWidget((new Beschriftung(m_modell.dublettenText(), &RivurSchrift::textBetont, RivurFarbe::text, texte))
                         ->benannt(QStringLiteral("dublettenText")));
        t->addWidget(new Beschriftung(QStringLiteral("Gleiche E-Mail, oder gleicher Name mit gleicher Telefonnummer."),
                                      &RivurSchrift::fussnote, RivurFarbe::textLeise, texte));
        r->addWidget(texte, 1);
        auto* schalter = new QCheckBox(reihe);
        schalter->setObjectName(QStringLiteral("dublettenWeglassen"));
        schalter->setAccessibleName(m_modell.dublettenText());
        // Set before the signal is connected, so that building the preview doesn't write the value
        // back to the model.
        schalter->setChecked(m_modell.dublettenWeglassen());
        m_schalter = schalter;
        // The way back is weglassenGeaendert, which only recolours names and updates the button.
        // The preview isn't rebuilt, so the scroll position stays.
        connect(schalter, &QCheckBox::toggled, this, [this](bool an) { m_modell.setzeDublettenWeglassen(an); });
        r->addWidget(schalter, 0, Qt::AlignVCenter);
        m_vorschauSpalte->addWidget(reihe);
    }

    auto* probe = new Karte(v);
    probe->setObjectName(QStringLiteral("stichprobe"));
    auto* p = seitenSpalte(probe, 0);
    // Colours the names as they are first built. Later changes of the switch are made by
    // weglassenZeigen.
    const bool dimmen = m_modell.dublettenWeglassen();
    for (int i = 0; i < liste->kontakte.size() && i < stichprobe; ++i) {
        const GelesenerKontakt& kontakt = liste->kontakte[i];
        if (i > 0) p->addWidget(new Haarlinie(Qt::Horizontal, probe));
        auto* zeile = new QWidget(probe);
        zeile->setObjectName(QStringLiteral("probe-%1").arg(i));
        auto* r = new MerkZeile(zeile);
        r->setContentsMargins(16, 16, 16, 16);
        r->setSpacing(12);
        auto* texte = new QWidget(zeile);
        auto* t = seitenSpalte(texte, 2);
        auto* name = new Beschriftung(kontakt.name, &RivurSchrift::textBetont,
                                      kontakt.dublette && dimmen ? RivurFarbe::textBlass : RivurFarbe::text, texte);
        name->setObjectName(QStringLiteral("probeName"));
        // Kept for recolouring. Only duplicates within the sample get here, so the list can be
        // shorter than the model's count.
        if (kontakt.dublette) m_dublettenNamen.append(name);
        t->addWidget(name);
        const QString detail = KontakteImportBlattModell::detailZeile(kontakt);
        // A contact with nothing but a name gets no empty second line.
        if (!detail.isEmpty()) {
            auto* d = new QLabel(texte);
            // The details come from the imported file. Left to itself, a QLabel would show text
            // that looks like HTML as markup.
            d->setTextFormat(Qt::PlainText);
            d->setObjectName(QStringLiteral("probeDetail"));
            d->setFont(RivurSchrift::fussnote());
            d->setText(QFontMetrics(d->font()).elidedText(detail, Qt::ElideRight, 480));
            d->setForegroundRole(QPalette::PlaceholderText);
            t->addWidget(d);
        }
        r->addWidget(texte, 1);
        if (kontakt.dublette) {
            auto* pille = new QLabel(QStringLiteral("schon da"), zeile);
            pille->setObjectName(QStringLiteral("schonDa"));
            pille->setFont(RivurSchrift::etikett());
            pille->setContentsMargins(8, 3, 8, 3);
            // Written with the alpha part, which the plain form of a colour's name leaves out, so
            // a translucent colour stays translucent.
            pille->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 9px; }")
                                     .arg(RivurFarbe::linie.jetzt().name(QColor::HexArgb),
                                          RivurFarbe::textLeise.jetzt().name(QColor::HexArgb)));
            r->addWidget(pille, 0, Qt::AlignTop);
        }
        p->addWidget(zeile);
    }
    // Exactly 40 contacts fit the sample and get no such line. With 41 it reads "und 1 weitere".
    if (liste->kontakte.size() > stichprobe) {
        // Padded by a holder of its own: the card's column lays out the label's text, not its margins.
        auto* halter = new QWidget(probe);
        auto* hl = seitenSpalte(halter, 0);
        hl->setContentsMargins(16, 16, 16, 16);
        auto* mehr = new Beschriftung(
            QStringLiteral("und ") + QString::number(liste->kontakte.size() - stichprobe) + QStringLiteral(" weitere"),
            &RivurSchrift::fussnote, RivurFarbe::textBlass, halter);
        mehr->setObjectName(QStringLiteral("weitere"));
        hl->addWidget(mehr);
        p->addWidget(halter);
    }
    m_vorschauSpalte->addWidget(probe);

    auto* anlegen = hauptKnopf(m_modell.anlegenText(), QStringLiteral("anlegen"), m_uhr, v);
    // Can be 0 although contacts were found: ten contacts that are all duplicates, with the switch
    // on, leave nothing to create.
    anlegen->setEnabled(m_modell.anzahlAnzulegen() > 0);
    m_anlegen = anlegen;
    connect(anlegen, &QAbstractButton::clicked, this, [this] { m_modell.anlegen(); });
    m_vorschauSpalte->addWidget(anlegen);

    auto* andere = new QPushButton(QStringLiteral("Andere Datei wählen"), v);
    textKnopf(andere);
    andere->setObjectName(QStringLiteral("andereDatei"));
    andere->setFlat(true);
    andere->setMinimumHeight(44);
    andere->setFont(RivurSchrift::klein());
    // The model drops the list, so this button is cleared away during its own click. It lives on
    // until the event loop because vorschauBauen uses deleteLater.
    connect(andere, &QPushButton::clicked, this, [this] { m_modell.andereDatei(); });
    m_vorschauSpalte->addWidget(andere);
    // Takes up the spare height, so the contents stay together at the top.
    m_vorschauSpalte->addStretch();
}

void KontakteImportBlatt::weglassenZeigen() {
    // The switch can change in the model while no preview is built.
    if (!m_anlegen) return;
    const bool weglassen = m_modell.dublettenWeglassen();
    // After a click the box already has the right state. When the change came from elsewhere it is
    // set here, with its signals blocked so that toggled doesn't call the model again.
    if (m_schalter && m_schalter->isChecked() != weglassen) {
        const QSignalBlocker still(m_schalter);
        m_schalter->setChecked(weglassen);
    }
    // The pointers are valid because vorschauBauen clears this list before it gives up the labels.
    // as_const keeps the loop from detaching the list.
    for (Beschriftung* name : std::as_const(m_dublettenNamen))
        name->setzeFarbe(weglassen ? RivurFarbe::textBlass : RivurFarbe::text);
    // Text and state both follow the new number: of 10 contacts with 3 duplicates, 7 are left with
    // the switch on and 10 with it off.
    m_anlegen->setText(m_modell.anlegenText());
    m_anlegen->setEnabled(m_modell.anzahlAnzulegen() > 0);
}
