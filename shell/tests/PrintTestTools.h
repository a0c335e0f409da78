#pragma once

#include "controls/PrintDevice.h"
#include "shell/printing/PrintFrame.h"

#include <QColor>
#include <QFont>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include <climits>
#include <deque>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <vector>

inline void PrintTo(const TPageRect& Rect, std::ostream* Out)
{
    *Out << "(" << Rect.Left << ", " << Rect.Top << ")-(" << Rect.Right << ", " << Rect.Bottom << ")";
}

// A printer of a given page and resolution that keeps what it prints: each
// page as a picture, and the documents' titles. It can refuse to start a
// document or to tell its page.
class TPageDevice : public IPrintDevice
{
public:
    explicit TPageDevice(QRect APage = QRect(0, 0, 4800, 6600), int Dpi = 600) : Page(APage), Ppp(Dpi / 72.0)
    {}
    ~TPageDevice() override { EndDocument(); }

    QRect PageRect() override
    {
        if (FailPage)
            throw std::runtime_error("The printer is gone.");
        return Page;
    }
    double PixelsPerPoint() override { return Ppp; }
    QPainter* BeginDocument(const QString& Title) override
    {
        if (FailBegin)
            throw EPrinterError("The printer cannot start the document");
        Titles << Title;
        Begin();
        return Painter.get();
    }
    // The same painter goes on to the next page, as on a printer.
    void NewPage() override
    {
        if (!Painter)
            return;
        Painter->end();
        Pages.emplace_back();
        Painter->begin(&Pages.back());
    }
    void EndDocument() override
    {
        if (Painter) {
            Finish();
            ++Ended;
        }
    }

    QRect Page;
    double Ppp;
    bool FailBegin = false;
    bool FailPage = false;
    QStringList Titles;
    std::deque<QPicture> Pages;
    int Ended = 0;

private:
    void Begin()
    {
        Pages.emplace_back();
        Painter = std::make_unique<QPainter>(&Pages.back());
    }
    void Finish()
    {
        if (Painter)
            Painter->end();
        Painter.reset();
    }

    std::unique_ptr<QPainter> Painter;
};

// A text drawn: what, in which font, and where its baseline starts. A
// widget rendered onto the recorder also tells, in the recorder's pixels,
// the box the text takes (its advance across, its ascent and descent
// down), the room it was given (the widget's own region, cut by the
// painter's clip; empty when nothing clips it), the widget that drew it,
// its place in the order of drawing, the colour of the pen it was drawn
// with, and whether it was written turned rather than along the line.
struct TDrawnText
{
    QString Text;
    QFont Font;
    QPointF Point;
    QRectF Box = {};
    QRectF Room = {};
    const QWidget* Widget = nullptr;
    int Order = 0;
    QColor Color = {};
    bool Turned = false;
};

// An area painted over with a brush or a picture (a pixmap or an image), as
// TDrawnText places it, with the brush's colour (none for a picture).
struct TDrawnFill
{
    QRectF Box;
    const QWidget* Widget = nullptr;
    int Order = 0;
    QColor Color = {};
    bool Picture = false;
};

// A device that keeps the texts drawn on it, at the pictures' resolution so
// that a picture plays onto it unscaled. A widget rendered onto it
// (QWidget::render) tells it which widget draws each text, the room the
// widget had, and the areas the widgets paint over.
class TTextRecorder : public QPaintDevice
{
public:
    TTextRecorder() : FEngine(this) {}
    ~TTextRecorder() override = default;
    QPaintEngine* paintEngine() const override { return &FEngine; }

