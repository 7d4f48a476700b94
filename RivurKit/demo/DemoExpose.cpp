#include "demo/DemoExpose.h"

#include "demo/DemoUnterlagen.h"
#include "kern/Text.h"

using Pause = DemoBestand::Pause;

QString DemoExpose::titel(const std::optional<Objekt>& objekt) {
    if (!objekt) return QStringLiteral("Objekt");
    QString t = nilWennLeer(Text::getrimmt(objekt->titel)).value_or(objekt->adresse().value_or(QString()));
    if (t.isEmpty()) t = QStringLiteral("Objekt ohne Titel");
    if (t.size() > 38) t = t.left(36) + QStringLiteral(" …");
    return t;
}

QByteArray DemoExpose::pdf(const QString& titel, const QString& layout) {
    QList<QByteArray> seiten;
    for (int seite = 1; seite <= 2; ++seite) {
        const double kopf = seite == 1 ? 330 : 470;
        QByteArray inhalt =
            QByteArrayLiteral("0.929 0.910 0.859 rg 40 ") + (seite == 1 ? "380 515 400" : "520 515 260") + " re f\n";
        inhalt +=
            DemoUnterlagen::pdfZeile(40, kopf, 26, 0.1, seite == 1 ? titel : QStringLiteral("Lage und Ausstattung"));
        inhalt += DemoUnterlagen::pdfZeile(40, kopf - 25, 11, 0.45,
                                           QStringLiteral("%1 · Seite %2 von 2").arg(layout).arg(seite));
        inhalt +=
            DemoUnterlagen::pdfZeile(40, 40, 10, 0.5, QStringLiteral("Musterbüro · kontakt@musterbuero-zovadadove.de"));
        seiten.append(inhalt);
    }
    return DemoUnterlagen::pdfAusSeiten(seiten);
}

QCoro::Task<ExposeErgebnis> DemoExpose::exposeErstellen(QUuid objektID, ExposeVariante variante, Abbruch abbruch) {
    abbruch.pruefen();
    co_await m_bestand.uhr().warten(dauer, abbruch);
    co_await m_bestand.warten(Pause::keine, QStringLiteral("exposeErstellen"), abbruch);
    const std::optional<Objekt> objekt = m_bestand.objekte.mit([&](const QList<Objekt>& alle) -> std::optional<Objekt> {
        for (const Objekt& o : alle)
            if (o.id() == objektID) return o;
        return std::nullopt;
    });
    co_return ExposeErgebnis{pdf(titel(objekt), variante.titel), QStringLiteral("Expose-%1.pdf").arg(variante.key),
                             ExposeKarte::eingebettet};
}

Gesperrt<std::optional<ExposeEinstellungen>>& DemoExposeEinstellungen::speicher() {
    static Gesperrt<std::optional<ExposeEinstellungen>> s;
    return s;
}

JSONWert::Objekt DemoExposeEinstellungen::demoWerte() {
    JSONWert::Objekt text{{QStringLiteral("enabled"), true},
                          {QStringLiteral("content"), u"© Musterbüro Zovadadove"},
                          {QStringLiteral("anchor"), u"bottom-right"},
                          {QStringLiteral("sizePct"), 4},
                          {QStringLiteral("backdrop"), true}};
    return {{QStringLiteral("agent_name"), u"Lena Berger"},
            {QStringLiteral("office_address"), u"Musterbüro Zovadadove · Lindenstraße 4, 87561 Oberstdorf"},
            {QStringLiteral("agent_email"), u"lena.berger@musterbuero-zovadadove.de"},
            {QStringLiteral("commission_text"),
             u"Käuferprovision: 3,57 % inkl. ges. MwSt., zahlbar bei notarieller Beurkundung."},
            {QStringLiteral("watermark_enabled"), true},
            {QStringLiteral("watermark_config"), JSONWert(JSONWert::Objekt{{QStringLiteral("text"), JSONWert(text)}})}};
}

QCoro::Task<ExposeEinstellungen> DemoExposeEinstellungen::exposeEinstellungenLaden(Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("exposeEinstellungenLaden"), abbruch);
    const std::optional<ExposeEinstellungen> gespeichert = speicher().kopie();
    if (gespeichert) co_return *gespeichert;
    co_return ExposeEinstellungen::aus(demoWerte(), Katalog::standard());
}

QCoro::Task<void> DemoExposeEinstellungen::exposeEinstellungenSpeichern(ExposeEinstellungen einstellungen,
                                                                        Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("exposeEinstellungenSpeichern"), abbruch);
    speicher().setzen(einstellungen);
}

QCoro::Task<void> DemoExposeEinstellungen::wasserzeichenSpeichern(bool an, std::optional<QString> logoPfad,
                                                                  JSONWert konfiguration, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("wasserzeichenSpeichern"), abbruch);
    ExposeEinstellungen e = co_await exposeEinstellungenLaden(abbruch);
    e.werte.setzen(QStringLiteral("watermark_enabled"), JSONWert(an));
    e.werte.setzen(QStringLiteral("watermark_logo_path"), logoPfad ? JSONWert(*logoPfad) : JSONWert());
    e.werte.setzen(QStringLiteral("watermark_config"), konfiguration);
    speicher().setzen(e);
}

QCoro::Task<void> DemoExposeEinstellungen::checklistenVorlageSpeichern(QList<CheckEintrag> eintraege, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("checklistenVorlageSpeichern"), abbruch);
    ExposeEinstellungen e = co_await exposeEinstellungenLaden(abbruch);
    JSONWert::Liste liste;
    for (const CheckEintrag& c : eintraege)
        liste.append(JSONWert(
            JSONWert::Objekt{{QStringLiteral("id"), JSONWert(c.id)}, {QStringLiteral("text"), JSONWert(c.text)}}));
    e.werte.setzen(QStringLiteral("checklist_template"), JSONWert(liste));
    speicher().setzen(e);
}

QCoro::Task<QString> DemoExposeEinstellungen::exposeDateiHochladen(QByteArray, QString ordner, QString endung, QString,
                                                                   Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("exposeDateiHochladen"), abbruch);
    co_return QStringLiteral("%1/demo/%2.%3").arg(ordner).arg(m_bestand.jetzt().toSecsSinceEpoch()).arg(endung);
}
