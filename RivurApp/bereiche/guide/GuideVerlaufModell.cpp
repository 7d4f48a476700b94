/*
 * Turns stored conversations into the rows of a history page and carries out what is done with a
 * single one. laden() fetches the list; search, topic and time groups are then worked out locally
 * from m_liste, and zeigen() flattens the groups into rows and emits geaendert(). Archiving and
 * deleting go to the data source first and change the local list afterwards. The second model
 * handles one conversation alike and can hand it back to GuideModell. Requests are coroutines, so
 * members may have changed by the time a co_await returns.
 */
#include "bereiche/guide/GuideVerlaufModell.h"

#include "zustand/GuideModell.h"
#include "kern/Uhr.h"
#include "kern/WennAnders.h"
#include "kern/Zeigbar.h"

#include <QLocale>

QVariant GuideVerlaufListe::data(const QModelIndex& index, int rolle) const {
    if (!index.isValid() || !gueltig(index.row())) return {};
    const GuideVerlaufEintrag& e = eintrag(index.row());
    if (rolle == Qt::DisplayRole) return e.gruppe ? *e.gruppe : Text::zeigbar(e.gespraech.titel.value_or(QString()));
    if (rolle == Qt::AccessibleTextRole) {
        if (e.gruppe) return *e.gruppe;
        // The spoken parts are joined with commas: title or substitute name, then the category's
        // title, then "archiviert". A category the rules don't know adds nothing.
        QStringList teile{Text::zeigbarOder(e.gespraech.titel.value_or(QString()), m_ohneTitel)};
        if (const auto thema = AssistentRegeln::kategorie(e.gespraech.kategorie)) teile << thema->titel;
        if (e.gespraech.archiviert) teile << QStringLiteral("archiviert");
        return teile.join(QStringLiteral(", "));
    }
    return {};
}

GuideVerlaufModell::GuideVerlaufModell(AssistentDaten& daten, GuideModell& guide, Uhr& uhr, QObject* eltern)
    : QObject(eltern), m_daten(daten), m_guide(guide), m_uhr(uhr), m_zeilen(this) {
    m_zeilen.setzeOhneTitel(text(QStringLiteral("neuesGespraech")));
    connect(&m_guide, &GuideModell::verlaufStandGeaendert, this, &GuideVerlaufModell::laden);
}

QString GuideVerlaufModell::text(const QString& key) const {
    const KatalogAssistent* k = m_guide.katalog();
    return k ? k->verlaufText(key) : key;
}

void GuideVerlaufModell::setzeArchiv(bool wert) {
    if (!setzeWennAnders(m_archiv, wert, this, &GuideVerlaufModell::geaendert)) return;
    laden();
}

void GuideVerlaufModell::setzeSuche(const QString& wert) {
    if (wert == m_suche) return;
    m_suche = wert;
    zeigen();
}

void GuideVerlaufModell::themaWaehlen(const std::optional<QString>& schluessel) {
    // Works as a toggle: with "a" chosen, "a" again clears the topic, while "b" replaces it.
    m_thema = (!schluessel || schluessel == m_thema) ? std::nullopt : schluessel;
    zeigen();
}

QList<Gespraech> GuideVerlaufModell::gefiltert() const {
    QList<Gespraech> aus;
    if (!m_liste) return aus;
    for (const Gespraech& g : *m_liste)
        if (AssistentRegeln::passt(g, m_suche, m_thema)) aus.append(g);
    return aus;
}

QList<AssistentRegeln::Gruppe> GuideVerlaufModell::gruppen() const {
    return AssistentRegeln::gruppen(gefiltert(), m_uhr.jetzt(), QTimeZone::systemTimeZone(), m_guide.katalog());
}

std::pair<QString, QString> GuideVerlaufModell::leer() const {
    if (!m_liste || !gefiltert().isEmpty()) return {};
    if (m_liste->isEmpty()) return {text(QStringLiteral("waehlen")), text(QStringLiteral("waehlenText"))};
    return {QStringLiteral("Keine Treffer"), QStringLiteral("Andere Suche oder ein anderes Thema probieren.")};
}

void GuideVerlaufModell::zeigen() {
    QList<GuideVerlaufEintrag> zeilen;
    // A heading has no id of its own, so one is derived from the group's key. A version 5 UUID
    // comes out the same for the same namespace and key, so a heading keeps its row identity
    // across rebuilds; another namespace would change these ids.
    static const QUuid raum = QUuid::fromString(QStringLiteral("6f1c2b9e-3a57-4d0e-9c1b-2f4e8a7d5b10"));
    for (const AssistentRegeln::Gruppe& gr : gruppen()) {
        zeilen.append({QUuid::createUuidV5(raum, gr.schluessel), gr.titel, {}});
        for (const Gespraech& g : gr.gespraeche) zeilen.append({g.id, std::nullopt, g});
    }
    m_zeilen.setzen(zeilen);
    emit geaendert();
}

