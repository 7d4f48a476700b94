/*
 * Builds the team page and keeps it in line with TeamAnsichtModell. The constructor fills a stack
 * with three pages in a fixed order, and zeigen picks one by its index and writes the model's
 * state into the widgets. Member and invitation rows follow their item models through
 * ZeilenStapel, while the reporting tree is rebuilt whole on a reset. Input goes to the model,
 * whose signals come back to zeigen, blattZeigen and frageZeigen. Row actions keep ids, not row
 * numbers, because rows can move or be replaced while a menu is open.
 */
#include "bereiche/team/TeamAnsicht.h"

#include "ansicht/NichtGeladen.h"
#include "design/Oeffner.h"

#include "bereiche/team/MitgliedBlatt.h"
#include "bereiche/team/MitgliedBlattModell.h"
#include "bereiche/team/TeamAnsichtModell.h"
#include "bereiche/team/TeamBild.h"
#include "design/Beschriftung.h"
#include "design/Darstellung.h"
#include "design/Eingabe.h"
#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Ruetteln.h"
#include "design/Schrift.h"
#include "design/Stil.h"
#include "design/Symbole.h"
#include "design/Uebergang.h"
#include "design/Werkzeugknopf.h"
#include "design/Zustandsknopf.h"
#include "design/Knopfname.h"
#include "modell/BildKachelModell.h"
#include "modell/Dialoge.h"
#include "modell/ModellBesitz.h"
#include "teile/Textzeile.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QVBoxLayout>

#include <functional>

namespace {

// A symbol drawn in one adaptive colour at a fixed size.
class SymbolBild : public QWidget {
public:
    // breite widens the box and leaves the symbol at seite. With seite 18 and breite 24 the symbol
    // starts at x = 3, which lines up texts beside symbols in several rows. With breite 0 the box
    // is square.
    SymbolBild(QString symbol, Farbe farbe, int seite, QWidget* eltern, int breite = 0)
        : QWidget(eltern), m_symbol(std::move(symbol)), m_farbe(farbe), m_seite(seite) {
        setFixedSize(breite > 0 ? breite : seite, seite);
    }

protected:
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        // The colour is resolved while painting, so a repaint is enough to follow a change of
        // appearance.
        if (Darstellung::istWechsel(e)) update();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        Symbole::malen(p, QRectF((width() - m_seite) / 2.0, 0, m_seite, m_seite), m_symbol, m_farbe.jetzt());
    }

private:
    QString m_symbol;
    Farbe m_farbe;
    int m_seite;
};

// The pill after the own name.
class Pille : public QWidget {
public:
    Pille(QString text, QWidget* eltern) : QWidget(eltern), m_text(std::move(text)) {
        setObjectName(QStringLiteral("teamDuPille"));
    }
    QSize sizeHint() const override {
        const QFontMetrics fm(schrift());
        // The extra 12 and 2 leave 6 at each side and 1 above and below the text. A text 14 wide
        // in a font 15 high gives a pill of 26 by 17, with ends of radius 8.5.
        return {fm.horizontalAdvance(m_text) + 12, fm.height() + 2};
    }

protected:
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        // sizeHint measures with a freshly built font, so the layout has to ask for the size
        // again.
        if (Darstellung::istWechsel(e)) updateGeometry();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect());
        p.setPen(Qt::NoPen);
        p.setBrush(RivurFarbe::flaeche.jetzt());
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        p.setFont(schrift());
        p.setPen(RivurFarbe::textLeise.jetzt());
        p.drawText(r, Qt::AlignCenter, m_text);
    }

private:
    // Built on each call and shared by sizeHint and paintEvent, so that the measured font and the
    // drawn one stay the same.
    static QFont schrift() {
        QFont f = RivurSchrift::fussnote();
        f.setWeight(RivurSchrift::gewicht(QFont::Medium));
        return f;
    }
    QString m_text;
};

// The "…" button of a member row: its menu opens on a press, without the menu arrow.
class MenueKnopf : public Werkzeugknopf {
public:
    using Werkzeugknopf::Werkzeugknopf;

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionToolButton o;
        initStyleOption(&o);
        // The flag is cleared in this local option only. The button keeps its menu and still opens
        // it; the style merely draws no arrow for it.
        o.features &= ~QStyleOptionToolButton::HasMenu;
        p.drawComplexControl(QStyle::CC_ToolButton, o);
    }
};

// A row widget leaves after the event it may be handling (an entry of its menu can change the
// model that replaces it) and out of the stack at once, so no search finds it any more; it goes
// with the stack at the latest, as its child would.
void zeileEntfernen(QWidget* w, QObject* stapel) {
    // A layout item need not hold a widget, so null is accepted here and the callers do not test
    // for it.
    if (!w) return;
    w->hide();
    w->setParent(nullptr);
    // Without a parent the widget would no longer go when the stack does, hence this connection.
    // Its context is the widget itself, so it ends once deleteLater has run and the widget is not
    // deleted twice.
    QObject::connect(stapel, &QObject::destroyed, w, [w] { delete w; });
    w->deleteLater();
}

// One widget per row of a flat item model, following its inserts, removals and changes.
class ZeilenStapel : public QWidget {
public:
    using Bauen = std::function<QWidget*(int zeile, QWidget* eltern)>;

