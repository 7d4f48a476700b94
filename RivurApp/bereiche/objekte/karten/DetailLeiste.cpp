/*
 * Builds the listing page's toolbar and later sets its buttons by the state of the page's model.
 * `detailLeisteBauen` creates the full set of buttons and hides those whose feature is left out,
 * so `zeigen` can use each pointer without a check. What is visible is decided once, at build
 * time; `zeigen` changes only what is enabled and what the archive button says. The layout is
 * returned without a parent, so the caller has to install it, and has to call `zeigen` before the
 * enabled states mean anything.
 */
#include "bereiche/objekte/karten/DetailLeiste.h"

#include "bereiche/objekte/ObjektDetailModell.h"
#include "design/Beschriftung.h"
#include "design/Schrift.h"
#include "design/Ueberschrift.h"
#include "design/Werkzeugknopf.h"

#include <QHBoxLayout>
#include <QMenu>

namespace {
// A toolbar button: its symbol alone, its name as tooltip and accessible name.
QToolButton* werkzeug(const QString& symbol, const QString& titel, const QString& name, QWidget* eltern) {
    // The concrete type matters beyond this function: `zeigen` casts the archive button back to
    // `Werkzeugknopf`.
    auto* k = new Werkzeugknopf(symbol, titel, eltern);
    k->setObjectName(name);
    k->setToolButtonStyle(Qt::ToolButtonIconOnly);
    k->setMinimumSize(32, 32);
    return k;
}
}  // namespace

DetailLeiste detailLeisteBauen(bool mitChat, bool mitExpose, bool mitLinks, QWidget* eltern) {
    DetailLeiste d;
    d.layout = new QHBoxLayout;
    d.layout->setContentsMargins(12, 6, 12, 6);
    d.expose = werkzeug(QStringLiteral("doc.richtext"), QStringLiteral("Exposé"), QStringLiteral("expose"), eltern);
    d.links = werkzeug(QStringLiteral("link"), QStringLiteral("Link teilen"), QStringLiteral("linkTeilen"), eltern);
    d.bearbeiten =
        werkzeug(QStringLiteral("pencil"), QStringLiteral("Bearbeiten"), QStringLiteral("bearbeiten"), eltern);
    // With `InstantPopup` a press opens the menu directly. The menu starts empty here and belongs
    // to the button; its entries are added from outside.
    d.bearbeiten->setPopupMode(QToolButton::InstantPopup);
    d.bearbeiten->setMenu(new QMenu(d.bearbeiten));
    d.bearbeiten->menu()->setObjectName(QStringLiteral("bearbeitenMenue"));
    const auto& chat = Katalog::standard().objektChat;
    d.chat =
        werkzeug(QStringLiteral("sparkles"), chat ? chat->text(QStringLiteral("titel")) : QStringLiteral("Objekt-Chat"),
                 QStringLiteral("chat"), eltern);
    d.sprache =
        werkzeug(QStringLiteral("mic"), QStringLiteral("Per Sprache ergänzen"), QStringLiteral("sprache"), eltern);
    d.archiv =
        werkzeug(QStringLiteral("archivebox"), QStringLiteral("Archivieren"), QStringLiteral("archivieren"), eltern);
    d.loeschen =
        werkzeug(QStringLiteral("trash"), QStringLiteral("Objekt löschen"), QStringLiteral("loeschen"), eltern);
    // Hidden buttons stay in the layout, where they take no room.
    for (auto* k : {d.chat, d.sprache}) k->setVisible(mitChat);
    d.expose->setVisible(mitExpose);
    d.links->setVisible(mitLinks);
    for (auto* k : {d.expose, d.links, d.bearbeiten}) d.layout->addWidget(k);
    d.titel = new Beschriftung(QStringLiteral("Objekt"), RivurSchrift::ueberschrift, RivurFarbe::text, eltern);
    d.titel->setObjectName(QStringLiteral("detailNavTitel"));
    d.titel->setWordWrap(false);
    d.titel->setAlignment(Qt::AlignCenter);
    // The title's own width is ignored, so a long title can't widen the toolbar. With stretch 1 it
    // gets the room the buttons leave.
    d.titel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    alsUeberschrift(d.titel);
    d.layout->addSpacing(8);
    d.layout->addWidget(d.titel, 1);
    d.layout->addSpacing(8);
    for (auto* k : {d.chat, d.sprache, d.archiv, d.loeschen}) d.layout->addWidget(k);
    return d;
}

void DetailLeiste::zeigen(const ObjektDetailModell& modell) {
    const bool geladen = modell.geladen().has_value();
    expose->setEnabled(geladen);
    // The share link needs only `aktuell()`, while exposé, chat and voice wait for `geladen()`.
    links->setEnabled(modell.aktuell().has_value());
    bearbeiten->setEnabled(modell.kannBearbeiten());
    chat->setEnabled(geladen);
    sprache->setEnabled(geladen);
    const bool archiviert = modell.archivIstReaktivieren();
    const QString archivTitel = archiviert ? QStringLiteral("Reaktivieren") : QStringLiteral("Archivieren");
    // The cast holds because `archiv` is declared as `QToolButton` but built by `werkzeug`. Title
    // and symbol are set on each call, so the button also turns back when the listing's state
    // does.
    static_cast<Werkzeugknopf*>(archiv)->setzeTitel(archivTitel);
    static_cast<Werkzeugknopf*>(archiv)->setzeSymbol(archiviert ? QStringLiteral("arrow.uturn.backward.circle")
                                                                : QStringLiteral("archivebox"));
    // One button serves both directions, so the permission asked for has to be the one that
    // matches the title just set.
    archiv->setEnabled(archiviert ? modell.kannReaktivieren() : modell.kannArchivieren());
    loeschen->setEnabled(modell.kannLoeschen());
}
