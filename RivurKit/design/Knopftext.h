#pragma once

#include <QFont>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <utility>

// The caption of a button that fits its width: it tries the normal font, the smaller font
// and (on several lines) the caption font, and breaks lines only at spaces, after a slash and
// after a hyphen.
class Knopftext : public QWidget {
    Q_OBJECT
public:
    struct Stueck {
        QString text;
        bool leerDanach = false;
        bool operator==(const Stueck&) const = default;
    };
    struct Mass {
        QList<qreal> stuecke;
        qreal leer = 0;
        QList<bool> leerDanach;
        bool operator==(const Mass&) const = default;
    };
    // Half-open range of piece indices.
    using Bereich = std::pair<int, int>;
    struct Wahl {
        int variante;
        QList<Bereich> zeilen;
    };
    // What is drawn: the font, the lines and how far each line may shrink.
    struct Satz {
        QFont schrift;
        QStringList zeilen;
        qreal minSkala;
        bool umbrechen = false;  // the fallback: wrapped by the text layout, at most `zeilen` lines
    };

    Knopftext(const QString& text, const QFont& schrift, const QFont& kleiner, int zeilen = 1,
              QWidget* eltern = nullptr);

    const QString& text() const { return m_text; }
    int zeilen() const { return m_zeilen; }
    // Font of variant 0 (normal), 1 (smaller) or 2 (caption).
    QFont schrift(int variante) const;

    static QList<Stueck> zerlegen(const QString& text);
    static QList<Bereich> umbrechen(const Mass& mass, qreal breite);
    static Wahl waehlen(const QList<Mass>& masse, int zeilen, qreal breite);
    static QStringList zeilenTexte(const QList<Stueck>& stuecke, const QList<Bereich>& bereiche);
    static Mass messen(const QList<Stueck>& stuecke, const QFont& schrift);
    // The measures of the three variants at `breite`; nothing while the width is unknown (0).
    std::optional<QList<Mass>> masse(qreal breite) const;
    // One line: the index of the first child that fits (0 normal, 1 smaller, 2 smaller shrunk).
    int einzeiligeVariante(qreal breite) const;
    // What is drawn at `breite`.
    Satz satz(qreal breite) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    QString m_text;
    QFont m_schrift;
    QFont m_kleiner;
    int m_zeilen;
};
