#include "bereiche/objektchat/ChatVerlaufAnsicht.h"

#include "design/Uebergang.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>
#include <QSet>

#include <algorithm>

ChatVerlaufAnsicht::ChatVerlaufAnsicht(Bauen bauen, Erneuern erneuern, Schaetzen schaetzen, Uhr& uhr, QWidget* eltern,
                                       int hoechstens)
    : BedarfsRahmen(std::move(bauen), std::move(schaetzen), eltern),
      m_erneuern(std::move(erneuern)),
      m_uhr(uhr),
      m_hoechstens(hoechstens) {}

void ChatVerlaufAnsicht::untenAnfuegen(QWidget* w) {
    w->setParent(viewport());
    w->installEventFilter(this);
    m_unten.append(w);
    spaeterOrdnen();
}

int ChatVerlaufAnsicht::spaltenBreite() const { return std::min(viewport()->width(), m_hoechstens) - 2 * rand; }

void ChatVerlaufAnsicht::Summen::bauen(const QList<Zeile>& zeilen) {
    const qsizetype n = zeilen.size();
    m_baum = QList<int>(n + 1, 0);
    for (qsizetype i = 1; i <= n; ++i) {
        m_baum[i] += zeilen[i - 1].hoehe + abstand;
        if (const qsizetype j = i + (i & -i); j <= n) m_baum[j] += m_baum[i];
    }
}

void ChatVerlaufAnsicht::Summen::aendern(qsizetype zeile, int um) {
    for (qsizetype i = zeile + 1; i < m_baum.size(); i += i & -i) m_baum[i] += um;
}

int ChatVerlaufAnsicht::Summen::vor(qsizetype n) const {
    int summe = 0;
    for (qsizetype i = n; i > 0; i -= i & -i) summe += m_baum[i];
    return summe;
}

qsizetype ChatVerlaufAnsicht::Summen::hoechstens(int wert) const {
    const qsizetype n = m_baum.size() - 1;
    if (wert < 0 || n <= 0) return 0;
    qsizetype stelle = 0;
    qsizetype schritt = 1;
    while (schritt * 2 <= n) schritt *= 2;
    for (; schritt > 0; schritt /= 2)
        if (stelle + schritt <= n && m_baum[stelle + schritt] <= wert) {
            stelle += schritt;
            wert -= m_baum[stelle];
        }
    return stelle;
}

void ChatVerlaufAnsicht::hoeheSetzen(qsizetype zeile, int hoehe) {
    Zeile& z = m_zeilen[zeile];
    m_summen.aendern(zeile, hoehe - z.hoehe);
    z.hoehe = hoehe;
}

qsizetype ChatVerlaufAnsicht::ersteUnter(int y) const {
    // Row i ends at the sum over the first i + 1 rows less its gap.
    return std::min(m_summen.hoechstens(y - m_erstesTop + abstand), m_zeilen.size());
}

qsizetype ChatVerlaufAnsicht::ersteAb(int y) const {
    const int wert = y - m_erstesTop;
    return wert < 0 ? 0 : std::min(m_summen.hoechstens(wert) + 1, m_zeilen.size());
}

int ChatVerlaufAnsicht::hoeheVon(QWidget* w, int breite) const {
    w->ensurePolished();
    const int eigen = w->hasHeightForWidth() ? w->heightForWidth(breite) : w->sizeHint().height();
    return std::clamp(eigen, w->minimumHeight(), w->maximumHeight());
}

void ChatVerlaufAnsicht::abgleichen(const QList<QUuid>& ids) {
    const std::optional<Anker> anker = ankerJetzt();
    m_zeilen = zeilenFuer(ids, [this](const QUuid& id) {
        if (m_gefuellt) m_versatz.insert(id, -1);
    });
    m_summen.bauen(m_zeilen);
    m_gerechnet = false;
    m_index.clear();
    m_index.reserve(m_zeilen.size());
    for (qsizetype i = 0; i < m_zeilen.size(); ++i) m_index.insert(m_zeilen[i].id, i);
    // Widgets of ids gone are deleted (none to look at on the first load).
    const QSet<QUuid> da = m_blasen.isEmpty() ? QSet<QUuid>() : QSet<QUuid>(ids.cbegin(), ids.cend());
    for (auto it = m_blasen.begin(); it != m_blasen.end();) {
        if (da.contains(it.key())) {
            ++it;
            continue;
        }
        m_versatz.remove(it.key());
        m_idVon.remove(it.value());
        delete it.value();
        it = m_blasen.erase(it);
    }
    ordnen(anker);
}

