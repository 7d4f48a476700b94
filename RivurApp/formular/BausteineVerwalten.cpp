/*
 * Shows the blocks of one field group and lets the user add, edit and delete them. The constructor
 * builds the widgets once and stores in m_folgen a function that redraws everything depending on
 * the model; zeigen() calls it at the start and after each zustandGeaendert. Actions never touch
 * the list widget's rows themselves: they go to the model or to a block form, and the change comes
 * back through the signal. Row numbers are valid only until the next redraw, so each action turns
 * its row into a block at once.
 */
#include "formular/BausteineVerwalten.h"

#include "formular/BausteinFormular.h"
#include "formular/BausteineVerwaltenModell.h"
#include "design/Stil.h"
#include "design/Beschriftung.h"
#include "design/Blatt.h"
#include "design/Eingabe.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Ruetteln.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "design/Symbole.h"
#include "design/Kurzinfo.h"
#include "kern/Zeigbar.h"
#include "modell/Dialoge.h"
#include "modell/ModellBesitz.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QTextLayout>
#include <QMenu>
#include <QPersistentModelIndex>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// The role of a row's preview text; Qt::UserRole itself holds the block's id.
constexpr int textRolle = Qt::UserRole + 1;

// `text` broken into at most two lines of `breite`, the second elided at its end.
QStringList zweiZeilen(const QString& text, const QFont& schrift, int breite) {
    const QFontMetrics fm(schrift);
    // Without text or room there are no lines, and the painter draws the name alone.
    if (text.isEmpty() || breite <= 0) return {};
    QTextLayout satz(text, schrift);
    QTextOption umbruch;
    // Breaks between words where it can and inside a word where it must, so a long word without
    // spaces cannot run past the edge.
    umbruch.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    satz.setTextOption(umbruch);
    satz.beginLayout();
    // Only the first line is laid out, to learn where it breaks. The second needs no layout, since
    // everything left is elided to the width in one go.
    QTextLine erste = satz.createLine();
    erste.setLineWidth(breite);
    satz.endLayout();
    const QString eins = text.mid(erste.textStart(), erste.textLength());
    // Trimming drops the space at the break, so the second line does not start indented. If "eins
    // zwei drei" breaks after "zwei ", the rest is "drei".
    const QString rest = text.mid(erste.textStart() + erste.textLength()).trimmed();
    if (rest.isEmpty()) return {eins.trimmed()};
    return {eins.trimmed(), fm.elidedText(rest, Qt::ElideRight, breite)};
}

// Name on one line, the text on at most two beneath it.
class ZeileMaler : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        // The background and selection without the item's own text.
        QStyleOptionViewItem leer = o;
        initStyleOption(&leer, i);
        // Must follow initStyleOption(), which fills in the item's text; left there, the style
        // would draw it beneath the lines painted below.
        leer.text.clear();
        const QStyle* stil = leer.widget ? leer.widget->style() : QApplication::style();
        stil->drawControl(QStyle::CE_ItemViewItem, &leer, p, leer.widget);
        const QRect r = o.rect.adjusted(12, 4, -12, -4);
        QFont name = RivurSchrift::klein();
        name.setWeight(RivurSchrift::gewicht(QFont::Medium));
        // The painter is shared by the rows, so font and pen are put back at the end.
        p->save();
        p->setFont(name);
        p->setPen(RivurFarbe::text.jetzt());
        const QFontMetrics nm(name);
        p->drawText(QRect(r.left(), r.top(), r.width(), nm.height()), Qt::AlignLeft | Qt::AlignTop,
                    nm.elidedText(i.data(Qt::DisplayRole).toString(), Qt::ElideRight, r.width()));
        const QFont klein = RivurSchrift::fussnote();
        p->setFont(klein);
        p->setPen(RivurFarbe::textLeise.jetzt());
        const QFontMetrics km(klein);
        // At most two lines, the second elided; each line drawn whole (a rectangle of exactly
        // two line spacings clipped the second line's descenders).
        const QStringList zeilen = zweiZeilen(i.data(textRolle).toString(), klein, r.width());
        int y = r.top() + nm.height() + 2;
        for (const QString& z : zeilen) {
            // drawText() with a point takes the baseline, not the top, hence the ascent added to
            // y.
            p->drawText(QPoint(r.left(), y + km.ascent()), z);
            y += km.lineSpacing();
        }
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        Q_UNUSED(i);
        // The same height for each row, even with a short text or none. Of the 18, the insets in
        // paint() take 8 and the gap under the name 2, which leaves 8 spare. A name 17 high and a
        // line spacing of 15 give 17 + 30 + 18 = 65. Changing the insets or the gap there means
        // changing this sum.
        return QSize(o.rect.width(), QFontMetrics(RivurSchrift::klein()).height() +
                                         QFontMetrics(RivurSchrift::fussnote()).lineSpacing() * 2 + 18);
    }
};

}  // namespace

