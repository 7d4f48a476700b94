#pragma once

#include <functional>

// The software-update framework's updater, as far as the application uses it.
class Aktualisierer {
public:
    virtual ~Aktualisierer() = default;
    // Reports the initial and every new value of "a check can be started now"; reports may come
    // from any thread.
    virtual void beobachten(std::function<void(bool)> melden) = 0;
    // Starts an update check asked for by the user.
    virtual void suchen() = 0;
};
