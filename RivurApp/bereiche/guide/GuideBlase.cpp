#include "bereiche/guide/GuideBlase.h"

#include "bereiche/guide/GuideAktionKarte.h"
#include "design/Oeffner.h"
#include "zustand/GuideModell.h"
#include "design/Beschriftung.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/MarkierText.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "design/Zustandsknopf.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

const QString warnZeichen = QStringLiteral("\u26A0\uFE0F");

QString randLeer(QString t) {
    qsizetype a = 0, e = t.size();
    while (a < e && (t[a] == u' ' || t[a] == u'\t')) ++a;
    while (e > a && (t[e - 1] == u' ' || t[e - 1] == u'\t')) --e;
    return t.mid(a, e - a);
}

// The inline Markdown writer: each opener is formatted only when its closer follows in the
// same text; otherwise it stays literal.
void inlineSchreiben(QTextCursor& c, QStringView t, const QTextCharFormat& basis) {
    QString literal;
    const auto ausgeben = [&] {
        if (!literal.isEmpty()) c.insertText(literal, basis);
        literal.clear();
    };
    qsizetype i = 0;
    while (i < t.size()) {
        const QChar z = t[i];
        if (z == u'\\' && i + 1 < t.size() && QStringView(u"\\`*_[]()#+-.!").contains(t[i + 1])) {
            literal += t[i + 1];
            i += 2;
            continue;
        }
        if (z == u'`') {
            const qsizetype ende = t.indexOf(u'`', i + 1);
            if (ende > i + 1) {
                ausgeben();
                QTextCharFormat f = basis;
                f.setFontFixedPitch(true);
                f.setFontFamilies({QStringLiteral("monospace")});
                c.insertText(t.mid(i + 1, ende - i - 1).toString(), f);
                i = ende + 1;
                continue;
            }
        }
        if (z == u'*' || z == u'_') {
            const bool doppelt = i + 1 < t.size() && t[i + 1] == z;
            const QString zeichen = doppelt ? QString(2, z) : QString(z);
            const qsizetype start = i + zeichen.size();
            const qsizetype ende = t.indexOf(zeichen, start);
            if (ende > start && !t[start].isSpace() && !t[ende - 1].isSpace()) {
                ausgeben();
                QTextCharFormat f = basis;
                if (doppelt)
                    f.setFontWeight(QFont::Bold);
                else
                    f.setFontItalic(true);
                inlineSchreiben(c, t.mid(start, ende - start), f);
                i = ende + zeichen.size();
                continue;
            }
        }
        if (z == u'[') {
            const qsizetype mitte = t.indexOf(QStringView(u"]("), i + 1);
            const qsizetype zeilenende = t.indexOf(u'\n', i + 1);
            if (mitte > i && (zeilenende < 0 || mitte < zeilenende)) {
                const qsizetype ende = t.indexOf(u')', mitte + 2);
                if (ende > mitte) {
                    ausgeben();
                    const QString adresse = t.mid(mitte + 2, ende - mitte - 2).trimmed().toString();
                    QTextCharFormat f = basis;
                    if (const auto ziel = AssistentRegeln::linkZiel(adresse)) {
                        f.setAnchor(true);
                        f.setAnchorHref(ziel->toString());
                        f.setFontUnderline(true);
                        f.setForeground(RivurFarbe::gold.jetzt());
                    }
                    inlineSchreiben(c, t.mid(i + 1, mitte - i - 1), f);
                    i = ende + 1;
                    continue;
                }
            }
        }
        literal += z;
        ++i;
    }
    ausgeben();
}

const QString aufzaehlung = QStringLiteral("\u2022 ");

// Where the text of a list item starts: after "- ", "* " or "+ " at the line's start (spaces
// before it allowed); 0 for any other line.
qsizetype punktAnfang(QStringView zeile) {
    qsizetype i = 0;
    while (i < zeile.size() && zeile[i] == u' ') ++i;
    if (i + 1 < zeile.size() && QStringView(u"-*+").contains(zeile[i]) && zeile[i + 1] == u' ') return i + 2;
    return 0;
}

