#pragma once

#include <QObject>
#include <QDBusVariant>
#include <QPalette>

#include <atomic>
#include <optional>

class Einstellungen;
class QApplication;
class QEvent;

// Light or dark.
enum class Schema { hell, dunkel };

// The appearance a colour is resolved in: light or dark, each also in high contrast and in
// the vivid form (hellLebendig, dunkelLebendig). Only the dark rule of the colours looks at it.
enum class Erscheinung { hell, dunkel, hellLebendig, dunkelLebendig, kontrastHell, kontrastDunkel };

// The user's text size; `l` is the default, `ax1` to `ax5` are the accessibility sizes.
enum class Textgroesse { xs, s, m, l, xl, xxl, xxxl, ax1, ax2, ax3, ax4, ax5 };

// Kinds of haptic feedback. Linux has no haptics: the hook only tells observers.
enum class Haptik { fehler, erfolg, auswahl };

// The one place for appearance and the user's display wishes: light or dark (the desktop's
// preference read from the XDG desktop portal, overridden by an application setting), reduce
// motion, reduce transparency, increased contrast and text size (our own settings), and the
// haptic hook. Widgets of the design system read it through `Darstellung::aktuell()`; a change
// of the current instance reaches every widget's changeEvent as QEvent::StyleChange (and, once
// `anwenden` put the palette on the application, as QEvent::PaletteChange).
class Darstellung : public QObject {
    Q_OBJECT
public:
    explicit Darstellung(Einstellungen& einstellungen, QObject* eltern = nullptr);
    ~Darstellung() override;

    // The application's instance; created on `Einstellungen::standard()` at first use unless
    // one was set. Tests set their own.
    static Darstellung& aktuell();
    static void setzeAktuell(Darstellung* darstellung);

    Schema schema() const;
    bool dunkel() const { return schema() == Schema::dunkel; }
    Erscheinung erscheinung() const;

    // The desktop's preference; nothing when it has none or the portal is missing.
    std::optional<Schema> systemSchema() const { return m_system; }
    void setzeSystemSchema(std::optional<Schema> schema);
    // The application's own choice (setting "RivurErscheinung": "hell" or "dunkel"); nothing
    // follows the desktop.
    std::optional<Schema> vorgabe() const;
    void setzeVorgabe(std::optional<Schema> schema);

    bool wenigerBewegung() const;
    void setzeWenigerBewegung(bool an);
    bool wenigerTransparenz() const;
    void setzeWenigerTransparenz(bool an);
    bool mehrKontrast() const;
    void setzeMehrKontrast(bool an);
    Textgroesse textgroesse() const;
    void setzeTextgroesse(Textgroesse groesse);

    // Whether a widget's change event tells of a change of appearance: palette, font or style
    // (the last is how a change of the current instance arrives).
    static bool istWechsel(const QEvent* e);

    // Scale of text sizes against the default size.
    static double faktor(Textgroesse groesse);
    static bool barrierefrei(Textgroesse groesse) { return groesse >= Textgroesse::ax1; }

    // Haptic feedback: no-op on this platform; emits `haptikGespielt` so tests can record it.
    void haptik(Haptik art);

    // Reads the desktop's colour scheme from the XDG desktop portal and follows its changes.
    void portalVerbinden();
    // Maps the portal's value (0 none, 1 prefer dark, 2 prefer light).
    static std::optional<Schema> ausPortalWert(uint wert);

    // The palette built from the colour tokens for the current scheme.
    QPalette palette() const;
    // Puts the application on `RivurStil` with `palette()` and rebuilds it on changes.
    void anwenden(QApplication& app);

signals:
    void geaendert();
    void haptikGespielt(Haptik art);

private slots:
    void portalEinstellungGeaendert(const QString& bereich, const QString& schluessel, const QDBusVariant& wert);

private:
    // Sends every widget a QEvent::StyleChange when this is the current instance.
    void widgetsBenachrichtigen();

private:
    // The user's wishes as last read from the settings, packed with the settings' write stand
    // they were read at: colours ask for them at every paint, the store is read again only
    // after a write.
    quint64 wuensche() const;

private:
    Einstellungen& m_einstellungen;
    std::optional<Schema> m_system;
    mutable std::atomic<quint64> m_wuensche{0};
};