    // Rows added later (an invitation sent, a member come) fade in with the gentle motion on `uhr`.
    ZeilenStapel(QAbstractItemModel* modell, Bauen bauen, Uhr& uhr, QWidget* eltern)
        : QWidget(eltern), m_modell(modell), m_bauen(std::move(bauen)), m_uhr(uhr) {
        // The position in this layout equals the row in the model. Each handler below relies on
        // that and has to keep it so, which is why nothing else may be added to the column.
        m_spalte = new QVBoxLayout(this);
        m_spalte->setContentsMargins(0, 0, 0, 0);
        m_spalte->setSpacing(0);
        // The signal comes after the model holds the new rows, so the builder can already read
        // them. Going upwards keeps the positions right: for rows 1 to 2 put into A, B, the first
        // step gives A, X, B and the second A, X, Y, B.
        connect(modell, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int von, int bis) {
            for (int i = von; i <= bis; ++i) {
                QWidget* zeile = m_bauen(i, this);
                m_spalte->insertWidget(i, zeile);
                // Only rows inserted here are faded in. Those from alleBauen and ersetzen appear
                // at once, so a reset or a changed text causes no flicker of motion.
                Bewegungen::blende(*zeile, true, Bewegung::sanft(), m_uhr);
            }
            trennerSetzen();
        });
        connect(modell, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int von, int bis) {
            // Going downwards keeps the lower positions valid. For rows 1 to 2 it takes 2 and then
            // 1; upwards, the second step would hit the row after the range.
            for (int i = bis; i >= von; --i)
                if (QLayoutItem* it = m_spalte->takeAt(i)) {
                    zeileEntfernen(it->widget(), this);
                    // takeAt hands over the layout item but does not delete it, and deleting the
                    // item leaves its widget alone. Both therefore need their own removal.
                    delete it;
                }
            trennerSetzen();
        });
        connect(modell, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& a, const QModelIndex& b) {
            // A row has no way to update itself, so a change of data builds a new widget in its
            // place.
            for (int i = a.row(); i <= b.row(); ++i) ersetzen(i);
            trennerSetzen();
        });
        // Moves, sorting and resets are not followed row by row; the whole stack is built again
        // from the model.
        connect(modell, &QAbstractItemModel::rowsMoved, this, [this] { alleBauen(); });
        connect(modell, &QAbstractItemModel::layoutChanged, this, [this] { alleBauen(); });
        connect(modell, &QAbstractItemModel::modelReset, this, [this] { alleBauen(); });
        // The model may already hold rows, for which no signal will come any more.
        alleBauen();
    }

private:
    void ersetzen(int i) {
        QLayoutItem* alt = m_spalte->itemAt(i);
        if (!alt) return;
        QWidget* altesWidget = alt->widget();
        // replaceWidget returns the old layout item, which now belongs to the caller and is
        // deleted here. The old widget is still a child of the stack at this point and is let go
        // separately on the next line.
        delete m_spalte->replaceWidget(altesWidget, m_bauen(i, this));
        zeileEntfernen(altesWidget, this);
    }
    void alleBauen() {
        while (QLayoutItem* it = m_spalte->takeAt(0)) {
            zeileEntfernen(it->widget(), this);
            delete it;
        }
        for (int i = 0; i < m_modell->rowCount(); ++i) m_spalte->addWidget(m_bauen(i, this));
        trennerSetzen();
    }
    void trennerSetzen() {
        // The mark is set anew on all rows after each change, because an insert or removal at the
        // top passes it to another row.
        for (int i = 0; i < m_spalte->count(); ++i)
            if (QWidget* w = m_spalte->itemAt(i)->widget()) w->setProperty("ersteZeile", i == 0);
    }
    QAbstractItemModel* m_modell;
    Bauen m_bauen;
    Uhr& m_uhr;
    QVBoxLayout* m_spalte;
};

