/*
 * Carries out what the documents card offers: uploading files, moving entries into and out of the
 * trash, adding a document to the listing's photos and opening one. Changes to the document lists
 * go through speichern, which applies a rule to the record, sends the resulting patch and hands
 * the server's answer to the m_gespeichert callback. The writing actions share the flag m_laeuft
 * and return at once while it is set; opening has its own lock, m_oeffnet. The view learns of
 * progress and results through signals, and success and failure share one message.
 */
#include "bereiche/unterlagen/ObjektUnterlagenKarteModell.h"

#include "design/Oeffner.h"
#include "daten/BildDaten.h"
#include "daten/FotoDaten.h"
#include "daten/ObjekteDaten.h"
#include "daten/UploadStempel.h"
#include "kern/Abgefangen.h"
#include "kern/MitAbbruch.h"
#include "kern/RivurDatum.h"
#include "kern/RivurFehler.h"
#include "kern/Text.h"
#include "kern/Versuch.h"
#include "kern/Zeigbar.h"
#include "kern/WennAnders.h"
#include "objektlinks/ObjektLink.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <QtConcurrent>

// Both closures hold the UploadStempel by reference, so it must outlive the returned object and
// every task started from it.
ObjektUnterlagenKarteModell::Stempel ObjektUnterlagenKarteModell::Stempel::aus(UploadStempel& stempel) {
    return {.plan = [&stempel](std::optional<bool> an, Abbruch ab) { return stempel.stempelplan(an, false, ab); },
            .stempeln =
                [&stempel](QByteArray daten, QString pfad, Stempelplan plan, std::optional<QImage> logo, Abbruch ab) {
                    return stempel.stempeln(std::move(daten), std::move(pfad), std::move(plan), std::move(logo), ab);
                }};
}

// The callback may be empty; it is tested before each call.
ObjektUnterlagenKarteModell::ObjektUnterlagenKarteModell(Teile teile, Objekt objekt,
                                                         std::function<void(const Objekt&)> gespeichert,
                                                         QObject* eltern)
    : QObject(eltern), m_teile(std::move(teile)), m_objekt(std::move(objekt)), m_gespeichert(std::move(gespeichert)) {}

