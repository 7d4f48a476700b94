/*
 * Offers a text field's blocks in a menu and puts the chosen one into the field. The button knows
 * the field only through two functions, m_text to read and m_setzen to write, so it reads the text
 * afresh whenever it needs it. Each opening rebuilds the menu from the shared model; a choice goes
 * through waehlen(), which may ask first, to einsetzen(), which writes and reports. Saving and
 * managing open sheets that delete themselves on closing and share the same BausteinZugang.
 */
#include "formular/BausteinMenue.h"

#include "formular/BausteinFormular.h"
#include "formular/BausteineVerwalten.h"
#include "formular/BausteineVerwaltenModell.h"
#include "design/KnopfSymbol.h"
#include "design/Farbe.h"
#include "design/Schrift.h"
#include "design/Stil.h"
#include "design/Symbole.h"
#include "design/Kurzinfo.h"
#include "kern/TextFormat.h"
#include "modell/Dialoge.h"
#include "zustand/BausteineModell.h"
#include "modell/ModellBesitz.h"

#include <QEvent>
#include <QMenu>

namespace {

// The first line with content of a block's text, in plain text.
QString ersteZeile(const QString& text) { return BausteineVerwaltenModell::einzeilig(text, true); }

}  // namespace

BausteinMenue::BausteinMenue(QString topf, BausteinZugang zugang, Lesen text, Schreiben setzen,
                             std::function<void(const QString&)> melden, Uhr& uhr, QWidget* eltern)
    : QToolButton(eltern),
      m_topf(std::move(topf)),
      m_zugang(zugang),
      m_text(std::move(text)),
      m_setzen(std::move(setzen)),
      m_melden(std::move(melden)),
      m_uhr(uhr),
      m_texte(Katalog::standard().textbausteine) {
    setObjectName(QStringLiteral("bausteinKnopf"));
    Kurzinfo::setzen(*this, m_texte.menue.trigger);
    setAccessibleName(m_texte.menue.trigger);
    setAutoRaise(true);
    setPopupMode(QToolButton::InstantPopup);
    setMinimumHeight(32);
    setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    auto* menue = new QMenu(this);
    menue->setObjectName(QStringLiteral("bausteinMenue"));
    setMenu(menue);
    // Filling at this moment, not in the constructor, lets the menu show the blocks and the
    // field's text as they are when it opens.
    connect(menue, &QMenu::aboutToShow, this, &BausteinMenue::menueFuellen);
    // The menu is a window of its own, so its Show event reaches this button only through a
    // filter.
    menue->installEventFilter(this);
    aussehen();
}

namespace {

// The outermost window: a sheet's menu may be wider than the sheet, not than the application.
QWidget* hauptfenster(QWidget* w) {
    // window() stops at the nearest window, which may be a sheet; going on through each window's
    // parent ends at the one without a parent.
    QWidget* f = w->window();
    while (f->parentWidget()) f = f->parentWidget()->window();
    return f;
}

// The gap kept to the window's left and right edges. The greatest menu width leaves it on both
// sides: a window 800 wide allows 784, and 240 is the floor for narrow ones.
constexpr int fensterRand = 8;

}  // namespace

bool BausteinMenue::eventFilter(QObject* ziel, QEvent* e) {
    if (ziel == menu() && e->type() == QEvent::Show) {
        const QWidget* f = hauptfenster(this);
        const QRect fenster(f->mapToGlobal(QPoint(0, 0)), f->size());
        QRect g = menu()->geometry();
        // With the window's right edge at 1000, a menu 240 wide at 900 ends at 1139 and moves to
        // end at 992, so it starts at 753. The left edge is checked second and therefore wins when
        // the menu fits neither side.
        if (g.right() > fenster.right() - fensterRand) g.moveRight(fenster.right() - fensterRand);
        if (g.left() < fenster.left() + fensterRand) g.moveLeft(fenster.left() + fensterRand);
        if (g.topLeft() != menu()->pos()) menu()->move(g.topLeft());
    }
    return QToolButton::eventFilter(ziel, e);
}

void BausteinMenue::setzeVoll(bool voll) {
    if (m_voll == voll) return;
    m_voll = voll;
    aussehen();
}