    std::vector<TDrawnText> Texts;
    std::vector<TDrawnFill> Fills;

protected:
    int metric(PaintDeviceMetric Metric) const override
    {
        static const QPicture reference;
        switch (Metric) {
        case PdmWidth:
        case PdmHeight:
            return INT_MAX / 4;
        case PdmWidthMM:
        case PdmHeightMM:
            return INT_MAX / 4 / 96 * 25;
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return reference.logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return reference.logicalDpiY();
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class TEngine : public QPaintEngine
    {
    public:
        explicit TEngine(TTextRecorder* AOwner) : QPaintEngine(AllFeatures), FOwner(AOwner) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        Type type() const override { return User; }
        void updateState(const QPaintEngineState& State) override
        {
            if (State.state() & DirtyTransform)
                FTransform = State.transform();
            if (State.state() & DirtyBrush) {
                FBrushed = State.brush().style() != Qt::NoBrush;
                FBrush = State.brush().style() == Qt::SolidPattern ? State.brush().color() : QColor();
            }
            if (State.state() & DirtyPen)
                FPen = State.pen().color();
        }
        void drawRects(const QRect* Rects, int Count) override
        {
            for (int i = 0; i < Count; ++i)
                Fill(QRectF(Rects[i]), FBrushed);
        }
        void drawRects(const QRectF* Rects, int Count) override
        {
            for (int i = 0; i < Count; ++i)
                Fill(Rects[i], FBrushed);
        }
        void drawPixmap(const QRectF& Rect, const QPixmap&, const QRectF&) override { FillPicture(Rect); }
        void drawTiledPixmap(const QRectF& Rect, const QPixmap&, const QPointF&) override
        {
            FillPicture(Rect);
        }
        void drawPath(const QPainterPath& Path) override { Fill(Path.boundingRect(), FBrushed); }
        void drawPolygon(const QPointF* Points, int Count, PolygonDrawMode Mode) override
        {
            if (Mode != PolylineMode && Count > 2)
                Fill(QPolygonF(QList<QPointF>(Points, Points + Count)).boundingRect(), FBrushed);
        }
        void drawImage(const QRectF& Rect, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
        {
            FillPicture(Rect);
        }
        void drawTextItem(const QPointF& Point, const QTextItem& Item) override
        {
            const QRectF box(Point.x(), Point.y() - Item.ascent(), Item.width(),
                             Item.ascent() + Item.descent());
            FOwner->Texts.push_back({Item.text(), Item.font(), FTransform.map(Point), FTransform.mapRect(box),
                                     Room(), Painting(), NextOrder(), FPen, FTransform.isRotating()});
        }

    private:
        // The widget being rendered, as the painter was begun on it.
        const QWidget* Painting() const
        {
            return painter() ? dynamic_cast<const QWidget*>(painter()->device()) : nullptr;
        }
        // The widget's region, cut by the painter's clip, in the device's
        // pixels; empty when nothing clips.
        QRectF Room() const
        {
            QRectF room;
            if (!systemClip().isEmpty())
                room = systemClip().boundingRect();
            if (painter() && painter()->hasClipping()) {
                const QRectF clip = painter()->deviceTransform().mapRect(painter()->clipBoundingRect());
                room = room.isEmpty() ? clip : room.intersected(clip);
            }
            return room;
        }
        void Fill(const QRectF& Rect, bool Opaque) { Fill(Rect, Opaque, FBrush); }
        void FillPicture(const QRectF& Rect) { Fill(Rect, true, {}, true); }
        void Fill(const QRectF& Rect, bool Opaque, const QColor& Color, bool Picture = false)
        {
            if (!Opaque)
                return;
            QRectF box = FTransform.mapRect(Rect);
            if (const QRectF room = Room(); !room.isEmpty())
                box = box.intersected(room);
            if (!box.isEmpty())
                FOwner->Fills.push_back({box, Painting(), NextOrder(), Color, Picture});
        }
        int NextOrder() { return FOrder++; }

        TTextRecorder* FOwner;
        QTransform FTransform;
        bool FBrushed = false;
        QColor FBrush;
        QColor FPen;
        int FOrder = 0;
    };

    mutable TEngine FEngine;
};

// Plays a picture on the recorder, as a printer plays it.
inline void PlayOn(TTextRecorder& Recorder, const QPicture& Picture)
{
    QPainter painter(&Recorder);
    painter.drawPicture(0, 0, Picture);
}

// The texts of a picture, as it draws them.
inline std::vector<TDrawnText> TextsOf(const QPicture& Picture)
{
    TTextRecorder recorder;
    PlayOn(recorder, Picture);
    return recorder.Texts;
}
