#pragma once

#include "widgetsuite.h"

#include <platform/widgets/tbitbtn.h>
#include <platform/widgets/tlistbox.h>
#include <platform/widgets/tpanel.h>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

// What the platform's widget suites share: a small form of the platform's own, built in code, and
// ways to look into it and into a message box.

using namespace Qt::StringLiterals;

// A form of the platform's own, built in code, in a large font. In creation and tab order: a
// default button (kind bkOK), two buttons that share the mnemonic S (the second of kind bkClose), a
// help button, a list and a panel. The form logs each click that reaches a handler by the button's
// name, and its closing.
class SmallForm : public TForm
{
public:
    SmallForm()
    {
        setWindowTitle(u"Obstkorb"_s);
        QFont large = font();
        large.setPixelSize(17);
        setFont(large);
        resize(260, 140);
        Weiter = button(TBitBtn::bkOK, u"&Weiter"_s, 8);
        Sortieren = button(TBitBtn::bkCustom, u"&Sortieren"_s, 40);
        Schliessen = button(TBitBtn::bkClose, {}, 72);
        Hilfe = button(TBitBtn::bkHelp, u"&Hilfe"_s, 104);
        Liste = new TListBox(this);
        Liste->setObjectName(u"Liste"_s);
        Liste->setGeometry(8, 8, 80, 124);
        for (const QString& line : { u"Apfel"_s, u"Birne"_s, u"Kirsche"_s, u"Pflaume"_s })
            Liste->Items().Add(line);
        Panel = new TPanel(this);
        Panel->setObjectName(u"Panel"_s);
        Panel->setText(u"Obst"_s);
        Panel->setGeometry(96, 8, 60, 124);
        connect(this, &TForm::OnCreate, this, [this] { created = true; });
        connect(this, &TForm::Closed, this, [this] { log.append(u"closed"_s); });
    }

    TBitBtn* Weiter;
    TBitBtn* Sortieren;
    TBitBtn* Schliessen;
    TBitBtn* Hilfe;
    TListBox* Liste;
    TPanel* Panel;
    QStringList log;
    bool created = false;

private:
    TBitBtn* button(TBitBtn::TBitBtnKind kind, const QString& caption, int top)
    {
        auto* button = new TBitBtn(this);
        button->setKind(kind);
        if (!caption.isEmpty())
            button->setText(caption);
        button->setObjectName(QString(button->text()).remove(u'&').replace(u"ß"_s, u"ss"_s));
        button->setGeometry(164, top, 85, 24);
        connect(
            button, &TBitBtn::OnClick, this, [this, button] { log.append(button->objectName()); });
        return button;
    }
};

inline QPushButton* okButton(MessageBox& box)
{
    const auto buttons = box.findChildren<QPushButton*>();
    return buttons.size() == 1 ? buttons.first() : nullptr;
}

inline QLabel* messageLabel(MessageBox& box)
{
    return box.findChild<QLabel*>(u"Message"_s);
}

inline QLabel* iconLabel(MessageBox& box)
{
    for (QLabel* label : box.findChildren<QLabel*>()) {
        if (!label->pixmap().isNull())
            return label;
    }
    return nullptr;
}

inline QImage standardIcon(const QWidget& widget, QStyle::StandardPixmap icon)
{
    return widget.style()
        ->standardIcon(icon, nullptr, &widget)
        .pixmap(MessageBox::IconSize, MessageBox::IconSize)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

// Shown and active in the top-left corner of the screen, away from its centre.
inline void showActive(SmallForm& form)
{
    form.move(form.screen()->availableGeometry().topLeft());
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
}