// Writes the lines from `ab` on as the document's blocks; the blocks of the lines before `ab`
// stay as they are and the rest goes. Each line is formatted on its own, so a growing text
// changes only its last blocks. One edit: the document is laid out once, at its end.
void zeilenSchreiben(QTextDocument& dokument, const QStringList& zeilen, qsizetype ab) {
    QTextCursor c(&dokument);
    c.beginEditBlock();
    if (ab > 0) {
        const QTextBlock vorher = dokument.findBlockByNumber(int(ab - 1));
        c.setPosition(vorher.position() + vorher.length() - 1);
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    const qreal einzug = QFontMetricsF(dokument.defaultFont()).horizontalAdvance(aufzaehlung);
    for (qsizetype i = ab; i < zeilen.size(); ++i) {
        const QStringView zeile = zeilen[i];
        const qsizetype rest = punktAnfang(zeile);
        // A list item's lines hang after its bullet; every other line starts at the margin.
        QTextBlockFormat absatz;
        if (rest > 0) {
            absatz.setLeftMargin(einzug);
            absatz.setTextIndent(-einzug);
        }
        if (i > 0)
            c.insertBlock(absatz);
        else
            c.setBlockFormat(absatz);
        if (rest > 0) {
            c.insertText(aufzaehlung, QTextCharFormat());
            inlineSchreiben(c, zeile.mid(rest), QTextCharFormat());
        } else
            inlineSchreiben(c, zeile, QTextCharFormat());
    }
    c.endEditBlock();
}

// The user's bubble: `flaeche` in a rounded rectangle of radius 16.
class NutzerFlaeche final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath form;
        form.addRoundedRect(QRectF(rect()), 16, 16);
        p.fillPath(form, RivurFarbe::flaeche.jetzt());
    }
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        update();
    }
};

// A navigation button under an answer: the arrow and the target's name on a glass capsule,
// at least 36 high, 12 inner margin left and right.
class ZielKnopf final : public RivurKnopf {
public:
    ZielKnopf(const QString& titel, bool detail, Uhr& uhr, QWidget* eltern)
        : RivurKnopf(Stil::druck, titel, uhr, eltern) {
        setzeSymbol(detail ? QStringLiteral("arrow.right") : QStringLiteral("arrow.turn.down.right"));
        setFont(RivurSchrift::stil(Textstil::untertitel, QFont::Medium));
        farbeBinden(this, RivurFarbe::text);
    }
    QSize sizeHint() const override {
        const QSize s = RivurKnopf::sizeHint();
        return {s.width() + 24, std::max(36, s.height() + 12)};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void beschriftungMalen(QPainter& p, const QRectF& innen) override {
        const QRectF r = innen.adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath kapsel;
        kapsel.addRoundedRect(r, r.height() / 2, r.height() / 2);
        RivurGlas::malen(p, kapsel);
        RivurKnopf::beschriftungMalen(p, innen.adjusted(12, 0, -12, 0));
    }
};

}  // namespace

GuideText::GuideText(QWidget* eltern) : QTextBrowser(eltern) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("background: transparent;"));
    document()->setDocumentMargin(0);
    document()->setUndoRedoEnabled(false);
    connect(this, &QTextBrowser::anchorClicked, this, [](const QUrl& url) {
        if (const auto ziel = AssistentRegeln::linkZiel(url.toString())) Oeffner::adresse(*ziel);
    });
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { updateGeometry(); });
}

int GuideText::heightForWidth(int breite) const {
    QTextDocument* d = document();
    if (d->textWidth() == breite) return int(std::ceil(d->size().height()));
    d->setTextWidth(breite);
    const int hoehe = int(std::ceil(d->size().height()));
    // A question at another width than the one on screen (a column measuring its bubbles) must
    // not leave the text laid out wider than the field, where its lines would be cut.
    if (isVisible() && width() > 0 && breite != width()) d->setTextWidth(width());
    return hoehe;
}