// An open invitation's row: its context menu and the Delete key withdraw.
class EinladungsZeile : public QWidget {
public:
    EinladungsZeile(std::function<void()> zurueckziehen, QWidget* eltern)
        : QWidget(eltern), m_zurueckziehen(std::move(zurueckziehen)) {
        // An empty function marks a row that cannot be withdrawn. It takes no focus, shows no menu
        // and leaves its keys to the base class.
        if (m_zurueckziehen) setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void contextMenuEvent(QContextMenuEvent* e) override {
        if (!m_zurueckziehen) return;
        // Shown, not run: a reload may replace the row while the menu is open, and the entry then
        // does nothing.
        auto* menue = new QMenu(this);
        menue->setObjectName(QStringLiteral("teamEinladungMenue"));
        // popup returns at once, so the menu has to delete itself on closing. Being a child of the
        // row, it also goes with the row if that is deleted first.
        menue->setAttribute(Qt::WA_DeleteOnClose);
        QAction* a = menue->addAction(Symbole::icon(QStringLiteral("xmark.circle"), RivurFarbe::fehler.jetzt()),
                                      QStringLiteral("Einladung zurückziehen"));
        a->setObjectName(QStringLiteral("teamEinladungZurueckziehen"));
        alsZerstoerend(a);
        // With the row as context the connection ends when the row does. If the call leads to the
        // row's replacement, zeileEntfernen delays the deletion until this handler has returned.
        connect(a, &QAction::triggered, this, [this] { m_zurueckziehen(); });
        menue->popup(e->globalPos());
    }
    void keyPressEvent(QKeyEvent* e) override {
        // Backspace counts as well as Delete, since some keyboards have the former where the
        // latter is expected. After the call the method returns without touching the row again;
        // other keys go on to the base class.
        if (m_zurueckziehen && (e->key() == Qt::Key_Delete || e->key() == Qt::Key_Backspace)) {
            m_zurueckziehen();
            return;
        }
        QWidget::keyPressEvent(e);
    }
    void paintEvent(QPaintEvent*) override {
        if (!hasFocus()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(RivurFarbe::gold.jetzt(), 1));
        // A pen of width 1 is centred on its path, so the inset of 0.5 keeps the whole line inside
        // the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
    void focusInEvent(QFocusEvent* e) override {
        QWidget::focusInEvent(e);
        // The frame depends on hasFocus alone, so both gaining and losing the focus ask for a
        // repaint.
        update();
    }
    void focusOutEvent(QFocusEvent* e) override {
        QWidget::focusOutEvent(e);
        update();
    }

private:
    std::function<void()> m_zurueckziehen;
};

Beschriftung* beschriftung(const QString& name, const QString& text, Beschriftung::Schrift schrift, Farbe farbe,
                           QWidget* eltern) {
    auto* b = new Beschriftung(text, std::move(schrift), farbe, eltern);
    b->setObjectName(name);
    return b;
}

// A section: the kit's section around a card with the content; its footer hidden while empty.
QWidget* abschnitt(const QString& name, const QString& kopf, QWidget* inhalt, Beschriftung** fuss,
                   const QString& fussText, QWidget* eltern) {
    // The object names of the parts are derived from the section's: "teamStruktur" gives
    // "teamStrukturKarte", "teamStrukturKopf" and "teamStrukturFuss".
    auto* karte = new Karte;
    karte->setObjectName(name + QStringLiteral("Karte"));
    auto* innen = new QVBoxLayout(karte);
    innen->setContentsMargins(int(Abstand::m), 10, int(Abstand::m), 10);
    // The content is adopted here, which lets the callers build it without a parent.
    inhalt->setParent(karte);
    innen->addWidget(inhalt);
    const FormAbschnitt a = formAbschnitt(kopf, karte, fussText, eltern);
    a.abschnitt->setObjectName(name);
    a.kopf->setObjectName(name + QStringLiteral("Kopf"));
    a.fuss->setObjectName(name + QStringLiteral("Fuss"));
    // Only a caller that changes the footer later asks for it; the others pass null.
    if (fuss) *fuss = a.fuss;
    return a.abschnitt;
}

QHBoxLayout* reihe(QWidget* w, int abstand) {
    auto* r = new QHBoxLayout(w);
    // The 6 above and below each row make the distance between rows, since ZeilenStapel itself
    // uses a spacing of 0.
    r->setContentsMargins(0, 6, 0, 6);
    r->setSpacing(abstand);
    return r;
}

}  // namespace

TeamAnsicht::TeamAnsicht(TeamAnsichtModell& modell, BildKachelModell& bilder, Uhr& uhr, QWidget* eltern)
    : QScrollArea(eltern), m_modell(&modell), m_bilder(&bilder), m_uhr(&uhr) {
    setObjectName(QStringLiteral("teamAnsicht"));
    setWindowTitle(TeamTexte::titel(m_modell->katalog()));
    // The order matters. rahmenBauen creates the stack the others add to, and the next three calls
    // give loading index 0, error index 1 and the form index 2, the numbers zeigen uses.
    rahmenBauen();
    laedtBauen();
    fehlerBauen();
    formularBauen();

    // The refresh action: loads again whatever is shown.
    auto* neuLaden = new QShortcut(QKeySequence::Refresh, this);
    // The key works while the focus is in this view or one of its children, so it does not act for
    // other parts of the same window.
    neuLaden->setContext(Qt::WidgetWithChildrenShortcut);
    connect(neuLaden, &QShortcut::activated, m_modell, &TeamAnsichtModell::laden);

    connect(m_modell, &TeamAnsichtModell::geaendert, this, &TeamAnsicht::zeigen);
    connect(m_modell, &TeamAnsichtModell::bearbeitenGeaendert, this, &TeamAnsicht::blattZeigen);
    connect(m_modell, &TeamAnsichtModell::entfernenGeaendert, this, &TeamAnsicht::frageZeigen);
    // The models may have been filled before the connections existed, so tree and state are shown
    // once by hand. Both calls need the widgets that formularBauen has made.
    baumBauen();
    zeigen();
}

// The column of at most 640 points, centred, with the stack of the three pages.
void TeamAnsicht::rahmenBauen() {
    // The content follows the width of the viewport, without which the column could not grow to
    // its maximum or be centred beyond it.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto* grund = new RivurGrund(false, this);
    auto* aussen = new QHBoxLayout(grund);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* spalteW = new QWidget(grund);
    spalteW->setMaximumWidth(640);
    // The column takes the whole width up to its maximum, so its sections stand where those of
    // the other account pages do; only beyond that the two stretches share the rest.
    aussen->addStretch(0);
    aussen->addWidget(spalteW, 1);
    aussen->addStretch(0);
    setWidget(grund);
    auto* spalte = new QVBoxLayout(spalteW);
    // These margins lie inside the maximum width, so the pages get at most 640 − 2 × 20 = 600.
    spalte->setContentsMargins(20, 20, 20, 20);
    m_seiten = new QStackedWidget(spalteW);
    spalte->addWidget(m_seiten, 1);
}

void TeamAnsicht::laedtBauen() {
    auto* laedt = new QWidget(m_seiten);
    laedt->setObjectName(QStringLiteral("teamLaedt"));
    auto* laedtSpalte = new QVBoxLayout(laedt);
    // Equal stretches above and below keep spinner and text together in the middle of the page.
    laedtSpalte->addStretch(1);
    laedtSpalte->addWidget(new KreiselAnsicht(*m_uhr, laedt), 0, Qt::AlignHCenter);
    auto* laedtText = beschriftung(QStringLiteral("teamLaedtText"), QStringLiteral("Team wird geladen"),
                                   RivurSchrift::klein, RivurFarbe::textLeise, laedt);
    laedtText->setAlignment(Qt::AlignCenter);
    laedtSpalte->addWidget(laedtText);
    laedtSpalte->addStretch(1);
    m_seiten->addWidget(laedt);
}

// The first load failed: the team's own page with the error's sentence and a retry.
void TeamAnsicht::fehlerBauen() {
    // The retry takes the same path as the refresh key, through laden of the model.
    m_fehlerKarte = new NichtGeladen(
        QStringLiteral("person.2"), QStringLiteral("Team nicht geladen"), [this] { m_modell->laden(); }, *m_uhr,
        m_seiten);
    m_fehlerKarte->setObjectName(QStringLiteral("teamFehler"));
    m_seiten->addWidget(m_fehlerKarte);
}

// The form's five sections.
void TeamAnsicht::formularBauen() {
    auto* form = new QWidget(m_seiten);
    form->setObjectName(QStringLiteral("teamFormular"));
    auto* formSpalte = new QVBoxLayout(form);
    formSpalte->setContentsMargins(0, 0, 0, 0);
    formSpalte->setSpacing(22);
    strukturBauen(formSpalte, form);
    mitgliederBauen(formSpalte, form);
    einladenBauen(formSpalte, form);
    einladungenBauen(formSpalte, form);
    // The stretch takes the spare height, so that a short form stays at the top and its sections
    // are not pulled apart.
    formSpalte->addStretch(1);
    m_seiten->addWidget(form);
}

// The reporting tree; baumBauen fills it.
void TeamAnsicht::strukturBauen(QVBoxLayout* formSpalte, QWidget* form) {
    m_baum = new QWidget;
    m_baum->setObjectName(QStringLiteral("teamBaum"));
    // baumBauen casts the layout of this widget to QVBoxLayout without a test, so the kind of
    // layout must not change here alone.
    auto* baumSpalte = new QVBoxLayout(m_baum);
    baumSpalte->setContentsMargins(0, 4, 0, 4);
    baumSpalte->setSpacing(8);
    formSpalte->addWidget(abschnitt(QStringLiteral("teamStruktur"),
                                    m_modell->text(QStringLiteral("structureTitle"), QStringLiteral("Teamstruktur")),
                                    m_baum, &m_baumFuss, {}, form));
    // The tree follows resets only. A finer signal from its model, such as a single inserted row,
    // would not reach the page.
    connect(&m_modell->baum(), &QAbstractItemModel::modelReset, this, &TeamAnsicht::baumBauen);
}

void TeamAnsicht::mitgliederBauen(QVBoxLayout* formSpalte, QWidget* form) {
    // The stack calls mitgliedZeile again whenever a row is inserted, changed or rebuilt, so that
    // method must build a complete row from the model's present state each time.
    auto* liste = new ZeilenStapel(
        &m_modell->liste(), [this](int zeile, QWidget* eltern) { return mitgliedZeile(zeile, eltern); }, *m_uhr,
        nullptr);
    liste->setObjectName(QStringLiteral("teamMitgliederListe"));
    formSpalte->addWidget(abschnitt(QStringLiteral("teamMitglieder"),
                                    m_modell->text(QStringLiteral("members"), QStringLiteral("Teammitglieder")), liste,
                                    nullptr, {}, form));
}

QWidget* TeamAnsicht::mitgliedZeile(int zeile, QWidget* eltern) {
    MitgliederListe& l = m_modell->liste();
    // This refers to an entry inside the model's list and is meant for the time of building only.
    // Whatever a later click needs is copied out of it.
    const TeamMitglied& m = l.eintrag(zeile);
    auto* w = new QWidget(eltern);
    w->setObjectName(QStringLiteral("teamMitglied_") + m.userId);
    // Read aloud, the row is one phrase made of the name and the line below it.
    w->setAccessibleName(QStringList{m.name, l.anzeige(zeile).unterzeile}.join(QStringLiteral(", ")));
    auto* r = reihe(w, 12);
    r->addWidget(new TeamBild(m_bilder, m.avatarPath, m.name, 40, w));
    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(8);
    // The name on one line, elided where the row is narrow.
    auto* name =
        beschriftung(QStringLiteral("teamMitgliedName"), m.name, RivurSchrift::textBetont, RivurFarbe::text, w);
    name->setWordWrap(false);
    // A minimum set by hand overrides the one the label would ask for, so a long name can be
    // squeezed instead of widening the row and the page.
    name->setMinimumWidth(1);
    kopf->addWidget(name);
    if (m.istSelbst()) kopf->addWidget(new Pille(m_modell->text(QStringLiteral("you"), QStringLiteral("Du")), w));
    kopf->addStretch(1);
    text->addLayout(kopf);
    text->addWidget(beschriftung(QStringLiteral("teamMitgliedUnterzeile"), l.anzeige(zeile).unterzeile,
                                 RivurSchrift::fussnote, RivurFarbe::textLeise, w));
    r->addLayout(text, 1);
    if (m_modell->hatMenue(zeile)) {
        auto* knopf = new MenueKnopf(QStringLiteral("ellipsis"), {}, w);
        knopf->setObjectName(QStringLiteral("teamMitgliedMenue"));
        knopf->setFixedSize(44, 44);
        knopf->setAutoRaise(true);
        knopfBenennen(knopf, QStringLiteral("Aktionen für ") + m.name);
        // setMenu does not take ownership, so the button is made the parent and the menu goes with
        // the row.
        auto* menue = new QMenu(knopf);
        menue->setObjectName(QStringLiteral("teamMitgliedMenueListe"));
        using A = TeamTexte::MenueEintrag::Art;
        for (const TeamTexte::MenueEintrag& e : m_modell->menue(zeile)) {
            // The mark belongs to the entry that follows the line, so the separator has to be
            // added first.
            if (e.trenner) menue->addSeparator();
            QAction* a = menue->addAction(Symbole::icon(e.symbol, RivurFarbe::text.jetzt()), e.text);
            if (e.art == A::entfernen) alsZerstoerend(a);
            // An entry that cannot be used now stays in the menu, greyed out, so the entries keep
            // their places.
            a->setEnabled(e.aktiv);
            a->setObjectName(e.art == A::bearbeiten ? QStringLiteral("teamMenueBearbeiten")
                             : e.art == A::hoch     ? QStringLiteral("teamMenueHoch")
                             : e.art == A::runter   ? QStringLiteral("teamMenueRunter")
                                                    : QStringLiteral("teamMenueEntfernen"));
            // The id is copied because the reference to the member can be invalid by the time an
            // entry is chosen.
            const QString id = m.userId;
            const A art = e.art;
            connect(a, &QAction::triggered, this, [this, id, art] {
                // The row is looked up at the moment of choice. A member built as row 2 may stand
                // in row 0 after a move or a reload, and the old number would then act on somebody
                // else.
                const int jetzt = m_modell->liste().zeileVon(TeamListen::schluessel(id));
                m_modell->menueWaehlen(jetzt, art);
            });
        }
        knopf->setMenu(menue);
        knopf->setPopupMode(QToolButton::InstantPopup);
        r->addWidget(knopf);
    }
    return w;
}

// The invite form with its message and the link block.
void TeamAnsicht::einladenBauen(QVBoxLayout* formSpalte, QWidget* form) {
    auto* einladen = new QWidget;
    auto* einladenSpalte = new QVBoxLayout(einladen);
    einladenSpalte->setContentsMargins(0, 0, 0, 0);
    einladenSpalte->setSpacing(8);
    auto* feldReihe = new QHBoxLayout;
    feldReihe->setSpacing(12);
    feldReihe->addWidget(beschriftung(QStringLiteral("teamEmailTitel"), QStringLiteral("E-Mail"), RivurSchrift::text,
                                      RivurFarbe::text, einladen),
                         0, Qt::AlignVCenter);
    m_email = new QLineEdit(einladen);
    m_email->setObjectName(QStringLiteral("teamEmail"));
    schlichtesFeld(m_email);
    m_email->setFont(RivurSchrift::text());
    m_email->setAccessibleName(QStringLiteral("E-Mail"));
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    platzhalter(m_email, m_modell->text(QStringLiteral("invitePlaceholder"), QStringLiteral("name@example.com")));
    farbeBinden(m_email, RivurFarbe::textBlass, {QPalette::PlaceholderText});
    farbeBinden(m_email, RivurFarbe::text, {QPalette::Text});
    // textEdited fires for the user's typing and not for setText, so the text that zeigen writes
    // into the field is not sent back to the model.
    connect(m_email, &QLineEdit::textEdited, m_modell, &TeamAnsichtModell::setzeEmail);
    connect(m_email, &QLineEdit::returnPressed, m_modell, &TeamAnsichtModell::einladungStarten);
    feldReihe->addWidget(m_email, 1);
    // This holder exists for the shaking effect, which is attached to it at the end of the method.
    // zeigen finds the effect through the direct parent of the button, so no further widget may be
    // put between the two.
    auto* halter = new QWidget(einladen);
    auto* halterSpalte = new QVBoxLayout(halter);
    halterSpalte->setContentsMargins(0, 0, 0, 0);
    m_einladen = new Zustandsknopf(
        m_modell->text(QStringLiteral("invite"), QStringLiteral("Einladen")), m_modell->einladeKnopf(),
        [this] { m_modell->einladungStarten(); }, *m_uhr, halter);
    m_einladen->setObjectName(QStringLiteral("teamEinladenKnopf"));
    halterSpalte->addWidget(m_einladen);
    feldReihe->addWidget(halter, 0);
    einladenSpalte->addLayout(feldReihe);
    m_meldung = beschriftung(QStringLiteral("teamMeldung"), {}, RivurSchrift::klein, RivurFarbe::fehler, einladen);
    // Message and link block start hidden; zeigen shows them when the model has something for
    // them.
    m_meldung->hide();
    einladenSpalte->addWidget(m_meldung);
    m_linkBlock = new QWidget(einladen);
    m_linkBlock->setObjectName(QStringLiteral("teamLinkBlock"));
    auto* linkSpalte = new QVBoxLayout(m_linkBlock);
    linkSpalte->setContentsMargins(0, 0, 0, 0);
    linkSpalte->setSpacing(8);
    auto* linkText =
        beschriftung(QStringLiteral("teamLinkText"), m_modell->text(QStringLiteral("inviteEmailPending"), {}),
                     RivurSchrift::klein, RivurFarbe::textLeise, m_linkBlock);
    // This text has no fallback of its own. Without one from the catalog the label is hidden, so
    // that it leaves no empty line above the buttons.
    linkText->setVisible(!linkText->text().isEmpty());
    linkSpalte->addWidget(linkText);
    auto* linkReihe = new QHBoxLayout;
    // Both are link buttons: gold, the symbol before the title at the kit's spacing.
    const auto verweis = [this](const QString& name, const QString& symbol, const QString& titel) {
        // The buttons get m_linkBlock as their parent, so the block has to exist before this
        // helper is called.
        auto* k = new RivurKnopf(RivurKnopf::Stil::verweis, titel, *m_uhr, m_linkBlock);
        k->setObjectName(name);
        k->setzeSymbol(symbol);
        k->setFont(RivurSchrift::klein());
        farbeBinden(k, RivurFarbe::gold);
        return k;
    };
    auto* kopieren = verweis(QStringLiteral("teamLinkKopieren"), QStringLiteral("doc.on.doc"),
                             m_modell->text(QStringLiteral("inviteCopyLink"), QStringLiteral("Link kopieren")));
    connect(kopieren, &QAbstractButton::clicked, m_modell, &TeamAnsichtModell::linkKopieren);
    auto* teilenKnopf =
        verweis(QStringLiteral("teamTeilen"), QStringLiteral("square.and.arrow.up"), QStringLiteral("Teilen"));
    // Copying is left to the model, whereas sharing goes through the view, which puts the mail
    // address together and opens it.
    connect(teilenKnopf, &QAbstractButton::clicked, this, &TeamAnsicht::teilen);
    linkReihe->addWidget(kopieren);
    linkReihe->addStretch(1);
    linkReihe->addWidget(teilenKnopf);
    linkSpalte->addLayout(linkReihe);
    m_linkBlock->hide();
    einladenSpalte->addWidget(m_linkBlock);
    formSpalte->addWidget(
        abschnitt(QStringLiteral("teamEinladen"),
                  m_modell->text(QStringLiteral("inviteTitle"), QStringLiteral("Teammitglied einladen")), einladen,
                  nullptr, m_modell->text(QStringLiteral("inviteHint"), {}), form));
    Ruetteleffekt::anbringen(halter, *m_uhr);
}

// The open and the past invitations.
void TeamAnsicht::einladungenBauen(QVBoxLayout* formSpalte, QWidget* form) {
    // The builder reads the same list that the stack follows, so that the row number it receives
    // fits. The flag tells open invitations from past ones.
    auto* offene = new ZeilenStapel(
        &m_modell->offene(),
        [this](int zeile, QWidget* eltern) { return einladungZeile(m_modell->offene(), true, zeile, eltern); }, *m_uhr,
        nullptr);
    // The section is kept as a member because zeigen hides it, heading included, while its list is
    // empty.
    m_offenAbschnitt =
        abschnitt(QStringLiteral("teamOffen"),
                  m_modell->text(QStringLiteral("pendingInvitations"), QStringLiteral("Offene Einladungen")), offene,
                  nullptr, {}, form);
    formSpalte->addWidget(m_offenAbschnitt);
    auto* vergangene = new ZeilenStapel(
        &m_modell->vergangene(),
        [this](int zeile, QWidget* eltern) { return einladungZeile(m_modell->vergangene(), false, zeile, eltern); },
        *m_uhr, nullptr);
    m_vergangenAbschnitt =
        abschnitt(QStringLiteral("teamVergangen"),
                  m_modell->text(QStringLiteral("pastInvitations"), QStringLiteral("Vergangene Einladungen")),
                  vergangene, nullptr, {}, form);
    formSpalte->addWidget(m_vergangenAbschnitt);
}

QWidget* TeamAnsicht::einladungZeile(EinladungenListe& l, bool offen, int zeile, QWidget* eltern) {
    const TeamEinladung& e = l.eintrag(zeile);
    const TeamTexte::EinladungAnzeige& a = l.anzeige(zeile);
    // Copied by value for the handlers below, which run long after the reference to the entry was
    // taken.
    const QUuid id = e.id;
    std::function<void()> weg;
    // Only an open invitation that can be withdrawn gets the function. For the others it stays
    // empty, which turns off focus, menu and keys in EinladungsZeile.
    if (offen && a.zurueckziehbar) weg = [this, id] { m_modell->zurueckziehen(id); };
    auto* w = new EinladungsZeile(weg, eltern);
    w->setObjectName(QStringLiteral("teamEinladung_") + e.email);
    w->setAccessibleName(a.email + QStringLiteral(", ") + a.zweitzeile);
    auto* r = reihe(w, 12);
    // The box of 24 around a symbol of 18 starts the texts of all rows at the same x, whatever the
    // symbol's shape.
    r->addWidget(new SymbolBild(a.symbol, a.farbe, 18, w, 24));
    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    text->addWidget(
        beschriftung(QStringLiteral("teamEinladungEmail"), a.email, RivurSchrift::text, RivurFarbe::text, w));
    text->addWidget(beschriftung(QStringLiteral("teamEinladungZeile"), a.zweitzeile, RivurSchrift::fussnote,
                                 RivurFarbe::textLeise, w));
    r->addLayout(text, 1);
    if (a.zurueckziehbar) {
        // Borderless, in the error colour.
        auto* knopf = new RivurKnopf(RivurKnopf::Stil::druck, QStringLiteral("Zurückziehen"), *m_uhr, w);
        knopf->setObjectName(QStringLiteral("teamZurueckziehen"));
        knopf->setCursor(Qt::PointingHandCursor);
        knopf->setFont(RivurSchrift::klein());
        farbeBinden(knopf, RivurFarbe::fehler, {QPalette::ButtonText});
        // The button ends in the same call as the row's menu and keys, with the id and not the
        // row, so a reload in between cannot turn it to another invitation.
        connect(knopf, &QAbstractButton::clicked, this, [this, id] { m_modell->zurueckziehen(id); });
        r->addWidget(knopf);
    }
    return w;
}

MitgliedBlatt* TeamAnsicht::blatt() const { return m_blatt; }

void TeamAnsicht::showEvent(QShowEvent* e) {
    QScrollArea::showEvent(e);
    // This runs on each showing, also when the page comes back after being hidden, and not just on
    // the first.
    m_modell->erscheinen();
}

void TeamAnsicht::zeigen() {
    const TeamAnsichtModell& m = *m_modell;
    // The numbers are the positions in the stack and depend on the order in which the constructor
    // builds the pages. A new page has to go to the end or these have to change with it.
    switch (m.inhalt()) {
    case TeamAnsichtModell::Inhalt::laedt: m_seiten->setCurrentIndex(0); break;
    case TeamAnsichtModell::Inhalt::fehler:
        m_seiten->setCurrentIndex(1);
        m_fehlerKarte->setzeMeldung(m.ladeFehler().value_or(QString()));
        break;
    case TeamAnsichtModell::Inhalt::formular: m_seiten->setCurrentIndex(2); break;
    }
    const QString fuss = m.baumFuss();
    m_baumFuss->setText(fuss);
    m_baumFuss->setVisible(!fuss.isEmpty());
    // The lists update their rows by themselves; only whether a section appears at all is settled
    // here.
    m_offenAbschnitt->setVisible(m_modell->offene().anzahl() > 0);
    m_vergangenAbschnitt->setVisible(m_modell->vergangene().anzahl() > 0);
    // setText moves the cursor to the end and drops the selection and the undo steps. While the
    // user types, field and model agree, so the comparison leaves the field alone.
    if (m_email->text() != m.email()) m_email->setText(m.email());
    m_einladen->setzeZustand(m.einladeKnopf());
    m_einladen->setzeAktiv(m.einladenMoeglich());
    // The cast gives null if the holder has no effect or another kind, and the step is then left
    // out.
    if (auto* effekt = qobject_cast<Ruetteleffekt*>(m_einladen->parentWidget()->graphicsEffect()))
        effekt->setzeAusloeser(m.ruetteln());
    m_meldung->setText(m.meldung().value_or(QString()));
    m_meldung->setVisible(m.meldung().has_value());
    m_linkBlock->setVisible(m.link().has_value());
}

void TeamAnsicht::baumBauen() {
    auto* spalte = static_cast<QVBoxLayout*>(m_baum->layout());
    while (QLayoutItem* it = spalte->takeAt(0)) {
        // Deleted at once, unlike the rows of ZeilenStapel: the nodes built below get no menu or
        // button whose handler could be running during the rebuild.
        delete it->widget();
        delete it;
    }
    const TeamBaumModell& b = m_modell->baum();
    // A std::function, because the lambda calls itself by name. It captures by reference, which
    // holds since it is used only until this method returns. Each node is added before its
    // children, so the flat column reads as a tree.
    std::function<void(const QModelIndex&)> knoten = [&](const QModelIndex& i) {
        const TeamKnoten* k = b.knoten(i);
        const int tiefe = b.data(i, TeamListen::TiefeRolle).toInt();
        auto* w = new QWidget(m_baum);
        w->setObjectName(QStringLiteral("teamKnoten_") + k->mitglied.userId);
        w->setAccessibleName(k->mitglied.name + QStringLiteral(", ") + TeamTexte::knotenZeile(k->mitglied));
        w->setProperty("tiefe", tiefe);
        auto* r = new QHBoxLayout(w);
        // The indent shows the depth. Nodes with the depths 0, 1, 2 and 1 start at 0, 22, 44 and
        // 22.
        r->setContentsMargins(tiefe * 22, 0, 0, 0);
        r->setSpacing(12);
        // A node at the top reports to nobody in the tree and gets no arrow.
        if (tiefe >= 1) {
            auto* pfeil = new SymbolBild(QStringLiteral("arrow.turn.down.right"), RivurFarbe::textBlass, 14, w);
            pfeil->setObjectName(QStringLiteral("teamKnotenPfeil"));
            r->addWidget(pfeil);
        }
        r->addWidget(new TeamBild(m_bilder, k->mitglied.avatarPath, k->mitglied.name, 30, w));
        auto* text = new QVBoxLayout;
        text->setSpacing(0);
        text->addWidget(beschriftung(QStringLiteral("teamKnotenName"), k->mitglied.name, RivurSchrift::textBetont,
                                     RivurFarbe::text, w));
        text->addWidget(beschriftung(QStringLiteral("teamKnotenZeile"), TeamTexte::knotenZeile(k->mitglied),
                                     RivurSchrift::fussnote, RivurFarbe::textLeise, w));
        r->addLayout(text, 1);
        spalte->addWidget(w);
        for (int z = 0; z < b.rowCount(i); ++z) knoten(b.index(z, 0, i));
    };
    // Without a parent index rowCount and index refer to the top level, so a team with several
    // heads gives several trees, one below the other.
    for (int z = 0; z < b.rowCount(); ++z) knoten(b.index(z, 0));
}

void TeamAnsicht::blattZeigen() {
    // The model's optional decides: empty means no sheet, a member means one sheet. The sheet is
    // thus opened and closed from the model and not directly by a click.
    const std::optional<TeamMitglied>& m = m_modell->bearbeiten();
    if (!m) {
        if (m_blatt) m_blatt->close();
        return;
    }
    // A further signal while a sheet is open leaves it as it is, so entries already typed are
    // kept.
    if (m_blatt) return;
    ModellBesitz besitz;
    // The sheet's model takes the member and the list by value. A reload of the team therefore
    // does not change what an open sheet shows.
    auto& blattModell = besitz.nehmen(new MitgliedBlattModell(
        *m, m_modell->mitglieder(), m_modell->sichernFuer(m->userId), m_modell->katalog(), m_modell->appBereich()));
    // The ownership of the sheet's model moves into the dialog here, and besitz must not be used
    // afterwards.
    m_blatt = new MitModellen<MitgliedBlatt>(std::move(besitz), blattModell, *m_uhr, this);
    // finished comes for each way the dialog ends, by a save, a cancel or the close button, so the
    // model learns of it at one place.
    connect(m_blatt, &QDialog::finished, m_modell, [this] { m_modell->bearbeitenSchliessen(); });
    // open returns at once and does not wait for the sheet to end, which is why the result is
    // taken from the signal above.
    m_blatt->open();
}

void TeamAnsicht::frageZeigen() {
    const std::optional<TeamMitglied>& m = m_modell->entfernen();
    if (!m) {
        // The model has dropped the request by itself, so the question still on screen is turned
        // away.
        if (m_frage) m_frage->reject();
        return;
    }
    if (m_frage) return;
    Dialoge::Frage f;
    f.name = QStringLiteral("teamEntfernenFrage");
    f.titel = m_modell->entfernenTitel();
    f.text = m_modell->text(QStringLiteral("removeConfirmDesc"), {});
    // The first text of each button is its key, the second its caption. The keys are compared in
    // the answer below and stay fixed, while the caption of the removal can come from the catalog.
    f.knoepfe = {
        Dialoge::Knopf{QStringLiteral("entfernen"),
                       m_modell->text(QStringLiteral("removeConfirm"), QStringLiteral("Entfernen")),
                       Dialoge::Knopf::Rolle::zerstoerend},
        Dialoge::Knopf{QStringLiteral("abbrechen"), QStringLiteral("Abbrechen"), Dialoge::Knopf::Rolle::abbrechen}};
    // This names the cancelling button by its key, not the destructive one.
    f.standard = QStringLiteral("abbrechen");
    m_frage = Dialoge::fragen(this, f, [this](const QString& antwort) {
        // Only this exact key removes the member. Any other answer counts as cancelling, so a new
        // button would need its own branch.
        if (antwort == u"entfernen")
            m_modell->mitgliedEntfernen();
        else
            m_modell->entfernenAbbrechen();
    });
}

void TeamAnsicht::teilen() {
    // The link is optional in the model, and reading it below requires that it is there.
    if (!m_modell->link()) return;
    QUrl mail(QStringLiteral("mailto:"));
    // Encoding the whole link keeps it one value of the body. A part such as "?a=1&b=2" becomes
    // "%3Fa%3D1%26b%3D2"; left as it was, the "&" would begin a new field of the mail. The result
    // is plain ASCII, so fromLatin1 loses nothing.
    mail.setQuery(QStringLiteral("body=") + QString::fromLatin1(QUrl::toPercentEncoding(*m_modell->link())));
    Oeffner::adresse(mail, Oeffner::mail);
}
