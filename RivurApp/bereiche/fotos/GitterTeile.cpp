/*
 * Shared pieces for tile grids: taking file drags, the tile menu, reorder drops and the message
 * row. A drag is accepted on its data alone, while a drop is accepted only if the callback took
 * the addresses. Menu and reorder both ask the joined model whether a row belongs to the uploads
 * and leave those rows out.
 */
#include "bereiche/fotos/GitterTeile.h"

#include "bereiche/fotos/GitterFolgeModell.h"
#include "bereiche/fotos/FotosOrdnenModell.h"
#include "bereiche/fotos/Zugablage.h"
#include "design/Beschriftung.h"
#include "design/Schrift.h"

#include <QDragMoveEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include <algorithm>

bool dateienDabei(const QMimeData* daten) {
    if (!daten || !daten->hasUrls()) return false;
    const QList<QUrl> urls = daten->urls();
    // One local file is enough, so a mixed drag of files and web addresses counts too.
    return std::any_of(urls.cbegin(), urls.cend(), [](const QUrl& u) { return u.isLocalFile(); });
}

void dateienAnnehmen(QDragMoveEvent& ereignis) {
    if (dateienDabei(ereignis.mimeData()))
        ereignis.acceptProposedAction();
    else
        ereignis.ignore();
}

void dateienAblegen(QDropEvent& ereignis, const std::function<bool(const QList<QUrl>&)>& ablegen) {
    if (ereignis.mimeData() && ablegen(ereignis.mimeData()->urls()))
        ereignis.acceptProposedAction();
    else
        ereignis.ignore();
}

void kachelMenueAnbieten(QListView& gitter, const GitterFolgeModell& folge, QWidget& eltern,
                         std::function<QMenu*(int zeile)> menue) {
    gitter.setContextMenuPolicy(Qt::CustomContextMenu);
    // `eltern` is the connection's context, so the handler ends with it. Grid and model are
    // captured by reference and must live as long as the connection.
    QObject::connect(&gitter, &QWidget::customContextMenuRequested, &eltern,
                     [&gitter, &folge, menue = std::move(menue)](const QPoint& p) {
                         const QModelIndex i = gitter.indexAt(p);
                         if (!i.isValid() || folge.hinten(i)) return;
                         // Front rows have offset 0, so this row number is also the row in the
                         // front model. `menue` must return a menu, as it is used at once.
                         QMenu* m = menue(i.row());
                         // `popup` returns immediately, so no code here is left to delete the menu
                         // after use.
                         m->setAttribute(Qt::WA_DeleteOnClose);
                         m->popup(gitter.viewport()->mapToGlobal(p));
                     });
}

Zugablage* kachelAblage(QListView& gitter, Zugordnung& zug, const GitterFolgeModell& folge) {
    return new Zugablage(gitter, zug, [&folge](const QModelIndex& i) {
        // An empty id also results when the pointer is over no tile: the invalid index has no
        // source and so no data.
        return folge.hinten(i) ? QString() : folge.quelle(i).data(OrdnenKachelnModell::IdRolle).toString();
    });
}

MeldungsZeile MeldungsZeile::bauen(const QString& textName, Farbe farbe, QWidget* eltern) {
    auto* zeile = new QWidget(eltern);
    auto* l = new QHBoxLayout(zeile);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    auto* symbol = new QLabel(zeile);
    symbol->setFixedSize(14, 14);
    l->addWidget(symbol, 0, Qt::AlignTop);
    auto* text = new Beschriftung(QString(), RivurSchrift::fussnote, farbe, zeile);
    text->setObjectName(textName);
    text->setWordWrap(true);
    // Plain text keeps characters such as < in a message visible instead of reading them as
    // markup.
    text->setTextFormat(Qt::PlainText);
    l->addWidget(text, 1);
    return {zeile, symbol, text};
}
