#pragma once
// What the installation, removal and repair runs need of the dialog that shows
// their progress in the wizard's place. The application's progress dialog is it;
// the wizard knows it by this alone.
#include <string>

class RunProgress {
public:
    virtual void SetCaption(const std::string& caption) = 0;
    // Showing the dialog while it is hidden puts its bar back to 0.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Puts the text in the status line and repaints the dialog at once.
    virtual void SetStatus(const std::string& text) = 0;
    virtual void SetProgress(int position) = 0;

protected:
    ~RunProgress() = default;
};

// The dialog the runs report to; made at start-up with the other windows.
extern RunProgress* Progress;