// The only endings an upload may have, in lower case as typFuer compares them. The MIME type
// beside an ending is sent with the upload and written into the new entry. Image endings are
// absent, so a dropped .jpg is refused.
const QList<UnterlagenTyp>& ObjektUnterlagenKarteModell::erlaubteTypen() {
    static const QList<UnterlagenTyp> typen{
        {QStringLiteral("pdf"), QStringLiteral("application/pdf")},
        {QStringLiteral("txt"), QStringLiteral("text/plain")},
        {QStringLiteral("rtf"), QStringLiteral("application/rtf")},
        {QStringLiteral("m4a"), QStringLiteral("audio/mp4")},
        {QStringLiteral("mp3"), QStringLiteral("audio/mpeg")},
        {QStringLiteral("wav"), QStringLiteral("audio/wav")},
        {QStringLiteral("aac"), QStringLiteral("audio/aac")},
        {QStringLiteral("ogg"), QStringLiteral("audio/ogg")},
        {QStringLiteral("oga"), QStringLiteral("audio/ogg")},
        {QStringLiteral("opus"), QStringLiteral("audio/opus")},
        {QStringLiteral("flac"), QStringLiteral("audio/flac")},
        {QStringLiteral("doc"), QStringLiteral("application/msword")},
        {QStringLiteral("docx"),
         QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document")},
    };
    return typen;
}

// Goes by the text after the last dot, ignoring case: "plan.v2.PDF" gives "pdf". A name without a
// dot, or one ending in a dot, has no type. The content is not looked at.
std::optional<UnterlagenTyp> ObjektUnterlagenKarteModell::typFuer(const QString& name) {
    const qsizetype punkt = name.lastIndexOf(u'.');
    if (punkt < 0) return std::nullopt;
    const QString endung = name.mid(punkt + 1).toLower();
    for (const UnterlagenTyp& t : erlaubteTypen())
        if (t.endung == endung) return t;
    return std::nullopt;
}

// The first matching key wins, compared exactly; an unknown key gets the plain document symbol, so
// a new group or kind still shows something.
QString ObjektUnterlagenKarteModell::symbol(const QString& schluessel,
                                            const QList<std::pair<QString, QString>>& tabelle) {
    for (const auto& [k, s] : tabelle)
        if (k == schluessel) return s;
    return QStringLiteral("doc");
}

const QList<std::pair<QString, QString>>& ObjektUnterlagenKarteModell::gruppenSymbole() {
    static const QList<std::pair<QString, QString>> t{
        {QStringLiteral("dokumente"), QStringLiteral("doc.text")},
        {QStringLiteral("tabellen"), QStringLiteral("tablecells")},
        {QStringLiteral("ton"), QStringLiteral("waveform")},
        {QStringLiteral("bilder"), QStringLiteral("photo")},
        {QStringLiteral("sonstiges"), QStringLiteral("doc")},
        {QStringLiteral("uebernommen"), QStringLiteral("photo.on.rectangle")},
    };
    return t;
}

const QList<std::pair<QString, QString>>& ObjektUnterlagenKarteModell::artSymbole() {
    static const QList<std::pair<QString, QString>> t{
        {QStringLiteral("pdf"), QStringLiteral("doc.richtext")},
        {QStringLiteral("doc"), QStringLiteral("doc.text")},
        {QStringLiteral("audio"), QStringLiteral("waveform")},
        {QStringLiteral("image"), QStringLiteral("photo")},
        {QStringLiteral("tabular"), QStringLiteral("tablecells")},
        {QStringLiteral("xml"), QStringLiteral("chevron.left.forwardslash.chevron.right")},
    };
    return t;
}

// KB are whole and rounded down, MB have one decimal: 1535 bytes give "1 KB", 1048575 give "1023
// KB" and 1572864 give "1,5 MB".
QString ObjektUnterlagenKarteModell::groessenText(qint64 bytes) {
    if (bytes < 1024) return QString::number(bytes) + QStringLiteral(" B");
    if (bytes < 1048576) return QString::number(bytes / 1024) + QStringLiteral(" KB");
    // One decimal with a comma, never grouped ("10240,0 MB").
    return QString::number(double(bytes) / 1048576.0, 'f', 1).replace(u'.', u',') + QStringLiteral(" MB");
}

// The stored time is shown in the machine's own time zone. A time that is missing or cannot be
// parsed gives no text at all.
std::optional<QString> ObjektUnterlagenKarteModell::erzeugtAmText(const ObjektUnterlagen::Textbausteine& t,
                                                                  const std::optional<KatalogUnterlagen>& katalog) {
    if (!t.generatedAt) return std::nullopt;
    const std::optional<QDateTime> datum = RivurDatum::lesen(*t.generatedAt);
    if (!datum) return std::nullopt;
    const QString titel = katalog ? katalog->textbausteine.value(QStringLiteral("erzeugtAm")) : QString();
    return titel + u' ' + datum->toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

// Type and name each suffice, and PDF is tested first. A file without a type is judged by its name
// alone. HEIC is left out of the type test, so "a.heic" goes to the desktop's program, while a
// file typed image/heic but named "a.jpg" still counts as an image through its ending.
ObjektUnterlagenKarteModell::Ansicht::Art ObjektUnterlagenKarteModell::ansichtArt(const Unterlage& datei) {
    const QString typ = datei.typ().value_or(QString()).toLower();
    const QString name = datei.name().toLower();
    if (typ == u"application/pdf" || name.endsWith(u".pdf")) return Ansicht::Art::pdf;
    static const QStringList bilder{QStringLiteral(".jpg"),  QStringLiteral(".jpeg"), QStringLiteral(".png"),
                                    QStringLiteral(".webp"), QStringLiteral(".gif"),  QStringLiteral(".bmp")};
    if (typ.startsWith(u"image/") && typ != u"image/heic") return Ansicht::Art::bild;
    for (const QString& e : bilder)
        if (name.endsWith(e)) return Ansicht::Art::bild;
    return Ansicht::Art::extern_;
}

// Without a catalogue the key itself serves as the text, so callers never have to handle a missing
// one.
QString ObjektUnterlagenKarteModell::text(const QString& schluessel) const {
    return m_teile.katalog ? m_teile.katalog->text(schluessel) : schluessel;
}

qint64 ObjektUnterlagenKarteModell::maxBytes() const {
    return m_teile.katalog ? m_teile.katalog->maxBytes : KatalogUnterlagen::standardMaxBytes;
}

// The comparison has to come before the assignment. The record is taken over even when documents
// and role are equal, because it also carries the stand that the next save sends; only the signal
// is held back.
void ObjektUnterlagenKarteModell::setzeObjekt(const Objekt& objekt) {
    const bool anders = objekt.unterlagen != m_objekt.unterlagen || objekt.rolle != m_objekt.rolle;
    m_objekt = objekt;
    if (anders) emit objektGeaendert();
}

void ObjektUnterlagenKarteModell::umschalten(const QString& block) {
    // remove reports whether the block was in the set, so one lookup both closes an open block and
    // detects a closed one.
    if (!m_offen.remove(block)) m_offen.insert(block);
    emit offenGeaendert();
}

void ObjektUnterlagenKarteModell::setzeLaeuft(bool an) {
    setzeWennAnders(m_laeuft, an, this, &ObjektUnterlagenKarteModell::laeuftGeaendert);
}

void ObjektUnterlagenKarteModell::setzeOeffnet(std::optional<QString> pfad) {
    setzeWennAnders(m_oeffnet, std::move(pfad), this, &ObjektUnterlagenKarteModell::oeffnetGeaendert);
}

// The counters rise before the signal, so a listener can compare them with the last values it saw
// and tell a repeated message from an unchanged one.
void ObjektUnterlagenKarteModell::melden(const QString& text, bool fehler) {
    m_meldung = Meldung{text, fehler};
    if (fehler)
        ++m_fehlerZaehler;
    else
        ++m_erfolgZaehler;
    // Also for the same text again: the line shakes once more.
    emit meldungGeaendert();
}

// Asks with the synchronous call, whereas oeffnen awaits bildAdresse, so this can be used outside
// a coroutine; no address then simply means nothing to share.
std::optional<QUrl> ObjektUnterlagenKarteModell::teilenAdresse(const Unterlage& datei) const {
    const auto adressen = m_teile.bilder.adressen(speicherPfad(datei.roh));
    if (!adressen) return std::nullopt;
    // Offered only where the desktop's gate will open it.
    return Oeffner::zulaessig(adressen->original, Oeffner::web);
}

void ObjektUnterlagenKarteModell::starten(std::function<QCoro::Task<void>()> arbeit) {
    // The Abbruch passed in is left unused because the actions fetch theirs from m_aufgaben
    // themselves.
    m_aufgaben.starten([arbeit = std::move(arbeit)](Abbruch) -> QCoro::Task<void> { co_await arbeit(); });
}

// A reader supplied in m_teile takes precedence. Otherwise the file is read on a pool thread,
// which keeps the interface responsive during a large or slow read. Failure to open arrives at the
// caller as a thrown RivurFehler.
QCoro::Task<QByteArray> ObjektUnterlagenKarteModell::dateiLesen(QString pfad) {
    const Abbruch ab = m_aufgaben.abbruch();
    if (m_teile.lesen) co_return co_await m_teile.lesen(pfad, ab);
    // Captures a copy of the path and not this: a QtConcurrent::run job cannot be stopped once
    // running, so it may still be reading after the wait has ended.
    auto lesen = [pfad]() -> std::optional<QByteArray> {
        QFile f(pfad);
        if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
        return f.readAll();
    };
    QFuture<std::optional<QByteArray>> arbeit = QtConcurrent::run(lesen);
    std::optional<QByteArray> bytes = co_await mitAbbruch(std::move(arbeit), ab);
    if (!bytes) throw RivurFehler::unbekannt(QStringLiteral("Die Datei lässt sich nicht lesen."));
    co_return *bytes;
}

// Takes the files one after another. A refused or failed file adds a line to the errors and the
// loop goes on; those that got through are entered in the record with a single save at the end.
// With three files, one of them too large, there are two uploads, one save and one error line.
QCoro::Task<void> ObjektUnterlagenKarteModell::hochladen(QStringList dateien) {
    if (dateien.isEmpty() || m_laeuft) co_return;
    setzeLaeuft(true);
    // Besides tidying the line, this matters to speichern, which keeps a standing error instead of
    // showing the success text.
    if (m_meldung) {
        m_meldung.reset();
        emit meldungGeaendert();
    }
    const Abbruch ab = m_aufgaben.abbruch();
    QStringList fehler;
    QList<Unterlage> neu;
    const qint64 grenze = maxBytes();
    auto mitName = [this](const QString& schluessel, const QString& name) {
        return text(schluessel).replace(QStringLiteral("{name}"), name);
    };
    for (const QString& pfad : std::as_const(dateien)) {
        const QFileInfo info(pfad);
        const QString name = info.fileName();
        const std::optional<UnterlagenTyp> typ = typFuer(name);
        if (!typ) {
            fehler << mitName(QStringLiteral("passtNichtText"), name);
            continue;
        }
        // The size comes from the file system; only files within the limit are read.
        if (!info.isFile()) {
            fehler << text(QStringLiteral("uploadFehler")) + QStringLiteral(": ") + name;
            continue;
        }
        if (info.size() > grenze) {
            fehler << mitName(QStringLiteral("zuGrossText"), name);
            continue;
        }
        // versucht turns a thrown error into a value, so one unreadable file does not end the
        // whole batch.
        QByteArray bytes;
        bool gelesen = true;
        if (Versuch<QByteArray> v = co_await versucht(dateiLesen(pfad)))
            bytes = std::move(v.wert());
        else
            gelesen = false;
        if (!gelesen) {
            fehler << text(QStringLiteral("uploadFehler")) + QStringLiteral(": ") + name;
            continue;
        }
        if (bytes.size() > grenze) {  // the file grew after it was measured
            fehler << mitName(QStringLiteral("zuGrossText"), name);
            continue;
        }
        // The storage name is a fresh UUID plus the ending from the table, so two files with the
        // same name do not overwrite each other and nothing typed by the user enters the path.
        // "Plan.PDF" is stored with the ending ".pdf" and keeps its name only in the entry.
        const QString ziel =
            ordnerPraefix + QUuid::createUuid().toString(QUuid::WithoutBraces).toLower() + u'.' + typ->endung;
        std::optional<RivurFehler> hochFehler;
        if (const auto versuch = co_await versucht(m_teile.fotos.hochladen(ziel, bytes, typ->mime, ab)); !versuch)
            hochFehler = versuch.fehler();
        if (hochFehler) {
            fehler << text(QStringLiteral("uploadFehler")) + QStringLiteral(": ") + Text::zeigbar(name) +
                          QStringLiteral(", ") + hochFehler->meldung();
            continue;
        }
        // Reached only after the upload succeeded, so the record is not given an entry whose file
        // failed to upload. The size is that of the bytes sent, not the one measured earlier.
        neu << Unterlage::neu(name, typ->mime, bytes.size(), ziel);
    }
    if (!neu.isEmpty()) {
        const QString erfolg = neu.size() == 1 ? text(QStringLiteral("hinzugefuegtEins"))
                                               : text(QStringLiteral("hinzugefuegtViele"))
                                                     .replace(QStringLiteral("{anzahl}"), QString::number(neu.size()));
        co_await dateienSpeichern(neu, erfolg);
    }
    // Comes after the save because melden replaces the message: with two files saved and one
    // refused, the success counter has risen and the refusal is what remains to read.
    if (!fehler.isEmpty()) melden(fehler.join(u'\n'), true);
    setzeLaeuft(false);
}

// Saves with a check against concurrent changes. The patch travels with the stand it was computed
// from; if the server calls that stand outdated, the record is loaded anew and the rule runs again
// on the fresh documents, so changes made elsewhere are built upon. This happens once; a second
// outdated answer is reported as an error. The rule must therefore be repeatable and depend only
// on its argument and its captures.
QCoro::Task<void> ObjektUnterlagenKarteModell::speichern(QString erfolg, Regel regel) {
    const Abbruch ab = m_aufgaben.abbruch();
    // Id and record are copied because setzeObjekt may replace m_objekt while a request is
    // awaited.
    const QUuid id = m_objekt.id();
    Objekt arbeit = m_objekt;
    bool erster = true;
    for (;;) {
        std::optional<RivurFehler> fehler;
        // With no stand there is nothing to check the write against, so no request is sent; the
        // error made here takes the same path below as one from the server.
        if (!arbeit.standRoh) {
            fehler = RivurFehler::server(std::nullopt, standFehlt);
        } else {
            // A listing without documents counts as an empty set, which lets the first upload be
            // saved.
            const std::optional<DatenPatch> patch = regel(arbeit.unterlagen.value_or(ObjektUnterlagen{}));
            // No patch means nothing to change: the save ends without a request or a message.
            if (!patch) co_return;
            std::optional<Objekt> neu;
            if (auto versuch = co_await versucht(m_teile.objekte.formularAendern(id, *patch, *arbeit.standRoh, ab)))
                neu = std::move(versuch.wert());
            else
                fehler = versuch.fehler();
            if (neu) {
                if (m_gespeichert) m_gespeichert(*neu);
                // An error still on display is not overwritten by a success. Only the counter
                // rises, and the signal lets the view notice it.
                if (!m_meldung || !m_meldung->fehler) {
                    melden(erfolg, false);
                } else {
                    ++m_erfolgZaehler;
                    emit meldungGeaendert();
                }
                co_return;
            }
        }
        if (fehler->istStandVeraltet() && erster) {
            erster = false;
            std::optional<Objekt> frisch;
            if (auto versuch = co_await versucht(m_teile.objekte.objektLaden(id, ab)))
                frisch = std::move(versuch.wert());
            // If reloading fails, control falls through and the original error is reported, not
            // the one from the reload.
            if (frisch) {
                arbeit = std::move(*frisch);
                continue;
            }
        }
        melden(QStringLiteral("Nicht gespeichert: ") + fehler->meldung(), true);
        co_return;
    }
}

// The rule owns the list and leaves it unchanged, so speichern can run it a second time with the
// same files.
QCoro::Task<void> ObjektUnterlagenKarteModell::dateienSpeichern(QList<Unterlage> neue, QString erfolg) {
    // Built in its own statement (a lambda temporary inside co_await is destroyed twice by gcc 12).
    Regel regel = [neue = std::move(neue)](const ObjektUnterlagen& u) { return u.dateienPatch(neue); };
    co_await speichern(std::move(erfolg), std::move(regel));
}

// The entry is taken by value because the coroutine outlives the call that started it. Only its
// path goes into the rule, so after a reload the patch is worked out against the fresh record and
// not this older copy.
QCoro::Task<void> ObjektUnterlagenKarteModell::inPapierkorb(ObjektUnterlagen::Eintrag eintrag, QString erfolg) {
    if (m_laeuft) co_return;
    setzeLaeuft(true);
    const QString pfad = eintrag.id();
    Regel regel = [pfad](const ObjektUnterlagen& u) { return u.inPapierkorbPatch(QSet<QString>{pfad}); };
    co_await speichern(std::move(erfolg), std::move(regel));
    setzeLaeuft(false);
}

QCoro::Task<void> ObjektUnterlagenKarteModell::wiederherstellen(Unterlage datei, QString erfolg) {
    if (m_laeuft) co_return;
    setzeLaeuft(true);
    const QString pfad = speicherPfad(datei.roh);
    Regel regel = [pfad](const ObjektUnterlagen& u) { return u.ausPapierkorbPatch(QSet<QString>{pfad}); };
    co_await speichern(std::move(erfolg), std::move(regel));
    setzeLaeuft(false);
}

// Starts from adding the file as it is and swaps in a stamped copy only if every step of stamping
// succeeds. Unlike speichern, this sends no stand and does not retry.
QCoro::Task<void> ObjektUnterlagenKarteModell::zuDenObjektfotos(Unterlage datei) {
    if (m_laeuft) co_return;
    setzeLaeuft(true);
    const Abbruch ab = m_aufgaben.abbruch();
    const QString pfad = speicherPfad(datei.roh);
    BildAktion aktion = BildAktion::Hinzufuegen{{pfad}, {}};
    // Any failure on the way to a stamped copy leaves the plain action.
    if (m_teile.stempel) {
        (void)co_await versucht([&]() -> QCoro::Task<void> {
            // Without a setting on the listing, nullopt is passed on to the plan function.
            const std::optional<bool> an =
                m_objekt.bildUebersicht ? m_objekt.bildUebersicht->wasserzeichenAn : std::nullopt;
            // No plan means no stamp, and likewise no address below: the plain action then stays.
            const std::optional<PlanMitLogo> plan = co_await m_teile.stempel->plan(an, ab);
            if (plan) {
                if (const auto adressen = co_await m_teile.bilder.bildAdresse(pfad, ab)) {
                    QByteArray bytes = co_await m_teile.holen(adressen->original, ab);
                    const QString neu =
                        co_await m_teile.stempel->stempeln(std::move(bytes), pfad, plan->first, plan->second, ab);
                    // Assigned last, so an error thrown by any earlier step leaves the plain
                    // action intact. The second part maps the stamped copy's path to that of its
                    // source.
                    aktion = BildAktion::Hinzufuegen{{neu}, {{neu, pfad}}};
                }
            }
        });
    }
    std::optional<Objekt> neu;
    std::optional<RivurFehler> fehler;
    if (auto versuch = co_await versucht(m_teile.objekte.bilderAendern(m_objekt.id(), aktion, ab)))
        neu = std::move(versuch.wert());
    else
        fehler = versuch.fehler();
    if (neu) {
        if (m_gespeichert) m_gespeichert(*neu);
        melden(text(QStringLiteral("zuDenObjektfotos")), false);
    } else {
        melden(QStringLiteral("Nicht übernommen: ") + fehler->meldung(), true);
    }
    setzeLaeuft(false);
}

// Fetches the file, writes a private copy and either hands it to the view or reports why not. One
// file opens at a time, and further calls are ignored until then; since m_laeuft is not consulted,
// a file can be opened during an upload.
QCoro::Task<void> ObjektUnterlagenKarteModell::oeffnen(Unterlage datei) {
    if (m_oeffnet) co_return;
    const QString pfad = speicherPfad(datei.roh);
    setzeOeffnet(pfad);
    const Abbruch ab = m_aufgaben.abbruch();
    std::optional<Ansicht> ansicht;
    std::optional<QString> verweigert;
    // The closure works on this function's locals by reference, which holds because it is awaited
    // right here.
    const Versuch<void> v = co_await versucht([&]() -> QCoro::Task<void> {
        const std::optional<BildAdressen> adressen = co_await m_teile.bilder.bildAdresse(pfad, ab);
        if (!adressen || adressen->original.isEmpty()) throw RivurFehler::keinZugriff();
        QByteArray bytes;
        // An address may point to the local disk; such a file is read directly instead of being
        // fetched.
        if (adressen->original.isLocalFile())
            bytes = co_await dateiLesen(adressen->original.toLocalFile());
        else
            bytes = co_await m_teile.holen(adressen->original, ab);
        // The name comes from outside: one plain component, else the stored file's own name.
        const QString name =
            PrivateDatei::dateiName(datei.name(), PrivateDatei::dateiName(pfad, QStringLiteral("unterlage")));
        QString grund;
        std::optional<PrivateDatei> kopie = PrivateDatei::schreiben(name, bytes, &grund);
        if (!kopie) throw RivurFehler::unbekannt(grund);
        const Ansicht::Art art = ansichtArt(datei);
        // What goes to the desktop's opener is opened as what it is: a program, a script or a
        // desktop entry (by its name or its content) never is.
        if (art == Ansicht::Art::extern_) verweigert = Oeffner::dokumentVerweigert(kopie->pfad());
        if (!verweigert) ansicht = Ansicht{*kopie, art, Text::zeigbar(name)};
    });
    // There are three outcomes: ansicht is set, verweigert is set, or the block threw. So when
    // neither optional is set, fehler has a value and can be dereferenced below.
    const std::optional<RivurFehler> fehler = v.fehlerWennGescheitert();
    // Released before the signals, so a listener already finds the indicator gone and may open the
    // next file.
    setzeOeffnet(std::nullopt);
    if (ansicht)
        emit ansehen(*ansicht);
    else
        melden(QStringLiteral("Öffnen ging nicht: ") + (verweigert ? *verweigert : fehler->meldung()), true);
}
