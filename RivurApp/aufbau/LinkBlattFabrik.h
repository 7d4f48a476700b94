#pragma once

#include <functional>

class AppZustand;
class LinkBlattAnsicht;
class QWidget;

// The web-link sheet on the root view, so that it stands over every session state: it follows
// the navigation's sheet request while that is a link, gets a fresh page for each link of
// another identity, and clears the request when it closes.
LinkBlattAnsicht* linkBlattBauen(AppZustand& zustand, QWidget* eltern);
// The same sheet, built when the navigation first asks for a link.
void linkBlattFolgen(AppZustand& zustand, QWidget* eltern);
