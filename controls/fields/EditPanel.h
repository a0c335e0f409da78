#pragma once

#include "controls/widgets/WidgetTypes.h"

class TFieldEdit;

#include <QString>
#include <QWidget>

class QToolButton;

// The part of a field's rectangle a value lies in; right and bottom are
// exclusive.
struct TFieldBox
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};

// The font a field draws its caption in. An editor's card gives it to the
// labels and check boxes it sets among its fields, so that all of them
// read in one size at every text size.
QFont FieldCaptionFont();

// A labelled value field: a caption on the left and a sunken value field on
// the right, with an optional prefix and suffix (a unit) beside the field's
// box, and a small ellipsis button at the right end of the box. Descendants put an editor inside the
// field; views react only to OnValidate, which fires once per committed
// edit, and read the value there.
//
// The change protocol: user input raises NotifyChange (OnChange, Changed
// set); Enter, or leaving the editor while Changed is set, runs Validate
// (OnValidate, Changed cleared).
class TEditPanel : public QWidget
{
public:
    explicit TEditPanel(QWidget* Parent = nullptr);
    ~TEditPanel() override;

    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value);
    bool Changed() const { return FChanged; }
    void SetChanged(bool Value) { FChanged = Value; }
    // The background behind the caption.
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    // The panel's own flag: a disabled field shows a grey caption and an
    // empty field, and its editor is hidden.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    TColor CaptionColor() const { return FCaptionColor; }
    bool Ellipsis() const { return FEllipsis; }
    void SetEllipsis(bool Value);
    bool EllipsisEnabled() const { return FEllipsisEnabled; }
    void SetEllipsisEnabled(bool Value);
    // Empty shows three middle dots.
    const QString& EllipsisText() const { return FEllipsisText; }
    void SetEllipsisText(const QString& Value);
    // The background of the editable field.
    TColor FieldColor() const { return FFieldColor; }
    void SetFieldColor(TColor Value);
    const TControlFont& FieldFont() const { return FFieldFont; }
    void SetFieldFont(const TControlFont& Value);
    // The width of the value field at the right; clamped to the control.
    int FieldWidth() const { return FFieldWidth; }
    void SetFieldWidth(int Value);
    int FieldCenterX() const { return width() - FFieldWidth / 2; }
    // The font of the caption.
    const TControlFont& Font() const { return FFont; }
    void SetFont(const TControlFont& Value);
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int Value) { FHelpContext = Value; }
    // The value drawn in its background colour.
    bool HideText() const { return FHideText; }
    void SetHideText(bool Value);
    const QString& Prefix() const { return FPrefix; }
    void SetPrefix(const QString& Value);
    const QString& Suffix() const { return FSuffix; }
    void SetSuffix(const QString& Value);
    // Read-only shows the value on ReadOnlyColor without an editor. A click
    // gives such a field the focus (Tab passes it by), where Ctrl+A
    // selects its value and Ctrl+C copies it, and no command of the window
    // takes the keys.
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    TColor ReadOnlyColor() const { return FReadOnlyColor; }
    void SetReadOnlyColor(TColor Value);
    // The font of prefix, suffix and the read-only value.
    const TControlFont& ReadOnlyFont() const { return FReadOnlyFont; }
    void SetReadOnlyFont(const TControlFont& Value);
    // Enabled and not read-only: only then is the editor shown.
    bool Editable() const { return FEnabled && !FReadOnly; }
    // FieldColor becomes the window colour when enabled, else the face.
    void GrayIfDisabled();

    virtual QString Text() const { return FText; }
    virtual void SetText(const QString& Value);
    // Whether the inner editor has the keyboard focus.
    virtual bool Focused() const { return false; }
    // Focuses the inner editor of an editable field.
    virtual void SetFocus() {}
    // Raises OnChange and sets Changed.
    virtual void NotifyChange();
    // The part of the field the value lies in.
    virtual TFieldBox FieldTextRect() const;
    // The field's sunken box, around the value; its units stand beside it.
    TFieldBox FieldFrame() const;
    // Raises OnValidate and clears Changed.
    virtual void Validate();
    void ValidateIfChanged();

    void SetOnChange(TNotifyEvent Handler) { FOnChange = std::move(Handler); }
    void SetOnClick(TNotifyEvent Handler) { FOnClick = std::move(Handler); }
    void SetOnDblClick(TNotifyEvent Handler) { FOnDblClick = std::move(Handler); }
    void SetOnEllipsisClick(TNotifyEvent Handler) { FOnEllipsisClick = std::move(Handler); }
    void SetOnEnter(TNotifyEvent Handler) { FOnEnter = std::move(Handler); }
    void SetOnExit(TNotifyEvent Handler) { FOnExit = std::move(Handler); }
    void SetOnKeyDown(TKeyEvent Handler) { FOnKeyDown = std::move(Handler); }
    void SetOnKeyPress(TKeyPressEvent Handler) { FOnKeyPress = std::move(Handler); }
    void SetOnKeyUp(TKeyEvent Handler) { FOnKeyUp = std::move(Handler); }
    void SetOnValidate(TNotifyEvent Handler) { FOnValidate = std::move(Handler); }

    QToolButton* EllipsisButton() const { return FSpeedButton; }

