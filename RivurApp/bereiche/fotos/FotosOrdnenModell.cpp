/*
 * Holds the state behind the photo ordering sheet of one object and turns its commands into saved
 * changes. The image set itself lives in the chain `m_kette`; a command goes through `anwenden`,
 * which hands the chain an action to save and a matching local change. When the chain reports a
 * new state, `standZeigen` rebuilds the tile lists for photos, floor plans and trash from it.
 * Dragging bypasses this until the drop, moving photos in the chain's state and saving once at the
 * end. Stamping runs and dropped files work in the outer task scope, so they can go on after the
 * model is gone and reach it through a `QPointer`.
 */
#include "bereiche/fotos/FotosOrdnenModell.h"

#include "bereiche/fotos/FotosHinzufuegenModell.h"
#include "daten/UploadStempel.h"
#include "daten/UploadWarteschlange.h"
#include "kern/Dateiname.h"
#include "kern/Text.h"
#include "kern/WennAnders.h"
#include "kern/Zeigbar.h"
#include "kiimport/ImportDateien.h"
#include "wasserzeichen/Wasserzeichen.h"

#include <QFileInfo>
#include <QHash>
#include <QPointer>

// What the stamping runs share beyond the sheet: the chain, the parts, and the one guard
// against overlapping runs.
struct FotosOrdnenModell::Geteilt {
    // Shared ownership keeps the chain alive for a run that is still working after the sheet has
    // closed.
    std::shared_ptr<BildsatzKette> kette;
    StempelLauf::Teile teile;
    // Held by reference, so the scope has to outlive both the model and the runs started in it.
    AufgabenBereich& aussen;
    // Set when `stempelnStarten` begins and cleared in its `ende` callback. It sits here rather
    // than in the model because a run may end after the model does.
    bool stempelLaeuft = false;
};

// Floor plans are numbered by their place among themselves, so the first one is 1 whatever the
// number of photos. Photo marks such as cover, hidden or stamped are not filled in here.
QList<OrdnenKachel> grundrissKacheln(const BildUebersicht& bilder) {
    QList<OrdnenKachel> plaene;
    const QList<BildUebersicht::Kachel> kacheln = bilder.grundrissKacheln();
    for (qsizetype i = 0; i < kacheln.size(); ++i) {
        OrdnenKachel t;
        t.id = kacheln[i].id;
        t.pfad = kacheln[i].pfad;
        t.nummer = int(i) + 1;
        t.unterschrift = bilder.unterschrift(kacheln[i].pfad);
        plaene.append(t);
    }
    return plaene;
}

// The caption passes through `Text::zeigbar` before use, so the spoken labels and the line under
// the tile work from the same cleaned text. Callers get nullopt when there is no caption, and need
// not test for an empty one.
std::optional<QString> OrdnenKachel::gezeigteUnterschrift() const {
    if (!unterschrift) return std::nullopt;
    return nilWennLeer(Text::zeigbar(*unterschrift));
}

// Builds the label in a fixed order: number, caption, cover, hidden, watermark. Photo 3 with the
// caption "Küche" that is also the cover reads "Foto 3, Küche, Titelbild".
QString OrdnenKachel::fotoEtikett() const {
    QString s = QStringLiteral("Foto ") + QString::number(nummer);
    if (auto u = gezeigteUnterschrift()) s += QStringLiteral(", ") + *u;
    if (titel) s += QStringLiteral(", Titelbild");
    if (versteckt) s += QStringLiteral(", ausgeblendet");
    if (gestempelt) s += QStringLiteral(", mit Wasserzeichen");
    return s;
}

QString OrdnenKachel::grundrissEtikett() const {
    QString s = QStringLiteral("Grundriss ") + QString::number(nummer);
    if (auto u = gezeigteUnterschrift()) s += QStringLiteral(", ") + *u;
    return s;
}

namespace {
// Fixed namespace for the version 5 UUIDs made from tile ids. The same id gives the same key each
// time, so a tile can be recognised after its list is rebuilt; the constructor and `zeileVonId`
// must use the same value.
const QUuid raum = QUuid::fromString(QStringLiteral("{6f1c3a52-0d4e-4c4b-9a0e-5b2f8d7e1a33}"));
}

// The base list gets two functions: one derives a row's key from its id, the other its label.
// `art` is captured by value, because the label function is used after the constructor has
// returned.
OrdnenKachelnModell::OrdnenKachelnModell(Art art, QObject* eltern)
    : SchluesselListe<OrdnenKachel, QString>([](const OrdnenKachel& k) { return QUuid::createUuidV5(raum, k.id); },
                                             [art](const OrdnenKachel& k) {
                                                 if (art == Art::foto) return k.fotoEtikett();
                                                 if (art == Art::grundriss) return k.grundrissEtikett();
                                                 return QStringLiteral("Foto im Papierkorb");
                                             },
                                             eltern),
      m_art(art) {}

