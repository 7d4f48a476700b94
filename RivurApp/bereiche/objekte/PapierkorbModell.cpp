#include "bereiche/objekte/PapierkorbModell.h"

#include "teile/ObjektListeModell.h"
#include "kern/Format.h"
#include "kern/Uhr.h"
#include "zustand/ObjekteModell.h"

PapierkorbZeilen::PapierkorbZeilen(Anzeigen anzeigen, QObject* eltern)
    : SchluesselListe([](const Objekt& o) { return o.id(); }, std::move(anzeigen), eltern) {}

QVariant PapierkorbZeilen::data(const QModelIndex& index, int rolle) const {
    if (!gueltig(index.row()) || index.column() != 0) return {};
    const PapierkorbAnzeige& a = anzeige(index.row());
    switch (rolle) {
    case Qt::DisplayRole: return a.name;
    case Qt::AccessibleTextRole: return a.geloescht.isEmpty() ? a.name : a.name + QStringLiteral(", ") + a.geloescht;
    case IdRolle: return schluessel(index.row());
    case GeloeschtRolle: return a.geloescht;
    case BildRolle: return a.bild;
    case ArbeitetRolle: return m_arbeitet == schluessel(index.row());
    case AktionenRolle: return a.aktionen;
    default: return {};
    }
}

void PapierkorbZeilen::setzeArbeitet(std::optional<QUuid> id) {
    if (id == m_arbeitet) return;
    const std::optional<QUuid> vorher = m_arbeitet;
    m_arbeitet = id;
    for (const auto& s : {vorher, id}) {
        if (!s) continue;
        const int z = zeileVon(*s);
        if (z >= 0) emit dataChanged(index(z), index(z), {ArbeitetRolle});
    }
}

PapierkorbModell::PapierkorbModell(ObjekteModell& modell, Uhr& uhr, QObject* eltern)
    : QObject(eltern),
      m_modell(modell),
      m_uhr(uhr),
      m_zeilen(
          [this](const Objekt& o) {
              PapierkorbAnzeige a;
              a.name = anzeigeName(o);
              a.geloescht = geloeschtText(o);
              const QStringList pfade = o.bildPfade();
              if (!pfade.isEmpty()) a.bild = pfade.first();
              a.aktionen = QStringLiteral("Aktionen für ") + a.name;
              return a;
          },
          this) {
    m_zeilen.setzen(m_modell.papierkorb());
    connect(&m_modell, &ObjekteModell::papierkorbGeaendert, this, [this] {
        m_zeilen.setzen(m_modell.papierkorb());
        emit geaendert();
    });
}

const QList<Objekt>& PapierkorbModell::objekte() const { return m_modell.papierkorb(); }

QString PapierkorbModell::geloeschtText(const Objekt& objekt) const {
    if (!objekt.imPapierkorbSeit) return {};
    return QStringLiteral("Gelöscht ") + Format::relativ(*objekt.imPapierkorbSeit, m_uhr.jetzt());
}

void PapierkorbModell::fragen(std::optional<Objekt> objekt) {
    m_frage = std::move(objekt);
    emit geaendert();
}

QString PapierkorbModell::frageText(const Objekt& objekt) {
    return QStringLiteral("„") + anzeigeName(objekt) +
           QStringLiteral("“ wird mit Bildern und Unterlagen gelöscht. Das lässt sich nicht rückgängig machen.");
}

template <class F>
void PapierkorbModell::ausfuehren(const Objekt& objekt, F schritt) {
    m_arbeitet = objekt.id();
    m_zeilen.setzeArbeitet(m_arbeitet);
    m_meldung.clear();
    emit geaendert();
    auto fertig = [this] {
        m_arbeitet.reset();
        m_zeilen.setzeArbeitet(std::nullopt);
        emit geaendert();
    };
    m_aufgaben.starten(
        [this, objekt, schritt = std::move(schritt), fertig](Abbruch ab) -> QCoro::Task<void> {
            co_await schritt(objekt, ab);
            ++m_erledigt;
            emit gelungen();
            fertig();
        },
        [this, fertig](const QString& meldung) {
            m_meldung = meldung;
            fertig();
        });
}

void PapierkorbModell::wiederherstellen(const Objekt& objekt) {
    ausfuehren(objekt, [this](Objekt o, Abbruch ab) -> QCoro::Task<void> {
        co_await m_modell.wiederherstellen(std::move(o), ab);
    });
}

void PapierkorbModell::endgueltigLoeschen(const Objekt& objekt) {
    ausfuehren(objekt, [this](Objekt o, Abbruch ab) -> QCoro::Task<void> {
        co_await m_modell.loeschen(std::move(o), false, true, ab);
    });
}
