#pragma once

#include <QCheckBox>

// A check box whose caption goes on in more lines between words where the
// box is narrower than the caption, as a page in a large text needs: a
// long caption neither widens its page nor is cut. A click anywhere on the
// box or its caption ticks it.
class TWrapCheckBox : public QCheckBox
{
public:
    explicit TWrapCheckBox(const QString& Text, QWidget* Parent = nullptr);

    // The caption on one line.
    QSize sizeHint() const override;
    // As narrow as the caption's longest word.
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int Width) const override;

protected:
    void paintEvent(QPaintEvent* Event) override;
    bool hitButton(const QPoint& Pos) const override;

private:
    // Where the caption begins, right of the box.
    int TextLeft() const;
    // The caption's lines at the width.
    QRect TextBounds(int Width) const;
};
