#pragma once
#include <string>

#include "Form.h"
#include "RunProgress.h"

// The small progress dialog shown in the wizard's place while files are written or removed.
class TFormInstall : public vk::TForm {
public:
    TFormInstall();
    vk::ProgressBar* ProgressBar = nullptr;
    vk::Label* StateLabel = nullptr;

    // Sets the status text and repaints the dialog now, without processing messages.
    void SetStatus(const std::string& text);
    void SetProgress(int position);
    void FormShow();

private:
    // How the runs reach this dialog. A member rather than a second base class:
    // that would bring in the run-time support for multiple inheritance, 3 KB.
    class Reporter final : public RunProgress {
    public:
        explicit Reporter(TFormInstall& form) : form_(form) {}
        void SetCaption(const std::string& caption) override { form_.SetCaption(caption); }
        void Show() override { form_.Show(); }
        void Hide() override { form_.Hide(); }
        void SetStatus(const std::string& text) override { form_.SetStatus(text); }
        void SetProgress(int position) override { form_.SetProgress(position); }

    private:
        TFormInstall& form_;
    };
    Reporter reporter_{*this};
};

extern TFormInstall* FormInstall;