// At the width the text was last laid out at, so that a layout asking for the height at the
// hint's width does not lay the whole text out again at another one.
QSize GuideText::sizeHint() const {
    const qreal breite = document()->textWidth();
    if (breite <= 0) return {200, heightForWidth(width() > 0 ? width() : 200)};
    return {int(breite), int(std::ceil(document()->size().height()))};
}

void GuideText::resizeEvent(QResizeEvent* e) {
    QTextBrowser::resizeEvent(e);
    const int h = heightForWidth(width());
    if (h != height()) setFixedHeight(h);
}

void GuideBlase::formatiert(const QString& text, QTextDocument& dokument) {
    dokument.clear();
    zeilenSchreiben(dokument, AssistentRegeln::sichereLinks(text).split(u'\n'), 0);
}

void GuideBlase::textZeigen(const QString& sichtbar) {
    QTextDocument& d = *m_text->document();
    QStringList zeilen = AssistentRegeln::sichereLinks(sichtbar).split(u'\n');
    qsizetype gleich = 0;
    if (d.blockCount() == m_zeilen.size())
        while (gleich < zeilen.size() && gleich < m_zeilen.size() && zeilen[gleich] == m_zeilen[gleich]) ++gleich;
    if (gleich == zeilen.size() && gleich == m_zeilen.size()) return;
    if (gleich == 0) d.clear();
    zeilenSchreiben(d, zeilen, gleich);
    m_zeilen = std::move(zeilen);
}

std::optional<QString> GuideBlase::knopfTitel(const AssistentAktion& a, const KatalogAssistent* k) {
    using Art = AssistentAktion::Art;
    if (a.art == Art::goDetail) return k ? k->text(QStringLiteral("objektOeffnen")) : QStringLiteral("Objekt öffnen");
    if (a.art != Art::goto_ && a.art != Art::go && a.art != Art::find && a.art != Art::goFind) return std::nullopt;
    const auto route = a.zielRoute();
    if (!route) return std::nullopt;
    if (!GuideModell::istBasisRoute(*route) && !GuideModell::kontoSeiteAusRoute(*route)) return std::nullopt;
    if (!k) return QStringLiteral("Zu ") + *route;
    QString ziel = *route;
    if (k->routen.contains(*route))
        ziel = k->routen.value(*route);
    else if (const auto s = k->seite(*route))
        ziel = s->titel;
    return k->text(QStringLiteral("zu"), {{QStringLiteral("ziel"), ziel}});
}

GuideBlase::GuideBlase(GuideModell& modell, GuideNachricht nachricht, bool streamt, bool nurLesen, Uhr& uhr,
                       QWidget* eltern)
    : QWidget(eltern),
      m_modell(modell),
      m_nachricht(std::move(nachricht)),
      m_streamt(streamt),
      m_nurLesen(nurLesen),
      m_uhr(uhr) {
    if (m_nachricht.rolle == GuideNachricht::Rolle::nutzer) {
        // The question on the raised fill at the trailing side, as wide as its longest line up
        // to the column less the 48 px inset. It is placed by hand rather than by a layout, so
        // that its heights are kept for each width asked (see `heightForWidth`).
        setObjectName(QStringLiteral("guideBlaseNutzer"));
        QSizePolicy politik(QSizePolicy::Preferred, QSizePolicy::Preferred);
        politik.setHeightForWidth(true);
        setSizePolicy(politik);
        m_flaeche = new NutzerFlaeche(this);
        m_flaeche->setObjectName(QStringLiteral("guideBlaseKarte"));
        m_frage = new MarkierText(m_nachricht.inhalt, RivurSchrift::text, RivurFarbe::text, m_flaeche);
        m_frage->setObjectName(QStringLiteral("guideNutzerText"));
        m_frage->setzeFuellend(true);
        m_frage->installEventFilter(this);
        return;
    }
    setObjectName(QStringLiteral("guideBlaseAntwort"));
    auto* aussen = new QHBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* karte = new Karte(16, 0, this);
    karte->setObjectName(QStringLiteral("guideBlaseKarte"));
    m_inhalt = new QVBoxLayout(karte);
    m_inhalt->setContentsMargins(12, 10, 12, 10);
    m_inhalt->setSpacing(12);
    aussen->addWidget(karte, 1);
    aussen->addSpacing(24);
    bauen();
}

