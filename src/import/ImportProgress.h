#pragma once

// Where an import shows its progress (its fixed steps, and its converter's
// progress over the records): the window's progress bar and the wait
// pointer while it is shown. A job runner passes none.
class ImportProgress {
public:
    virtual ~ImportProgress() = default;
    // value 0 to 100; show false hides the bar and restores the pointer.
    virtual void SetProgress(int value, bool show) = 0;
};
