#pragma once
#include <string>

#include "Form.h"
#include "RunProgress.h"

// The small progress dialog shown in the wizard's place while files are written or removed.
class TFormInstall : public vk::TForm, public RunProgress {
public:
    TFormInstall();
    vk::ProgressBar* ProgressBar = nullptr;
    vk::Label* StateLabel = nullptr;

    void SetCaption(const std::string& caption) override { TForm::SetCaption(caption); }
    void Show() override { TForm::Show(); }
    void Hide() override { TForm::Hide(); }
    // Sets the status text and repaints the dialog now, without processing messages.
    void SetStatus(const std::string& text) override;
    void SetProgress(int position) override;
    void FormShow();
};

extern TFormInstall* FormInstall;
