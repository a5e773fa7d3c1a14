#pragma once

// Kivrel demonstrates a selection sort on ten random numbers.
//
// TForm1 is the program's one window. Its layout description (uKivrel.ui) creates the nine
// controls on classes of the platform layer (src/platform), which gives them the look and the
// keyboard behaviour of the classic form library. The data flows in a cycle:
// - FormCreate seeds the generator and sizes the number list Zahlen to ten zeros;
// - BitBtnErzeugenClick draws ten numbers from 1 to 100 into Zahlen and lists them unsorted;
// - BitBtnKivrelClick sorts Zahlen with Kivrel (kivrelsort.h) and lists the result;
// the two commands enable and disable each other, so every draw is sorted once.
// BitBtnInformationClick shows a fixed message; the close button's kind closes the form.

#include "ui_uKivrel.h"

#include <cstdint>
#include <tform.h>
#include <vector>

class TForm1 : public TForm, private Ui::TForm1
{
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    // Created and owned by the form, from its layout description.
    using Ui::TForm1::BitBtnErzeugen;
    using Ui::TForm1::BitBtnInformation;
    using Ui::TForm1::BitBtnKivrel;
    using Ui::TForm1::BitBtnSchliessen;
    using Ui::TForm1::LblSortiert;
    using Ui::TForm1::LblUnsortiert;
    using Ui::TForm1::LstBoxSortiert;
    using Ui::TForm1::LstBoxUnsortiert;
    using Ui::TForm1::PnlUeberschrift;

    void BitBtnErzeugenClick(TObject* Sender);
    void BitBtnKivrelClick(TObject* Sender);
    void BitBtnInformationClick(TObject* Sender);
    void FormCreate(TObject* Sender);
    void Kivrel();

    // The number list, for reading; only the form's handlers change it.
    const std::vector<std::int32_t>& Numbers() const { return Zahlen; }

    // The text that the information command shows.
    static const QString InformationText;

private:
    std::vector<std::int32_t> Zahlen;
};

inline TForm1* Form1 = nullptr;
