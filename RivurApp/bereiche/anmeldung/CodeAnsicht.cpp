/*
 * Draws a code entry of six boxes and the page around it. The entry does not change its own text
 * on input: keys, paste and input method emit `bearbeitet` with the whole proposed text, which
 * goes to the model, and the model's `geaendert` leads through `zeigen` to `setzeCode`, which
 * stores, animates and repaints. The page also shows either the running check or a message in one
 * shared place and passes the model's error count to the shake effect.
 */
#include "bereiche/anmeldung/CodeAnsicht.h"

#include "bereiche/anmeldung/CodeModell.h"
#include "teile/Textzeile.h"
#include "design/Darstellung.h"
#include "design/Ruetteln.h"
#include "design/Symbole.h"
#include "design/Uebergang.h"
#include "design/Zustandsknopf.h"

#include <QAccessibleWidget>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

namespace {
// The code entry as the accessible text field it stands for.
class CodeFeldZugang : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit CodeFeldZugang(CodeFeld* feld) : QAccessibleWidget(feld, QAccessible::EditableText) {}
    // The cast holds because the factory below creates this object only for the class `CodeFeld`.
    CodeFeld* feld() const { return static_cast<CodeFeld*>(widget()); }

    QString text(QAccessible::Text art) const override {
        if (art == QAccessible::Name) return QStringLiteral("Bestätigungscode");
        if (art == QAccessible::Value) return feld()->code();
        return QAccessibleWidget::text(art);
    }
    // Assistive technology asks here for the text interface; without this answer it would see an
    // ordinary widget and none of the text methods.
    void* interface_cast(QAccessible::InterfaceType art) override {
        if (art == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(art);
    }
    // The text interface: the code as typed, the cursor at its end.
    void selection(int, int* anfang, int* ende) const override { *anfang = *ende = 0; }
    int selectionCount() const override { return 0; }
    // Selection and cursor requests are ignored: input is appended and Backspace takes from the
    // end, so there is no other position to edit at.
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return int(feld()->code().size()); }
    void setCursorPosition(int) override {}
    // The end is exclusive: from 1 to 3 in "123456" gives "23".
    QString text(int anfang, int ende) const override { return feld()->code().mid(anfang, ende - anfang); }
    int characterCount() const override { return int(feld()->code().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* anfang, int* ende) const override {
        *anfang = *ende = 0;
        return {};
    }
};

// Qt asks each installed factory by class name; a null result means this one is not responsible
// and leaves the object to the others.
QAccessibleInterface* codeFeldFabrik(const QString& klasse, QObject* objekt) {
    if (klasse == QLatin1String("CodeFeld") && objekt && objekt->isWidgetType())
        return new CodeFeldZugang(static_cast<CodeFeld*>(objekt));
    return nullptr;
}

// A symbol painted in a fixed square.
class SymbolBild : public QWidget {
public:
    SymbolBild(QString name, int seite, Farbe farbe, QWidget* eltern)
        : QWidget(eltern), m_name(std::move(name)), m_farbe(farbe) {
        setFixedSize(seite, seite);
    }

protected:
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        if (Darstellung::istWechsel(e)) update();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        Symbole::malen(p, QRectF(rect()), m_name, m_farbe.jetzt());
    }

private:
    QString m_name;
    Farbe m_farbe;
};
}  // namespace

