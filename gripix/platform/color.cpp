/*
 * Converts between TColor values and QColor; a system colour is looked up in the application
 * palette on each ColorToRGB call, so a stored result goes stale when the palette changes.
 */
#include <gripix/platform/color.h>

#include <QGuiApplication>
#include <QPalette>

namespace gripix::platform {

namespace {

QPalette::ColorRole RoleOfSystemColor(TColor C)
{
    switch (C) {
    case clWindow: return QPalette::Base;
    case clWindowText: return QPalette::WindowText;
    case clHighlight: return QPalette::Highlight;
    case clHighlightText: return QPalette::HighlightedText;
    case clBtnShadow: return QPalette::Dark;
    case clGrayText: return QPalette::PlaceholderText;
    case clBtnText: return QPalette::ButtonText;
    case clBtnHighlight: return QPalette::Light;
    case clInfoBk: return QPalette::ToolTipBase;
    case clBtnFace: return QPalette::Button;
    // A system colour whose index has no case above falls back to the window background.
    default: return QPalette::Window;
    }
}

} // namespace

TColor ColorToRGB(TColor C)
{
    // Tested first, since the mask below would turn clNone into white.
    if (C == clNone || C == clDefault)
        return clBlack;
    if (IsSystemColor(C))
        return ResolveSystemColor(C, QGuiApplication::palette());
    return C & 0x00FFFFFF;
}

TColor ResolveSystemColor(TColor C, const QPalette& Palette)
{
    // The active group is read, even for a disabled or inactive widget.
    return IsSystemColor(C) ? FromQColor(Palette.color(QPalette::Active, RoleOfSystemColor(C))) : C;
}

QColor ToQColor(TColor C)
{
    const TColor Rgb = ColorToRGB(C);
    // Red is the low byte: clMaroon, 0x000080, gives red 128.
    return QColor(int(Rgb & 0xFF), int((Rgb >> 8) & 0xFF), int((Rgb >> 16) & 0xFF));
}

TColor FromQColor(const QColor& C)
{
    return TColor(C.red()) | (TColor(C.green()) << 8) | (TColor(C.blue()) << 16);
}

QColor ToPropertyColor(TColor C)
{
    return C == clNone ? QColor(Qt::transparent) : ToQColor(C);
}

TColor FromPropertyColor(const QColor& C)
{
    // A system colour that went out through ToPropertyColor comes back as plain RGB.
    return C.alpha() == 0 ? clNone : FromQColor(C);
}

} // namespace gripix::platform