QVariant OrdnenKachelnModell::data(const QModelIndex& index, int rolle) const {
    if (!index.isValid() || !gueltig(index.row())) return {};
    const OrdnenKachel& k = eintrag(index.row());
    switch (rolle) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return anzeige(index.row());
    case IdRolle: return k.id;
    case PfadRolle: return k.pfad;
    case TitelRolle: return k.titel;
    case VerstecktRolle: return k.versteckt;
    case GestempeltRolle: return k.gestempelt;
    // The line is all or nothing for the grid. With no caption anywhere the role is empty; as soon
    // as one photo has a caption, the others answer with a single space, so they still report a
    // line.
    case ZeileRolle: return k.mitZeile ? QVariant(k.gezeigteUnterschrift().value_or(QStringLiteral(" "))) : QVariant();
    default: return {};
    }
}

// Must derive the key exactly as the constructor does, or no row would be found.
int OrdnenKachelnModell::zeileVonId(const QString& id) const { return zeileVon(QUuid::createUuidV5(raum, id)); }

// An object without an image overview still knows its picture paths, so the sheet starts with
// their order and no hidden, stamped or trashed marks.
BildUebersicht FotosOrdnenModell::startStand(const Objekt& objekt) {
    if (objekt.bildUebersicht) return *objekt.bildUebersicht;
    BildUebersicht b;
    b.reihenfolge = objekt.bildPfade();
    return b;
}

// The chain is built from `m_objekt`, since the parameter `objekt` has been moved from by then;
// `m_objekt` therefore has to be initialised before `m_kette`. `gespeichert` is copied into the
// member first and moved into the chain afterwards.
FotosOrdnenModell::FotosOrdnenModell(FotosOrdnenTeile teile, Objekt objekt, Gespeichert gespeichert, QObject* eltern)
    : QObject(eltern),
      m_teile(teile),
      m_objekt(std::move(objekt)),
      m_gespeichert(gespeichert),
      m_kette(
          BildsatzKette::neu(teile.objekte, m_objekt.id(), startStand(m_objekt), std::move(gespeichert), teile.aussen)),
      m_zug(teile.uhr) {
    m_geteilt = std::make_shared<Geteilt>(
        Geteilt{m_kette, StempelLauf::Teile{teile.stempel, teile.bilder, teile.bildLader}, teile.aussen});
    // Lets the chain ask for the order on screen while a drag is running; nullopt means that no
    // drag is in progress. The lambda holds a bare `this`, which is why the destructor takes it
    // away again.
    m_kette->setzeOrdnung([this]() -> std::optional<QStringList> {
        if (!m_zug.laeuft()) return std::nullopt;
        QStringList ids;
        for (const BildUebersicht::Kachel& k : stand().fotoKacheln()) ids.append(k.id);
        return ids;
    });
    connect(m_kette.get(), &BildsatzKette::standGeaendert, this, &FotosOrdnenModell::standZeigen);
    connect(m_kette.get(), &BildsatzKette::laeuftGeaendert, this, &FotosOrdnenModell::geaendert);
    connect(m_kette.get(), &BildsatzKette::gescheitert, this,
            [this](const RivurFehler& f) { melden(f.meldung(), true); });
    connect(&m_zug, &Zugordnung::gezogenGeaendert, this, &FotosOrdnenModell::geaendert);
    connect(&m_zug, &Zugordnung::laeuftGeaendert, this, &FotosOrdnenModell::geaendert);

    // Remembers what the queue had already registered for this object when the sheet opened, so
    // that `eingetragenPruefen` does not take it for news on the first signal.
    const auto it = teile.uploads.eingetragen().constFind(m_objekt.id());
    if (it != teile.uploads.eingetragen().cend()) m_eingetragenStand = it->standRoh;
    // The extra `geaendert` is needed even if nothing was registered, because `hatFotoAuftraege`
    // and `hatGrundrissAuftraege` read the queue directly.
    connect(&teile.uploads, &UploadWarteschlange::geaendert, this, [this] {
        eingetragenPruefen();
        emit geaendert();
    });
    connect(&teile.uploads, &UploadWarteschlange::objektEingetragen, this, [this] { eingetragenPruefen(); });
    // The queue serves other objects too, so the id is compared; a shortened PDF among the floor
    // plans raises no message here.
    connect(&teile.uploads, &UploadWarteschlange::pdfGekuerzt, this, [this](QUuid id, bool grundriss) {
        if (id == m_objekt.id() && !grundriss) setzeMeldung(FotosHinzufuegenModell::gekuerzt());
    });
    standZeigen();
}