namespace {

constexpr int frageEinzug = 48;
constexpr int frageRandSeite = 12;
constexpr int frageRandOben = 10;

}  // namespace

int GuideBlase::frageBreite(int breite) const {
    const int platz = breite - frageEinzug - 2 * frageRandSeite;
    return std::max(m_frage->minimumSizeHint().width(), std::min(m_frage->sizeHint().width(), platz));
}

bool GuideBlase::hasHeightForWidth() const { return m_frage ? true : QWidget::hasHeightForWidth(); }

int GuideBlase::heightForWidth(int breite) const {
    if (!m_frage) return QWidget::heightForWidth(breite);
    // The column asks at its width and at its width less a scroll bar each time any row changes;
    // both answers stay until the question's font does.
    for (const auto& [b, h] : m_hoehen)
        if (b == breite) return h;
    const int h = m_frage->heightForWidth(frageBreite(breite)) + 2 * frageRandOben;
    m_hoehen.prepend({breite, h});
    if (m_hoehen.size() > 4) m_hoehen.removeLast();
    return h;
}

QSize GuideBlase::sizeHint() const {
    if (!m_frage) return QWidget::sizeHint();
    // The question asks the column for no width of its own: its bubble hugs the text within
    // whatever width the column has. Were its longest line the hint, a long question would make
    // the column ask every row's height at that width, and a streaming answer would be laid out
    // again at each piece.
    const int breite = minimumSizeHint().width();
    return {breite, heightForWidth(frageEinzug + 2 * frageRandSeite + m_frage->sizeHint().width())};
}

QSize GuideBlase::minimumSizeHint() const {
    if (!m_frage) return QWidget::minimumSizeHint();
    const QSize text = m_frage->minimumSizeHint();
    return {frageEinzug + 2 * frageRandSeite + text.width(), 2 * frageRandOben + text.height()};
}

void GuideBlase::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (!m_frage) return;
    const int text = frageBreite(width());
    const int karte = text + 2 * frageRandSeite;
    m_flaeche->setGeometry(width() - karte, 0, karte, height());
    m_frage->setGeometry(frageRandSeite, frageRandOben, text, height() - 2 * frageRandOben);
}

bool GuideBlase::eventFilter(QObject* o, QEvent* e) {
    if (o == m_frage && (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)) {
        m_hoehen.clear();
        updateGeometry();
    }
    return QWidget::eventFilter(o, e);
}

void GuideBlase::aktualisieren(const GuideNachricht& nachricht, bool streamt) {
    if (nachricht == m_nachricht && streamt == m_streamt) return;
    const bool ende = m_streamt && !streamt;
    m_nachricht = nachricht;
    m_streamt = streamt;
    if (m_frage) return;
    // While streaming only the text changes; the end builds the cards and buttons once.
    if (!ende && m_streamt && m_text && !m_warnung) {
        const QString sichtbar = AssistentRegeln::vorschau(m_nachricht.inhalt);
        if (!sichtbar.isEmpty()) {
            textZeigen(sichtbar);
            m_text->updateGeometry();
            return;
        }
    }
    bauen();
}

