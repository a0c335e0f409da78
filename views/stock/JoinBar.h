#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

class TEditPanel;

// A thin bar beside fields that hold one entry in different forms (a
// percent and the number it makes): it runs down the right of their boxes
// from the middle of the first to the middle of the last, with an arm to
// each, so the reader sees that typing one changes the others. It is no
// part of a layout: it follows its fields as they move, and draws nothing
// while fewer than two of them show.
class TJoinBar : public QWidget
{
public:
    // Fields from top to bottom, children of Parent as the bar is.
    TJoinBar(QWidget* Parent, std::vector<TEditPanel*> Fields);
    ~TJoinBar() override;

    // Where the bar's line runs in its parent: the vertical line's x and the
    // two ends; a null line while it joins nothing.
    QLine JoinLine() const;
    const std::vector<QPointer<TEditPanel>>& Fields() const { return FFields; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;

private:
    std::vector<QPointer<TEditPanel>> FFields;

    void Place();
};