CodeFeld::CodeFeld(Uhr& uhr, QWidget* eltern) : QWidget(eltern), m_ziffer(new Uebergang(uhr, this)) {
    // A static initializer runs once per process, so the factory is installed with the first entry
    // and not again with later ones.
    static const bool eingerichtet = [] {
        QAccessible::installFactory(codeFeldFabrik);
        return true;
    }();
    Q_UNUSED(eingerichtet);
    setObjectName(QStringLiteral("codeFeld"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAccessibleName(QStringLiteral("Bestätigungscode"));
    setCursor(Qt::IBeamCursor);
    setFont(RivurSchrift::zahl(28));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Puts the transition to rest at 1, so a digit painted before any animation has run is fully
    // visible.
    m_ziffer->starten(1, 1, Bewegung::druck());
    m_ziffer->abschliessen();
    // `update` has several overloads; this picks the one without arguments, and the signal's value
    // is dropped because painting reads it from the transition.
    connect(m_ziffer, &Uebergang::wertGeaendert, this, qOverload<>(&QWidget::update));
}

QSize CodeFeld::sizeHint() const { return {6 * boxBreite + 5 * boxAbstand, boxHoehe}; }

void CodeFeld::setzeCode(const QString& code) {
    if (m_code == code) return;
    const bool mehr = code.size() > m_code.size();
    m_code = code;
    // Only a longer code animates its last digit, as from "12" to "123". After a deletion the
    // running animation is finished at once, otherwise the digit that is now last would fade in
    // again.
    if (mehr)
        m_ziffer->starten(0, 1, Bewegung::druck());
    else
        m_ziffer->abschliessen();
    update();
    QAccessibleValueChangeEvent ereignis(this, m_code);
    QAccessible::updateAccessibility(&ereignis);
}

// Splits by code point, not by UTF-16 unit, so a character stored as a surrogate pair fills one
// box instead of two halves.
QList<QString> CodeFeld::zeichen() const {
    QList<QString> liste;
    for (const uint z : m_code.toUcs4()) {
        const char32_t c = z;
        liste << QString::fromUcs4(&c, 1);
    }
    return liste;
}

double CodeFeld::zifferAnteil() const { return m_ziffer->wert(); }

// The box that takes the next character: with three entered it is index 3, the fourth box. A full
// code would give 6, so the result is held at 5 and the last box stays marked. Without focus no
// box is current.
std::optional<int> CodeFeld::aktuelleBox() const {
    if (!hasFocus()) return std::nullopt;
    return std::min<int>(int(zeichen().size()), 5);
}

void CodeFeld::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QList<QString> z = zeichen();
    const auto aktuell = aktuelleBox();
    // Centres the row if the widget is wider than its size hint; at exactly that size the offset
    // is 0.
    const qreal links = (width() - (6 * boxBreite + 5 * boxAbstand)) / 2.0;
    p.setFont(font());
    for (int i = 0; i < 6; ++i) {
        const QRectF box(links + i * (boxBreite + boxAbstand), (height() - boxHoehe) / 2.0, boxBreite, boxHoehe);
        // The inset is half the widest pen of 1.5, which keeps the outline inside the box instead
        // of half outside it.
        const QPainterPath form = abgerundet(box.adjusted(0.75, 0.75, -0.75, -0.75), 12);
        p.fillPath(form, RivurFarbe::karte.jetzt());
        const bool istAktuell = aktuell && *aktuell == i;
        p.setPen(QPen(istAktuell ? RivurFarbe::gold.jetzt() : RivurFarbe::linie.jetzt(), istAktuell ? 1.5 : 1.0));
        p.drawPath(form);
        if (i < z.size()) {
            // The newest digit counts up into place: from a little below, fading in.
            const bool neu = i == z.size() - 1;
            const double anteil = neu ? std::clamp(m_ziffer->wert(), 0.0, 1.0) : 1.0;
            // Clip, opacity and pen apply to this one character; without the restore they would
            // carry over to the boxes that follow.
            p.save();
            p.setClipPath(form);
            p.setOpacity(anteil);
            p.setPen(RivurFarbe::text.jetzt());
            // At share 0 the digit sits 40 percent of the box height too low, at 0.5 it is 20
            // percent, and at 1 it is in place. The clip hides whatever reaches below the box.
            p.drawText(box.translated(0, (1 - anteil) * boxHoehe * 0.4), Qt::AlignCenter, z[i]);
            p.restore();
        }
    }
}

void CodeFeld::keyPressEvent(QKeyEvent* ereignis) {
    // The clipboard text is appended as it is; what becomes of it is up to the receiver of the
    // signal.
    if (ereignis->matches(QKeySequence::Paste)) {
        emit bearbeitet(m_code + QGuiApplication::clipboard()->text());
        return;
    }
    if (ereignis->key() == Qt::Key_Backspace) {
        // Removes the last character as the reader sees it, a letter together with its combining
        // accent. With an empty code there is no previous boundary, the result is -1 and nothing
        // is emitted.
        QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, m_code);
        f.toEnd();
        const qsizetype vorher = f.toPreviousBoundary();
        if (vorher >= 0) emit bearbeitet(m_code.left(vorher));
        return;
    }
    const QString text = ereignis->text();
    // Control characters such as Tab and Return, and combinations with Ctrl or Alt, are not input;
    // they go on to the base class so that navigation and shortcuts keep working.
    if (!text.isEmpty() && !(ereignis->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && text.at(0).isPrint()) {
        emit bearbeitet(m_code + text);
        return;
    }
    QWidget::keyPressEvent(ereignis);
}

void CodeFeld::inputMethodEvent(QInputMethodEvent* ereignis) {
    // Only committed text counts; a composition still in progress is not shown or passed on.
    if (!ereignis->commitString().isEmpty()) emit bearbeitet(m_code + ereignis->commitString());
    ereignis->accept();
}

QVariant CodeFeld::inputMethodQuery(Qt::InputMethodQuery abfrage) const {
    switch (abfrage) {
    case Qt::ImEnabled: return true;
    case Qt::ImHints: return int(Qt::ImhDigitsOnly | Qt::ImhNoPredictiveText);
    // The input method sees the whole code with cursor and anchor both at its end, which means no
    // selection.
    case Qt::ImSurroundingText: return m_code;
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition: return int(m_code.size());
    default: return QWidget::inputMethodQuery(abfrage);
    }
}

void CodeFeld::mousePressEvent(QMouseEvent* ereignis) {
    setFocus(Qt::MouseFocusReason);
    ereignis->accept();
}

void CodeFeld::focusInEvent(QFocusEvent* ereignis) {
    QWidget::focusInEvent(ereignis);
    // The gold outline depends on the focus, so gaining or losing it needs a repaint.
    update();
}

void CodeFeld::focusOutEvent(QFocusEvent* ereignis) {
    QWidget::focusOutEvent(ereignis);
    update();
}

void CodeFeld::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (Darstellung::istWechsel(e)) {
        // The font is stored in the widget and has to be fetched anew, whereas the colours are
        // looked up at each paint.
        setFont(RivurSchrift::zahl(28));
        update();
    }
}

