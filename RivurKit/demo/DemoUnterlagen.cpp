#include "demo/DemoUnterlagen.h"

#include "demo/DemoBestand.h"
#include "kern/RivurDatum.h"
#include "kern/Text.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QtEndian>

namespace DemoUnterlagen {

namespace {

// Elements of a list that are objects with a non-empty text "storagePath".
QList<Unterlage> eintraege(const JSONWert::Objekt& quelle, const QString& schluessel) {
    QList<Unterlage> liste;
    const JSONWert::Liste roh = quelle.wert(schluessel).value_or(JSONWert()).alsListe();
    for (const JSONWert& e : roh) {
        if (!e.objektWert()) continue;
        const auto pfad = e.wert(QStringLiteral("storagePath")).value_or(JSONWert()).textWert();
        if (!pfad || pfad->isEmpty()) continue;
        liste << Unterlage::lesen(e);
    }
    return liste;
}

QString dateiArt(const QString& name) {
    static const QHash<QString, QString> arten = [] {
        QHash<QString, QString> a;
        for (const char* e : {"pdf"}) a.insert(QLatin1String(e), QStringLiteral("pdf"));
        for (const char* e : {"doc", "docx", "txt", "rtf", "odt"}) a.insert(QLatin1String(e), QStringLiteral("doc"));
        for (const char* e : {"mp3", "m4a", "wav", "aac", "ogg"}) a.insert(QLatin1String(e), QStringLiteral("audio"));
        for (const char* e : {"jpg", "jpeg", "png", "heic", "webp"})
            a.insert(QLatin1String(e), QStringLiteral("image"));
        for (const char* e : {"csv", "xlsx", "xls"}) a.insert(QLatin1String(e), QStringLiteral("tabular"));
        for (const char* e : {"xml", "zip"}) a.insert(QLatin1String(e), QStringLiteral("xml"));
        return a;
    }();
    const qsizetype punkt = name.lastIndexOf(u'.');
    if (punkt < 0) return QStringLiteral("other");
    return arten.value(name.mid(punkt + 1).toLower(), QStringLiteral("other"));
}

QString gruppeDer(const QString& art) {
    if (art == QStringLiteral("pdf") || art == QStringLiteral("doc")) return QStringLiteral("dokumente");
    if (art == QStringLiteral("audio")) return QStringLiteral("ton");
    if (art == QStringLiteral("image")) return QStringLiteral("bilder");
    if (art == QStringLiteral("tabular") || art == QStringLiteral("xml")) return QStringLiteral("tabellen");
    return QStringLiteral("sonstiges");
}

const QHash<QString, QString>& dokumentArten() {
    static const QHash<QString, QString> arten{
        {QStringLiteral("energieausweis"), QStringLiteral("Energieausweis")},
        {QStringLiteral("grundbuchauszug"), QStringLiteral("Grundbuchauszug")},
        {QStringLiteral("grundriss"), QStringLiteral("Grundriss")},
        {QStringLiteral("expose"), QStringLiteral("Exposé")},
        {QStringLiteral("teilungserklaerung"), QStringLiteral("Teilungserklärung")},
        {QStringLiteral("flurkarte"), QStringLiteral("Flurkarte")},
    };
    return arten;
}

std::optional<QString> getrimmterText(const JSONWert& wert, const QString& schluessel) {
    const auto t = wert.wert(schluessel).value_or(JSONWert()).textWert();
    if (!t) return std::nullopt;
    return nilWennLeer(*t);
}

}  // namespace

ObjektUnterlagen aufbereiten(const Objekt& objekt) {
    const JSONWert::Objekt quelle = objekt.formular ? *objekt.formular : objekt.datenFelder();
    ObjektUnterlagen u;
    u.papierkorb = eintraege(quelle, QStringLiteral("sourceFilesTrash"));
    QSet<QString> imPapierkorb;
    for (const Unterlage& d : std::as_const(u.papierkorb)) imPapierkorb.insert(*d.speicherPfad());
    QSet<QString> gesehen;
    for (const Unterlage& d : eintraege(quelle, QStringLiteral("sourceFiles"))) {
        const QString pfad = *d.speicherPfad();
        if (imPapierkorb.contains(pfad) || gesehen.contains(pfad)) continue;
        gesehen.insert(pfad);
        u.dateien << d;
    }

    const BildUebersicht bilder = objekt.bildUebersicht.value_or(BildUebersicht{});
    const QStringList reihenfolge{QStringLiteral("dokumente"), QStringLiteral("tabellen"),
                                  QStringLiteral("ton"),       QStringLiteral("bilder"),
                                  QStringLiteral("sonstiges"), QStringLiteral("uebernommen")};
    QHash<QString, QList<ObjektUnterlagen::Eintrag>> gruppen;
    for (const Unterlage& d : std::as_const(u.dateien)) {
        const QString pfad = *d.speicherPfad();
        ObjektUnterlagen::Eintrag e;
        e.datei = d;
        if (bilder.versteckt.contains(pfad))
            e.uebernommenAls << QStringLiteral("ausgeblendet");
        else if (bilder.reihenfolge.contains(pfad))
            e.uebernommenAls << QStringLiteral("galerie");
        if (bilder.grundrisse.contains(pfad)) e.uebernommenAls << QStringLiteral("grundriss");
        e.art = dateiArt(d.name());
        QString gruppe;
        if (!e.uebernommenAls.isEmpty()) {
            gruppe = QStringLiteral("uebernommen");
        } else {
            gruppe = gruppeDer(e.art);
            ++u.anzahlEigen;
        }
        e.dokumentArt = d.roh.wert(QStringLiteral("dokumentArt")).value_or(JSONWert()).textWert();
        if (e.dokumentArt) {
            auto it = dokumentArten().constFind(*e.dokumentArt);
            if (it != dokumentArten().cend()) e.dokumentArtText = *it;
        }
        gruppen[gruppe] << e;
    }
    for (const QString& g : reihenfolge)
        if (gruppen.contains(g)) u.gruppen << ObjektUnterlagen::Gruppe{g, gruppen.value(g)};
    u.anzahl = u.dateien.size();

    if (auto entwuerfe = quelle.wert(QStringLiteral("documentDrafts"))) {
        ObjektUnterlagen::Textbausteine t;
        t.highlightsText = getrimmterText(*entwuerfe, QStringLiteral("highlightsText"));
        t.contactBlock = getrimmterText(*entwuerfe, QStringLiteral("contactBlock"));
        t.descriptionLong = getrimmterText(*entwuerfe, QStringLiteral("descriptionLong"));
        t.generatedAt = entwuerfe->wert(QStringLiteral("generatedAt")).value_or(JSONWert()).textWert();
        u.textbausteine = t;
    }
    return u;
}

namespace {

JSONWert datei(const QString& name, const QString& typ, qint64 groesse, const QString& pfad,
               std::initializer_list<std::pair<QString, JSONWert>> weitere = {}) {
    JSONWert::Objekt o{{QStringLiteral("name"), JSONWert(name)},
                       {QStringLiteral("type"), JSONWert(typ)},
                       {QStringLiteral("size"), JSONWert(groesse)},
                       {QStringLiteral("storagePath"), JSONWert(pfad)}};
    for (const auto& [k, w] : weitere) o.setzen(k, w);
    return JSONWert(o);
}

}  // namespace

QList<Objekt> beispiel(QList<Objekt> objekte, const QDateTime& jetzt) {
    if (objekte.isEmpty() || !objekte.first().formular) return objekte;
    Objekt& erstes = objekte.first();
    const QString pdf = QStringLiteral("application/pdf");
    const QString energie = QStringLiteral("property-documents/demo-energieausweis.pdf");
    const QString grundbuch = QStringLiteral("property-documents/demo-grundbuch.pdf");
    const QString notiz = QStringLiteral("property-documents/demo-notiz.m4a");
    const QString alt = QStringLiteral("property-documents/demo-alt.pdf");

    JSONWert::Liste dateien{
        datei(QStringLiteral("Energieausweis_2021.pdf"), pdf, 412000, energie,
              {{QStringLiteral("dokumentArt"), JSONWert(u"energieausweis")}}),
        datei(QStringLiteral("Grundbuchauszug.pdf"), pdf, 238000, grundbuch,
              {{QStringLiteral("dokumentArt"), JSONWert(u"grundbuchauszug")}}),
        datei(QStringLiteral("Besichtigung Notiz.m4a"), QStringLiteral("audio/mp4"), besichtigungsNotiz().size(), notiz,
              {{QStringLiteral("transkript"), JSONWert(u"Drei Zimmer, Südbalkon, Küche 2019 erneuert. Eigentümer "
                                                       u"möchte bis Ende März verkaufen, Stellplatz in der "
                                                       u"Tiefgarage gehört dazu.")}}),
    };
    if (erstes.bildUebersicht && !erstes.bildUebersicht->reihenfolge.isEmpty())
        dateien.append(datei(QStringLiteral("Wohnzimmer.jpg"), QStringLiteral("image/jpeg"), 1800000,
                             erstes.bildUebersicht->reihenfolge.first()));

    erstes.formular->setzen(QStringLiteral("sourceFiles"), JSONWert(dateien));
    erstes.formular->setzen(QStringLiteral("sourceFilesTrash"),
                            JSONWert(JSONWert::Liste{datei(QStringLiteral("Alter Grundriss.pdf"), pdf, 120000, alt)}));
    erstes.formular->setzen(
        QStringLiteral("documentDrafts"),
        JSONWert(JSONWert::Objekt{
            {QStringLiteral("highlightsText"),
             JSONWert(u"Ruhige Lage am Park, Südbalkon, Tiefgaragenstellplatz, Küche 2019 erneuert.")},
            {QStringLiteral("descriptionLong"), JSONWert(u"Die helle Dreizimmerwohnung liegt im zweiten Obergeschoss "
                                                         u"eines gepflegten Hauses. Wohnzimmer und Balkon "
                                                         u"gehen nach Süden.")},
            {QStringLiteral("generatedAt"), JSONWert(RivurDatum::iso(jetzt.addSecs(-259200)))}}));

    DemoBestand::dateiAblage().mit([&](QHash<QString, QByteArray>& ablage) {
        for (const QString& p : {energie, grundbuch, alt})
            if (!ablage.contains(p)) ablage.insert(p, leeresPDF());
        if (!ablage.contains(notiz)) ablage.insert(notiz, besichtigungsNotiz());
    });
    return objekte;
}

const QByteArray& besichtigungsNotiz() {
    static const QByteArray bytes = [] {
        QFile datei(QStringLiteral(":/demo/besichtigung-notiz.m4a"));
        return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
    }();
    return bytes;
}

QByteArray stilleWAV(int sekunden) {
    const quint32 daten = quint32(std::max(sekunden, 0)) * 16000u;
    QByteArray b;
    b.reserve(int(44 + daten));
    auto u32 = [&](quint32 v) {
        char c[4];
        qToLittleEndian(v, c);
        b.append(c, 4);
    };
    auto u16 = [&](quint16 v) {
        char c[2];
        qToLittleEndian(v, c);
        b.append(c, 2);
    };
    b.append("RIFF", 4);
    u32(daten + 36);
    b.append("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    b.append("data", 4);
    u32(daten);
    b.append(QByteArray(qsizetype(daten), '\0'));
    return b;
}

const QByteArray& leeresPDF() {
    static const QByteArray pdf(
        "%PDF-1.4\n"
        "1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj 2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj 3 0 "
        "obj<</Type/Page/Parent 2 0 "
        "R/MediaBox[0 0 595 842]>>endobj\n"
        "trailer<</Root 1 0 R>>\n"
        "%%EOF");
    return pdf;
}

}  // namespace DemoUnterlagen
