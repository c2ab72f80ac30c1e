#include "Application.h"
#include "Formwizard.h"
#include "MessageBoxes.h"
#include "Messages.h"
#include "Text.h"
#include "host/Shell.h"

// A chosen parent folder becomes <folder>\Vaskel. Cancelling, or an item with no
// file-system path (a virtual folder such as My Computer), leaves the text alone.
void TWizard::ButtonSelectClick() {
    const host::Result<std::string> pick =
        host::BrowseForFolder(vk::Application.MainForm()->Handle(), msg::BrowseTitle);
    if (!pick) {
        // A name with half a character pair no text can carry: the user must know why nothing changed.
        if (pick.error() == ERROR_NO_UNICODE_TRANSLATION) vk::PlainBox(msg::FolderNameUnusable);
        return;
    }
    EditLocation->SetText(text::WithTrailingBackslash(*pick) + "Vaskel");
}
