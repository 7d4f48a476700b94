/*
 * Checks how a text is split into paragraph and list blocks, how styled runs become rich text, and
 * how the widget shows the blocks as labels. The static functions are tested on plain values,
 * without a view. The widget is tested through its children, looked up by object names such as
 * block1posten0; these names count blocks and items from zero, so renaming them in the widget
 * breaks the tests.
 */
#include "support/Test.h"

#include "design/FormatierterText.h"
#include "design/Schrift.h"

#include <QLabel>

namespace {
QStringList marken(const TextFormat::Block& b) {
    QStringList m;
    for (int i = 0; i < b.posten.size(); ++i) m << FormatierterText::marke(b, i);
    return m;
}
// The labels of a view, by name, in block order.
QString label(const FormatierterText& t, const QString& name) {
    auto* l = t.findChild<QLabel*>(name);
    // A label that does not exist gives a text of its own, so a comparison fails with a readable
    // value instead of dereferencing null.
    return l ? l->text() : QStringLiteral("<fehlt>");
}
}  // namespace

TEST(FormatierterText, BloeckeUndMarken) {
    using A = TextFormat::Block::Art;
    struct Fall {
        QString text;
        QList<A> arten;
        QStringList ersteMarken;  // markers of the first list, if any
    };
    // Lists are renumbered from one whatever the text says: 1., 1., 7. become 1., 2., 3. A single
    // line starting with "1." is already a list, while "2." alone or a single dash stays text. A
    // blank line ends a block, so the last case gives two lists.
    const QList<Fall> faelle{
        {QStringLiteral("  \n \n"), {}, {}},
        {QStringLiteral("Zeile eins\nZeile zwei"), {A::text}, {}},
        {QStringLiteral("Zeile eins\n\nZeile zwei"), {A::text, A::text}, {}},
        {QStringLiteral("1. a\n1. b\n7. c"),
         {A::liste},
         {QStringLiteral("1."), QStringLiteral("2."), QStringLiteral("3.")}},
        {QStringLiteral("2. erst"), {A::text}, {}},
        {QStringLiteral("– allein"), {A::text}, {}},
        {QStringLiteral("– eins\n– zwei"), {A::liste}, {QStringLiteral("•"), QStringLiteral("•")}},
        {QStringLiteral("Vorweg\n- a\n- b"), {A::text, A::liste}, {QStringLiteral("•"), QStringLiteral("•")}},
        {QStringLiteral("1. a\n\n1. b"), {A::liste, A::liste}, {QStringLiteral("1.")}},
    };
    for (const Fall& f : faelle) {
        const auto bloecke = FormatierterText::bloecke(f.text);
        QList<A> arten;
        for (const auto& b : bloecke) arten << b.art;
        EXPECT_EQ(arten, f.arten) << f.text.toStdString();
        // Only the first list is compared, hence the break: with two lists, as in the last case,
        // the second one's markers are not looked at.
        for (const auto& b : bloecke)
            if (b.art == A::liste) {
                EXPECT_EQ(marken(b), f.ersteMarken) << f.text.toStdString();
                break;
            }
    }
}

// Bold runs take the primary colour whatever the column's colour; italic keeps it; markup
// characters of the text are escaped.
TEST(FormatierterText, LaeufeAlsRichText) {
    const QColor fett(0x11, 0x22, 0x33);
    const TextFormat::Stuecke stuecke{{QStringLiteral("a<b"), false, false},
                                      {QStringLiteral("fett"), true, false},
                                      {QStringLiteral("beides"), true, true},
                                      {QStringLiteral("schraeg"), false, true}};
    const QString html = FormatierterText::html(stuecke, fett);
    EXPECT_TRUE(html.startsWith(QStringLiteral("a&lt;b")));
    // Two of the four runs are bold, "fett" and "beides", so the colour must occur exactly twice;
    // a coloured italic run would make it three.
    EXPECT_EQ(html.count(fett.name(QColor::HexArgb)), 2);
    EXPECT_TRUE(html.contains(QStringLiteral("<i>beides</i>")));
    EXPECT_TRUE(html.endsWith(QStringLiteral("<i>schraeg</i>")));
    // Asterisks inside a finished run are plain characters; html() must not read them as emphasis
    // again.
    EXPECT_FALSE(
        FormatierterText::html({{QStringLiteral("2*3*4"), false, false}}, fett).contains(QStringLiteral("<i>")));
}

TEST(FormatierterText, AnsichtBautEinKindJeBlock) {
    FormatierterText t(QStringLiteral("Offen **unter dem Dach**, mit *Blick*.\n\n1. Ruhig\n2. Nah"),
                       RivurSchrift::text(), RivurFarbe::textLeise, 12);
    EXPECT_TRUE(label(t, QStringLiteral("block0")).contains(QStringLiteral("font-weight:600")));
    EXPECT_TRUE(label(t, QStringLiteral("block0")).contains(QStringLiteral("<i>Blick</i>")));
    EXPECT_EQ(label(t, QStringLiteral("block1marke1")), QStringLiteral("2."));
    EXPECT_EQ(label(t, QStringLiteral("block1posten0")), QStringLiteral("Ruhig"));
    t.setzeText(QString());
    // No event loop runs between setzeText() and this lookup, so the old block must be out of the
    // child tree at once; a child merely waiting for deleteLater() would still be found.
    EXPECT_EQ(t.findChild<QWidget*>(QStringLiteral("block0")), nullptr);
}

// Selectable text is read-only: the pointer selects, the keyboard gets no caret in it.
TEST(FormatierterText, AuswaehlbarOhneSchreibmarke) {
    FormatierterText t(QStringLiteral("Ruhig gelegen.\n\n- Keller"), RivurSchrift::text(), RivurFarbe::textLeise, 12);
    t.setzeAuswaehlbar(true);
    const QList<QLabel*> labels = t.findChildren<QLabel*>();
    // Without this the loop below would pass on an empty list with nothing checked.
    ASSERT_FALSE(labels.isEmpty());
    for (QLabel* l : labels) {
        if (l->text().isEmpty()) continue;
        EXPECT_TRUE(l->textInteractionFlags() & Qt::TextSelectableByMouse) << l->objectName().toStdString();
        EXPECT_FALSE(l->textInteractionFlags() & Qt::TextSelectableByKeyboard) << l->objectName().toStdString();
    }
}