void BausteinMenue::aussehen() {
    QFont f = RivurSchrift::fussnote();
    f.setWeight(RivurSchrift::gewicht(QFont::Medium));
    setFont(f);
    knopfSymbol(this, QStringLiteral("text.page"), RivurFarbe::textLeise);
    // The compact form drops the text but keeps its meaning in the tooltip and accessible name set
    // in the constructor; the minimum width of 40 keeps the bare icon easy to hit.
    setText(m_voll ? m_texte.menue.trigger : QString());
    setToolButtonStyle(m_voll ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    setMinimumWidth(m_voll ? 0 : 40);
}

void BausteinMenue::menueFuellen() {
    QMenu* menue = menu();
    // Removes the entries of the last opening, which the menu owns, and their connections with
    // them; otherwise each opening would add a second set.
    menue->clear();
    // No wider than the window: a long first line is elided at its end.
    menue->setMaximumWidth(std::max(240, hauptfenster(this)->width() - 2 * fensterRand));
    menue->addSection(m_texte.menue.menuLabel + QStringLiteral(" · ") + m_texte.topfText(m_topf));
    const QList<Textbaustein> bausteine = m_zugang.modell.fuer(m_topf);
    if (bausteine.isEmpty()) {
        QAction* leer = menue->addAction(m_texte.menue.empty);
        leer->setObjectName(QStringLiteral("bausteineLeer"));
        leer->setEnabled(false);
    }
    for (const Textbaustein& b : bausteine) {
        // Two lines: the name, and the first line beneath it.
        QAction* eintrag = menue->addAction(b.titel);
        eintrag->setObjectName(QStringLiteral("baustein-") + b.id.toString(QUuid::WithoutBraces));
        mitUnterzeile(eintrag, ersteZeile(b.text));
        // The entry keeps its own copy of the block, so a list that changes while the menu is open
        // cannot alter what is inserted.
        connect(eintrag, &QAction::triggered, this, [this, b] { waehlen(b); });
    }
    menue->addSeparator();
    QAction* speichern =
        menue->addAction(Symbole::icon(QStringLiteral("plus"), RivurFarbe::text.jetzt()), m_texte.menue.saveCurrent);
    speichern->setObjectName(QStringLiteral("bausteinSpeichern"));
    // Decided once per opening from the text the field holds now.
    speichern->setEnabled(!TextFormat::beschneiden(m_text()).isEmpty());
    connect(speichern, &QAction::triggered, this, [this] { speichernOeffnen(); });
    QAction* verwalten = menue->addAction(
        Symbole::icon(QStringLiteral("slider.horizontal.3"), RivurFarbe::text.jetzt()), m_texte.menue.manage);
    verwalten->setObjectName(QStringLiteral("bausteineVerwalten"));
    connect(verwalten, &QAction::triggered, this, [this] { verwaltenOeffnen(); });
}

BausteineVerwalten* BausteinMenue::verwaltenOeffnen() {
    ModellBesitz besitz;
    auto& modell = besitz.nehmen(new BausteineVerwaltenModell(m_topf, m_zugang));
    // The model's ownership moves into the sheet, so the model needs no other owner. The returned
    // pointer is valid only until the sheet closes and deletes itself.
    BausteineVerwalten* blatt = new MitModellen<BausteineVerwalten>(std::move(besitz), modell, m_uhr, window());
    blatt->setAttribute(Qt::WA_DeleteOnClose);
    blatt->open();
    return blatt;
}

void BausteinMenue::waehlen(const Textbaustein& b) {
    // Nothing would be lost in a blank field, so the block goes in without a question.
    if (TextFormat::beschneiden(m_text()).isEmpty()) return einsetzen(b, true);
    Dialoge::Frage f;
    f.name = QStringLiteral("bausteinFrage");
    f.titel = m_texte.menue.insertTitle;
    f.text = m_texte.menue.insertQuestion;
    f.knoepfe = {{QStringLiteral("ersetzen"), m_texte.menue.replace, Dialoge::Knopf::Rolle::zerstoerend},
                 {QStringLiteral("anhaengen"), m_texte.menue.append, Dialoge::Knopf::Rolle::annehmen},
                 {QStringLiteral("abbrechen"), m_texte.menue.cancel, Dialoge::Knopf::Rolle::abbrechen}};
    f.standard = QStringLiteral("anhaengen");
    // The answer is one of the button names above; "abbrechen" matches neither test and leaves the
    // field as it is.
    Dialoge::fragen(window(), f, [this, b](const QString& antwort) {
        if (antwort == u"ersetzen") einsetzen(b, true);
        if (antwort == u"anhaengen") einsetzen(b, false);
    });
}

void BausteinMenue::einsetzen(const Textbaustein& b, bool ersetzen) {
    // Reads the field again instead of taking the text waehlen() saw, so appending builds on what
    // the field holds when the answer comes.
    m_setzen(Textbaustein::einsetzen(b.text, m_text(), ersetzen));
    if (m_melden) m_melden(m_texte.menue.inserted);
}

BausteinFormular* BausteinMenue::speichernOeffnen() {
    // The save runs in a scope that outlives the form and possibly this button. The guarded
    // pointer turns the report into nothing once the button is gone, and the sentence is copied so
    // that the callback does not need the button's texts.
    QPointer<BausteinMenue> selbst(this);
    const QString gespeichert = m_texte.menue.saved;
    ModellBesitz besitz;
    auto& modell =
        besitz.nehmen(new BausteinFormularModell(BausteinFormularModell::Art::speichern, m_zugang, m_topf, std::nullopt,
                                                 m_text(), [selbst, gespeichert](const Textbaustein&) {
                                                     if (selbst && selbst->m_melden) selbst->m_melden(gespeichert);
                                                 }));
    BausteinFormular* blatt = new MitModellen<BausteinFormular>(std::move(besitz), modell, m_uhr, window());
    blatt->setAttribute(Qt::WA_DeleteOnClose);
    blatt->open();
    return blatt;
}
