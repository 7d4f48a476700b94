#pragma once

#include "formular/BausteinFormularModell.h"

#include <QObject>

#include <optional>

// The management of one field group's text blocks: the group's blocks as the shared model holds
// them, the load each time the list shows, and deletions (in the application's scope, through
// the model) with the sentence of the last failure.
class BausteineVerwaltenModell : public QObject {
    Q_OBJECT
public:
    BausteineVerwaltenModell(QString topf, BausteinZugang zugang, const Katalog& katalog = Katalog::standard(),
                             QObject* eltern = nullptr);

    // The plain-text form of a block's text on one line: its non-empty lines (only the first
    // with `nurErsteZeile`) joined by blanks.
    static QString einzeilig(const QString& text, bool nurErsteZeile);

    const QString& topf() const { return m_topf; }
    const KatalogTextbausteine& texte() const { return m_texte; }
    BausteinZugang zugang() const { return m_zugang; }
    QList<Textbaustein> zeilen() const;
    // The first block of the whole list with that id.
    std::optional<Textbaustein> baustein(const QUuid& id) const;
    QString loeschenFrage(const Textbaustein& b) const { return m_texte.verwaltung.loeschenFrage(b.titel); }
    const std::optional<QString>& meldung() const { return m_meldung; }
    int fehlerZaehler() const { return m_fehlerZaehler; }
    int geloescht() const { return m_geloescht; }

    void laden();
    void loeschen(const Textbaustein& b);

signals:
    void zustandGeaendert();

private:
    QString m_topf;
    BausteinZugang m_zugang;
    KatalogTextbausteine m_texte;
    std::optional<QString> m_meldung;
    int m_fehlerZaehler = 0;
    int m_geloescht = 0;
};
