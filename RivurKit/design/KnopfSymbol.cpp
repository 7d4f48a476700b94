/*
 * Keeps a button's icon drawn in the colour of the current appearance. One helper object per
 * button, owned by it as a child, stores symbol and colour; a call replaces both and draws, and an
 * event filter draws again on a style or palette change.
 */
#include "design/KnopfSymbol.h"

#include "design/Symbole.h"

#include <QAbstractButton>
#include <QEvent>

#include <utility>

namespace {

// Child of the button that keeps what it shows and draws it again at a change of appearance.
class SymbolFolger final : public QObject {
public:
    SymbolFolger(QAbstractButton* knopf, QString name, const Farbe& farbe)
        : QObject(knopf), m_knopf(knopf), m_name(std::move(name)), m_farbe(farbe) {
        setObjectName(QStringLiteral("knopfSymbol"));
        knopf->installEventFilter(this);
    }

    void setzen(QString name, const Farbe& farbe) {
        m_name = std::move(name);
        m_farbe = farbe;
        zeichnen();
    }

    void zeichnen() { m_knopf->setIcon(Symbole::icon(m_name, m_farbe.jetzt())); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == m_knopf && (e->type() == QEvent::StyleChange || e->type() == QEvent::PaletteChange)) zeichnen();
        // False passes the event on, so the button still handles the change itself.
        return false;
    }

private:
    QAbstractButton* m_knopf;
    QString m_name;
    Farbe m_farbe;
};

}  // namespace

void knopfSymbol(QAbstractButton* knopf, const QString& name, const Farbe& farbe) {
    // The helper class has no Q_OBJECT, so it is looked up by object name as a plain QObject and
    // then cast.
    auto* folger = dynamic_cast<SymbolFolger*>(
        knopf->findChild<QObject*>(QStringLiteral("knopfSymbol"), Qt::FindDirectChildrenOnly));
    if (!folger) folger = new SymbolFolger(knopf, name, farbe);
    folger->setzen(name, farbe);
}
