#pragma once

#include <QDialog>
#include <QUuid>
#include <QWidget>

#include <optional>

class Uhr;

// A destination of the listing detail page that is not a screen of its own yet: shown as a
// sheet that names the stage in which it becomes native.
struct BrueckenZiel {
    enum class Fall { kontakte, termine, neuesObjekt, objektBearbeiten, expose, konto };
    Fall fall;
    QUuid objekt;  // only for objektBearbeiten and expose

    static BrueckenZiel kontakte() { return {Fall::kontakte, {}}; }
    static BrueckenZiel termine() { return {Fall::termine, {}}; }
    static BrueckenZiel neuesObjekt() { return {Fall::neuesObjekt, {}}; }
    static BrueckenZiel objektBearbeiten(QUuid id) { return {Fall::objektBearbeiten, id}; }
    static BrueckenZiel expose(QUuid id) { return {Fall::expose, id}; }
    static BrueckenZiel konto() { return {Fall::konto, {}}; }

    // The relative path naming the destination ("objekte/<id>/expose", ...): its identity.
    QString id() const;
    QString titel() const;
    int etappe() const;
    // "Dieser Bereich wird in Etappe N nativ. In Vorabversionen öffnet er sich hier aus dem Web."
    QString beschreibung() const;

    friend bool operator==(const BrueckenZiel& a, const BrueckenZiel& b) {
        if (a.fall != b.fall) return false;
        const bool mitObjekt = a.fall == Fall::objektBearbeiten || a.fall == Fall::expose;
        return !mitObjekt || a.objekt == b.objekt;
    }
};

size_t qHash(const BrueckenZiel& ziel, size_t seed = 0) noexcept;

// The placeholder of a bridge destination: its title with the hammer symbol and the stage, on
// the plain background.
class BrueckenInhalt : public QWidget {
    Q_OBJECT
public:
    explicit BrueckenInhalt(const BrueckenZiel& ziel, QWidget* eltern = nullptr);
};

// The sheet around the placeholder, with "Fertig" to close it.
class BrueckenBlatt : public QDialog {
    Q_OBJECT
public:
    BrueckenBlatt(const BrueckenZiel& ziel, Uhr& uhr, QWidget* eltern = nullptr);
    const BrueckenZiel& ziel() const { return m_ziel; }

private:
    BrueckenZiel m_ziel;
};
