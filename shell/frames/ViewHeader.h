#pragma once

#include <QLabel>

// A view's header strip: its caption centred between the pictures at its
// ends, which it never runs under. A caption longer than that room ends in
// "..."; the label's text stays the whole caption.
class TViewHeader : public QLabel
{
public:
    explicit TViewHeader(QWidget* Parent = nullptr);

    // The pixels kept clear at each end, for the pictures there.
    void SetEndRoom(int Pixels);
    // The caption as drawn in the room left.
    QString ShownText() const;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* Event) override;
};
