#include "model/Schnappschuss.h"

#include "kern/Text.h"

#include <algorithm>

Schnappschuss::Schnappschuss(bool angemeldet_, QList<TerminKurz> termine_, int ungelesen,
                             std::optional<AnfrageKurz> anfrage_)
    : angemeldet(angemeldet_),
      termine(std::move(termine_)),
      ungeleseneAnfragen(ungelesen),
      anfrage(std::move(anfrage_)) {}

Schnappschuss::Schnappschuss(const QList<Termin>& alleTermine, const QList<Anfrage>& anfragen,
                             const TitelSuche& objektTitel)
    : angemeldet(true) {
    QList<const Anfrage*> ungelesen;
    for (const Anfrage& a : anfragen)
        if (!a.gelesen) ungelesen << &a;
    std::stable_sort(ungelesen.begin(), ungelesen.end(),
                     [](const Anfrage* a, const Anfrage* b) { return a->erstellt > b->erstellt; });

    QList<const Termin*> geplant;
    for (const Termin& t : alleTermine)
        if (t.stand != Termin::Stand::abgesagt) geplant << &t;
    std::stable_sort(geplant.begin(), geplant.end(),
                     [](const Termin* a, const Termin* b) { return a->beginn < b->beginn; });
    termine.reserve(geplant.size());
    for (const Termin* t : geplant) termine << TerminKurz{t->id, t->titel, t->beginn, t->ende, nilWennLeer(t->ort)};

    ungeleseneAnfragen = int(ungelesen.size());
    if (!ungelesen.isEmpty()) {
        const Anfrage& neueste = *ungelesen.first();
        anfrage = AnfrageKurz{neueste.id, nilWennLeer(neueste.name).value_or(QStringLiteral("Interessent")),
                              objektTitel ? objektTitel(neueste.objektID) : std::nullopt};
    }
}

const Schnappschuss& Schnappschuss::leer() {
    static const Schnappschuss wert(false, {}, 0, std::nullopt);
    return wert;
}
