/*
 * Two pages of the guide column are built here: the history list with its row painter, and the
 * view of one past conversation. Each page sends user input to its own model and redraws from that
 * model in zeigen, which runs on the geaendert signal. Navigation goes through the path in
 * GuideModell: the list appends a conversation to it, and the back buttons shorten or clear it.
 * Both constructors create the widgets first, then connect geaendert, call zeigen once and start
 * laden last, because zeigen uses nearly every widget and must already be listening when results
 * arrive.
 */
#include "bereiche/guide/GuideVerlauf.h"

#include "kern/Text.h"
#include "kern/Zeigbar.h"

#include "design/Zustandsknopf.h"

#include "bereiche/guide/GuideBlase.h"
#include "zustand/GuideModell.h"
#include "bereiche/guide/GuideVerlaufModell.h"
#include "design/AuswahlPille.h"
#include "design/Beschriftung.h"
#include "design/Farbe.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "design/Stil.h"
#include "design/Symbole.h"
#include "design/Werkzeugknopf.h"
#include "design/ZeilenListe.h"
#include "design/Zustandsknopf.h"
#include "kern/Uhr.h"
#include "modell/Dialoge.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPersistentModelIndex>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QVBoxLayout>

namespace {

// The parent widget owns the returned button, so callers keep a plain pointer and never delete it.
RivurKnopf* knopf(const QString& name, const QString& text, Uhr& uhr, QWidget* eltern,
                  RivurKnopf::Stil stil = RivurKnopf::Stil::druck) {
    auto* k = new RivurKnopf(stil, text, uhr, eltern);
    k->setObjectName(name);
    return k;
}

// A topic of the history's filter: a capsule with the topic's colour dot (none for "all")
// and its title; the chosen one on the card colour with a fine outline and semibold text.
class ThemaKnopf : public QAbstractButton {
public:
    // An empty punkt stands for the capsule without a dot, and both sizeHint and paintEvent test
    // it, so the dot's place is neither reserved nor drawn.
    ThemaKnopf(const QString& name, const QString& text, std::optional<Farbe> punkt, QWidget* eltern)
        : QAbstractButton(eltern), m_punkt(punkt) {
        setObjectName(name);
        setText(text);
        setAccessibleName(text);
        setCheckable(true);
        // Which capsule is checked is not left to Qt's rule for sibling buttons:
        // GuideVerlauf::zeigen sets it from the model's topic.
        setAutoExclusive(false);
        setCursor(Qt::PointingHandCursor);
        // Reachable by Tab only, so a mouse click on a topic does not take the focus away from the
        // search field.
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    // The widths must match the steps in paintEvent: 12 margin, 7 dot, 6 gap, text, 12 margin. A
    // text 60 wide needs 97 with a dot and 84 without. The height is at least 34 and grows with
    // the font.
    QSize sizeHint() const override {
        // Measured in the semibold face, so a choice does not move its neighbours.
        const QFontMetrics fm(schrift(true));
        const int punkt = m_punkt ? 7 + 6 : 0;
        return {12 + punkt + fm.horizontalAdvance(text()) + 12, std::max(34, fm.height() + 12)};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool gewaehlt = isChecked();
        // Half a pixel inwards, so the 1 wide outline falls on whole pixels and is not cut off at
        // the widget's edge.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath form;
        // A radius of half the height turns the rectangle's ends into half circles.
        form.addRoundedRect(r, r.height() / 2, r.height() / 2);
        p.fillPath(form, (gewaehlt ? RivurFarbe::karte : RivurFarbe::flaeche).jetzt());
        if (gewaehlt) {
            p.setPen(QPen(RivurFarbe::text.mit(0.25), 1));
            p.drawPath(form);
        }
        double x = 12;
        if (m_punkt) {
            p.setPen(Qt::NoPen);
            p.setBrush(m_punkt->jetzt());
            p.drawEllipse(QRectF(x, (height() - 7) / 2.0, 7, 7));
            x += 7 + 6;
        }
        p.setFont(schrift(gewaehlt));
        p.setPen((gewaehlt ? RivurFarbe::text : RivurFarbe::textLeise).jetzt());
        p.drawText(QRectF(x, 0, width() - x - 12, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
        if (hasFocus()) fokusRingMalen(p, form);
    }

private:
    static QFont schrift(bool gewaehlt) {
        return RivurSchrift::stil(Textstil::untertitel, gewaehlt ? QFont::DemiBold : QFont::Normal);
    }

    std::optional<Farbe> m_punkt;
};

// The topic's colour dot of a past conversation's header line: a circle of 7 by 7 in the
// topic's colour, which it takes again on each appearance change.
class ThemaPunkt final : public QWidget {
public:
    // Starts in the colour used for no topic, until setzeFarbe is called. The Farbe itself is
    // stored rather than a finished QColor, since jetzt() is asked again at each painting.
    explicit ThemaPunkt(QWidget* eltern) : QWidget(eltern), m_farbe(RivurFarbe::bereich(std::nullopt)) {
        setFixedSize(7, 7);
    }
    void setzeFarbe(const Farbe& farbe) {
        m_farbe = farbe;
        update();
    }
    QColor farbe() const { return m_farbe.jetzt(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_farbe.jetzt());
        p.drawEllipse(QRectF(rect()));
    }
    // The base class handles the event first; the repaint then fetches the colour anew, which is
    // what makes the dot follow a changed appearance.
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        update();
    }

private:
    Farbe m_farbe;
};

}  // namespace

// Model and clock are held as references and read during painting, so both must outlive the
// delegate.
GuideVerlaufZeile::GuideVerlaufZeile(GuideVerlaufModell& modell, Uhr& uhr, QObject* eltern)
    : QStyledItemDelegate(eltern), m_modell(modell), m_uhr(uhr) {}

// Builds the line from the topic and at most two tags, joined by a middle dot. Topic "Garten" with
// the tags "a", "b", "c" gives "Garten · #a · #b". A tag with nothing left to show is skipped
// without using up one of the two places, so a later tag can take it.
QString GuideVerlaufZeile::detailText(const std::optional<QString>& thema, const QStringList& tags) {
    QStringList teile;
    teile << thema.value_or(QString());
    // The tags come from outside: shown without what reorders or hides text, one that held
    // only that not at all.
    int tagsGezeigt = 0;
    for (const QString& t : tags) {
        if (tagsGezeigt == 2) break;
        if (auto gezeigt = nilWennLeer(Text::zeigbar(t))) {
            teile << QStringLiteral("#") + *gezeigt;
            ++tagsGezeigt;
        }
    }
    return teile.join(QStringLiteral(" · "));
}

// Headings are 32 high and conversations 52. The paint method places its texts by these fixed
// heights, so the two have to be changed together. The cast needs the view to hold the
// GuideVerlaufListe directly; with a proxy model in between, index.model() would be another type.
QSize GuideVerlaufZeile::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* liste = static_cast<const GuideVerlaufListe*>(index.model());
    const bool gruppe = liste->eintrag(index.row()).gruppe.has_value();
    return {option.rect.width(), gruppe ? 32 : 52};
}

void GuideVerlaufZeile::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* liste = static_cast<const GuideVerlaufListe*>(index.model());
    const GuideVerlaufEintrag& e = liste->eintrag(index.row());
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect r = option.rect.adjusted(12, 0, -12, 0);
    // A heading entry is finished here; its gespraech is not read. Moving the top down by 10
    // centres the text at 21 of the 32 pixels, nearer to the conversations below than to those
    // above.
    if (e.gruppe) {
        p->setFont(RivurSchrift::fussnote());
        p->setPen(RivurFarbe::textBlass.jetzt());
        p->drawText(r.adjusted(0, 10, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, Beschriftung::gross(*e.gruppe));
        p->restore();
        return;
    }
    // The selection fills the full row, not the inset rectangle r, so it reaches both edges of the
    // list. It is painted first because everything after it lies on top.
    if (option.state & QStyle::State_Selected) p->fillRect(option.rect, auswahlFlaeche());
    const Gespraech& g = e.gespraech;
    const auto thema = AssistentRegeln::kategorie(g.kategorie);
    p->setBrush(RivurFarbe::bereich(thema ? std::optional(thema->schluessel) : std::nullopt).jetzt());
    p->setPen(Qt::NoPen);
    p->drawEllipse(QRectF(r.left(), r.top() + 12, 8, 8));
    const QString datum = GuideVerlaufModell::datumText(AssistentRegeln::zuletztDatum(g), m_uhr.jetzt());
    p->setFont(RivurSchrift::fussnote());
    p->setPen(RivurFarbe::textBlass.jetzt());
    // Measured after the small font is set, since fontMetrics() answers for the painter's current
    // font. The title's width depends on this result, so the date has to come before the title.
    const int datumBreite = p->fontMetrics().horizontalAdvance(datum);
    p->drawText(QRect(r.right() - datumBreite, r.top() + 6, datumBreite, 20), Qt::AlignRight | Qt::AlignVCenter, datum);
    QFont titelSchrift = RivurSchrift::stil(Textstil::text, QFont::DemiBold);
    p->setFont(titelSchrift);
    p->setPen(RivurFarbe::text.jetzt());
    // A missing title is passed on as empty text, with the model's own text for a new conversation
    // as the fallback.
    const QString titel =
        Text::zeigbarOder(g.titel.value_or(QString()), m_modell.text(QStringLiteral("neuesGespraech")));
    // The title gets what the date leaves over: 16 for the dot's column and 8 as a gap are taken
    // off as well. In a row 300 wide, r is 276, and with a date 40 wide the title has 212 before
    // it is elided. The detail line below has no date beside it and gets 260.
    const QRect titelRect(r.left() + 16, r.top() + 6, r.width() - 16 - datumBreite - 8, 20);
    p->drawText(titelRect, Qt::AlignLeft | Qt::AlignVCenter,
                p->fontMetrics().elidedText(titel, Qt::ElideRight, titelRect.width()));
    p->setFont(RivurSchrift::fussnote());
    p->setPen(RivurFarbe::textLeise.jetzt());
    const QRect detail(r.left() + 16, r.top() + 27, r.width() - 16, 18);
    p->drawText(detail, Qt::AlignLeft | Qt::AlignVCenter,
                p->fontMetrics().elidedText(detailText(thema ? std::optional(thema->titel) : std::nullopt, g.tags),
                                            Qt::ElideRight, detail.width()));
    p->restore();
}

// The three references are kept for the page's whole life and must outlive it. The topic capsules
// are built once, from the catalogue as it is now; without a catalogue only the one for all topics
// is created, and the page title uses its fixed German text.
GuideVerlauf::GuideVerlauf(GuideVerlaufModell& modell, GuideModell& guide, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_modell(modell), m_guide(guide), m_uhr(uhr) {
    setObjectName(QStringLiteral("guideVerlauf"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(12, 4, 12, 8);
    l->setSpacing(8);
    auto* kopf = new QHBoxLayout;
    auto* zurueck = knopf(QStringLiteral("verlaufZurueck"), QStringLiteral("\u2039 Zurück"), m_uhr, this,
                          RivurKnopf::Stil::verweis);
    // An empty path leaves the history completely, unlike the back button of a conversation, which
    // drops only the last page.
    connect(zurueck, &QAbstractButton::clicked, this, [this] { m_guide.setzePfad({}); });
    kopf->addWidget(zurueck);
    const KatalogAssistent* k = m_guide.katalog();
    kopf->addWidget((new Beschriftung(
                         k ? k->text(QStringLiteral("verlauf")) : QStringLiteral("Chat-Verlauf"),
                         [] { return RivurSchrift::stil(Textstil::text, QFont::DemiBold); }, RivurFarbe::text, this))
                        ->benannt(QStringLiteral("verlaufTitel")),
                    1);
    l->addLayout(kopf);

    // The kind picker: active or archived conversations.
    m_art = new AuswahlPille(
        {{false, m_modell.text(QStringLiteral("aktiv"))}, {true, m_modell.text(QStringLiteral("archiv"))}},
        m_modell.archiv(), m_uhr, this);
    m_art->setObjectName(QStringLiteral("verlaufArt"));
    m_art->setAccessibleName(m_modell.text(QStringLiteral("aktiv")));
    connect(m_art, &AuswahlPille::auswahlGeaendert, this,
            [this](const QVariant& wert) { m_modell.setzeArchiv(wert.toBool()); });
    l->addWidget(m_art);

    m_suche = new QLineEdit(this);
    m_suche->setObjectName(QStringLiteral("verlaufSuche"));
    m_suche->setPlaceholderText(m_modell.text(QStringLiteral("suchen")));
    m_suche->setClearButtonEnabled(true);
    m_suche->setAccessibleName(m_modell.text(QStringLiteral("suchen")));
    {
        // The search symbol before the text: a picture, not a button.
        auto* lupe = new Sinnbild(QStringLiteral("magnifyingglass"), 14, RivurFarbe::textLeise, m_suche);
        lupe->setObjectName(QStringLiteral("verlaufSucheSymbol"));
        // Clicks on the symbol pass through to the field beneath, so they still place the cursor
        // there.
        lupe->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* vorn = new QHBoxLayout(m_suche);
        vorn->setContentsMargins(12, 0, 0, 0);
        vorn->addWidget(lupe, 0, Qt::AlignVCenter);
        vorn->addStretch(1);
        // Keeps the typed text and the placeholder clear of the symbol, which lies inside the
        // field and is unknown to its text layout.
        m_suche->setTextMargins(20, 0, 0, 0);
    }
    connect(m_suche, &QLineEdit::textChanged, &m_modell, &GuideVerlaufModell::setzeSuche);
    l->addWidget(m_suche);

    auto* themenRollen = m_themenRollen = new QScrollArea(this);
    themenRollen->setFrameShape(QFrame::NoFrame);
    themenRollen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    themenRollen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    themenRollen->setWidgetResizable(true);
    themenRollen->setFixedHeight(44);
    // This container must hold the topic capsules and no other buttons: zeigen goes through all
    // its button children and reads the topic from each object name, cutting off the six
    // characters of "thema-".
    m_themen = new QWidget(themenRollen);
    auto* themen = new QHBoxLayout(m_themen);
    themen->setContentsMargins(0, 4, 0, 4);
    themen->setSpacing(8);
    auto* alle =
        new ThemaKnopf(QStringLiteral("thema-alle"), m_modell.text(QStringLiteral("alle")), std::nullopt, m_themen);
    connect(alle, &QAbstractButton::clicked, this, [this] { m_modell.themaWaehlen(std::nullopt); });
    themen->addWidget(alle);
    if (k)
        for (const auto& t : k->kategorien) {
            auto* b = new ThemaKnopf(QStringLiteral("thema-") + t.schluessel, t.titel,
                                     RivurFarbe::bereich(t.schluessel), m_themen);
            // The key is copied into the handler, because the loop's reference t is gone by the
            // time of a click.
            connect(b, &QAbstractButton::clicked, this, [this, s = t.schluessel] { m_modell.themaWaehlen(s); });
            themen->addWidget(b);
        }
    // The stretch takes up the spare width, so a few capsules stay together at the left.
    themen->addStretch(1);
    themenRollen->setWidget(m_themen);
    // The wheel moves the row sideways: topics past a narrow panel's edge come into view.
    themenRollen->viewport()->installEventFilter(this);
    l->addWidget(themenRollen);

    m_meldung = (new Beschriftung(QString(), RivurSchrift::klein, RivurFarbe::fehler, this))
                    ->benannt(QStringLiteral("verlaufMeldung"));
    l->addWidget(m_meldung);
    m_leerTitel =
        (new Beschriftung(
             QString(), [] { return RivurSchrift::stil(Textstil::text, QFont::DemiBold); }, RivurFarbe::text, this))
            ->benannt(QStringLiteral("verlaufLeer"));
    m_leerText = (new Beschriftung(QString(), RivurSchrift::fussnote, RivurFarbe::textLeise, this))
                     ->benannt(QStringLiteral("verlaufLeerText"));
    m_leerTitel->setAlignment(Qt::AlignCenter);
    m_leerText->setAlignment(Qt::AlignCenter);
    // The empty states' symbol above their title.
    m_leerSymbol = new Sinnbild(QStringLiteral("bubble.left.and.text.bubble.right"), 36, RivurFarbe::textBlass, this);
    m_leerSymbol->setObjectName(QStringLiteral("verlaufLeerSymbol"));
    l->addSpacing(4);
    l->addWidget(m_leerSymbol, 0, Qt::AlignHCenter);
    l->addWidget(m_leerTitel);
    l->addWidget(m_leerText);
    // Until the first list has come: the spinner across the column.
    auto* laedt = new KreiselAnsicht(m_uhr, this);
    laedt->setObjectName(QStringLiteral("verlaufLaedt"));
    // Kept as a plain QWidget, since zeigen only shows or hides it.
    m_laedt = laedt;
    l->addWidget(laedt, 0, Qt::AlignHCenter);

    auto* liste = new ZeilenListe(this);
    m_liste = liste;
    m_liste->setObjectName(QStringLiteral("verlaufListe"));
    m_liste->setModel(&m_modell.zeilen());
    // A view does not take ownership of its delegate; with the list as its parent, the delegate is
    // deleted together with it.
    m_liste->setItemDelegate(new GuideVerlaufZeile(m_modell, m_uhr, m_liste));
    m_liste->setFrameShape(QFrame::NoFrame);
    // Headings and conversations differ in height, so the view must ask sizeHint for each row
    // instead of reusing the first row's size.
    m_liste->setUniformItemSizes(false);
    // Rows as wide as the column, laid out again when it narrows (their texts elide).
    m_liste->setResizeMode(QListView::Adjust);
    m_liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_liste->setContextMenuPolicy(Qt::CustomContextMenu);
    m_liste->installEventFilter(this);
    m_liste->viewport()->setAutoFillBackground(false);
    connect(m_liste, &QListView::customContextMenuRequested, this, &GuideVerlauf::menue);
    // The context menu's entries for assistive technology; a heading row has none.
    const auto gespraech = [this](const QModelIndex& i) -> std::optional<Gespraech> {
        if (!i.isValid() || !m_modell.zeilen().gueltig(i.row())) return std::nullopt;
        const GuideVerlaufEintrag& e = m_modell.zeilen().eintrag(i.row());
        if (e.gruppe) return std::nullopt;
        return e.gespraech;
    };
    for (const bool archivieren : {true, false})
        liste->zugangsAktion(
            m_modell.text(archivieren ? QStringLiteral("archivieren") : QStringLiteral("reaktivieren")),
            [this, gespraech, archivieren](const QModelIndex& i) {
                const auto g = gespraech(i);
                // Both actions are offered for each row, but only the one that changes something
                // acts. For an active conversation, "archivieren" toggles it, while "reaktivieren"
                // finds the state already as wanted and does nothing.
                if (g && g->archiviert != archivieren) m_modell.archivUmschalten(*g);
            });
    liste->zugangsAktion(m_modell.text(QStringLiteral("loeschen")), [this, gespraech](const QModelIndex& i) {
        if (gespraech(i)) loeschenFragen(i.row());
    });
    // Opens the conversation by adding it to the end of the path, so the history stays beneath it
    // and the back button there returns to it. A heading opens nothing.
    connect(m_liste, &QListView::activated, this, [this](const QModelIndex& i) {
        const GuideVerlaufEintrag& e = m_modell.zeilen().eintrag(i.row());
        if (e.gruppe) return;
        QList<GuideModell::GuideSeite> pfad = m_guide.pfad();
        pfad.append(GuideModell::GuideSeite::zu(e.gespraech));
        m_guide.setzePfad(pfad);
    });
    connect(m_liste, &QListView::clicked, m_liste, &QListView::activated);
    l->addWidget(m_liste, 1);

    connect(&m_modell, &GuideVerlaufModell::geaendert, this, &GuideVerlauf::zeigen);
    zeigen();
    m_modell.laden();
}

// Brings all widgets in line with the model and is safe to run repeatedly, since it sets states
// and creates nothing. The spinner stands for a list that has not come yet, while an empty title
// from leer() means there is no empty state to show.
void GuideVerlauf::zeigen() {
    // Set only when the two differ, so a choice the user has just made in the picker is not set a
    // second time.
    if (m_art->auswahl() != QVariant(m_modell.archiv())) m_art->setzeAuswahl(m_modell.archiv());
    m_meldung->setVisible(m_modell.meldung().has_value());
    m_meldung->setText(m_modell.meldung().value_or(QString()));
    m_laedt->setVisible(!m_modell.liste().has_value());
    const auto [titel, text] = m_modell.leer();
    m_leerSymbol->setVisible(!titel.isEmpty());
    m_leerTitel->setVisible(!titel.isEmpty());
    m_leerText->setVisible(!titel.isEmpty());
    m_leerTitel->setText(titel);
    m_leerText->setText(text);
    for (auto* b : m_themen->findChildren<QAbstractButton*>()) {
        const QString s = b->objectName().mid(6);
        // Without a chosen topic the capsule "thema-alle" is checked; with one, only the capsule
        // whose key equals it. This also corrects the toggle Qt makes by itself when a checkable
        // button is clicked.
        b->setChecked(m_modell.thema() ? *m_modell.thema() == s : s == u"alle");
    }
}

// The common way to a deletion for the Delete key, the context menu and assistive technology. Row
// numbers that are not valid and headings are turned away here, so callers may pass a row
// unchecked.
void GuideVerlauf::loeschenFragen(int zeile) {
    if (!m_modell.zeilen().gueltig(zeile) || m_modell.zeilen().eintrag(zeile).gruppe) return;
    // A copy, not a reference into the list: the rows may change while the question is open, and
    // the answer must still apply to the conversation that was asked about.
    const Gespraech g = m_modell.zeilen().eintrag(zeile).gespraech;
    Dialoge::Frage frage{.name = QStringLiteral("verlaufLoeschenFrage"),
                         .titel = m_modell.text(QStringLiteral("loeschenTitel")),
                         .text = m_modell.text(QStringLiteral("loeschenText")),
                         .knoepfe = {{QStringLiteral("loeschen"), m_modell.text(QStringLiteral("loeschen")),
                                      Dialoge::Knopf::Rolle::zerstoerend},
                                     {QStringLiteral("abbrechen"), m_modell.text(QStringLiteral("abbrechen")),
                                      Dialoge::Knopf::Rolle::abbrechen}},
                         .standard = QStringLiteral("abbrechen"),
                         .art = Dialoge::Frage::Art::warnung};
    // Only the answer "loeschen" removes anything; any other answer leaves the conversation alone.
    // "abbrechen" is the default button.
    Dialoge::fragen(this, frage, [this, g](const QString& antwort) {
        if (antwort == u"loeschen") m_modell.entfernen(g);
    });
}

void GuideVerlauf::menue(const QPoint& wo) {
    // The signal gives the position in viewport coordinates, which is what indexAt expects and why
    // popup below maps it through the viewport and not through the list.
    const QModelIndex i = m_liste->indexAt(wo);
    if (!i.isValid() || m_modell.zeilen().eintrag(i.row()).gruppe) return;
    const Gespraech g = m_modell.zeilen().eintrag(i.row()).gespraech;
    auto* menue = new QMenu(this);
    // A new menu is made for each request, and popup returns at once, so the menu has to delete
    // itself on closing. For the same reason the handlers capture copies and no local references.
    menue->setAttribute(Qt::WA_DeleteOnClose);
    menue->setObjectName(QStringLiteral("verlaufMenue"));
    auto* archiv = menue->addAction(
        Symbole::icon(g.archiviert ? QStringLiteral("tray.and.arrow.up") : QStringLiteral("archivebox"),
                      RivurFarbe::text.jetzt()),
        m_modell.text(g.archiviert ? QStringLiteral("reaktivieren") : QStringLiteral("archivieren")), this,
        [this, g] { m_modell.archivUmschalten(g); });
    archiv->setObjectName(QStringLiteral("verlaufArchiv"));
    auto* loeschen =
        menue->addAction(Symbole::icon(QStringLiteral("trash"), RivurFarbe::fehler.jetzt()),
                         m_modell.text(QStringLiteral("loeschen")), this, [this, eintrag = QPersistentModelIndex(i)] {
                             // The row it was opened for, wherever the list moved it.
                             if (eintrag.isValid()) loeschenFragen(eintrag.row());
                         });
    loeschen->setObjectName(QStringLiteral("verlaufLoeschen"));
    alsZerstoerend(loeschen);
    menue->popup(m_liste->viewport()->mapToGlobal(wo));
}

bool GuideVerlauf::eventFilter(QObject* ziel, QEvent* e) {
    if (ziel == m_themenRollen->viewport() && e->type() == QEvent::Wheel) {
        const QPoint d = static_cast<QWheelEvent*>(e)->angleDelta();
        QScrollBar* leiste = m_themenRollen->horizontalScrollBar();
        // Qt reports 120 for one usual wheel step, so a step moves the row by 60 pixels. Turning
        // down gives -120 and raises the value by 60, which brings later topics into view. A
        // sideways movement takes precedence over a vertical one. The hidden scroll bar still
        // holds the position and limits it to its range.
        leiste->setValue(leiste->value() - (d.x() != 0 ? d.x() : d.y()) / 2);
        // Handled here, so the wheel does not also scroll something further out.
        return true;
    }
    if (ziel == m_liste && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Delete || k->key() == Qt::Key_Backspace) {
            // Without a current row this passes -1, which loeschenFragen checks before it reads an
            // entry. Backspace counts as well as Delete, for keyboards where it is the usual
            // delete key.
            loeschenFragen(m_liste->currentIndex().row());
            return true;
        }
    }
    return QWidget::eventFilter(ziel, e);
}

// The past conversation.

GuideGespraechAnsicht::GuideGespraechAnsicht(GuideGespraechModell& modell, GuideModell& guide, Uhr& uhr,
                                             QWidget* eltern)
    : QWidget(eltern), m_modell(modell), m_guide(guide), m_uhr(uhr) {
    setObjectName(QStringLiteral("guideGespraech"));
    const auto text = [this](const QString& key) {
        const KatalogAssistent* k = m_guide.katalog();
        // Without a catalogue the key itself is shown, so a label is never blank for that reason.
        return k ? k->verlaufText(key) : key;
    };
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(12, 4, 12, 8);
    l->setSpacing(8);
    auto* kopf = new QHBoxLayout;
    auto* zurueck = knopf(QStringLiteral("gespraechZurueck"), QStringLiteral("\u2039 Zurück"), m_uhr, this,
                          RivurKnopf::Stil::verweis);
    connect(zurueck, &QAbstractButton::clicked, this, [this] {
        QList<GuideModell::GuideSeite> pfad = m_guide.pfad();
        // Drops only this conversation, so the page beneath it in the path comes back. An empty
        // path is left as it is, since removeLast needs at least one element.
        if (!pfad.isEmpty()) pfad.removeLast();
        m_guide.setzePfad(pfad);
    });
    kopf->addWidget(zurueck);
    m_titel =
        (new Beschriftung(
             QString(), [] { return RivurSchrift::stil(Textstil::text, QFont::DemiBold); }, RivurFarbe::text, this))
            ->benannt(QStringLiteral("gespraechTitel"));
    kopf->addWidget(m_titel, 1);
    // The page's menu at the trailing place: rename, archive or reactivate, delete.
    const QString verwaltenTitel = text(QStringLiteral("verwalten"));
    auto* verwalten = new Werkzeugknopf(QStringLiteral("ellipsis"), verwaltenTitel, this);
    verwalten->setObjectName(QStringLiteral("gespraechVerwalten"));
    verwalten->setPopupMode(QToolButton::InstantPopup);
    // The tool button does not take ownership through setMenu, so the menu gets it as its parent
    // and is deleted with it.
    auto* menue = new QMenu(verwalten);
    menue->setObjectName(QStringLiteral("gespraechMenue"));
    auto* umbenennen = menue->addAction(Symbole::icon(QStringLiteral("pencil"), RivurFarbe::text.jetzt()),
                                        text(QStringLiteral("umbenennen")));
    umbenennen->setObjectName(QStringLiteral("gespraechUmbenennen"));
    // Text and symbol come from zeigen, because they depend on whether the conversation is
    // archived and change with it.
    m_archivKnopf = menue->addAction(QString());
    m_archivKnopf->setObjectName(QStringLiteral("gespraechArchiv"));
    menue->addSeparator();
    auto* loeschen = menue->addAction(Symbole::icon(QStringLiteral("trash"), RivurFarbe::fehler.jetzt()),
                                      text(QStringLiteral("loeschen")));
    loeschen->setObjectName(QStringLiteral("gespraechLoeschen"));
    alsZerstoerend(loeschen);
    verwalten->setMenu(menue);
    kopf->addWidget(verwalten);
    l->addLayout(kopf);

    m_umbenennen = new QWidget(this);
    auto* ul = new QHBoxLayout(m_umbenennen);
    ul->setContentsMargins(0, 0, 0, 0);
    m_neuerTitel = new QLineEdit(m_umbenennen);
    m_neuerTitel->setObjectName(QStringLiteral("gespraechNeuerTitel"));
    m_neuerTitel->setPlaceholderText(text(QStringLiteral("unbenannt")));
    auto* sichern = knopf(QStringLiteral("gespraechSichern"), QStringLiteral("Sichern"), m_uhr, m_umbenennen,
                          RivurKnopf::Stil::haupt);
    auto* abbrechen =
        knopf(QStringLiteral("gespraechAbbrechen"), text(QStringLiteral("abbrechen")), m_uhr, m_umbenennen);
    ul->addWidget(m_neuerTitel, 1);
    ul->addWidget(abbrechen);
    ul->addWidget(sichern);
    m_umbenennen->hide();
    l->addWidget(m_umbenennen);
    connect(umbenennen, &QAction::triggered, this, [this] {
        // The field is refilled from the model at each opening, so text left over from a cancelled
        // attempt does not return.
        m_neuerTitel->setText(m_modell.gespraech().titel.value_or(QString()));
        m_umbenennen->show();
        m_neuerTitel->setFocus();
    });
    connect(abbrechen, &QAbstractButton::clicked, m_umbenennen, &QWidget::hide);
    // Shared by the button and the Enter key. The model's speichern takes a title and an archive
    // state; each caller here fills in the one it changes and passes nullopt for the other.
    const auto speichern = [this] {
        m_umbenennen->hide();
        m_modell.speichern(m_neuerTitel->text(), std::nullopt);
    };
    connect(sichern, &QAbstractButton::clicked, this, speichern);
    connect(m_neuerTitel, &QLineEdit::returnPressed, this, speichern);
    connect(m_archivKnopf, &QAction::triggered, this,
            [this] { m_modell.speichern(std::nullopt, !m_modell.gespraech().archiviert); });
    // The helper text is captured by value, as it is a local of the constructor. It looks up the
    // catalogue at each call, so the question uses the one present when it is asked.
    connect(loeschen, &QAction::triggered, this, [this, text] {
        Dialoge::Frage frage{.name = QStringLiteral("gespraechLoeschenFrage"),
                             .titel = text(QStringLiteral("loeschenTitel")),
                             .text = text(QStringLiteral("loeschenText")),
                             .knoepfe = {{QStringLiteral("loeschen"), text(QStringLiteral("loeschen")),
                                          Dialoge::Knopf::Rolle::zerstoerend},
                                         {QStringLiteral("abbrechen"), text(QStringLiteral("abbrechen")),
                                          Dialoge::Knopf::Rolle::abbrechen}},
                             .standard = QStringLiteral("abbrechen"),
                             .art = Dialoge::Frage::Art::warnung};
        Dialoge::fragen(this, frage, [this](const QString& antwort) {
            if (antwort == u"loeschen") m_modell.loeschen();
        });
    });

    auto* kopfzeile = new QHBoxLayout;
    kopfzeile->setSpacing(6);
    auto* punkt = new ThemaPunkt(this);
    punkt->setObjectName(QStringLiteral("gespraechThemaPunkt"));
    m_themaPunkt = punkt;
    kopfzeile->addWidget(punkt, 0, Qt::AlignVCenter);
    m_kopfzeile = (new Beschriftung(QString(), RivurSchrift::fussnote, RivurFarbe::textLeise, this))
                      ->benannt(QStringLiteral("gespraechKopfzeile"));
    kopfzeile->addWidget(m_kopfzeile, 1);
    l->addLayout(kopfzeile);
    auto* rollen = new QScrollArea(this);
    rollen->setObjectName(QStringLiteral("gespraechSpalte"));
    rollen->setFrameShape(QFrame::NoFrame);
    rollen->setWidgetResizable(true);
    rollen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* spalte = new QWidget(rollen);
    m_spalte = new QVBoxLayout(spalte);
    m_spalte->setContentsMargins(8, 8, 8, 8);
    m_spalte->setSpacing(12);
    // The stretch stays the last item and holds a short conversation at the top. zeigen relies on
    // it when it inserts bubbles at count() - 1.
    m_spalte->addStretch(1);
    rollen->setWidget(spalte);
    l->addWidget(rollen, 1);
    m_meldung = (new Beschriftung(QString(), RivurSchrift::klein, RivurFarbe::fehler, this))
                    ->benannt(QStringLiteral("gespraechMeldung"));
    l->addWidget(m_meldung);
    m_weiter = knopf(QStringLiteral("gespraechWeiter"), text(QStringLiteral("weiterchatten")), m_uhr, this,
                     RivurKnopf::Stil::haupt);
    m_weiter->setzeSymbol(QStringLiteral("arrow.right"));
    connect(m_weiter, &QAbstractButton::clicked, &m_modell, &GuideGespraechModell::fortsetzen);
    l->addWidget(m_weiter);
    connect(&m_modell, &GuideGespraechModell::geaendert, this, &GuideGespraechAnsicht::zeigen);
    zeigen();
    m_modell.laden();
}

// Refreshes the header, menu entry and error message on every change, but fills the message column
// only once. It therefore has to keep the order of its two halves: the early return must not skip
// the header.
void GuideGespraechAnsicht::zeigen() {
    const KatalogAssistent* k = m_guide.katalog();
    const auto text = [k](const QString& key) { return k ? k->verlaufText(key) : key; };
    const Gespraech& g = m_modell.gespraech();
    m_titel->setText(m_modell.titel());
    QStringList kopf;
    const auto thema = AssistentRegeln::kategorie(g.kategorie);
    // The member is a plain QWidget pointer because ThemaPunkt exists only inside this file's
    // unnamed namespace. The cast holds since the constructor assigns nothing but a ThemaPunkt.
    static_cast<ThemaPunkt*>(m_themaPunkt)
        ->setzeFarbe(RivurFarbe::bereich(thema ? std::optional(thema->schluessel) : std::nullopt));
    kopf << (thema ? thema->titel : QString());
    for (const QString& t : g.tags) kopf << QStringLiteral("#") + t;
    if (g.archiviert) kopf << text(QStringLiteral("archiviert"));
    m_kopfzeile->setText(kopf.join(QStringLiteral("  ")));
    m_archivKnopf->setText(text(g.archiviert ? QStringLiteral("reaktivieren") : QStringLiteral("archivieren")));
    m_archivKnopf->setIcon(Symbole::icon(
        g.archiviert ? QStringLiteral("tray.and.arrow.up") : QStringLiteral("archivebox"), RivurFarbe::text.jetzt()));
    m_meldung->setVisible(m_modell.meldung().has_value());
    m_meldung->setText(m_modell.meldung().value_or(QString()));
    // Continuing is possible only once the messages are there; an empty list counts as loaded.
    m_weiter->setEnabled(m_modell.nachrichten().has_value());
    // Stops while nothing is loaded, and also when the column is already filled. Without the
    // second test each further change, such as a new title, would add all bubbles again.
    if (!m_modell.nachrichten() || !m_blasen.isEmpty()) return;
    QWidget* spalte = m_spalte->parentWidget();
    if (m_modell.nachrichten()->isEmpty()) {
        auto* leer =
            (new Beschriftung(text(QStringLiteral("leer")), RivurSchrift::klein, RivurFarbe::textLeise, spalte))
                ->benannt(QStringLiteral("gespraechLeer"));
        leer->setAlignment(Qt::AlignCenter);
        m_spalte->insertWidget(0, leer);
        // The label is recorded like a bubble, so m_blasen is no longer empty and the next change
        // does not insert a second one.
        m_blasen.append(leer);
        return;
    }
    for (const GuideNachricht& n : *m_modell.nachrichten()) {
        auto* b = new GuideBlase(m_guide, n, false, true, m_uhr, spalte);
        // Inserted just before the stretch, which keeps the messages in order: with only the
        // stretch there, count() is 1 and the first goes to 0, the next to 1, and so on.
        m_spalte->insertWidget(m_spalte->count() - 1, b);
        m_blasen.append(b);
    }
}