FotosOrdnenModell::~FotosOrdnenModell() {
    // The chain outlives the sheet; it must not ask a model that is gone.
    m_kette->setzeOrdnung({});
}

// The cover is not stored as a mark of its own: it is the first photo in the order that is not
// hidden. With no photos, or with every one hidden, there is none.
std::optional<QString> FotosOrdnenModell::erstesSichtbares() const {
    for (const QString& p : stand().reihenfolge)
        if (!stand().versteckt.contains(p)) return p;
    return std::nullopt;
}

bool FotosOrdnenModell::hatFotoAuftraege() const {
    return !m_teile.uploads.auftraegeFuer(m_objekt.id(), false).isEmpty();
}

bool FotosOrdnenModell::hatGrundrissAuftraege() const {
    return !m_teile.uploads.auftraegeFuer(m_objekt.id(), true).isEmpty();
}

// Rebuilds the three lists from the chain's current state, then signals. Tiles are derived data,
// so changes belong in the chain and not in the lists.
void FotosOrdnenModell::standZeigen() {
    const BildUebersicht& s = stand();
    const std::optional<QString> titel = erstesSichtbares();
    QList<OrdnenKachel> fotos;
    bool mitZeile = false;
    // The first place of each path, so that a few hundred tiles stay linear.
    QHash<QString, int> stelle;
    stelle.reserve(s.reihenfolge.size());
    // Runs backwards so that a later insert overwrites an earlier one and the first place wins.
    // For the order a, b, a it stores a at 2, b at 1, then a at 0, and a is shown as number 1.
    for (int i = int(s.reihenfolge.size()) - 1; i >= 0; --i) stelle.insert(s.reihenfolge[i], i);
    for (const BildUebersicht::Kachel& k : s.fotoKacheln()) {
        OrdnenKachel t;
        t.id = k.id;
        t.pfad = k.pfad;
        t.nummer = stelle.value(k.pfad, 0) + 1;
        // Compares an optional with a path, so no tile becomes the cover when there is no visible
        // photo.
        t.titel = titel == k.pfad;
        t.versteckt = s.versteckt.contains(k.pfad);
        t.gestempelt = s.stempel.contains(k.pfad);
        t.unterschrift = s.unterschrift(k.pfad);
        mitZeile = mitZeile || t.unterschrift.has_value();
        fotos.append(t);
    }
    // Needs a second pass, because whether some photo has a caption is known only after the last
    // one has been looked at.
    for (OrdnenKachel& t : fotos) t.mitZeile = mitZeile;
    m_fotos.setzen(fotos);

    m_grundrisse.setzen(grundrissKacheln(s));

    QList<OrdnenKachel> weg;
    // In the trash the path serves as the id, and ids become row keys, so a path listed twice must
    // yield one tile.
    for (const QString& p : s.papierkorb)
        if (std::none_of(weg.cbegin(), weg.cend(), [&](const OrdnenKachel& k) { return k.id == p; }))
            weg.append(OrdnenKachel{p, p});
    m_papierkorb.setzen(weg);
    emit standGeaendert();
    emit geaendert();
}

void FotosOrdnenModell::setzeMeldung(std::optional<QString> meldung) {
    setzeWennAnders(m_meldung, std::move(meldung), this, &FotosOrdnenModell::geaendert);
}

// The counter goes up for each error, even when the sentence is the same as before, so a listener
// can notice a repeated failure that the text alone would not show.
void FotosOrdnenModell::melden(const QString& satz, bool fehler) {
    setzeMeldung(satz);
    if (fehler) {
        ++m_fehlerZaehler;
        emit fehlerZaehlerGeaendert();
    }
}

void FotosOrdnenModell::setzeStempelt(std::optional<std::pair<int, int>> wert) {
    setzeWennAnders(m_stempelt, wert, this, &FotosOrdnenModell::geaendert);
}

// Takes over an image set that the upload queue has registered for this object. It runs on two
// queue signals, so it first compares the raw state with the last one seen and returns when
// nothing is new.
void FotosOrdnenModell::eingetragenPruefen() {
    const auto& alle = m_teile.uploads.eingetragen();
    const auto it = alle.constFind(m_objekt.id());
    const std::optional<QString> jetzt = it == alle.cend() ? std::nullopt : std::optional(it->standRoh);
    if (jetzt == m_eingetragenStand) return;
    // Stored before the chain and the callback run, so a signal that leads back here ends at the
    // comparison above.
    m_eingetragenStand = jetzt;
    if (it == alle.cend() || !it->bildUebersicht) return;
    // A copy, so the chain and the callback work on an object that does not depend on the queue's
    // map staying unchanged meanwhile.
    const Objekt eingetragen = *it;
    m_kette->uebernehmen(*eingetragen.bildUebersicht);
    if (m_gespeichert) m_gespeichert(eingetragen);
}

