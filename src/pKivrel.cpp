/*
 * Sets up the application, creates the window into Form1, then hands control to Run.
 */
#include "mainicon.xpm"

#include <form/uKivrel.h>
#include <platform/application/tapplication.h>

int main(int argc, char* argv[])
{
    TApplication application(argc, argv, mainicon_xpm, QString::fromUtf8(KIVREL_DESKTOP_ENTRY));
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
    return 0;
}
