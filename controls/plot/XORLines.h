#pragma once

#include <deque>

class QPainter;
class TDragPanel;

// One segment of a feedback line, in pixels. Any: the segment is drawn;
// AnyPrev: the segment before it was drawn, so this one joins it.
struct TXORLineSegment
{
    int X1 = 0;
    int X2 = 0;
    int Y1 = 0;
    int Y2 = 0;
    bool Any = false;
    bool AnyPrev = false;
};

// A polyline of segments drawn by inverting the pixels under it, so that
// drawing it twice leaves the picture as it was.
class TXORLine
{
public:
    // A new zeroed segment at the end; it stays where it is until Clear.
    TXORLineSegment& Add();
    void Clear() { FList.clear(); }
    int Count() const { return static_cast<int>(FList.size()); }
    const TXORLineSegment& Items(int Index) const { return FList.at(static_cast<std::size_t>(Index)); }
    TXORLineSegment& Items(int Index) { return FList.at(static_cast<std::size_t>(Index)); }
    // Inverts the pixels of the line; the painter's composition mode and pen
    // come back afterwards.
    void Draw(QPainter& ACanvas) const;

private:
    std::deque<TXORLineSegment> FList;
};

// Rubber-band feedback during a drag: two lines used in turn. The owner
// builds the next frame into Current and draws: the line shown before is
// erased and Current shown, and Current becomes the line shown while the
// emptied other one takes the next frame.
//
// On a drag panel nothing is drawn outside its paint: Draw and Erase tell
// the panel which line to show over the chart it cached at the drag's start.
class TXORLines
{
public:
    TXORLine& Current() { return FToggle ? FLine1 : FLine2; }
    TXORLine& Previous() { return FToggle ? FLine2 : FLine1; }
    // Both lines emptied, nothing drawn.
    void Clear();
    // Erases the previous line, draws the current one and swaps them.
    void Draw(QPainter& ACanvas);
    void Draw(TDragPanel& APanel);
    // Erases the line shown last.
    void Erase(QPainter& ACanvas);
    void Erase(TDragPanel& APanel);

private:
    void Swap();

    TXORLine FLine1;
    TXORLine FLine2;
    bool FToggle = false;
};
