/*
 * Shows a tool button whose menu is filled from the catalog and whose entries call the menu model.
 * The model answers a choice with oeffnen, and blattOeffnen then opens a sheet with a model of its
 * own for that order; a text taken over there goes back to the menu model. The entries are read
 * from the model anew as the menu opens, while the button's look is renewed on changes of style,
 * palette, enabled state and voll.
 */
#include "formular/SchreibhilfeMenue.h"

#include "formular/SchreibhilfeBlatt.h"
#include "formular/SchreibhilfeBlattModell.h"
#include "design/Farbe.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "design/Kurzinfo.h"
#include "modell/ModellBesitz.h"

#include <QEvent>
#include <QMenu>

SchreibhilfeMenue::SchreibhilfeMenue(SchreibhilfeMenueModell& modell, SchreibDaten& daten, Uhr& uhr, QWidget* eltern)
    : QToolButton(eltern), m_modell(&modell), m_daten(daten), m_uhr(uhr) {
    setObjectName(QStringLiteral("schreibhilfeKnopf"));
    const KatalogSchreibhilfe::Menue& m = m_modell->hilfe().menue;
    Kurzinfo::setzen(*this, m.kopf);
    setAccessibleName(m.knopf);
    setAutoRaise(true);
    setPopupMode(QToolButton::InstantPopup);
    setMinimumHeight(32);
    // Removes the arrow Qt draws on a button with a menu, so that it takes no room beside the
    // icon.
    setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    auto* menue = new QMenu(this);
    menue->setObjectName(QStringLiteral("schreibhilfeMenue"));
    setMenu(menue);
    connect(menue, &QMenu::aboutToShow, this, &SchreibhilfeMenue::menueFuellen);
    connect(m_modell, &SchreibhilfeMenueModell::oeffnen, this, &SchreibhilfeMenue::blattOeffnen);
    // Filled once here too, so the entries exist before the menu is first opened; aboutToShow
    // brings them up to date later.
    menueFuellen();
    aussehen();
}

SchreibhilfeBlatt* SchreibhilfeMenue::blatt() const { return m_blatt; }

void SchreibhilfeMenue::setzeVoll(bool voll) {
    if (m_voll == voll) return;
    m_voll = voll;
    aussehen();
}

void SchreibhilfeMenue::changeEvent(QEvent* e) {
    QToolButton::changeEvent(e);
    // aussehen sets the palette itself and can so lead back here; the second pass computes the
    // same colour, and the palette no longer differs.
    if (e->type() == QEvent::StyleChange || e->type() == QEvent::PaletteChange || e->type() == QEvent::EnabledChange)
        aussehen();
}

void SchreibhilfeMenue::aussehen() {
    QFont f = RivurSchrift::fussnote();
    f.setWeight(RivurSchrift::gewicht(QFont::Medium));
    setFont(f);
    // Gold while it can be used; pale on a field that cannot be edited (a unit's inherited one).
    const QColor farbe = (isEnabled() ? RivurFarbe::gold : RivurFarbe::textBlass).jetzt();
    setIcon(Symbole::icon(QStringLiteral("sparkles"), farbe));
    QPalette p = palette();
    p.setColor(QPalette::ButtonText, farbe);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, farbe);
    setPalette(p);
    setText(m_voll ? m_modell->hilfe().menue.knopf : QString());
    setToolButtonStyle(m_voll ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    // The icon alone gets at least 40 pixels. With the text shown the minimum goes back to 0,
    // otherwise the 40 from the icon state would stay in force.
    if (!m_voll)
        setMinimumWidth(40);
    else
        setMinimumWidth(0);
}

