#pragma once

#include "katalog/Katalog.h"
#include "kern/Aufgaben.h"
#include "model/Textbaustein.h"

#include <QObject>

#include <functional>
#include <optional>

class BausteinDaten;
class BausteineModell;

// What a form needs for text blocks: the shared model, its data source and the scope saves run
// in (the application's, so a save outlives its form).
struct BausteinZugang {
    BausteineModell& modell;
    BausteinDaten& daten;
    AufgabenBereich& dauer;
};

// The text-block form's state: a new block, an existing one, or a field's text stored under a
// name. The name keeps at most 120 grapheme clusters. A successful save puts the block into the
// shared model, calls `fertig` and closes the form; a failure keeps the input and shows the
// sentence.
class BausteinFormularModell : public QObject {
    Q_OBJECT
public:
    enum class Art { neu, bearbeiten, speichern };
    static constexpr qsizetype nameHoechstens = 120;

    // `baustein` for `bearbeiten`; `feldText` for `speichern`.
    BausteinFormularModell(Art art, BausteinZugang zugang, QString topf, std::optional<Textbaustein> baustein,
                           QString feldText, std::function<void(const Textbaustein&)> fertig,
                           const Katalog& katalog = Katalog::standard(), QObject* eltern = nullptr);

    Art art() const { return m_art; }
    const KatalogTextbausteine& texte() const { return m_texte; }
    QString fensterTitel() const;
    const QString& topf() const { return m_topf; }
    const QString& titel() const { return m_titel; }
    const QString& text() const { return m_text; }
    bool arbeitet() const { return m_arbeitet; }
    const std::optional<QString>& meldung() const { return m_meldung; }
    int fehlerZaehler() const { return m_fehlerZaehler; }
    int erfolg() const { return m_erfolg; }

    void setzeTitel(const QString& titel);
    void setzeText(const QString& text);
    bool kannSichern() const;
    bool geaendert() const;
    void sichern();

signals:
    void zustandGeaendert();
    void schliessen();

private:
    Art m_art;
    BausteinZugang m_zugang;
    QString m_topf;
    std::optional<Textbaustein> m_baustein;
    std::function<void(const Textbaustein&)> m_fertig;
    KatalogTextbausteine m_texte;
    QString m_titel, m_text, m_anfangTitel, m_anfangText;
    bool m_arbeitet = false;
    std::optional<QString> m_meldung;
    int m_fehlerZaehler = 0;
    int m_erfolg = 0;
};