// Loads the office settings, without which the switch stays disabled, and then stamps photos that
// still lack the watermark. A failed load shows its sentence without counting as an error.
void FotosOrdnenModell::erschienen() {
    m_aufgaben.starten(
        [this](Abbruch ab) -> QCoro::Task<void> {
            ExposeEinstellungen e = co_await m_teile.stempel.bueroEinstellungen(ab);
            m_buero = std::move(e);
            emit geaendert();
            // Read after the wait, so that changes made while the settings were loading are
            // included.
            const QStringList offen = stand().ungestempelteFotos();
            if (mitWasserzeichen() && wasserzeichenEingerichtet() && !offen.isEmpty())
                stempeln(offen, std::nullopt, false);
        },
        [this](const QString& satz) { setzeMeldung(satz); });
}

void FotosOrdnenModell::verschwunden() { m_zug.beenden(); }

// The result says whether the drop was accepted, not whether its files could be read; that comes
// later through `ablehnungMelden`.
bool FotosOrdnenModell::dateienAbgelegt(const QList<QUrl>& adressen) {
    // Refused when no address is a regular local file (a cheap look, nothing opened); every local
    // file is then checked by the reader off the main thread, and each one refused there is named.
    const auto datei = [](const QUrl& u) {
        if (!u.isLocalFile()) return false;
        return ImportDateien::istDatei(Dateiname::ausUrl(u));
    };
    // Also true for an empty list, so a drop without addresses is refused. One usable file is
    // enough to accept the whole drop.
    if (std::none_of(adressen.cbegin(), adressen.cend(), datei)) return false;
    // The queue's work goes on in the state's scope when the sheet closes meanwhile.
    UploadWarteschlange& uploads = m_teile.uploads;
    // The id is copied out because the task may run when the model no longer exists.
    const QUuid id = m_objekt.id();
    QPointer<FotosOrdnenModell> ich(this);
    m_teile.aussen.starten([adressen, &uploads, id, ich](Abbruch ab) -> QCoro::Task<void> {
        FotosHinzufuegenModell::Gelesen g = co_await FotosHinzufuegenModell::datenAusDateien(adressen, ab);
        // The notice needs a living sheet, the upload does not: files that were read are queued
        // below even if others were refused or the sheet has closed.
        if (const auto hinweis = g.hinweis(); hinweis && ich) ich->ablehnungMelden(*hinweis);
        if (!g.daten.isEmpty()) co_await uploads.einreihen(std::move(g.daten), id, false, ab);
    });
    return true;
}

void FotosOrdnenModell::ablehnungMelden(const QString& satz) { melden(satz, true); }

// The common way for a saved change: it counts the step, clears the old message so that it does
// not stand beside the new step, and passes action and local change to the chain. Both must
// describe the same change.
void FotosOrdnenModell::anwenden(BildAktion aktion, BildsatzKette::Lokal lokal) {
    ++m_schritt;
    setzeMeldung(std::nullopt);
    m_kette->anwenden(std::move(aktion), std::move(lokal));
}

// Gives the drag its three operations: read the order, move a photo on screen, and save at the
// end.
Zugordnung::Handlung FotosOrdnenModell::handlung() {
    Zugordnung::Handlung h;
    h.ordnung = [this] {
        QStringList ids;
        for (const BildUebersicht::Kachel& k : stand().fotoKacheln()) ids.append(k.id);
        return ids;
    };
    // Changes the shown state without an action, so the moves during a drag are not saved one by
    // one.
    h.verschieben = [this](int von, int nach) {
        BildUebersicht s = stand();
        // `nach` names a gap before the removal, so it may equal the size, meaning behind the last
        // photo; `von` may not.
        if (von < 0 || von >= s.reihenfolge.size() || nach < 0 || nach > s.reihenfolge.size()) return;
        const QString p = s.reihenfolge.takeAt(von);
        // Taking the photo out shifts later gaps down by one. In a, b, c, d with `von` 0 and
        // `nach` 3, the list becomes b, c, d and a goes in at 2, giving b, c, a, d.
        s.reihenfolge.insert(nach > von ? nach - 1 : nach, p);
        ++m_schritt;
        m_kette->setzeStand(std::move(s));
    };
    h.sichern = [this](const QStringList& vorher) {
        // Has to be read before the next line puts the old order back.
        const QStringList neu = stand().reihenfolge;
        // Returns to the order before the drag, so that the whole drag reaches the chain as one
        // step from its true starting point.
        m_kette->setzeStand(stand().fotosUmsortiert(vorher));
        anwenden(BildAktion::Sortieren{neu}, [neu](BildUebersicht& s) { s.reihenfolge = neu; });
    };
    return h;
}

