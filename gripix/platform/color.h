#pragma once
// Colours as 0x00BBGGRR values. System colours have the high byte set and
// name a palette role; clNone and clDefault are markers, not colours.

#include <gripix/gripix_export.h>

#include <QColor>
#include <cstdint>

class QPalette;

namespace gripix::platform {

using TColor = uint32_t;

inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;

// System colours: 0x80000000 | the index of the system colour.
inline constexpr TColor SysColorBase = 0x80000000;
inline constexpr TColor clWindow = SysColorBase | 5;
inline constexpr TColor clWindowText = SysColorBase | 8;
inline constexpr TColor clHighlight = SysColorBase | 13;
inline constexpr TColor clHighlightText = SysColorBase | 14;
inline constexpr TColor clBtnFace = SysColorBase | 15;
inline constexpr TColor clBtnShadow = SysColorBase | 16;
inline constexpr TColor clGrayText = SysColorBase | 17;
inline constexpr TColor clBtnText = SysColorBase | 18;
inline constexpr TColor clBtnHighlight = SysColorBase | 20;
inline constexpr TColor clInfoBk = SysColorBase | 24;

constexpr bool IsSystemColor(TColor C) { return (C & 0xFF000000u) == SysColorBase; }

// The RGB value of a colour, system colours resolved through the application
// palette. clNone and clDefault give black.
GRIPIX_EXPORT TColor ColorToRGB(TColor C);
// A system colour as the role it names in Palette; any other colour as it is.
GRIPIX_EXPORT TColor ResolveSystemColor(TColor C, const QPalette& Palette);
// For painting only: the opaque QColor of a colour (system colours resolved).
GRIPIX_EXPORT QColor ToQColor(TColor C);
// The TColor of an RGB QColor (alpha dropped).
GRIPIX_EXPORT TColor FromQColor(const QColor& C);

// A colour as a QColor property shows it, for Qt Designer and uic: clNone is
// transparent, system colours are resolved. Back, a transparent colour is
// clNone and alpha is otherwise dropped.
GRIPIX_EXPORT QColor ToPropertyColor(TColor C);
GRIPIX_EXPORT TColor FromPropertyColor(const QColor& C);

} // namespace gripix::platform