void GuideVerlaufModell::laden() {
    // Numbers this load. If the archive is switched while load 3 runs, load 4 starts, and a late
    // outcome of 3 no longer equals m_generation and is dropped, be it a list or an error.
    const quint64 nr = ++m_generation;
    m_laden.abbrechen();
    const bool archiv = m_archiv;
    m_laden.starten(
        [this, nr, archiv](Abbruch ab) -> QCoro::Task<void> {
            QList<Gespraech> neu = co_await m_daten.gespraeche(archiv, ab);
            if (nr != m_generation) co_return;
            m_liste = std::move(neu);
            m_meldung.reset();
            zeigen();
        },
        [this, nr](const QString& satz) {
            if (nr != m_generation) return;
            // When the first load fails, an empty list ends the "nothing loaded yet" state, so
            // leer() has a text to give. A list loaded earlier stays beside the message.
            if (!m_liste) m_liste = QList<Gespraech>();
            m_meldung = satz;
            zeigen();
        });
}

void GuideVerlaufModell::weg(const QUuid& id) {
    if (!m_liste) return;
    m_liste->removeIf([&](const Gespraech& g) { return g.id == id; });
    zeigen();
}

void GuideVerlaufModell::archivUmschalten(const Gespraech& g) {
    m_aufgaben.starten(
        [this, g](Abbruch ab) -> QCoro::Task<void> {
            const std::optional<bool> archiviert = !g.archiviert;
            co_await m_daten.gespraechAendern(g.id, std::nullopt, std::nullopt, std::nullopt, archiviert, ab);
            // The list holds either active or archived conversations, so a switched one no longer
            // belongs in it.
            weg(g.id);
        },
        [this](const QString& satz) {
            m_meldung = satz;
            emit geaendert();
        });
}

void GuideVerlaufModell::entfernen(const Gespraech& g) {
    m_aufgaben.starten(
        [this, g](Abbruch ab) -> QCoro::Task<void> {
            co_await m_daten.gespraechLoeschen(g.id, ab);
            weg(g.id);
            // The guide may have this very conversation open; without a fresh start it would go on
            // with a deleted id.
            if (m_guide.gespraechID() == g.id) m_guide.neuesGespraech();
        },
        [this](const QString& satz) {
            m_meldung = satz;
            emit geaendert();
        });
}

QString GuideVerlaufModell::datumText(const QDateTime& datum, const QDateTime& jetzt) {
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    // Days are compared in local time. At UTC+2, 22:30 UTC on 2 July is 00:30 on 3 July, so during
    // 3 July it reads "00:30" and a day later "03.07.".
    const QDateTime lokal = datum.toLocalTime();
    if (lokal.date() == jetzt.toLocalTime().date()) return deutsch.toString(lokal, QStringLiteral("HH:mm"));
    return deutsch.toString(lokal, QStringLiteral("dd.MM."));
}

// One stored conversation.

GuideGespraechModell::GuideGespraechModell(AssistentDaten& daten, GuideModell& guide, Gespraech gespraech,
                                           QObject* eltern)
    : QObject(eltern), m_daten(daten), m_guide(guide), m_gespraech(std::move(gespraech)) {}

QString GuideGespraechModell::titel() const {
    if (m_gespraech.titel) return *m_gespraech.titel;
    const KatalogAssistent* k = m_guide.katalog();
    return k ? k->verlaufText(QStringLiteral("unbenannt")) : QStringLiteral("unbenannt");
}

void GuideGespraechModell::laden() {
    m_aufgaben.starten(
        [this](Abbruch ab) -> QCoro::Task<void> {
            QList<GuideNachricht> n = co_await m_daten.nachrichten(m_gespraech.id, ab);
            m_nachrichten = std::move(n);
            emit geaendert();
        },
        [this](const QString& satz) {
            if (!m_nachrichten) m_nachrichten = QList<GuideNachricht>();
            m_meldung = satz;
            emit geaendert();
        });
}

void GuideGespraechModell::speichern(std::optional<QString> titel, std::optional<bool> archiviert) {
    // Trimmed before comparing, so " Haus " against a stored "Haus" sends no request. Without a
    // title the check is skipped and the archive flag goes out alone.
    if (titel) {
        titel = titel->trimmed();
        if (titel->isEmpty() || titel == m_gespraech.titel) return;
    }
    m_aufgaben.starten(
        [this, titel, archiviert](Abbruch ab) -> QCoro::Task<void> {
            co_await m_daten.gespraechAendern(m_gespraech.id, titel, std::nullopt, std::nullopt, archiviert, ab);
            // The local copy changes after the request has returned, so a failure leaves the old
            // title and flag standing beside the message.
            if (titel) m_gespraech.titel = titel;
            if (archiviert) m_gespraech.archiviert = *archiviert;
            m_meldung.reset();
            emit geaendert();
        },
        [this](const QString& satz) {
            m_meldung = satz;
            emit geaendert();
        });
}

void GuideGespraechModell::loeschen() {
    m_aufgaben.starten(
        [this](Abbruch ab) -> QCoro::Task<void> {
            co_await m_daten.gespraechLoeschen(m_gespraech.id, ab);
            if (m_guide.gespraechID() == m_gespraech.id) m_guide.neuesGespraech();
            m_guide.setzePfad({GuideModell::GuideSeite::verlauf()});
        },
        [this](const QString& satz) {
            m_meldung = satz;
            emit geaendert();
        });
}

void GuideGespraechModell::fortsetzen() {
    m_guide.fortsetzen(m_gespraech, m_nachrichten.value_or(QList<GuideNachricht>()));
}