void FotosOrdnenModell::ziehenBeginnen(const QString& id) { m_zug.beginnen(id, handlung()); }

namespace {
QStringList ohne(QStringList liste, const QString& pfad) {
    liste.removeAll(pfad);
    return liste;
}
}  // namespace

void FotosOrdnenModell::alsTitelbild(const QString& pfad) {
    QStringList neu = ohne(stand().reihenfolge, pfad);
    neu.prepend(pfad);
    // A hidden photo cannot be the cover, since `erstesSichtbares` skips it, so it is shown again
    // first. This makes two actions, in this order.
    if (stand().versteckt.contains(pfad))
        anwenden(BildAktion::Ausblenden{{{pfad, false}}}, [pfad](BildUebersicht& s) { s.versteckt.removeAll(pfad); });
    anwenden(BildAktion::Sortieren{neu}, [neu](BildUebersicht& s) { s.reihenfolge = neu; });
}

// Moves a photo by `um` places, negative towards the front, and stops at the ends. In a list of
// five, place 1 moved by -3 ends at 0. An unknown path, or a photo already at the end, saves
// nothing.
void FotosOrdnenModell::ruecken(const QString& pfad, int um) {
    QStringList neu = stand().reihenfolge;
    const int von = int(neu.indexOf(pfad));
    if (von < 0) return;
    const int nach = std::clamp(von + um, 0, int(neu.size()) - 1);
    if (nach == von) return;
    neu.move(von, nach);
    anwenden(BildAktion::Sortieren{neu}, [neu](BildUebersicht& s) { s.reihenfolge = neu; });
}

// `versteckt` is the present state, not the wanted one: true sends the pair with false and removes
// the mark.
void FotosOrdnenModell::ausblendenUmschalten(const QString& pfad, bool versteckt) {
    anwenden(BildAktion::Ausblenden{{{pfad, !versteckt}}}, [pfad, versteckt](BildUebersicht& s) {
        if (versteckt)
            s.versteckt.removeAll(pfad);
        else
            s.versteckt.append(pfad);
    });
}

namespace {
// The operations whose local change is the image set's own rule.
BildsatzKette::Lokal eigeneRegel(const BildAktion& aktion) {
    // The action is captured by value, because the chain may run the change after the caller has
    // returned.
    return [aktion](BildUebersicht& s) { s = s.angewandt(aktion); };
}
}  // namespace

void FotosOrdnenModell::alsGrundriss(const QString& pfad) {
    const BildAktion a = BildAktion::AlsGrundriss{{pfad}};
    anwenden(a, eigeneRegel(a));
}

void FotosOrdnenModell::zuDenFotos(const QString& pfad) {
    const BildAktion a = BildAktion::AlsFoto{pfad};
    anwenden(a, eigeneRegel(a));
}

void FotosOrdnenModell::unterschriftSpeichern(const QString& pfad, const QString& text) {
    const BildAktion a = BildAktion::Unterschrift{pfad, text};
    anwenden(a, eigeneRegel(a));
}

void FotosOrdnenModell::beschreibungBearbeiten(const QString& pfad) {
    setzeBeschreibung(BeschreibungZiel{pfad, QStringLiteral("Beschreibung des Fotos"),
                                       QStringLiteral("z. B. Ansicht Süd"),
                                       stand().unterschrift(pfad).value_or(QString())});
}

void FotosOrdnenModell::studioOeffnen(const QString& pfad) { setzeStudio(pfad); }
void FotosOrdnenModell::kiOeffnen(const QString& pfad) { setzeKi(pfad); }

// Puts another version of a photo in the place of the shown one, keeping its position, hidden mark
// and caption. The stamp entry goes, since it belonged to the old file.
void FotosOrdnenModell::fassungEintragen(BildUebersicht& s, const QString& alt, const QString& neu,
                                         const QString& kennung) {
    const qsizetype i = s.reihenfolge.indexOf(alt);
    // The change may meet a state in which the photo has left the order; it then does nothing.
    if (i < 0) return;
    s.reihenfolge[i] = neu;
    for (QString& p : s.versteckt)
        if (p == alt) p = neu;
    s.stempel.remove(alt);
    s.kennungen.remove(alt);
    // `kennungen` maps a shown path to its original and has no entry for an original itself.
    // Replacing v1 by v2 for original o drops v1 and stores v2 to o; going back to o stores
    // nothing.
    if (neu != kennung) s.kennungen.insert(neu, kennung);
    s.unterschriftVerschieben(alt, neu);
}

