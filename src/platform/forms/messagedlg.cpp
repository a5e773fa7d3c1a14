#include "messagedlg.h"

#include <platform/forms/messagebox.h>
#include <platform/kernel/stockstrings.h>

int MessageDlg(
    const QString& message, TMsgDlgType /*type*/, TMsgDlgBtn /*buttons*/, int /*helpContext*/)
{
    // The one type and button set the platform offers: information, OK.
    MessageBox::Show(message, StockStrings::InformationTitle, QStyle::SP_MessageBoxInformation);
    return mrOk;
}
