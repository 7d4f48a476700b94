#pragma once

#include <QWidget>

class OfflineHinweisKnopf;
class OfflineHinweisModell;

// The slim banner at the top of an area while the application is offline or shows stored
// answers: a glass capsule with the time of the shown data; pressing it reloads all data.
// Hidden, it takes no room.
class OfflineHinweis : public QWidget {
    Q_OBJECT
public:
    explicit OfflineHinweis(OfflineHinweisModell& modell, QWidget* eltern = nullptr);

private:
    void zeigen();

    OfflineHinweisModell& m_modell;
    OfflineHinweisKnopf* m_knopf;
};
