#pragma once

// Kivrel demonstrates a selection sort on ten random numbers.
//
// TForm1 is the program's one window. Its layout description (uKivrel.ui) creates the nine
// controls on classes of the platform layer (src/platform), which gives them the look and the
// keyboard behaviour of the classic form library. The data flows in a cycle:
// - FormCreate seeds the generator and sizes the number list Zahlen to ten zeros;
// - BitBtnErzeugenClick draws ten numbers from 1 to 100 into Zahlen and lists them unsorted;
// - BitBtnKivrelClick sorts Zahlen with Kivrel (sort/kivrelsort.h) and lists the result;
// the two commands enable and disable each other, so every draw is sorted once.
// BitBtnInformationClick shows a fixed message; the close button's kind closes the form.

#include <cstdint>
#include <memory>
#include <platform/forms/tform.h>
#include <vector>

class TBitBtn;
class TLabel;
class TListBox;
class TPanel;
namespace Ui {
class TForm1;
}

class TForm1 : public TForm
{
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Created and owned by the form, from its layout description.
    TPanel* PnlUeberschrift;
    TListBox* LstBoxUnsortiert;
    TListBox* LstBoxSortiert;
    TLabel* LblUnsortiert;
    TLabel* LblSortiert;
    TBitBtn* BitBtnErzeugen;
    TBitBtn* BitBtnKivrel;
    TBitBtn* BitBtnInformation;
    TBitBtn* BitBtnSchliessen;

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
    std::unique_ptr<Ui::TForm1> ui;
    std::vector<std::int32_t> Zahlen;
};

inline TForm1* Form1 = nullptr;
