#pragma once

class QToolButton;

// Buttons that fold into a "…" button of their own where their row is short of room. Given
// the row's own "…" button, they fold into its menu instead (after a divider), so the row never
// shows two "…" buttons side by side.
class MehrTeiler {
public:
    virtual ~MehrTeiler() = default;
    // `mehr` is the row's own "…" button, or nullptr where the row has none.
    virtual void mitMehrTeilen(QToolButton* mehr) = 0;
    // The width they keep in their row when they stand unfolded.
    virtual int volleBreite() const = 0;
};
