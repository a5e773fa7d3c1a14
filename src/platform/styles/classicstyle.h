#pragma once

#include <QProxyStyle>

// Qt's built-in "Windows" style, the plain unthemed classic look, with the classic layout of a
// button's glyph and caption: centred together, the glyph first, 4 pixels apart, and a greyed
// caption etched into the face; and the classic sunken frame drawn whole at every density.
class ClassicStyle : public QProxyStyle
{
    Q_OBJECT

public:
    ClassicStyle();

    static constexpr int GlyphSpacing = 4;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
};