void SchreibhilfeMenue::menueFuellen() {
    QMenu* menue = menu();
    menue->clear();
    // The submenus are children of the menu, not actions it owns: clear() leaves them behind.
    for (QMenu* alt : menue->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) delete alt;
    const SchreibhilfeMenueModell& m = *m_modell;
    const KatalogSchreibhilfe& h = m.hilfe();
    const bool mitText = m.hatText();
    const QColor farbe = RivurFarbe::text.jetzt();
    menue->addSection(h.menue.kopf);
    for (const KatalogSchreibhilfe::Aktion& a : h.menue.aktionen) {
        QAction* act = menue->addAction(Symbole::icon(SchreibhilfeMenueModell::symbol(a.aktion), farbe), a.eintrag);
        act->setObjectName(QStringLiteral("aktion-") + a.aktion);
        // An entry marked mitText is off while the field has no text; one without the mark can be
        // used either way.
        act->setEnabled(!a.mitText || mitText);
        // The entry is captured by value, so the action keeps its own copy after the loop has
        // ended. The tone and portal entries below do the same.
        connect(act, &QAction::triggered, this, [this, a] { m_modell->starten(a.aktion, a.fenster); });
    }
    QMenu* toene = menue->addMenu(Symbole::icon(QStringLiteral("paintpalette"), farbe), h.menue.ton.eintrag);
    toene->setObjectName(QStringLiteral("schreibhilfeToene"));
    toene->menuAction()->setObjectName(QStringLiteral("aktion-ton"));
    // Without text the whole submenu is blocked, so its entries need no check of their own; the
    // portal submenu works alike.
    toene->setEnabled(mitText);
    for (const KatalogEintrag& t : h.toene) {
        QAction* act = toene->addAction(m.tonTitel(t));
        act->setObjectName(QStringLiteral("ton-") + t.wert);
        connect(act, &QAction::triggered, this, [this, t] { m_modell->tonWaehlen(t); });
    }
    QMenu* portale = menue->addMenu(Symbole::icon(QStringLiteral("globe"), farbe), h.menue.portal.eintrag);
    portale->setObjectName(QStringLiteral("schreibhilfePortale"));
    portale->menuAction()->setObjectName(QStringLiteral("aktion-portal"));
    portale->setEnabled(mitText);
    for (const KatalogSchreibhilfe::Portal& p : h.portale) {
        QAction* act = portale->addAction(m.portalTitel(p));
        act->setObjectName(QStringLiteral("portal-") + p.wert);
        connect(act, &QAction::triggered, this, [this, p] { m_modell->portalWaehlen(p); });
    }
    menue->addSeparator();
    QAction* erklaeren =
        menue->addAction(Symbole::icon(QStringLiteral("questionmark.circle"), farbe), h.menue.erklaeren.eintrag);
    erklaeren->setObjectName(QStringLiteral("aktion-explain"));
    // Not tied to the text, so the explanation can be opened for an empty field as well.
    connect(erklaeren, &QAction::triggered, this,
            [this] { m_modell->starten(QStringLiteral("explain"), m_modell->hilfe().menue.erklaeren.fenster); });
}

void SchreibhilfeMenue::blattOeffnen(const SchreibhilfeMenueModell::Auftrag& auftrag) {
    // A sheet still open is rejected before the next one is made, so its text is not taken over
    // and m_blatt can stand for the new sheet.
    if (m_blatt) m_blatt->reject();
    // The sheet is a child of the window, not of this button, so the callback may run when the
    // menu model is gone. The guarded pointer is null then, and the text is dropped.
    QPointer<SchreibhilfeMenueModell> menue(m_modell);
    ModellBesitz besitz;
    auto& modell =
        besitz.nehmen(new SchreibhilfeBlattModell(m_daten, auftrag.titel, m_modell->feld().titel, auftrag.schreib,
                                                  m_modell->formatiert(), [menue](const QString& text) {
                                                      if (menue) menue->uebernehmen(text);
                                                  }));
    // The sheet itself keeps a plain pointer to its model, so besitz, which holds the model, is
    // moved into the same object as the dialog.
    SchreibhilfeBlatt* blatt = new MitModellen<SchreibhilfeBlatt>(std::move(besitz), modell, m_uhr, window());
    // The dialog deletes itself once closed, and m_blatt, a QPointer, then becomes null without
    // further care; blatt() returns null from then on.
    blatt->setAttribute(Qt::WA_DeleteOnClose);
    m_blatt = blatt;
    // open() returns at once, without waiting for a decision; the result arrives later through the
    // callback given to the model.
    blatt->open();
}
