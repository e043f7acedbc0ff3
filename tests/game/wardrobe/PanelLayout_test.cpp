#include "wardrobe/PanelLayout.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

ColumnMeasures column(int items, int atATime, float thumb, float panel) {
    ColumnMeasures m;
    m.items = items;
    m.atATimeVisible = atATime;
    m.thumbHeight = thumb;
    m.panelWidth = 200;
    m.panelHeight = panel;
    m.panelY = 500;
    return m;
}

TEST(ColumnLayout, WorkedExample) {
    ColumnLayout layout = layOutColumn(column(10, 4, 150, 800));
    EXPECT_EQ(layout.fitBeforeClamp, 5);
    EXPECT_EQ(layout.SubPanel_TotalItemCanAdjust, 4);
    EXPECT_EQ(layout.isPagingNeeded, 1);
    EXPECT_EQ(layout.Subpadding, 40);
    EXPECT_FLOAT_EQ(layout.GapBetweenTwoItem, 115);
    EXPECT_EQ(layout.slotY, (std::vector<float>{685, 495, 305, 115}));
    EXPECT_FLOAT_EQ(layout.slotX, 120);
    EXPECT_EQ(layout.pages, 3);
    // Three pages of 4, 4 and 2: items 9 and 10 take the first two slots of page 2.
    EXPECT_EQ(layout.pageOf(8), 2);
    EXPECT_EQ(layout.slotOf(9).y, 495);
    EXPECT_FLOAT_EQ(layout.CountMainPanelHieghtRefAnchorPoint, 400);
    EXPECT_FLOAT_EQ(layout.StartPosOfObject, 100);
}

TEST(ColumnLayout, CountsAndSizes) {
    struct Case {
        int items, atATime;
        float thumb, panel;
        int perPage, paging, pages, padding;
    };
    const Case cases[] = {
        {0, 4, 150, 800, 1, 0, 0, 325}, // no items: an empty column, no arrows
        {1, 4, 150, 800, 1, 0, 1, 325}, // one item alone in the middle
        {4, 4, 150, 800, 4, 0, 1, 40},  // exactly one page
        {9, 4, 150, 800, 4, 1, 3, 40},  // a last page that holds one
        {8, 4, 130, 620, 4, 1, 2, 20},  // the shipped makeup column
        {10, 6, 150, 800, 5, 1, 2, 8},  // the background fits fewer than asked
        {5, 0, 150, 800, 1, 1, 5, 325}, // "AtATimeVisible" missing: one a page
        {3, 4, 0, 800, 3, 0, 1, 200},   // a thumbnail picture missing (height 0)
        {3, 4, 900, 800, 1, 1, 3, -50}, // thumbnails taller than the column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.items << " items, " << c.atATime << " a page");
        ColumnLayout layout = layOutColumn(column(c.items, c.atATime, c.thumb, c.panel));
        EXPECT_EQ(layout.SubPanel_TotalItemCanAdjust, c.perPage);
        EXPECT_EQ(layout.isPagingNeeded, c.paging);
        EXPECT_EQ(layout.pages, c.pages);
        EXPECT_EQ(layout.Subpadding, c.padding);
        EXPECT_EQ(int(layout.slotY.size()), c.perPage);
        for (int j = 0; j < c.items; ++j)
            EXPECT_LT(layout.pageOf(j), layout.pages);
    }
}

StripMeasures strip(int categories, int atATime, float button, float width) {
    StripMeasures m;
    m.categories = categories;
    m.atATimeVisible = atATime;
    m.buttonWidth = button;
    m.stripWidth = width;
    m.stripX = 384;
    m.stripY = 120;
    return m;
}

TEST(StripLayout, WorkedExample) {
    StripLayout layout = layOutStrip(strip(7, 2, 150, 700));
    EXPECT_EQ(layout.fitBeforeClamp, 4);
    EXPECT_EQ(layout.TotalItemCanAdjust, 2);
    EXPECT_EQ(layout.isMainPagingNeeded, 1);
    EXPECT_NEAR(layout.gapBeforeRaise, 233.33f, 0.01f);
    EXPECT_EQ(layout.padding, 77);
    EXPECT_FLOAT_EQ(layout.GapBetweenTwoItem, 152);
    EXPECT_EQ(layout.pages, 4);
    std::vector<float> xs;
    for (engine::Point place : layout.places) {
        xs.push_back(place.x);
        EXPECT_FLOAT_EQ(place.y, 70);
    }
    EXPECT_EQ(xs, (std::vector<float>{256, 512, 256, 512, 256, 512, 384}));
}

TEST(StripLayout, ComputedPlacesBeyondTheFixedSlots) {
    StripLayout layout = layOutStrip(strip(9, 2, 150, 700));
    // Button 6 keeps its middle slot; 7 stands second on its page, 8 first on the last page.
    EXPECT_FLOAT_EQ(layout.places[6].x, 384);
    EXPECT_FLOAT_EQ(layout.places[7].x, 379);
    EXPECT_FLOAT_EQ(layout.places[8].x, 152);
    EXPECT_EQ(layout.pages, 5);
}

TEST(StripLayout, CountsAndSizes) {
    struct Case {
        int categories, atATime;
        float button, width;
        int perPage, paging, pages;
    };
    const Case cases[] = {
        {0, 2, 150, 700, 1, 0, 0},                            // no categories: an empty strip
        {1, 2, 150, 700, 1, 0, 1}, {7, 7, 140, 720, 5, 1, 2}, // the strip fits fewer than asked
        {7, 9, 50, 720, 7, 0, 1},                             // everything on one page: no arrows
        {7, 0, 150, 700, 1, 1, 7},                            // "AtATimeVisible" missing
        {7, 2, 0, 700, 2, 1, 4},                              // a button picture missing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.categories << " categories, " << c.atATime << " a page");
        StripLayout layout = layOutStrip(strip(c.categories, c.atATime, c.button, c.width));
        EXPECT_EQ(layout.TotalItemCanAdjust, c.perPage);
        EXPECT_EQ(layout.isMainPagingNeeded, c.paging);
        EXPECT_EQ(layout.pages, c.pages);
        EXPECT_EQ(int(layout.places.size()), c.categories);
    }
}

} // namespace
