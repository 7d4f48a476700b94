// Reading pasted access mails and classifying SFTP failures.

#include "support/Test.h"

#include "portale/Portale.h"
#include "portale/ZugangsMail.h"

namespace {

// For cases that need only the values and not the list of fields found.
QHash<QString, QString> werte(const QString& mail) { return ZugangsMail::lesen(mail).werte; }

TEST(ZugangsMail, dieDreiFormenDerPortale) {
    // Labels and values on one line, German.
    const QString immowelt = QStringLiteral(
        "Sehr geehrte Damen und Herren,\r\n\r\nanbei Ihre Zugangsdaten für den OpenImmo-Import:\r\n"
        "Server: sftp://SFTP.Immowelt.NET:2222/\r\nBenutzername: iw_4711\r\nPasswort: \u201eGe4$eim!\u201c\r\n"
        "Kundennummer: 4711-88.\r\nPort: 2200\r\n\r\nMit freundlichen Grüßen");
    // The address is reduced to its lower-case host, and its port 2222 beats the later line Port:
    // 2200. The quotes around the password and the full stop after the customer number are
    // dropped.
    const ZugangsMail::Lesung a = ZugangsMail::lesen(immowelt);
    EXPECT_EQ(a.werte, (QHash<QString, QString>{{"host", "sftp.immowelt.net"},
                                                {"port", "2222"},
                                                {"username", "iw_4711"},
                                                {"password", "Ge4$eim!"},
                                                {"anbieterId", "4711-88"}}));
    EXPECT_EQ(a.gefunden, (QStringList{"host", "port", "username", "password", "anbieterId"}));

    // The value on the line after its label, English, tab-separated lines.
    const QString kleinanzeigen = QStringLiteral(
        "Your FTP access\nHost name\tftp.kleinanzeigen.de.\nUsername\n  ka-demo\nPassword:\nsecret-1 (case sensitive)\n"
        "Partner ID = P12345\nPort = 21\n");
    // A tab, a line break and an equals sign all separate label and value. The password ends at
    // the first blank, so the remark in brackets is not part of it.
    const ZugangsMail::Lesung b = ZugangsMail::lesen(kleinanzeigen);
    EXPECT_EQ(b.werte, (QHash<QString, QString>{{"host", "ftp.kleinanzeigen.de"},
                                                {"port", "21"},
                                                {"username", "ka-demo"},
                                                {"password", "secret-1"},
                                                {"anbieterId", "P12345"}}));

    // ImmoScout24-style mail with an address and an SFTP password label, no-break spaces.
    const QString dritte = QStringLiteral(
        "Zugang\u00a0Server:\u00a0203.0.113.9\nSFTP-Passwort: 'abc def'\nOpenImmo-Anbieternummer: AB_12\n");
    // No-break spaces count as blanks. The password is cut at its blank before quotes are removed,
    // so 'abc def' becomes 'abc with its opening quote. Without a port in the mail, none is filled
    // in.
    EXPECT_EQ(werte(dritte),
              (QHash<QString, QString>{{"host", "203.0.113.9"}, {"password", "'abc"}, {"anbieterId", "AB_12"}}));
}

TEST(ZugangsMail, werteWerdenGeprueft) {
    struct Fall {
        const char* zeile;
        const char* feld;
        std::optional<QString> wert;
    };
    // A host needs a dot and no underscore, and an address with https or with port 99999 yields no
    // host at all. Control characters void a value, and provider ids of 1 or 41 characters are
    // refused. The literal with \x7f is split because the hex escape would otherwise swallow the
    // letters cd.
    const Fall faelle[] = {
        {"Server: einwort", "host", std::nullopt},
        {"Server: mein_host.de", "host", std::nullopt},
        {"Server: ftp://host.example.com", "host", QStringLiteral("host.example.com")},
        {"Server: https://host.example.com", "host", std::nullopt},
        {"Server: host.example.com:99999", "host", std::nullopt},
        {"Port: 22 (SFTP)", "port", QStringLiteral("22")},
        {"Port: 2", "port", std::nullopt},
        {"Port: 00", "port", std::nullopt},
        {"Port: 70000", "port", std::nullopt},
        {"Benutzer: https://portal.example.com", "username", std::nullopt},
        {"Benutzer: na\x01me", "username", std::nullopt},
        {"Kennwort: \xc2\xbbgeheim\xc2\xab", "password", QStringLiteral("geheim")},
        {"Kennwort: ab\x7f"
         "cd",
         "password", std::nullopt},
        {"Kundennummer: A", "anbieterId", std::nullopt},
        {"Kundennummer: 12345678901234567890123456789012345678901", "anbieterId", std::nullopt},
        {"Kundennummer: 1234;,.", "anbieterId", QStringLiteral("1234")},
    };
    // A field that was not found reads as an empty string, so nullopt is mapped to the same value
    // for the comparison.
    for (const Fall& f : faelle)
        EXPECT_EQ(werte(QString::fromUtf8(f.zeile)).value(f.feld), f.wert.value_or(QString())) << f.zeile;
}

TEST(ZugangsMail, ersterWertGewinntUndFremdeZeilenBleiben) {
    // The first Passwort line has no value of its own, and the next line has a label, so it is not
    // borrowed. The first real value, erstes, then beats zweites.
    EXPECT_EQ(werte("Passwort:\nBenutzer: x\nPasswort: erstes\nPasswort: zweites").value("password"), "erstes");
    EXPECT_EQ(werte("Passwort:\nBenutzer: x").value("password"), QString());  // a labelled line is no value
    // The earlier port wins, whether it comes from a line of its own or from the address.
    EXPECT_EQ(werte("Port: 2200\nServer: host.example.com:2222").value("port"), "2200");
    EXPECT_EQ(werte("Server: host.example.com:2222\nPort: 2200").value("port"), "2222");
    // Text before a colon is no label if it is a whole sentence or an unknown word.
    EXPECT_TRUE(
        ZugangsMail::lesen("Das ist eine Zeile mit sieben Wörtern darin: wert\nHallo\nGruß: x").gefunden.isEmpty());
}

TEST(ZugangsMail, etiketten) {
    struct Fall {
        const char* label;
        std::optional<QString> feld;
    };
    // Labels match by the words in them, across prefixes, hyphens and abbreviations. Where two
    // fields are named, as in Server und Port, the port wins over the host.
    const Fall faelle[] = {
        {"SFTP-Passwort", QStringLiteral("password")},
        {"PW", QStringLiteral("password")},
        {"Kunden-Nr.", QStringLiteral("anbieterId")},
        {"Partnernummer", QStringLiteral("anbieterId")},
        {"Login", QStringLiteral("username")},
        {"Server und Port", QStringLiteral("port")},
        {"FTP-Adresse", QStringLiteral("host")},
        {"Hostname", QStringLiteral("host")},
        {"Grüße", std::nullopt},
        {"", std::nullopt},
        {"eins zwei drei vier fünf sechs sieben", std::nullopt},
    };
    for (const Fall& f : faelle) EXPECT_EQ(ZugangsMail::feld(QString::fromUtf8(f.label)), f.feld) << f.label;
}

TEST(ZugangsMail, formularAusMail) {
    // The arguments are host, port, username, password, remoteDir and provider id.
    SftpFormular form(QStringLiteral("alt.example.com"), QStringLiteral("2222"), QStringLiteral("alt"), QString(),
                      QStringLiteral("/in"), QString());
    SftpMailErgebnis e = form.ausMail("Benutzername: neu\nPort: 21");
    // Port 21 is not taken over: it is reported through port21, left out of gefunden, and the
    // form's port becomes 22 instead of keeping 2222. Fields the mail does not mention keep their
    // old values.
    EXPECT_TRUE(e.port21);
    EXPECT_EQ(e.formular.port, "22");
    EXPECT_EQ(e.formular.username, "neu");
    EXPECT_EQ(e.formular.host, "alt.example.com");
    EXPECT_EQ(e.formular.remoteDir, "/in");
    EXPECT_EQ(e.gefunden, (QStringList{"username"}));
    // A mail without any field must leave the form exactly as it was, so pasting the wrong text
    // costs the user nothing.
    e = form.ausMail("Nichts Brauchbares hier.");
    EXPECT_EQ(e.formular, form);
    EXPECT_TRUE(e.gefunden.isEmpty());
    EXPECT_FALSE(e.port21);
}

TEST(ZugangsMail, fehlerArten) {
    struct Fall {
        const char* meldung;
        std::optional<QString> art;
    };
    // The wording decides: permission denied followed by the login methods in brackets is a login
    // failure, while the bare message concerns the folder. A refused connection is grouped with
    // timeouts, not with an unknown server name.
    const Fall faelle[] = {
        {"All configured authentication methods failed", QStringLiteral("login")},
        {"Permission denied (publickey,password)", QStringLiteral("login")},
        {"getaddrinfo ENOTFOUND sftp.example.invalid", QStringLiteral("server")},
        {"connect ECONNREFUSED 203.0.113.9:22", QStringLiteral("zeit")},
        {"Timed out while waiting for handshake", QStringLiteral("zeit")},
        {"No such file", QStringLiteral("ordner")},
        {"permission denied", QStringLiteral("ordner")},
        {"", std::nullopt},
    };
    for (const Fall& f : faelle) EXPECT_EQ(ZugangsMail::fehlerArt(QString::fromUtf8(f.meldung)), f.art) << f.meldung;
    // No message and an empty one both give no class.
    EXPECT_EQ(ZugangsMail::fehlerArt(std::nullopt), std::nullopt);
}

}  // namespace