BausteineVerwalten::BausteineVerwalten(BausteineVerwaltenModell& modell, Uhr& uhr, QWidget* eltern)
    : QDialog(eltern), m_modell(&modell), m_uhr(uhr) {
    const KatalogTextbausteine& t = m_modell->texte();
    setObjectName(QStringLiteral("bausteineVerwalten"));
    setWindowTitle(t.menue.manageDialogTitle);
    setWindowModality(Qt::WindowModal);
    setMinimumSize(460, 440);
    resize(520, 560);
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* grund = new RivurGrund(false, this);
    aussen->addWidget(grund);
    // The head flush at the top, the content in its column below.
    auto* saeule = new QVBoxLayout(grund);
    saeule->setContentsMargins(0, 0, 0, 0);
    saeule->setSpacing(0);
    auto* l = new QVBoxLayout;
    l->setContentsMargins(20, 16, 20, 20);
    l->setSpacing(10);

    auto* fertig = new BlattSchliessen(
        QStringLiteral("Fertig"), [this] { accept(); }, grund);
    fertig->setObjectName(QStringLiteral("bausteineFertig"));
    auto* titel = new Beschriftung(windowTitle(), RivurSchrift::textBetont, RivurFarbe::text, grund);
    auto* neuKnopf =
        new QPushButton(Symbole::icon(QStringLiteral("plus"), RivurFarbe::text.jetzt()), t.verwaltung.neu, grund);
    textKnopf(neuKnopf);
    neuKnopf->setObjectName(QStringLiteral("bausteinNeu"));
    Kurzinfo::setzen(*neuKnopf, t.verwaltung.neu);
    connect(neuKnopf, &QPushButton::clicked, this, [this] { neu(); });
    saeule->addWidget(new BlattKopf(titel, fertig, neuKnopf, grund));
    saeule->addLayout(l, 1);

    // The field group's section: its header, its rows (or the empty line) and its footer right
    // beneath them; the error section after it. Below them the sheet stays empty: the list
    // takes no more height than its rows.
    l->addWidget(new Beschriftung(t.topfText(m_modell->topf()), RivurSchrift::klein, RivurFarbe::textLeise, grund));
    auto* leer = new Beschriftung(t.verwaltung.leer, RivurSchrift::klein, RivurFarbe::textBlass, grund);
    leer->setObjectName(QStringLiteral("bausteineLeer"));
    l->addWidget(leer);
    m_liste = new QListWidget(grund);
    m_liste->setObjectName(QStringLiteral("bausteineListe"));
    m_liste->setItemDelegate(new ZeileMaler(m_liste));
    // A list on the application's background: no frame, no box of its own.
    m_liste->setFrameShape(QFrame::NoFrame);
    // Both the viewport's own fill and the palette's base colour have to go, or the list would
    // cover the sheet's background with a box.
    m_liste->viewport()->setAutoFillBackground(false);
    m_liste->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    m_liste->setMinimumHeight(0);
    {
        QPalette p = m_liste->palette();
        p.setColor(QPalette::Base, Qt::transparent);
        m_liste->setPalette(p);
    }
    m_liste->setContextMenuPolicy(Qt::CustomContextMenu);
    // Lets eventFilter() see the Delete key while the list has the focus.
    m_liste->installEventFilter(this);
    // The list may stretch, but only up to the maximum height that m_folgen sets from its rows.
    l->addWidget(m_liste, 1);
    connect(m_liste, &QListWidget::itemActivated, this, [this](QListWidgetItem* i) { bearbeiten(m_liste->row(i)); });
    connect(m_liste, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // A click below the last row finds no item, which gives row -1 and no menu.
        const int zeile = m_liste->row(m_liste->itemAt(p));
        if (zeile < 0) return;
        // The menu stays open while the list may change: its entries act on the block they were
        // opened for, wherever its row went, and on nothing once it is gone.
        const QPersistentModelIndex eintrag(m_liste->model()->index(zeile, 0));
        const KatalogTextbausteine& tx = m_modell->texte();
        auto* menue = new QMenu(this);
        menue->setObjectName(QStringLiteral("bausteinZeileMenue"));
        menue->setAttribute(Qt::WA_DeleteOnClose);
        QAction* aendern = menue->addAction(Symbole::icon(QStringLiteral("pencil"), RivurFarbe::text.jetzt()),
                                            tx.verwaltung.bearbeiten, this, [this, eintrag] {
                                                if (eintrag.isValid()) bearbeiten(eintrag.row());
                                            });
        aendern->setObjectName(QStringLiteral("bausteinBearbeiten"));
        QAction* weg = menue->addAction(Symbole::icon(QStringLiteral("trash"), RivurFarbe::fehler.jetzt()),
                                        tx.verwaltung.loeschen, this, [this, eintrag] {
                                            if (eintrag.isValid()) loeschenFragen(eintrag.row());
                                        });
        weg->setObjectName(QStringLiteral("bausteinLoeschenEintrag"));
        alsZerstoerend(weg);
        // popup() returns at once, unlike exec(), so the sheet goes on handling changes while the
        // menu is open; the menu deletes itself when it closes.
        menue->popup(m_liste->viewport()->mapToGlobal(p));
    });
    auto* hinweis = new Beschriftung(t.verwaltung.hinweis, RivurSchrift::fussnote, RivurFarbe::textLeise, grund);
    hinweis->setObjectName(QStringLiteral("bausteineHinweis"));
    hinweis->setWordWrap(true);
    l->addWidget(hinweis);
    // The error section: the sentence beside the red symbol, a section's room above it.
    l->addSpacing(8);
    auto* meldung = new Statuszeile(QStringLiteral("bausteineMeldung"), RivurSchrift::klein, grund);
    meldung->textFeld()->setWordWrap(true);
    l->addWidget(meldung);
    l->addStretch(0);
    // The confirmation after a deletion, read by screen readers through its accessible name.
    auto* bestaetigt = new QLabel(grund);
    bestaetigt->setObjectName(QStringLiteral("bausteineBestaetigung"));
    // Takes no visible room, yet stays in the widget tree where its accessible name can be found.
    bestaetigt->setFixedSize(0, 0);
    l->addWidget(bestaetigt);
    auto* ruetteln = Ruetteleffekt::anbringen(grund, uhr);

    // The counter sits behind a shared pointer because the lambda is const and must remember
    // between calls which deletion it last announced.
    m_folgen = [this, leer, meldung, ruetteln, bestaetigt, letztes = std::make_shared<int>(0)] {
        const QList<Textbaustein> zeilen = m_modell->zeilen();
        // The list is rebuilt as a whole. This drops the current row and invalidates persistent
        // indexes, so the entries of a context menu still open do nothing afterwards.
        m_liste->clear();
        // The rows keep the order of zeilen(); loeschenFragen() and bearbeiten() rely on it when
        // they use a row number as an index into that list.
        for (const Textbaustein& b : zeilen) {
            // Shown and named without what reorders or hides text; a row shows two lines of the text.
            const QString titel = Text::zeigbar(b.titel);
            const QString text = Text::zeigbarerAnfang(BausteineVerwaltenModell::einzeilig(b.text, false), 2000);
            auto* i = new QListWidgetItem(titel, m_liste);
            i->setData(textRolle, text);
            i->setData(Qt::UserRole, b.id);
            // A screen reader would otherwise hear only the name, as the preview is painted by the
            // delegate.
            i->setData(Qt::AccessibleTextRole, titel + QStringLiteral(", ") + text);
        }
        leer->setVisible(zeilen.isEmpty());
        m_liste->setVisible(!zeilen.isEmpty());
        // As high as its rows; fewer than the sheet holds leave the room below the footer.
        int hoehe = 2 * m_liste->frameWidth();
        // Three rows of 65 give 195, plus the frame on both sides, which is 0 without a frame.
        for (int i = 0; i < m_liste->count(); ++i) hoehe += m_liste->sizeHintForRow(i);
        m_liste->setMaximumHeight(std::max(hoehe, 1));
        meldung->setzen(m_modell->meldung().value_or(QString()), Statuszeile::Art::fehler);
        // A count, not a flag: a second failure with the same sentence still differs from the
        // first and can set off the effect again.
        ruetteln->setzeAusloeser(m_modell->fehlerZaehler());
        // Redraws for other reasons find the count unchanged. When it goes from 0 to 1, the
        // confirmation is set once and 1 is remembered.
        if (m_modell->geloescht() != *letztes) {
            *letztes = m_modell->geloescht();
            bestaetigt->setAccessibleName(m_modell->texte().geloescht);
        }
    };
    connect(m_modell, &BausteineVerwaltenModell::zustandGeaendert, this, &BausteineVerwalten::zeigen);
    // The first drawing uses what the shared model already holds, before showEvent() asks for a
    // new load.
    zeigen();
}