void ChatVerlaufAnsicht::zeileGeaendert(int zeile) {
    if (zeile < 0 || zeile >= m_zeilen.size()) return;
    Zeile& z = m_zeilen[zeile];
    if (QWidget* b = m_blasen.value(z.id)) {
        m_erneuern(b, zeile);
        z.gemessen = false;
        // Measured and placed now, before the layouts the change left invalid are laid out by
        // their queued requests: they lay out once, at the new size.
        if (isVisible() && !m_setzt)
            ordnen(ankerJetzt());
        else
            spaeterOrdnen();
    }
}

void ChatVerlaufAnsicht::nachUnten() {
    delete m_rollen;
    m_rest = 0;
    const int abstand = verticalScrollBar()->maximum() - verticalScrollBar()->value();
    m_amEnde = true;
    if (isVisible() && abstand > 0) {
        // Glides to the end: the distance left to the end runs down to nothing.
        m_rest = abstand;
        m_rollen = Bewegungen::zahl(
            this, abstand, 0,
            [this](double rest) {
                m_rest = std::max(0.0, rest);
                if (!m_setzt) ordnen(std::nullopt);
            },
            Bewegung::sanft(), m_uhr);
    }
    ordnen(std::nullopt);
}

std::optional<ChatVerlaufAnsicht::Anker> ChatVerlaufAnsicht::ankerJetzt() const {
    if (m_amEnde || !m_gerechnet) return std::nullopt;
    // The first row in view that is measured: rows still counted with their estimate may grow
    // or shrink once measured, the rows below them must not move.
    const int wert = verticalScrollBar()->value();
    const int bis = wert + viewport()->height();
    std::optional<Anker> erste;
    qsizetype i = ersteUnter(wert);
    for (int top = topVon(i); i < m_zeilen.size() && top < bis; top += m_zeilen[i].hoehe + abstand, ++i) {
        ++m_besucht;
        const Anker a{m_zeilen[i].id, top - wert};
        if (m_zeilen[i].gemessen) return a;
        if (!erste) erste = a;
    }
    return erste;
}

void ChatVerlaufAnsicht::rechnen() {
    const int breite = std::max(spaltenBreite(), 1);
    Stapel stapel{randOben, abstand};
    m_extraHoehen.clear();
    stapeln(m_oben, stapel, m_extraHoehen, breite);
    m_erstesTop = stapel.erstes ? stapel.y : stapel.y + abstand;
    if (!m_zeilen.isEmpty()) {
        // The rows, each with its gap after it, less the last one's gap.
        stapel.y = m_erstesTop + m_summen.gesamt() - abstand;
        stapel.erstes = false;
    }
    m_gerechnet = true;
    stapeln(m_unten, stapel, m_extraHoehen, breite);
    m_inhalt = stapel.y + randOben;
}

