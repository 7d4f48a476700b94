#pragma once

#include "kern/Aufgaben.h"
#include "objektlinks/ObjektLink.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <optional>

class ObjektLinksModell;

// The view model of one link card. It reads its link from the sheet's list by id, so it always
// shows the newest version. Its requests run in the application's scope and may overlap: of
// several changes only the newest answer is reported, and `arbeitet` holds until the last
// request has ended. Reports reach the sheet only while it lives.
class LinkKarteModell : public QObject {
    Q_OBJECT
public:
    LinkKarteModell(ObjektLinksModell& blatt, QUuid id, QObject* eltern = nullptr);

    const QUuid& id() const { return m_id; }
    // The link as the sheet lists it now; the last known one once it left the list.
    ObjektLink link() const;
    QString titel() const;

    // Header texts and state at `jetzt`.
    QString name() const;
    QString artText() const;
    // "Aus", "Abgelaufen" or none.
    std::optional<QString> standText(const QDateTime& jetzt) const;
    bool wirksam(const QDateTime& jetzt) const;
    double deckkraft(const QDateTime& jetzt) const { return wirksam(jetzt) ? 1.0 : 0.78; }
    QString teilenName(const QDateTime& jetzt) const;
    // The lock notice, only for a lock moment after `jetzt`.
    std::optional<QString> sperrHinweis(const QDateTime& jetzt) const;
    // The address shared: the link's web address, else the product's public one.
    QUrl teilAdresse() const;
    // The delete question's text.
    QString loeschenText() const;

    const std::optional<QString>& pin() const { return m_pin; }
    const std::optional<QString>& neuePin() const { return m_neuePin; }
    bool arbeitet() const { return m_laufend > 0; }
    const std::optional<QString>& meldung() const { return m_meldung; }

    void aktivSetzen(bool an);
    void ablaufSchalten(bool an);
    void ablaufSetzen(const QDate& tag);
    void aendernBeginnen();
    void setzeNeuePin(const QString& text);
    void aendernAbbrechen();
    void speichern();
    void pinUmschalten();
    void loeschen();

signals:
    void geaendert();

private:
    void aendern(const LinkAenderung& aenderung, std::function<void()> danach = {});
    void beginnen();
    void enden();

    QPointer<ObjektLinksModell> m_blatt;
    QUuid m_id;
    ObjektLink m_zuletzt;
    std::optional<QString> m_pin;
    std::optional<QString> m_neuePin;
    std::optional<QString> m_meldung;
    int m_laufend = 0;
    quint64 m_generation = 0;
};