// Follows the same steps as `fassungEintragen`, and also keeps source, original and recipe under
// the new path as a later starting point for the studio.
void FotosOrdnenModell::studioEintragen(BildUebersicht& s, const QString& pfad, const StudioErgebnis& e) {
    const qsizetype i = s.reihenfolge.indexOf(pfad);
    if (i < 0) return;
    s.reihenfolge[i] = e.newPath;
    for (QString& p : s.versteckt)
        if (p == pfad) p = e.newPath;
    s.stempel.remove(pfad);
    s.kennungen.remove(pfad);
    if (e.newPath != e.originalPath) s.kennungen.insert(e.newPath, e.originalPath);
    s.studio.insert(e.newPath, StudioStart{e.sourcePath, e.originalPath, e.recipe});
    s.unterschriftVerschieben(pfad, e.newPath);
}

void FotosOrdnenModell::zurueckAufsOriginal(const QString& pfad) {
    const QString original = stand().kennung(pfad);
    if (original == pfad) return;
    // The action names the photo by its original, while the local change has to look for the path
    // now on screen.
    anwenden(BildAktion::Fassung{original, original, false},
             [pfad, original](BildUebersicht& s) { fassungEintragen(s, pfad, original, original); });
    if (mitWasserzeichen()) nachStempeln(original);
}

void FotosOrdnenModell::kiErgebnis(const QString& pfad, const QString& neu) {
    // An unchanged path means there is no new version, so nothing is saved or stamped.
    if (neu == pfad) return;
    const QString kennung = stand().kennung(pfad);
    anwenden(BildAktion::Fassung{kennung, neu, false},
             [pfad, neu, kennung](BildUebersicht& s) { fassungEintragen(s, pfad, neu, kennung); });
    if (mitWasserzeichen()) nachStempeln(neu);
}

// The studio answers in two ways. Going back to a source is handled like any other replaced
// version; a new result carries its recipe and gets its own action.
void FotosOrdnenModell::studioErgebnis(const QString& pfad, const FotoStudioWahl& wahl) {
    if (const auto* zurueck = std::get_if<FotoStudioZurueck>(&wahl)) {
        kiErgebnis(pfad, zurueck->quelle);
        return;
    }
    const StudioErgebnis e = std::get<StudioErgebnis>(wahl);
    anwenden(BildAktion::Studio{{e}, false}, [pfad, e](BildUebersicht& s) { studioEintragen(s, pfad, e); });
    if (mitWasserzeichen()) nachStempeln(e.newPath);
}

// A replaced picture has no stamp, so it is stamped again once the chain has dealt with the change
// that brought it in. The callback holds the shared part and a `QPointer` instead of `this`, as
// the sheet may be closed by then.
void FotosOrdnenModell::nachStempeln(const QString& pfad) {
    std::shared_ptr<Geteilt> geteilt = m_geteilt;
    QPointer<FotosOrdnenModell> modell(this);
    m_kette->nachAllem([geteilt, modell, pfad] {
        // Checked at the time of the call, because the photo may have been replaced, trashed or
        // stamped in between.
        if (!geteilt->kette->stand().ungestempelteFotos().contains(pfad)) return;
        stempelnStarten(geteilt, modell, {pfad}, std::nullopt, false);
    });
}

void FotosOrdnenModell::wasserzeichenEntfernen(const QString& pfad) {
    anwenden(BildAktion::StempelEntfernen{{pfad}, std::nullopt},
             [pfad](BildUebersicht& s) { StempelLauf::austragen(s, {pfad}, std::nullopt); });
}

void FotosOrdnenModell::wasserzeichenSetzen(const QString& pfad) { stempeln({pfad}, std::nullopt, true); }

// The hidden mark is dropped along with the place, so a photo fetched back by `zurueckholen` is
// visible and stands last. Its stamp entry stays.
void FotosOrdnenModell::inDenPapierkorb(const QString& pfad) {
    anwenden(BildAktion::Papierkorb{{pfad}}, [pfad](BildUebersicht& s) {
        s.reihenfolge.removeAll(pfad);
        s.versteckt.removeAll(pfad);
        s.papierkorb.append(pfad);
    });
}

void FotosOrdnenModell::zurueckholen(const QString& pfad) {
    anwenden(BildAktion::Zurueckholen{{pfad}}, [pfad](BildUebersicht& s) {
        s.papierkorb.removeAll(pfad);
        s.reihenfolge.append(pfad);
    });
}