void GuideBlase::bauen() {
    while (QLayoutItem* item = m_inhalt->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_text = nullptr;
    m_denkt = nullptr;
    m_warnung = nullptr;
    m_aktionen = nullptr;
    QWidget* karte = m_inhalt->parentWidget();
    QString sichtbar;
    QList<AssistentAktion> aktionen;
    if (m_streamt)
        sichtbar = AssistentRegeln::vorschau(m_nachricht.inhalt);
    else {
        const KatalogAssistent* k = m_modell.katalog();
        const auto gelesen = AssistentRegeln::lesen(m_nachricht.inhalt, k ? std::optional(k->gueltig) : std::nullopt);
        sichtbar = gelesen.text;
        aktionen = gelesen.aktionen;
    }
    const QString roh = randLeer(m_nachricht.inhalt);
    if (roh.startsWith(warnZeichen)) {
        // The warning symbol beside the text, at the height of its first line.
        auto* zeile = new QWidget(karte);
        auto* reihe = new QHBoxLayout(zeile);
        reihe->setContentsMargins(0, 0, 0, 0);
        reihe->setSpacing(6);
        reihe->addWidget(new Sinnbild(QStringLiteral("exclamationmark.triangle"), 15, RivurFarbe::fehler, zeile), 0,
                         Qt::AlignTop);
        m_warnung = new Beschriftung(randLeer(QString(roh).remove(warnZeichen)), RivurSchrift::klein,
                                     RivurFarbe::fehler, zeile);
        m_warnung->setObjectName(QStringLiteral("guideWarnung"));
        m_warnung->setTextFormat(Qt::PlainText);
        m_warnung->setWordWrap(true);
        reihe->addWidget(m_warnung, 1);
        m_inhalt->addWidget(zeile);
    } else if (!sichtbar.isEmpty() || !m_streamt) {
        m_text = new GuideText(karte);
        m_text->setObjectName(QStringLiteral("guideAntwortText"));
        m_text->setFont(RivurSchrift::text());
        m_zeilen.clear();
        textZeigen(sichtbar);
        m_inhalt->addWidget(m_text);
    } else {
        // The spinner beside "Denkt nach …".
        auto* reihe = new QWidget(karte);
        reihe->setObjectName(QStringLiteral("guideDenktReihe"));
        auto* rl = new QHBoxLayout(reihe);
        rl->setContentsMargins(0, 0, 0, 0);
        rl->setSpacing(8);
        rl->addWidget(new KreiselAnsicht(m_uhr, reihe), 0, Qt::AlignVCenter);
        m_denkt =
            new Beschriftung(QStringLiteral("Denkt nach \u2026"), RivurSchrift::fussnote, RivurFarbe::textBlass, reihe);
        m_denkt->setObjectName(QStringLiteral("guideDenkt"));
        rl->addWidget(m_denkt, 0, Qt::AlignVCenter);
        rl->addStretch(1);
        m_inhalt->addWidget(reihe);
    }
    if (m_nurLesen || m_streamt) return;
    int nr = 0;
    for (const AssistentAktion& a : aktionen)
        if (a.aendertDaten()) {
            auto* k = new GuideAktionKarte(m_modell, a, m_nachricht, m_uhr, karte);
            k->setObjectName(QStringLiteral("guideAktionKarte%1").arg(nr++));
            m_inhalt->addWidget(k);
        }
    QWidget* reihe = nullptr;
    QHBoxLayout* reiheLayout = nullptr;
    nr = 0;
    for (const AssistentAktion& a : aktionen) {
        if (a.aendertDaten()) continue;
        const auto titel = knopfTitel(a, m_modell.katalog());
        if (!titel) continue;
        if (!reihe) {
            reihe = new QWidget(karte);
            reihe->setObjectName(QStringLiteral("guideKnoepfe"));
            reiheLayout = new QHBoxLayout(reihe);
            reiheLayout->setContentsMargins(0, 0, 0, 0);
            reiheLayout->setSpacing(8);
        }
        auto* knopf = new ZielKnopf(*titel, a.art == AssistentAktion::Art::goDetail, m_uhr, reihe);
        knopf->setObjectName(QStringLiteral("guideKnopf%1").arg(nr++));
        connect(knopf, &QAbstractButton::clicked, this, [this, a] { m_modell.navigieren(a); });
        reiheLayout->addWidget(knopf);
    }
    if (reihe) {
        reiheLayout->addStretch(1);
        m_inhalt->addWidget(reihe);
        m_aktionen = reihe;
    }
}