// The clock is kept as a reference and used for later animations, so it must outlive this view.
CodeAnsicht::CodeAnsicht(CodeModell& modell, Uhr& uhr, QWidget* eltern)
    : RivurGrund(true, eltern), m_modell(&modell), m_uhr(uhr) {
    setObjectName(QStringLiteral("codeAnsicht"));

    auto* reihe = new QHBoxLayout(this);
    reihe->setContentsMargins(0, 0, 0, 0);
    auto* spalte = new QWidget(this);
    m_spalte = spalte;
    spalte->setMaximumWidth(420);
    reihe->addStretch(1);
    reihe->addWidget(spalte, 100);
    reihe->addStretch(1);
    auto* gruppen = new QVBoxLayout(spalte);
    gruppen->setContentsMargins(20, 0, 20, 0);
    gruppen->setSpacing(32);
    gruppen->addStretch(1);

    auto* kopf = new QVBoxLayout;
    kopf->setSpacing(12);
    kopf->addWidget(new SymbolBild(QStringLiteral("lock.shield"), 40, RivurFarbe::gold, spalte), 0, Qt::AlignHCenter);
    auto* titel = textzeile(QStringLiteral("codeAnsichtTitel"), RivurSchrift::serif(34, Textstil::grosserTitel),
                            RivurFarbe::text, spalte, Qt::AlignHCenter);
    titel->setText(QStringLiteral("Bestätigungscode"));
    kopf->addWidget(titel);
    auto* hinweis = textzeile(QStringLiteral("codeAnsichtHinweis"), RivurSchrift::klein(), RivurFarbe::textLeise,
                              spalte, Qt::AlignHCenter);
    hinweis->setText(QStringLiteral("Gib den sechsstelligen Code aus deiner Authenticator-App ein."));
    kopf->addWidget(hinweis);
    // Decided once while building: an address the model gets later does not add this line.
    if (m_modell->email()) {
        auto* email = textzeile(QStringLiteral("codeAnsichtEmail"), RivurSchrift::fussnote(), RivurFarbe::textBlass,
                                spalte, Qt::AlignHCenter);
        email->setText(*m_modell->email());
        kopf->addWidget(email);
    }
    gruppen->addLayout(kopf);

    m_feld = new CodeFeld(uhr, spalte);
    m_ruetteln = Ruetteleffekt::anbringen(m_feld, uhr);
    gruppen->addWidget(m_feld, 0, Qt::AlignHCenter);

    // The status: the check row or the sentence in a place of its own at least 80 high (content
    // at the top), so the button under it stays where it is when a sentence comes or goes.
    auto* status = new QWidget(spalte);
    status->setObjectName(QStringLiteral("codeStatus"));
    auto* statusSpalte = new QVBoxLayout(status);
    statusSpalte->setContentsMargins(0, 0, 0, 0);
    statusSpalte->setSpacing(12);
    auto* platz = new QWidget(status);
    platz->setObjectName(QStringLiteral("codeStatusPlatz"));
    platz->setMinimumHeight(80);
    auto* platzSpalte = new QVBoxLayout(platz);
    platzSpalte->setContentsMargins(0, 0, 0, 0);
    platzSpalte->setSpacing(0);
    m_pruefung = new QWidget(platz);
    m_pruefung->setObjectName(QStringLiteral("codePruefung"));
    auto* pruefReihe = new QHBoxLayout(m_pruefung);
    pruefReihe->setContentsMargins(0, 0, 0, 0);
    pruefReihe->setSpacing(8);
    pruefReihe->addStretch(1);
    pruefReihe->addWidget(new KreiselAnsicht(uhr, m_pruefung));
    auto* pruefText =
        textzeile(QStringLiteral("codePruefText"), RivurSchrift::klein(), RivurFarbe::textLeise, m_pruefung);
    pruefText->setWordWrap(false);
    pruefText->setText(QStringLiteral("Code wird geprüft"));
    pruefReihe->addWidget(pruefText);
    pruefReihe->addStretch(1);
    m_pruefung->hide();
    platzSpalte->addWidget(m_pruefung);
    m_meldung =
        textzeile(QStringLiteral("codeMeldung"), RivurSchrift::klein(), RivurFarbe::fehler, platz, Qt::AlignHCenter);
    m_meldung->hide();
    platzSpalte->addWidget(m_meldung);
    platzSpalte->addStretch(1);
    statusSpalte->addWidget(platz);
    auto* anderes =
        new RivurKnopf(RivurKnopf::Stil::verweis, QStringLiteral("Mit anderem Konto anmelden"), uhr, status);
    anderes->setObjectName(QStringLiteral("anderesKonto"));
    anderes->setFont(RivurSchrift::klein());
    farbeBinden(anderes, RivurFarbe::gold);
    statusSpalte->addWidget(anderes, 0, Qt::AlignHCenter);
    statusSpalte->addStretch(1);
    gruppen->addWidget(status);
    gruppen->addStretch(1);

    connect(m_feld, &CodeFeld::bearbeitet, m_modell, &CodeModell::setzeCode);
    connect(anderes, &QAbstractButton::clicked, m_modell, &CodeModell::anderesKonto);
    connect(m_modell, &CodeModell::geaendert, this, &CodeAnsicht::zeigen);
    zeigen();
}

