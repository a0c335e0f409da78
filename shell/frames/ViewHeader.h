#pragma once

#include <QLabel>

// A view's header strip: its caption centred between the pictures at its
// ends, which it never runs under. A caption longer than that room keeps
// what tells it from the captions of the same view's other objects: it
// drops the farm's name in brackets, then the view's name before "for",
// then an enterprise's kind before " - ", then the end of an enterprise's
// name before its mob's (or the mob's end, or the middle of another name),
// for "..."; the label's text stays the whole caption.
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
