#pragma once
// Stand-ins for the few controls of the demonstration that Qt lacks: a
// captioned panel with bevels, a status bar with one simple text, a radio
// group, an image control, the arrow of the settings strip, anchors, and the
// fonts of the designed layouts.

#include <gripix/platform/graphics.h>
#include <gripix/platform/set.h>

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QRadioButton>
#include <optional>

namespace gripix::demo {

using platform::TPicture;

// A designed font: the family at a pixel height (negative, as designed), or
// a present sans font of that height when the family is not installed.
QFont DesignFont(const QString& Family, int Height);
// Narrows the control's font, as little as it takes, until its caption fits
// the designed width: the substitute fonts run a few pixels wider.
void FitCaptionToWidth(QWidget* Control);

enum TAnchorKind : uint8_t {
    akLeft,
    akTop,
    akRight,
    akBottom
};
using TAnchors = platform::TSet<TAnchorKind, uint8_t>;

// Keeps Control's distances to the anchored edges of its parent from now on.
// An axis without anchors keeps the control's offset from the parent's centre.
void SetAnchors(QWidget* Control, TAnchors Anchors);

enum TBevelCut : uint8_t {
    bvNone,
    bvLowered,
    bvRaised
};

// A panel: an outer bevel and a caption centred in it.
class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget* Parent = nullptr);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& Value);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut Value);

signals:
    void Click();
    void MouseEnter();
    void MouseLeave();
    void Resized();

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    QString FCaption;
    TBevelCut FBevelOuter = bvRaised;
};

// A status bar without panels: one simple text.
class TStatusBar : public QFrame {
    Q_OBJECT
public:
    explicit TStatusBar(QWidget* Parent = nullptr);

    QString SimpleText() const { return FSimpleText; }
    void SetSimpleText(const QString& Value);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    QString FSimpleText;
};

// A radio group: its radio buttons are inner parts, one item per line,
// stretched to fill the group.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget* Parent = nullptr);

    void SetItems(const QStringList& Items);
    QList<QRadioButton*> Buttons() const { return FButtons; }
    // -1 when no item is chosen.
    int ItemIndex() const;

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    void PlaceButtons();

    QList<QRadioButton*> FButtons;
};

// A graphic control that shows a picture: at its own size in the top-left
// corner or centred (clipped by the control), or stretched to fill it.
class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* Parent = nullptr);

    // Repaint after changing the picture in place.
    TPicture& Picture() { return FPicture; }
    const TPicture& Picture() const { return FPicture; }
    bool Center() const { return FCenter; }
    void SetCenter(bool Value);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool Value);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    TPicture FPicture;
    bool FCenter = false;
    bool FStretch = false;
};

// The arrow of the settings strip. Its caption names the glyph as the
// designed symbol font would: "p" filled up, "q" filled down, "r" outlined
// up, "s" outlined down; we draw the triangle ourselves.
class TArrowLabel : public QLabel {
    Q_OBJECT
public:
    explicit TArrowLabel(QWidget* Parent = nullptr);

    struct TGlyph {
        bool Filled;
        bool Up;
    };
    // The glyph of a caption; an unknown caption draws nothing.
    static std::optional<TGlyph> GlyphOf(const QString& Caption);

signals:
    void Click();
    void MouseEnter();
    void MouseLeave();

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
};

} // namespace gripix::demo
