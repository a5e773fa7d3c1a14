/*
 * Connects the form's signals to handlers that share one list, Zahlen. FormCreate gives it ten
 * elements, and the loops of both buttons index 0 to 9 without a check, so OnCreate has to be
 * handled before either button is clicked. The sort works on Zahlen itself, so from then on the
 * drawn order survives only as text in LstBoxUnsortiert.
 */
#include "uKivrel.h"

#include "ui_uKivrel.h"

#include <platform/forms/messagedlg.h>
#include <runtime/runtime.h>
#include <sort/kivrelsort.h>

using namespace Qt::StringLiterals;

// The u prefix and the _s suffix hold for the whole joined literal, umlauts in the inner pieces
// included.
const QString TForm1::InformationText = u"Kivrel (V1.0)\r"
                                        "Demonstrationsprogramm zum Kivrel-Sortieralgorithmus.\r"
                                        "\r"
                                        "Das Kivrel-Team, 2026\r"
                                        "\r"
                                        "Dieses Programm ist Freeware.\r"
                                        "Es darf für private Zwecke frei kopiert\r"
                                        "und unverändert weitergegeben werden.\r"
                                        "\r"
                                        "Kontakt: kivrel@example.org"_s;

TForm1::TForm1(QWidget* parent)
    : TForm(parent)
    , ui(std::make_unique<Ui::TForm1>())
{
    // Has to come first: the pointers copied and connected below are set by it.
    ui->setupUi(this);
    PnlUeberschrift = ui->PnlUeberschrift;
    LstBoxUnsortiert = ui->LstBoxUnsortiert;
    LstBoxSortiert = ui->LstBoxSortiert;
    LblUnsortiert = ui->LblUnsortiert;
    LblSortiert = ui->LblSortiert;
    BitBtnErzeugen = ui->BitBtnErzeugen;
    BitBtnKivrel = ui->BitBtnKivrel;
    BitBtnInformation = ui->BitBtnInformation;
    BitBtnSchliessen = ui->BitBtnSchliessen;
    connect(this, &TForm::OnCreate, this, &TForm1::FormCreate);
    connect(BitBtnErzeugen, &TBitBtn::OnClick, this, &TForm1::BitBtnErzeugenClick);
    connect(BitBtnKivrel, &TBitBtn::OnClick, this, &TForm1::BitBtnKivrelClick);
    connect(BitBtnInformation, &TBitBtn::OnClick, this, &TForm1::BitBtnInformationClick);
}

// Defined here because the unique_ptr's deleter needs Ui::TForm1 complete, and the header only
// declares it.
TForm1::~TForm1() = default;

void TForm1::FormCreate(TObject* /*Sender*/)
{
    Randomize();
    Zahlen.resize(10);
}

void TForm1::BitBtnErzeugenClick(TObject* /*Sender*/)
{
    BitBtnErzeugen->setEnabled(false);
    BitBtnKivrel->setEnabled(true);
    LstBoxUnsortiert->Clear();
    // BitBtnKivrelClick appends without clearing, so the last result has to go here.
    LstBoxSortiert->Clear();
    for (int i = 0; i < 10; ++i) {
        const int r = Random(100);
        // Shifts 0 to 99 up to 1 to 100: a drawn 0 is stored as 1, a 99 as 100.
        Zahlen[i] = r + 1;
        LstBoxUnsortiert->Items().Add(IntToStr(r + 1));
    }
}

void TForm1::BitBtnKivrelClick(TObject* /*Sender*/)
{
    BitBtnErzeugen->setEnabled(true);
    BitBtnKivrel->setEnabled(false);
    Kivrel();
    for (int i = 0; i < 10; ++i)
        LstBoxSortiert->Items().Add(IntToStr(Zahlen[i]));
}

void TForm1::BitBtnInformationClick(TObject* /*Sender*/)
{
    MessageDlg(InformationText, mtInformation, mbOK, 0);
}

void TForm1::Kivrel()
{
    kivrelSort(Zahlen);
}
