#pragma once

#include <QString>

enum TMsgDlgType { mtInformation };
enum TMsgDlgBtn { mbOK };
enum TModalResult { mrOk = 1 };

// Shows a modal message with the caption, icon and button of its type and buttons; returns the
// answer once the user has dismissed it.
int MessageDlg(const QString& message, TMsgDlgType type, TMsgDlgBtn buttons, int helpContext);