void ChatVerlaufAnsicht::ordnen(std::optional<Anker> anker) {
    if (!ordnenBeginnen()) return;
    int breite = breiteNehmen();
    int sicht = viewport()->height();
    int wert = 0;
    for (int runde = 0; runde < 16; ++runde) {
        const int hoechstens = inhaltFassen(breite, sicht);
        if (m_amEnde)
            wert = hoechstens - int(std::lround(m_rest));
        else if (anker) {
            const qsizetype i = m_index.value(anker->id, -1);
            wert = i < 0 ? verticalScrollBar()->value() : topVon(i) - anker->y;
        } else
            wert = verticalScrollBar()->value();
        wert = std::clamp(wert, 0, hoechstens);
        // The rows in view, measured where they are not yet (from the bottom up: the rows at
        // the end are what the view opens with).
        const qsizetype ab = ersteAb(wert + sicht);
        bool gemessen = false;
        // At the end, a row measured taller pushes the rows above it up and out of view: they
        // are not built for a view they no longer reach. A row measured leaves the tops of the
        // rows above it as they were.
        int gewachsen = 0;
        for (qsizetype i = ab - 1; i >= 0 && topVon(i) + m_zeilen[i].hoehe > wert + gewachsen; --i) {
            ++m_besucht;
            Zeile& z = m_zeilen[i];
            if (z.gemessen) continue;
            QWidget*& b = m_blasen[z.id];
            if (!b) {
                b = m_bauen(int(i), viewport());
                // Setting up its layout asked for a layout pass, which would arrive after the row
                // showed and have it measured once more: the measure below answers it, and
                // showing lays its children out.
                QCoreApplication::removePostedEvents(b, QEvent::LayoutRequest);
                b->installEventFilter(this);
                m_idVon.insert(b, z.id);
                m_gezeigt.append(z.id);
            }
            const int vorher = z.hoehe;
            hoeheSetzen(i, hoeheVon(b, breite));
            z.gemessen = true;
            gemessen = true;
            if (m_amEnde && m_inhalt > sicht) gewachsen += z.hoehe - vorher;
        }
        if (!gemessen) break;
    }
    leisteSetzen(wert, sicht);

    // Places what is in view; the rest is hidden.
    const int links = (viewport()->width() - std::min(viewport()->width(), m_hoechstens)) / 2 + rand;
    const int unten = std::max(0, sicht - m_inhalt) - wert;
    Stapel stapel{randOben, abstand};
    qsizetype extra = 0;
    legen(m_oben, stapel, m_extraHoehen, extra, links, unten, breite);
    // Only the rows in view and those that showed before are touched.
    QSet<QUuid> imBlick;
    QList<QUuid> gezeigt;
    qsizetype i = ersteUnter(wert);
    for (int top = topVon(i); i < m_zeilen.size() && top < wert + sicht; top += m_zeilen[i].hoehe + abstand, ++i) {
        ++m_besucht;
        const Zeile& z = m_zeilen[i];
        QWidget* b = m_blasen.value(z.id);
        if (!b || !z.gemessen) continue;
        imBlick.insert(z.id);
        gezeigt.append(z.id);
        const auto versatz = m_versatz.constFind(z.id);
        const int dazu = versatz == m_versatz.cend() ? 0 : int(std::lround(std::max(0.0, *versatz)));
        b->setGeometry(links, top + unten + dazu, breite, z.hoehe);
        if (b->isHidden()) {
            b->show();
            if (versatz != m_versatz.cend() && *versatz < 0) erscheinen(b, z.id);
        }
    }
    for (const QUuid& id : std::as_const(m_gezeigt)) {
        if (imBlick.contains(id)) continue;
        ++m_besucht;
        if (QWidget* b = m_blasen.value(id); b && !b->isHidden()) b->hide();
    }
    m_gezeigt = std::move(gezeigt);
    if (!m_zeilen.isEmpty()) {
        stapel.y = topVon(m_zeilen.size() - 1) + m_zeilen.last().hoehe;
        stapel.erstes = false;
    }
    legen(m_unten, stapel, m_extraHoehen, extra, links, unten, breite);
    m_setzt = false;
}

void ChatVerlaufAnsicht::erscheinen(QWidget* blase, const QUuid& id) {
    Bewegungen::blende(*blase, true, Bewegung::sanft(), m_uhr);
    Bewegungen::aufstieg(
        blase,
        [this, id](double versatz) {
            if (versatz <= 0)
                m_versatz.remove(id);
            else
                m_versatz.insert(id, versatz);
            if (!m_setzt) spaeterOrdnen();
        },
        Bewegung::sanft(), m_uhr);
}

bool ChatVerlaufAnsicht::eventFilter(QObject* objekt, QEvent* e) {
    switch (e->type()) {
    case QEvent::LayoutRequest:
        // A row whose content changed its size is measured again.
        if (const auto id = m_idVon.constFind(objekt); id != m_idVon.cend())
            if (const qsizetype i = m_index.value(*id, -1); i >= 0) m_zeilen[i].gemessen = false;
        spaeterOrdnen();
        break;
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        if (m_oben.contains(objekt) || m_unten.contains(objekt)) spaeterOrdnen();
        break;
    default: break;
    }
    return QAbstractScrollArea::eventFilter(objekt, e);
}

void ChatVerlaufAnsicht::scrollContentsBy(int, int) {
    if (m_setzt) return;
    // The user's own scrolling ends a glide to the end.
    delete m_rollen;
    m_rest = 0;
    m_amEnde = verticalScrollBar()->value() >= verticalScrollBar()->maximum();
    ordnen(ankerJetzt());
}