protected:
    bool event(QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;

    // Places and shows or hides the inner editor after a change of looks.
    virtual void PlaceEditor() {}
    // Places the editor and repaints.
    void Repaint();
    // The value's rectangle inside the field: FieldTextRect less 2 on the
    // left and top and 1 on the right and bottom.
    TFieldBox InnerRect() const;

    // Forwards the inner editor's text changes, focus, keys and double
    // clicks to the panel; Return or Enter validates. Key presses and
    // clicks are each descendant's own.
    void ConnectEdit(TFieldEdit* Edit);
    // The inner editor's text changed.
    virtual void EditChange() {}

    // Forwarded events of the inner editors, with the panel as sender.
    void RaiseClick();
    void RaiseDblClick();
    void RaiseEnter();
    void RaiseExit();
    void RaiseKeyDown(int& Key, Qt::KeyboardModifiers Shift);
    void RaiseKeyPress(QChar& Key);
    void RaiseKeyUp(int& Key, Qt::KeyboardModifiers Shift);

    // Set by a descendant's destructor before it frees its editor, so that
    // nothing is raised while the panel goes.
    bool FDestroying = false;

private:
    void PlaceEllipsis();
    // A read-only field takes the focus from a click; an editable one's
    // editor takes it.
    void UpdateFocusPolicy();
    // The keys a read-only field answers itself.
    static bool ReadOnlyKey(const QKeyEvent& Key);

    TColor FCaptionColor = clWindowText;
    bool FChanged = false;
    bool FEllipsis = false;
    bool FEllipsisEnabled = true;
    QString FEllipsisText;
    TColor FFieldColor = clWindow;
    TControlFont FFieldFont;
    int FFieldWidth = 70;
    bool FEnabled = true;
    bool FHideText = false;
    TNotifyEvent FOnChange;
    TNotifyEvent FOnEllipsisClick;
    TNotifyEvent FOnValidate;
    QString FPrefix;
    QToolButton* FSpeedButton;
    bool FReadOnly = false;
    TColor FReadOnlyColor = clBtnFace;
    TControlFont FReadOnlyFont;
    QString FSuffix;
    QString FText;
    // The read-only value selected with Ctrl+A, while the field has the
    // focus.
    bool FValueSelected = false;

    QString FCaption;
    TColor FColor = clBtnFace;
    TControlFont FFont;
    int FHelpContext = 0;
    TNotifyEvent FOnClick;
    TNotifyEvent FOnDblClick;
    TNotifyEvent FOnEnter;
    TNotifyEvent FOnExit;
    TKeyEvent FOnKeyDown;
    TKeyPressEvent FOnKeyPress;
    TKeyEvent FOnKeyUp;
};
