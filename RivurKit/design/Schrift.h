#pragma once

#include "design/Farbe.h"

#include <QFont>
#include <QPainterPath>
#include <QPalette>
#include <QWidget>

// Spacing steps (logical pixels).
struct Abstand {
    static constexpr qreal xxs = 4, xs = 8, s = 12, m = 16, l = 20, xl = 24, xxl = 32, xxxl = 40, xxxxl = 48;
};

// Corner radii; `m` and `m2` are two constants of the same value.
struct Radius {
    static constexpr qreal l = 20, xl = 32, m = 16, s = 10, m2 = 16;
};

// Minimum hit-target sizes.
struct Ziel {
    static constexpr qreal s = 28, l = 44, m = 36;
};

// A rounded rectangle of the given corner radius; a radius of at least half the shorter side
// gives a capsule.
QPainterPath abgerundet(const QRectF& rechteck, qreal radius);
QPainterPath kapsel(const QRectF& rechteck);

// The text styles the fonts derive from.
enum class Textstil {
    grosserTitel,
    titel1,
    titel2,
    titel3,
    ueberschrift,
    text,
    hinweis,
    untertitel,
    fussnote,
    beschriftung,
    beschriftung2
};

// Font tokens. Sizes are logical pixels and follow the user's text size.
struct RivurSchrift {
    static qreal groesse(Textstil stil);
    static QFont stil(Textstil stil, std::optional<QFont::Weight> gewicht = std::nullopt);

    static QFont titel() { return stil(Textstil::titel2, QFont::DemiBold); }
    static QFont ueberschrift() { return stil(Textstil::ueberschrift, QFont::DemiBold); }
    static QFont text() { return stil(Textstil::text); }
    static QFont textBetont() { return stil(Textstil::text, QFont::Medium); }
    static QFont klein() { return stil(Textstil::untertitel); }
    static QFont fussnote() { return stil(Textstil::fussnote); }
    static QFont etikett() { return stil(Textstil::beschriftung, QFont::Medium); }

    // The serif display face at `groesse`, scaled with the text size like `relativ`.
    static QFont serif(qreal groesse, Textstil relativ);
    // The system face at `groesse`, light; digits are set in equal cells by the metric views.
    static QFont zahl(qreal groesse);

    // The weight to ask the system family for: the one wanted. Where the family has no face
    // between regular and bold, `Zwischenschnitt` registers medium and semibold ones.
    static constexpr QFont::Weight gewicht(QFont::Weight gewuenscht) { return gewuenscht; }

    // Registers the serif face once: "DMSerifDisplay-Regular.ttf" of the kit's resources, or the
    // given file; a missing file leaves the flag unset so that a later call looks again.
    static void registrieren();
    static void registrieren(const QString& datei);
    static inline bool registriert = false;
    static inline QString serifFamilie = QStringLiteral("DM Serif Display");
};

// Keeps a palette role of `widget` on an adaptive colour, also after the scheme changes.
void farbeBinden(QWidget* widget, const Farbe& farbe,
                 std::initializer_list<QPalette::ColorRole> rollen = {QPalette::WindowText, QPalette::Text,
                                                                      QPalette::ButtonText});
// The label colour of a text button: `farbe` while enabled, `textBlass` while disabled,
// following the scheme.
void knopfFarbeBinden(QWidget* knopf, const Farbe& farbe);

// `schrift` at the size of `wie` times `faktor`, in pixels or points as `wie` is given.
QFont inGroesseVon(QFont schrift, const QFont& wie, qreal faktor = 1.0);

// Number font on a widget: `RivurSchrift::zahl(groesse)`; the text style is carried for the
// callers' sake but does not change the size.
void zahlSchrift(QWidget* widget, qreal groesse, Textstil relativ);

// Small title above fields and info rows: footnote, medium, `textBlass`.
void feldTitel(QWidget* widget);

// Label of list rows: a symbol in a 24 pixel wide frame, 8 pixels, the title.
class ZeilenLabel : public QWidget {
    Q_OBJECT
public:
    ZeilenLabel(const QString& symbol, const QString& titel, QWidget* eltern = nullptr);
    void setzeTint(std::optional<Farbe> tint);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // X position where the title starts.
    static constexpr qreal titelX = 24 + 8;

protected:
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    QString m_symbol;
    QString m_titel;
    std::optional<Farbe> m_tint;
};
