#pragma once

#include "controls/FairReport.h"

#include <QRegularExpression>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

// What a view's report grids draw, read through the grids as they paint:
// each text with its cell, font and place, never the pixels.

// The texts one grid drew.
struct TGridTexts
{
    TFairReport* Grid = nullptr;
    std::vector<TDrawnCellText> Texts;
};

// Paints every shown grid within Parent, in each of its groups as its tab
// or paging button shows it, scrolled a page at a time down and across so
// that each cell shows, and keeps what each drew.
inline std::vector<TGridTexts> ReadGrids(QWidget& Parent)
{
    std::vector<TGridTexts> read;
    // The grids are widgets of no meta-object of their own: a cast tells
    // them.
    for (QWidget* widget : Parent.findChildren<QWidget*>()) {
        auto* grid = dynamic_cast<TFairReport*>(widget);
        if (!grid || !grid->isVisible())
            continue;
        read.push_back({grid, {}});
    }
    for (TGridTexts& texts : read) {
        TFairReport& grid = *texts.Grid;
        std::vector<TDrawnCellText>& drawn = texts.Texts;
        grid.SetOnTextDrawn([&drawn](TFairReport*, const TDrawnCellText& AText) { drawn.push_back(AText); });
        const int shown = grid.SelGroup();
        const int down = grid.ScrollPos();
        const int across = grid.SideScrollPos();
        // Without tabs or buttons the user sees the shown group alone.
        const bool paged = grid.Paging() == rpTab || grid.Paging() == rpButton;
        for (int g = paged ? 0 : shown; g < (paged ? grid.GroupCount() : shown + 1); ++g) {
            grid.SetSelGroup(g);
            // Painted once to lay the group out, then page by page.
            grid.SetScrollPos(0);
            grid.SetSideScrollPos(0);
            (void)grid.grab();
            // Each page, the last one to the end.
            const auto pages = [](int Last, int Page) {
                std::vector<int> at{0};
                while (at.back() < Last)
                    at.push_back(std::min(at.back() + std::max(Page, 1), Last));
                return at;
            };
            for (const int y : pages(grid.ScrollMax(), grid.Layout().LargeChange)) {
                for (const int x : pages(grid.SideScrollMax(), grid.Layout().Width2 - 20)) {
                    grid.SetScrollPos(y);
                    grid.SetSideScrollPos(x);
                    (void)grid.grab();
                }
            }
        }
        grid.SetSelGroup(shown);
        grid.SetScrollPos(down);
        grid.SetSideScrollPos(across);
        grid.SetOnTextDrawn({});
    }
    return read;
}

// A number as the grids show one: a sign or dollar, digits grouped by
// commas, decimals, a per cent.
inline bool IsFigureText(const QString& Text)
{
    static const QRegularExpression figure(QStringLiteral("^[-$]?[0-9][0-9,]*(\\.[0-9]+)?%?$"));
    return figure.match(Text.trimmed()).hasMatch();
}

// What every grid must hold: no text under 6 points; in a table (column
// headers, data and totals) no figure cut, no two texts of a column that
// differ reading alike, and each row of headers in one size.
inline void ExpectGridTextsReadable(const std::vector<TGridTexts>& Read)
{
    for (const TGridTexts& grid : Read) {
        std::map<std::tuple<int, int, int>, std::map<QString, QString>> shownIn;
        std::map<std::tuple<int, int>, std::set<int>> headerSizes;
        for (const TDrawnCellText& text : grid.Texts) {
            SCOPED_TRACE(text.Whole.toStdString());
            EXPECT_GE(text.Font.pointSize(), LeastCellTextSize);
            const bool table =
                text.BandType == btColHeader || text.BandType == btData || text.BandType == btTotal;
            if (!table)
                continue;
            if (IsFigureText(text.Whole)) {
                EXPECT_EQ(text.Shown, text.Whole) << "a figure is cut";
            }
            auto& column = shownIn[{text.Group, text.BandType, text.Col}];
            const auto [at, added] = column.emplace(text.Shown, text.Whole);
            if (!added) {
                EXPECT_EQ(at->second, text.Whole) << "two texts read \"" << text.Shown.toStdString() << '"';
            }
            if (text.BandType == btColHeader)
                headerSizes[{text.Group, text.Row}].insert(text.Font.pointSize());
        }
        for (const auto& [row, sizes] : headerSizes)
            EXPECT_EQ(sizes.size(), 1u) << "header row " << std::get<1>(row) << " of group "
                                        << std::get<0>(row) << " reads in several sizes";
    }
}

// The texts drawn in a band's column, of every grid read.
inline std::vector<TDrawnCellText> DrawnColumn(const std::vector<TGridTexts>& Read, TBandType Band, int Col,
                                               int Group = 0)
{
    std::vector<TDrawnCellText> column;
    for (const TGridTexts& grid : Read)
        for (const TDrawnCellText& text : grid.Texts)
            if (text.BandType == Band && text.Col == Col && text.Group == Group)
                column.push_back(text);
    return column;
}

// The first text drawn whose whole text is Whole, of every grid read.
inline const TDrawnCellText* FindDrawn(const std::vector<TGridTexts>& Read, const QString& Whole)
{
    for (const TGridTexts& grid : Read)
        for (const TDrawnCellText& text : grid.Texts)
            if (text.Whole == Whole)
                return &text;
    return nullptr;
}