void BausteineVerwalten::zeigen() { m_folgen(); }

void BausteineVerwalten::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Returns before the load is done; a changed list arrives through the model's signal and
    // redraws the sheet.
    m_modell->laden();
}

bool BausteineVerwalten::eventFilter(QObject* o, QEvent* e) {
    if (o == m_liste && e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        // Without a current row the key goes on to the list. Backspace counts as well, since some
        // keyboards have no separate Delete key.
        if ((taste == Qt::Key_Delete || taste == Qt::Key_Backspace) && m_liste->currentRow() >= 0) {
            loeschenFragen(m_liste->currentRow());
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void BausteineVerwalten::loeschenFragen(int zeile) {
    const QList<Textbaustein> zeilen = m_modell->zeilen();
    // The row may come from a list that has changed since, so a number outside it asks nothing.
    if (zeile < 0 || zeile >= zeilen.size()) return;
    // A copy, so the answer deletes the block that was asked about even if the rows have moved by
    // then.
    const Textbaustein b = zeilen[zeile];
    const KatalogTextbausteine& t = m_modell->texte();
    Dialoge::Frage f;
    f.name = QStringLiteral("bausteinLoeschen");
    f.titel = t.verwaltung.loeschenTitel;
    f.text = m_modell->loeschenFrage(b);
    f.knoepfe = {{QStringLiteral("loeschen"), t.verwaltung.loeschen, Dialoge::Knopf::Rolle::zerstoerend},
                 {QStringLiteral("abbrechen"), t.verwaltung.abbrechen, Dialoge::Knopf::Rolle::abbrechen}};
    // The harmless answer is the default, so confirming without reading deletes nothing.
    f.standard = QStringLiteral("abbrechen");
    f.art = Dialoge::Frage::Art::warnung;
    Dialoge::fragen(this, f, [this, b](const QString& antwort) {
        if (antwort == u"loeschen") m_modell->loeschen(b);
    });
}

void BausteineVerwalten::bearbeiten(int zeile) {
    const QList<Textbaustein> zeilen = m_modell->zeilen();
    if (zeile < 0 || zeile >= zeilen.size()) return;
    // The block as the whole list holds it now; one deleted meanwhile opens nothing.
    const std::optional<Textbaustein> b = m_modell->baustein(zeilen[zeile].id);
    if (!b) return;
    ModellBesitz besitz;
    // The form edits its own copy of the block. The empty function at the end is the callback,
    // which sichern() skips; the saved block goes into the shared model this sheet also reads.
    auto& modell = besitz.nehmen(
        new BausteinFormularModell(BausteinFormularModell::Art::bearbeiten, m_modell->zugang(), b->topf, b, {}, {}));
    // The form is a child of this sheet and owns its model; it deletes itself on closing, or goes
    // with the sheet if that is destroyed first.
    BausteinFormular* form = new MitModellen<BausteinFormular>(std::move(besitz), modell, m_uhr, this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->open();
}

void BausteineVerwalten::neu() {
    ModellBesitz besitz;
    // No block is passed, so saving creates one, in the group this sheet manages.
    auto& modell = besitz.nehmen(new BausteinFormularModell(BausteinFormularModell::Art::neu, m_modell->zugang(),
                                                            m_modell->topf(), std::nullopt, {}, {}));
    BausteinFormular* form = new MitModellen<BausteinFormular>(std::move(besitz), modell, m_uhr, this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->open();
}