void FotosOrdnenModell::endgueltigLoeschen(const QString& pfad) {
    anwenden(BildAktion::Endgueltig{{pfad}}, [pfad](BildUebersicht& s) { s.papierkorb.removeAll(pfad); });
}

void FotosOrdnenModell::grossOeffnen(const QString& id) {
    GrossZiel z;
    z.titel = QStringLiteral("Fotos");
    z.start = id;
    const QList<BildUebersicht::Kachel> kacheln = stand().fotoKacheln();
    for (qsizetype i = 0; i < kacheln.size(); ++i)
        z.bilder.append(GrossZiel::Bild{kacheln[i].id, kacheln[i].pfad,
                                        QStringLiteral("Foto ") + QString::number(i + 1),
                                        stand().unterschrift(kacheln[i].pfad)});
    setzeGross(std::move(z));
}

QList<FotosOrdnenModell::MenueEintrag> FotosOrdnenModell::fotoMenue(const QString& pfad) const {
    const BildUebersicht& s = stand();
    const bool versteckt = s.versteckt.contains(pfad);
    QList<MenueEintrag> l;
    // Also offered when every photo is hidden: there is no cover then, and `alsTitelbild` shows
    // the photo again.
    if (erstesSichtbares() != pfad)
        l.append({Befehl::alsTitelbild, QStringLiteral("Als Titelbild"), QStringLiteral("star")});
    l.append({Befehl::ausblenden, versteckt ? QStringLiteral("Einblenden") : QStringLiteral("Ausblenden"),
              versteckt ? QStringLiteral("eye") : QStringLiteral("eye.slash")});
    l.append(
        {Befehl::alsGrundriss, QStringLiteral("Als Grundriss"), QStringLiteral("square.split.bottomrightquarter")});
    if (s.kenntUnterschriften())
        l.append({Befehl::beschreibung, QStringLiteral("Beschreibung"), QStringLiteral("character.cursor.ibeam")});
    l.append({Befehl::bearbeiten, QStringLiteral("Bearbeiten"), QStringLiteral("slider.horizontal.3")});
    l.append({Befehl::mitKi, QStringLiteral("Mit KI bearbeiten"), QStringLiteral("wand.and.sparkles")});
    if (s.kennung(pfad) != pfad)
        l.append({Befehl::original, QStringLiteral("Zurück aufs Original"), QStringLiteral("arrow.uturn.backward")});
    // A stamped photo can lose its watermark and an unstamped one can get it, except that an
    // unstamped photo listed in `verwaist` is offered neither.
    if (s.stempel.contains(pfad))
        l.append({Befehl::wasserzeichenEntfernen, QStringLiteral("Wasserzeichen entfernen"), QStringLiteral("seal")});
    else if (!s.verwaist.contains(pfad))
        l.append({Befehl::wasserzeichenSetzen, QStringLiteral("Wasserzeichen setzen"), QStringLiteral("seal.fill")});
    l.append({Befehl::papierkorb, QStringLiteral("In den Papierkorb"), QStringLiteral("trash")});
    return l;
}

void FotosOrdnenModell::ausfuehren(Befehl befehl, const QString& pfad) {
    switch (befehl) {
    case Befehl::alsTitelbild: return alsTitelbild(pfad);
    // Reads the hidden state when the command runs, not when the menu was built.
    case Befehl::ausblenden: return ausblendenUmschalten(pfad, stand().versteckt.contains(pfad));
    case Befehl::alsGrundriss: return alsGrundriss(pfad);
    case Befehl::beschreibung: return beschreibungBearbeiten(pfad);
    case Befehl::bearbeiten: return studioOeffnen(pfad);
    case Befehl::mitKi: return kiOeffnen(pfad);
    case Befehl::original: return zurueckAufsOriginal(pfad);
    case Befehl::wasserzeichenEntfernen: return wasserzeichenEntfernen(pfad);
    case Befehl::wasserzeichenSetzen: return wasserzeichenSetzen(pfad);
    case Befehl::papierkorb: return inDenPapierkorb(pfad);
    }
}

// The object's own choice wins over the office default. Without either, as before the settings
// have loaded, the answer is no.
bool FotosOrdnenModell::mitWasserzeichen() const {
    if (stand().wasserzeichenAn) return *stand().wasserzeichenAn;
    return m_buero && m_buero->wasserzeichenAktiv();
}

bool FotosOrdnenModell::wasserzeichenEingerichtet() const {
    return m_buero && Stempelplan::aus(*m_buero, true, false).has_value();
}

