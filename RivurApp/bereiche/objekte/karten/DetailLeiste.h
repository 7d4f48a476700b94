#pragma once

class Beschriftung;
class ObjektDetailModell;
class QHBoxLayout;
class QToolButton;
class QWidget;

// The listing page's toolbar: exposé, share link and the edit menu "bearbeitenMenue", the
// navigation title (elided when the column is narrow), then chat, voice, archive and delete.
struct DetailLeiste {
    QHBoxLayout* layout;
    QToolButton* expose;
    QToolButton* links;
    QToolButton* bearbeiten;
    Beschriftung* titel;
    QToolButton* chat;
    QToolButton* sprache;
    QToolButton* archiv;
    QToolButton* loeschen;

    // The buttons by the page's state: what needs the complete listing, archive or reactivate.
    void zeigen(const ObjektDetailModell& modell);
};

// Builds the toolbar's buttons into `eltern`; chat and voice, exposé and share link only where
// their sheets can be built.
DetailLeiste detailLeisteBauen(bool mitChat, bool mitExpose, bool mitLinks, QWidget* eltern);