void CodeAnsicht::showEvent(QShowEvent* ereignis) {
    RivurGrund::showEvent(ereignis);
    // Show events come again whenever the page reappears; taking the focus and the entrance
    // animation belong to the first one only.
    if (m_gezeigt) return;
    m_gezeigt = true;
    m_feld->setFocus(Qt::OtherFocusReason);
    // The screen comes in from the trailing edge, fading in.
    Bewegungen::blende(*m_spalte, true, Bewegung::sanft(), m_uhr);
    // The layout is the one set in the constructor, so the cast holds. The offset goes into its
    // left margin because a widget moved directly would be put back at the next layout pass.
    auto* reihe = static_cast<QHBoxLayout*>(layout());
    Bewegungen::aufstieg(
        this, [reihe](double versatz) { reihe->setContentsMargins(qRound(versatz), 0, 0, 0); }, Bewegung::sanft(),
        m_uhr, eintrittsVersatz);
}

// Fades a part in or out when the wish differs from `da`; repeated calls with the same wish do
// nothing, which matters as `zeigen` runs on each model change. `da` is held by reference until
// the fade ends, so it must be a member and not a local variable.
void CodeAnsicht::einblenden(QWidget& teil, bool& da, bool soll) {
    if (da == soll) return;
    da = soll;
    if (soll) {
        teil.show();
        Bewegungen::blende(teil, true, Bewegung::sanft(), m_uhr);
        return;
    }
    Uebergang* aus = Bewegungen::blende(teil, false, Bewegung::sanft(), m_uhr);
    connect(
        aus, &Uebergang::fertig, &teil,
        [&teil, &da] {
            // If the part was wanted again during the fade, the flag is true by now and the part
            // must not be hidden.
            if (!da) teil.hide();
        },
        Qt::SingleShotConnection);
}

void CodeAnsicht::zeigen() {
    m_feld->setzeCode(m_modell->code());
    // The check row and the sentence share the status place: one leaves at once when the
    // other comes, and either fades in and out on its own.
    const bool pruefe = m_modell->pruefe();
    // A running check takes precedence, so a message still held by the model stays out of sight
    // until the check ends.
    const bool meldung = !pruefe && m_modell->meldung().has_value();
    if (meldung) m_meldung->setText(*m_modell->meldung());
    // Clearing the flag here makes the later `einblenden` call find nothing to do. Otherwise the
    // sentence would fade out beside the check row and both would take up space.
    if (pruefe && m_meldungDa) {
        m_meldungDa = false;
        m_meldung->hide();
    }
    if (meldung && m_pruefungDa) {
        m_pruefungDa = false;
        m_pruefung->hide();
    }
    einblenden(*m_pruefung, m_pruefungDa, pruefe);
    einblenden(*m_meldung, m_meldungDa, meldung);
    m_ruetteln->setzeAusloeser(m_modell->fehlerZaehler());
}