// The order of the cases matters: loading comes first, then switched on but not set up, then the
// count, then off. With 3 of 8 photos stamped by office default it reads "3 von 8 Fotos tragen es.
// Neue Fotos bekommen es beim Hochladen. Vorgabe des Büros."
QString FotosOrdnenModell::wasserzeichenText() const {
    const bool eigen = stand().wasserzeichenAn.has_value();
    const QString nachsatz = eigen ? QString() : QStringLiteral(" Vorgabe des Büros.");
    if (!m_buero && !eigen) return QStringLiteral("Vorgabe des Büros wird geladen …");
    if (mitWasserzeichen() && m_buero && !wasserzeichenEingerichtet())
        return QStringLiteral("An, aber noch nicht eingerichtet: Konto → Wasserzeichen.");
    if (mitWasserzeichen()) {
        const BildUebersicht& s = stand();
        // Counts along the order instead of taking the size of `stempel`, which can still hold
        // photos that lie in the trash.
        const auto gestempelt = std::count_if(s.reihenfolge.cbegin(), s.reihenfolge.cend(),
                                              [&](const QString& p) { return s.stempel.contains(p); });
        return QString::number(gestempelt) + QStringLiteral(" von ") + QString::number(s.reihenfolge.size()) +
               QStringLiteral(" Fotos tragen es. Neue Fotos bekommen es beim Hochladen.") + nachsatz;
    }
    return QStringLiteral("Aus. Neue Fotos kommen ohne Wasserzeichen.") + nachsatz;
}

bool FotosOrdnenModell::stempelLaeuft() const { return m_geteilt->stempelLaeuft; }

bool FotosOrdnenModell::schalterAktiv() const {
    return m_buero.has_value() && !m_stempelt && !m_geteilt->stempelLaeuft;
}

// Switching on stamps the photos that lack a watermark and passes the new setting along with the
// run. Switching off is a single action that removes the stamps and stores the setting.
void FotosOrdnenModell::wasserzeichenSchalten(bool an) {
    if (an) {
        stempeln(stand().ungestempelteFotos(), true, true);
        return;
    }
    const QStringList pfade = stand().stempel.keys();
    anwenden(BildAktion::StempelEntfernen{pfade, false},
             [pfade](BildUebersicht& s) { StempelLauf::austragen(s, pfade, false); });
}

void FotosOrdnenModell::stempeln(const QStringList& pfade, std::optional<bool> an, bool erzwingen) {
    stempelnStarten(m_geteilt, this, pfade, an, erzwingen);
}

// Starts a run that does not depend on the sheet. It touches the model through the `QPointer`
// alone and must not use `this`.
void FotosOrdnenModell::stempelnStarten(std::shared_ptr<Geteilt> geteilt, QPointer<FotosOrdnenModell> modell,
                                        QStringList pfade, std::optional<bool> an, bool erzwingen) {
    // One run at a time: a second start is dropped, not queued.
    if (geteilt->stempelLaeuft) return;
    // Set before the task is started, so that another call cannot slip in between.
    geteilt->stempelLaeuft = true;
    if (modell) {
        modell->setzeMeldung(std::nullopt);
        emit modell->geaendert();
    }
    StempelLauf::Rueckmeldung rueck;
    rueck.fortschritt = [modell](std::optional<std::pair<int, int>> wert) {
        if (modell) modell->setzeStempelt(wert);
    };
    // With the sheet open the result counts as a step and clears the message; with the sheet
    // closed it goes straight to the chain, so finished stamps are still saved.
    rueck.anwenden = [modell, geteilt](BildAktion aktion, std::function<void(BildUebersicht&)> lokal) {
        if (modell)
            modell->anwenden(std::move(aktion), std::move(lokal));
        else
            geteilt->kette->anwenden(std::move(aktion), std::move(lokal));
    };
    rueck.melden = [modell](const QString& satz, bool fehler) {
        if (modell) modell->melden(satz, fehler);
    };
    rueck.ende = [modell, geteilt] {
        // Cleared before the signals, so that listeners asking `schalterAktiv` already find the
        // run ended. If this callback did not run, no further stamping could start.
        geteilt->stempelLaeuft = false;
        if (modell) {
            modell->setzeStempelt(std::nullopt);
            emit modell->geaendert();
        }
    };
    geteilt->aussen.starten([geteilt, pfade, an, erzwingen, rueck](Abbruch ab) -> QCoro::Task<void> {
        co_await StempelLauf::laufen(geteilt->teile, geteilt->kette, pfade, an, erzwingen, rueck, std::move(ab));
    });
}

void FotosOrdnenModell::setzeEndgueltigFragen(std::optional<QString> pfad) {
    setzeWennAnders(m_endgueltigFragen, std::move(pfad), this, &FotosOrdnenModell::zieleGeaendert);
}
