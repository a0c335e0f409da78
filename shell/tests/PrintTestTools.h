#pragma once

#include "controls/PrintDevice.h"
#include "shell/printing/PrintFrame.h"

#include <QFont>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPicture>
#include <QPointF>
#include <QStringList>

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

// A text drawn: what, in which font, and where its baseline starts.
struct TDrawnText
{
    QString Text;
    QFont Font;
    QPointF Point;
};

// A device that keeps the texts drawn on it, at the pictures' resolution so
// that a picture plays onto it unscaled.
class TTextRecorder : public QPaintDevice
{
public:
    TTextRecorder() : FEngine(this) {}
    ~TTextRecorder() override = default;
    QPaintEngine* paintEngine() const override { return &FEngine; }

    std::vector<TDrawnText> Texts;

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
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawTextItem(const QPointF& Point, const QTextItem& Item) override
        {
            FOwner->Texts.push_back({Item.text(), Item.font(), FTransform.map(Point)});
        }

    private:
        TTextRecorder* FOwner;
        QTransform FTransform;
    };

    mutable TEngine FEngine;
};

// The texts of a picture, as it draws them.
inline std::vector<TDrawnText> TextsOf(const QPicture& Picture)
{
    TTextRecorder recorder;
    {
        QPainter painter(&recorder);
        painter.drawPicture(0, 0, Picture);
    }
    return recorder.Texts;
}
